// Colliders: the shapes physics sees. A collider on an object without a rigid body (here or in a
// parent) is static; moving its transform moves it in the world at the next physics step. A
// collider under a rigid body moves with that body, and its trigger flag makes it report
// overlaps (OnTriggerEnter / Stay / Exit) instead of pushing things.
// The object's world scale (lossyScale) scales every shape. Shapes are built from the fields at
// each physics step, so changing a field (size, radius, isTrigger ...) takes effect at the next
// one; a query sees a field changed by assignment at once (`size = ...`, not `size.x = ...`).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Math.h"
#include "core/Object.h"
#include "core/Bounds.h"
#include "core/StampedValue.h"

namespace engine {

class Rigidbody;

namespace detail {
class PhysicsWorld;
struct ColliderRecord;
}  // namespace detail

enum class ColliderKind { Box, Sphere, Capsule, Mesh, Terrain };

/// Base of every collider.
class Collider : public Component {
 public:
  ~Collider() override;

  /// A trigger reports overlaps and never pushes or stops anything.
  StampedValue<bool> isTrigger = false;
  /// Offset of the shape from the object's origin, in the object's local space (unscaled).
  TransformValue<Vector3> center{Vector3(0.0f)};

  /// The rigid body this collider moves with: the nearest enabled Rigidbody on this object or a
  /// parent; nullptr for a static collider.
  Rigidbody* attachedRigidbody() const;
  /// World-space box around the shape as its transform stands now (also while disabled).
  Bounds bounds() const;
  virtual ColliderKind kind() const = 0;

  void OnEnable() final;
  void OnDisable() final;
  void OnDestroy() final;

 protected:
  Collider();
  /// A copy (Instantiate) keeps the fields and is a new collider for physics.
  Collider(const Collider& other);
  /// World box of the shape for an object whose matrix and world scale are given.
  virtual Bounds ComputeBounds(const Matrix4& localToWorld, Vector3 lossyScale) const = 0;

 private:
  friend class detail::PhysicsWorld;
  uint32_t id_;                               // creation order; never reused
  detail::PhysicsWorld* world_ = nullptr;     // set while registered with a world
  detail::ColliderRecord* record_ = nullptr;  // the world's bookkeeping for it
  // Has been told to ignore another collider (and may still): pairs of colliders that never
  // were are not looked up in the world's list of ignored pairs, which most pairs never need.
  bool ignoring_ = false;
};

/// A box of `size` (local units, before scale) around `center`.
class BoxCollider final : public Collider {
 public:
  BoxCollider() = default;
  BoxCollider(const BoxCollider&) = default;
  TransformValue<Vector3> size{Vector3(1.0f)};
  ColliderKind kind() const override { return ColliderKind::Box; }

 protected:
  Bounds ComputeBounds(const Matrix4& localToWorld, Vector3 lossyScale) const override;
};

/// A sphere; scaled by the largest axis of the object's scale.
class SphereCollider final : public Collider {
 public:
  SphereCollider() = default;
  SphereCollider(const SphereCollider&) = default;
  StampedValue<float> radius = 0.5f;
  ColliderKind kind() const override { return ColliderKind::Sphere; }

 protected:
  Bounds ComputeBounds(const Matrix4& localToWorld, Vector3 lossyScale) const override;
};

/// A capsule along a local axis: `height` is the full length including both caps (never less
/// than twice the radius). The radius scales with the larger of the two other axes' scales.
class CapsuleCollider final : public Collider {
 public:
  CapsuleCollider() = default;
  CapsuleCollider(const CapsuleCollider&) = default;
  StampedValue<float> radius = 0.5f;
  StampedValue<float> height = 2.0f;
  /// Axis of the capsule: 0 = x, 1 = y, 2 = z.
  StampedValue<int> direction = 1;
  ColliderKind kind() const override { return ColliderKind::Capsule; }

 protected:
  Bounds ComputeBounds(const Matrix4& localToWorld, Vector3 lossyScale) const override;
};

/// A shape from a triangle list. A non-convex mesh is exact but may only be static or kinematic;
/// on a moving (dynamic) body its convex hull is used instead.
class MeshCollider final : public Collider {
 public:
  MeshCollider() = default;
  MeshCollider(const MeshCollider&) = default;
  /// Use the convex hull of the vertices (required for meshes that fall and tumble).
  StampedValue<bool> convex = false;

  /// Sets the mesh: vertex positions (local units) and three vertex indices per triangle.
  /// Indices out of range or a count that is not a multiple of three are refused with an error.
  void SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> triangles);
  const std::vector<Vector3>& vertices() const;
  const std::vector<uint32_t>& triangles() const;
  ColliderKind kind() const override { return ColliderKind::Mesh; }
  /// Changes each time SetMesh succeeds (physics rebuilds the shape when it changes).
  uint64_t meshVersion() const { return data_ ? data_->version : 0; }

 protected:
  Bounds ComputeBounds(const Matrix4& localToWorld, Vector3 lossyScale) const override;

 private:
  struct Data {
    std::vector<Vector3> vertices;
    std::vector<uint32_t> triangles;
    Vector3 localMin{0.0f}, localMax{0.0f};
    uint64_t version = 0;
  };
  std::shared_ptr<const Data> data_;  // shared by copies: a mesh is never changed in place
};

/// A height field over the object's local x-z plane: `width` samples along x and `depth` along
/// z, `cellSize` metres apart, heights in metres at heights[z * width + x]. Sample (0, 0) sits at
/// the object's origin (plus `center`); the field spans (width - 1) * cellSize along x.
class TerrainCollider final : public Collider {
 public:
  TerrainCollider() = default;
  TerrainCollider(const TerrainCollider&) = default;

  /// Sets the height field; needs at least 2 x 2 samples, a positive cell size and
  /// width * depth heights, else it is refused with an error and the old field stays.
  void SetHeights(int width, int depth, std::vector<float> heights, float cellSize);
  int width() const { return data_ ? data_->width : 0; }
  int depth() const { return data_ ? data_->depth : 0; }
  float cellSize() const { return data_ ? data_->cellSize : 1.0f; }
  const std::vector<float>& heights() const;
  float minHeight() const { return data_ ? data_->minHeight : 0.0f; }
  float maxHeight() const { return data_ ? data_->maxHeight : 0.0f; }
  uint64_t heightsVersion() const { return data_ ? data_->version : 0; }
  ColliderKind kind() const override { return ColliderKind::Terrain; }

 protected:
  Bounds ComputeBounds(const Matrix4& localToWorld, Vector3 lossyScale) const override;

 private:
  struct Data {
    int width = 0, depth = 0;
    float cellSize = 1;
    std::vector<float> heights;
    float minHeight = 0, maxHeight = 0;
    uint64_t version = 0;
  };
  std::shared_ptr<const Data> data_;
};

}  // namespace engine
