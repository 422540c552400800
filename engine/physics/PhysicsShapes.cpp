// Turning a collider into a Bullet shape: sizes scaled by the object's world scale, placed in the
// frame of the Bullet object that holds it. Scale is baked into the shape's dimensions (Bullet's
// own local scaling is only reliable for some shapes), so a change of scale rebuilds the shape.
// Negative scales are taken as their magnitude.
#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "core/Log.h"
#include "physics/PhysicsWorld.h"

namespace engine::detail {

namespace {

constexpr float kPi = 3.14159265358979f;
// Bullet keeps a thin skin (margin) around shapes for robust contact; boxes keep it inside their
// size, hulls add it outside, so hulls get a small one.
constexpr float kBoxMargin = 0.04f;
constexpr float kHullMargin = 0.01f;
// Shapes thinner than this are padded so that Bullet's maths stays well defined.
constexpr float kMinimumSize = 1e-4f;

float MaxOf(Vector3 v) { return std::max({v.x, v.y, v.z}); }

btTransform PlacementOf(const ShapeSignature& s, Vector3 anchor) {
  Matrix4 m;
  std::copy(s.placement.begin(), s.placement.end(), &m[0][0]);
  Vector3 origin(m * Vector4(anchor, 1.0f));
  btQuaternion q(s.rotation[0], s.rotation[1], s.rotation[2], s.rotation[3]);
  return btTransform(q, ToBt(origin));
}

std::unique_ptr<btCollisionShape> BoxShape(Vector3 half, float& volume) {
  half = glm::max(half, Vector3(kMinimumSize));
  volume = 8.0f * half.x * half.y * half.z;
  auto box = std::make_unique<btBoxShape>(ToBt(half));
  box->setMargin(std::min(kBoxMargin, 0.5f * std::min({half.x, half.y, half.z})));
  return box;
}

}  // namespace

std::unique_ptr<ChildShape> BuildChildShape(const Collider& c, const ShapeSignature& s) {
  auto child = std::make_unique<ChildShape>();
  Vector3 scale = glm::abs(s.lossyScale);
  Vector3 anchor = c.center;

  switch (c.kind()) {
    case ColliderKind::Box: {
      const auto& box = static_cast<const BoxCollider&>(c);
      child->shape = BoxShape(glm::abs(box.size.value()) * scale * 0.5f, child->volume);
      break;
    }
    case ColliderKind::Sphere: {
      const auto& sphere = static_cast<const SphereCollider&>(c);
      float r = std::max(std::fabs(sphere.radius) * MaxOf(scale), kMinimumSize);
      child->volume = 4.0f / 3.0f * kPi * r * r * r;
      child->shape = std::make_unique<btSphereShape>(r);
      break;
    }
    case ColliderKind::Capsule: {
      const auto& cap = static_cast<const CapsuleCollider&>(c);
      int axis = std::clamp(cap.direction.value(), 0, 2);
      float radial = axis == 0 ? std::max(scale.y, scale.z) : axis == 1 ? std::max(scale.x, scale.z) : std::max(scale.x, scale.y);
      float r = std::max(std::fabs(cap.radius) * radial, kMinimumSize);
      float length = std::max(std::fabs(cap.height) * scale[axis], 2.0f * r);
      float cylinder = length - 2.0f * r;
      child->volume = kPi * r * r * cylinder + 4.0f / 3.0f * kPi * r * r * r;
      if (axis == 0)
        child->shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
      else if (axis == 1)
        child->shape = std::make_unique<btCapsuleShape>(r, cylinder);
      else
        child->shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
      break;
    }
    case ColliderKind::Mesh: {
      const auto& mesh = static_cast<const MeshCollider&>(c);
      const auto& verts = mesh.vertices();
      const auto& tris = mesh.triangles();
      if (verts.empty()) return nullptr;
      Vector3 lo(verts[0] * scale), hi = lo;
      for (const Vector3& v : verts) {
        lo = glm::min(lo, v * scale);
        hi = glm::max(hi, v * scale);
      }
      Vector3 extent = glm::max(hi - lo, Vector3(kMinimumSize));
      child->volume = extent.x * extent.y * extent.z;
      // A moving body cannot carry an exact concave mesh in Bullet: it gets the convex hull.
      bool hull = mesh.convex || s.dynamicOwner || tris.empty();
      if (hull) {
        auto shape = std::make_unique<btConvexHullShape>();
        for (const Vector3& v : verts) shape->addPoint(ToBt(v * scale), false);
        shape->recalcLocalAabb();
        shape->setMargin(kHullMargin);
        child->shape = std::move(shape);
      } else {
        child->vertices.reserve(verts.size() * 3);
        for (const Vector3& v : verts) {
          Vector3 p = v * scale;
          child->vertices.insert(child->vertices.end(), {p.x, p.y, p.z});
        }
        child->indices.assign(tris.begin(), tris.end());
        child->mesh = std::make_unique<btTriangleIndexVertexArray>(
            static_cast<int>(tris.size() / 3), child->indices.data(), static_cast<int>(3 * sizeof(int)),
            static_cast<int>(verts.size()), child->vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
        child->shape = std::make_unique<btBvhTriangleMeshShape>(child->mesh.get(), true, true);
      }
      break;
    }
    case ColliderKind::Terrain: {
      const auto& terrain = static_cast<const TerrainCollider&>(c);
      if (terrain.width() < 2 || terrain.depth() < 2) return nullptr;
      child->heights = terrain.heights();  // Bullet reads the samples in place, so it gets its own copy
      float lo = terrain.minHeight(), hi = terrain.maxHeight();
      auto shape = std::make_unique<btHeightfieldTerrainShape>(terrain.width(), terrain.depth(), child->heights.data(),
                                                               lo, hi, 1, false);
      float cell = terrain.cellSize();
      shape->setLocalScaling(btVector3(cell * scale.x, scale.y, cell * scale.z));
      // Bullet centres a height field on the middle of its extent and of its height range.
      anchor += Vector3(0.5f * static_cast<float>(terrain.width() - 1) * cell, 0.5f * (lo + hi),
                        0.5f * static_cast<float>(terrain.depth() - 1) * cell);
      float sx = static_cast<float>(terrain.width() - 1) * cell * scale.x;
      float sz = static_cast<float>(terrain.depth() - 1) * cell * scale.z;
      child->volume = sx * sz * std::max((hi - lo) * scale.y, kMinimumSize);
      child->shape = std::move(shape);
      break;
    }
  }
  if (!child->shape) return nullptr;
  child->placement = PlacementOf(s, anchor);
  return child;
}

}  // namespace engine::detail
