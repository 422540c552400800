// Colliders: joining and leaving the physics world with the component lifecycle, world bounds
// of each shape, and the mesh and height-field data setters.
#include "physics/Collider.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "core/Log.h"
#include "physics/PhysicsWorld.h"
#include "physics/Rigidbody.h"

namespace engine {

namespace {

// Ids order colliders for everything physics reports (pairs, overlaps), so they follow creation
// order and are never reused.
uint32_t NextColliderId() {
  static std::atomic<uint32_t> next{1};
  return next++;
}

// One counter serves meshes and terrains alike, so two data blocks never share a version. It
// starts at 1 because the version getters return 0 for a collider without data.
uint64_t NextDataVersion() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

float MaxAbs(Vector3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

Bounds BoundsOfPoints(const Matrix4& m, const Vector3* points, size_t count) {
  if (count == 0) return Bounds(Vector3(m[3]), Vector3(0.0f));
  Vector3 lo(Vector3(m * Vector4(points[0], 1.0f)));
  Vector3 hi = lo;
  for (size_t i = 1; i < count; ++i) {
    Vector3 p(m * Vector4(points[i], 1.0f));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Bounds::FromMinMax(lo, hi);
}

Bounds BoundsOfLocalBox(const Matrix4& m, Vector3 lo, Vector3 hi) {
  Vector3 corners[8];
  // Bits 0, 1 and 2 of i pick hi over lo for x, y and z: i = 5 (binary 101) gives (hi.x, lo.y,
  // hi.z).
  for (int i = 0; i < 8; ++i)
    corners[i] = Vector3((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
  return BoundsOfPoints(m, corners, 8);
}

}  // namespace

// ---- Collider ----

Collider::Collider() : id_(NextColliderId()) {}

// The world pointer, record and ignoring flag keep their defaults, so a copy starts unregistered
// even when its source is in a world.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger(other.isTrigger), center(other.center), id_(NextColliderId()) {}

Collider::~Collider() = default;

Rigidbody* Collider::attachedRigidbody() const {
  // The walk starts at the collider's own object, and a disabled body does not end it: an enabled
  // one further up still wins.
  for (const GameObject* g = &gameObject(); g; g = g->parent())
    if (Rigidbody* rb = g->GetComponent<Rigidbody>(); rb && rb->enabled()) return rb;
  return nullptr;
}

Bounds Collider::bounds() const {
  const Transform& t = transform();
  return ComputeBounds(t.localToWorldMatrix(), t.lossyScale());
}

void Collider::OnEnable() { detail::PhysicsWorld::Current().AddCollider(*this); }

void Collider::OnDisable() {
  // Removal goes to the world that registered this collider, which is why `world_` is used here
  // and not Current().
  if (world_) world_->RemoveCollider(*this);
}

void Collider::OnDestroy() {
  // Ignored pairs outlast disabling, so the id is given up here and not in OnDisable.
  if (auto* w = detail::PhysicsWorld::Find()) w->ForgetCollider(id_);
}

// ---- shapes ----

Bounds BoxCollider::ComputeBounds(const Matrix4& m, Vector3) const {
  // A negative size gives the same box as its positive twin. The scale argument is unused because
  // the matrix already carries it.
  Vector3 half = glm::abs(size.value()) * 0.5f;
  return BoundsOfLocalBox(m, center - half, center + half);
}

Bounds SphereCollider::ComputeBounds(const Matrix4& m, Vector3 scale) const {
  // Only the centre goes through the matrix. Radius 0.5 under scale (1, 3, -4) gives r = 2, a box
  // 4 wide on each axis.
  float r = std::fabs(radius) * MaxAbs(scale);
  return Bounds(Vector3(m * Vector4(center, 1.0f)), Vector3(2.0f * r));
}

Bounds CapsuleCollider::ComputeBounds(const Matrix4& m, Vector3 scale) const {
  int axis = std::clamp(direction.value(), 0, 2);
  Vector3 s = glm::abs(scale);
  float radial = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
  float r = std::fabs(radius) * radial;
  // Never below r, so a short capsule becomes a sphere. Along y with radius 0.5, height 2 and
  // scale (1, 3, 1), r is 0.5 and halfLength 3, putting the cap centres 2.5 from the middle.
  float halfLength = std::max(std::fabs(height) * s[axis] * 0.5f, r);
  Vector3 localAxis(0.0f);
  localAxis[axis] = 1.0f;
  Vector3 worldAxis(m * Vector4(localAxis, 0.0f));
  float len = glm::length(worldAxis);
  // A zero scale along the axis leaves a zero vector; dividing by its length would fill the bounds
  // with NaN.
  if (len > 0) worldAxis /= len;
  Vector3 c(m * Vector4(center, 1.0f));
  Vector3 a = c + worldAxis * (halfLength - r), b = c - worldAxis * (halfLength - r);
  return Bounds::FromMinMax(glm::min(a, b) - Vector3(r), glm::max(a, b) + Vector3(r));
}

// ---- mesh ----

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> triangles) {
  // Both checks run before anything is touched, so a refused call leaves data, version and clock
  // as they were.
  if (triangles.size() % 3 != 0) {
    Log::Error("mesh collider of " + gameObject().name + ": index count " + std::to_string(triangles.size()) +
               " is not a multiple of 3; mesh not changed");
    return;
  }
  for (uint32_t i : triangles)
    if (i >= vertices.size()) {
      Log::Error("mesh collider of " + gameObject().name + ": index " + std::to_string(i) + " beyond " +
                 std::to_string(vertices.size()) + " vertices; mesh not changed");
      return;
    }
  // Copies of this collider may hold the old block, so a new one is built and swapped in; they
  // keep their mesh.
  auto d = std::make_shared<Data>();
  if (!vertices.empty()) {
    // Seeded from a real vertex, since the default zeros would stretch the range of a mesh lying
    // away from the origin.
    d->localMin = d->localMax = vertices[0];
    for (const Vector3& v : vertices) {
      d->localMin = glm::min(d->localMin, v);
      d->localMax = glm::max(d->localMax, v);
    }
  }
  d->vertices = std::move(vertices);
  d->triangles = std::move(triangles);
  d->version = NextDataVersion();
  data_ = std::move(d);
  // `data_` is not a stamped value, so the change has to be put on the clock by hand or a mirror
  // relying on it would miss the new mesh.
  ChangeClock::Tick(static_cast<const Collider*>(this));
}

const std::vector<Vector3>& MeshCollider::vertices() const {
  static const std::vector<Vector3> none;
  return data_ ? data_->vertices : none;
}

const std::vector<uint32_t>& MeshCollider::triangles() const {
  static const std::vector<uint32_t> none;
  return data_ ? data_->triangles : none;
}

Bounds MeshCollider::ComputeBounds(const Matrix4& m, Vector3) const {
  if (!data_ || data_->vertices.empty()) return Bounds(Vector3(m * Vector4(center, 1.0f)), Vector3(0.0f));
  // Translating on the right of m applies `center` in local space, so it is turned and scaled with
  // the object.
  Matrix4 shifted = glm::translate(m, center);
  return BoundsOfPoints(shifted, data_->vertices.data(), data_->vertices.size());
}

// ---- terrain ----

void TerrainCollider::SetHeights(int width, int depth, std::vector<float> heights, float cellSize) {
  std::string who = "terrain collider of " + gameObject().name + ": ";
  if (width < 2 || depth < 2) {
    Log::Error(who + "needs at least 2 x 2 samples, got " + std::to_string(width) + " x " + std::to_string(depth));
    return;
  }
  // The negated comparison also catches NaN, which `cellSize <= 0` would let through.
  if (!(cellSize > 0) || !std::isfinite(cellSize)) {
    Log::Error(who + "cell size must be positive");
    return;
  }
  // Widened before multiplying: 70000 x 70000 samples would overflow an int.
  if (heights.size() != static_cast<size_t>(width) * static_cast<size_t>(depth)) {
    Log::Error(who + std::to_string(heights.size()) + " heights for " + std::to_string(width) + " x " +
               std::to_string(depth) + " samples");
    return;
  }
  for (float h : heights)
    if (!std::isfinite(h)) {
      Log::Error(who + "heights must be finite numbers");
      return;
    }
  auto d = std::make_shared<Data>();
  d->width = width;
  d->depth = depth;
  d->cellSize = cellSize;
  // At least four samples are certain by now, so both iterators can be dereferenced; this has to
  // come before `heights` is moved away.
  auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
  d->minHeight = *lo;
  d->maxHeight = *hi;
  d->heights = std::move(heights);
  d->version = NextDataVersion();
  data_ = std::move(d);
  ChangeClock::Tick(static_cast<const Collider*>(this));
}

const std::vector<float>& TerrainCollider::heights() const {
  static const std::vector<float> none;
  return data_ ? data_->heights : none;
}

Bounds TerrainCollider::ComputeBounds(const Matrix4& m, Vector3) const {
  if (!data_) return Bounds(Vector3(m * Vector4(center, 1.0f)), Vector3(0.0f));
  Vector3 lo = center + Vector3(0.0f, data_->minHeight, 0.0f);
  // Samples sit on cell corners, so 3 x 5 samples with cell size 2 span 4 by 8.
  Vector3 hi = center + Vector3(static_cast<float>(data_->width - 1) * data_->cellSize, data_->maxHeight,
                                static_cast<float>(data_->depth - 1) * data_->cellSize);
  return BoundsOfLocalBox(m, lo, hi);
}

}  // namespace engine
