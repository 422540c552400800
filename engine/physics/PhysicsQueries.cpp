// Ray casts, box overlaps and box sweeps against the world, and the Physics:: functions that
// front them. Bullet reports all-hit results in no particular order and several hits per
// collider (one per triangle of a mesh); here each collider is reported once, at its nearest hit,
// and results are sorted by distance (ties in creation order of the colliders).
#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "physics/PhysicsWorld.h"

namespace engine {

// A default RaycastHit, as left behind by a miss, is answered with null here and in transform() as
// long as its collider is null.
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

namespace detail {

namespace {

// NaN fails this as well as infinity, so one test per vector keeps both out of Bullet.
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The collider behind a wrapper Bullet hands to a contact callback: the innermost shape that is
// one of ours (a mesh's triangle is wrapped inside its mesh), else the object's only collider.
Collider* ColliderOfWrapper(const btCollisionObjectWrapper* w, int index) {
  // Walks outwards from the innermost wrapper and stops at the first shape whose user pointer is
  // set, so a child's own ChildShape wins over whatever encloses it.
  for (const btCollisionObjectWrapper* x = w; x; x = x->m_parent)
    if (auto* child = static_cast<const ChildShape*>(x->getCollisionShape()->getUserPointer())) return child->collider;
  // No shape on the way carried a ChildShape: the object's Proxy and the index Bullet reported
  // decide instead. An object without a Proxy gives null.
  auto* p = static_cast<const Proxy*>(w->getCollisionObject()->getUserPointer());
  return p ? PhysicsWorld::ColliderOf(*p, index) : nullptr;
}

// The query callbacks use this as their broadphase filter. The ray and sweep callbacks dereference
// the Proxy in the user pointer without testing it, which holds only because objects lacking one
// are turned away here.
bool IsOurs(const btBroadphaseProxy* proxy) {
  auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  return obj && obj->getUserPointer();
}

// The hit already kept for a collider, if any (a query meets few colliders: a scan is cheapest).
RaycastHit* HitOf(std::vector<RaycastHit>& hits, const Collider* c) {
  // The pointer leads into the vector, so it is good only until the next push_back.
  for (RaycastHit& h : hits)
    if (h.collider == c) return &h;
  return nullptr;
}

// Keeps the nearer of the hit already noted for the collider and this one.
void Keep(std::vector<RaycastHit>& hits, const RaycastHit& hit) {
  // Keeps the list at one entry per collider. On equal distances the entry already there stays.
  if (RaycastHit* old = HitOf(hits, hit.collider)) {
    if (hit.distance < old->distance) *old = hit;
  } else {
    hits.push_back(hit);
  }
}

// Nearest first, ties in creation order of the colliders.
void SortHits(std::vector<RaycastHit>& hits) {
  // std::sort is not stable, so the id comparison is what makes equal distances come out in a
  // repeatable order. Hits at 2 (id 7), 2 (id 3) and 1 (id 9) end up as ids 9, 3, 7. Each entry
  // needs a collider, since the tie-break dereferences it.
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& x, const RaycastHit& y) {
    if (x.distance != y.distance) return x.distance < y.distance;
    return PhysicsWorld::IdOf(*x.collider) < PhysicsWorld::IdOf(*y.collider);
  });
}

}  // namespace

// The filter shared by rays, overlaps and sweeps: layer first, then triggers. UseGlobal defers to
// the world's queriesHitTriggers; of the other values only Collide lets triggers through.
bool PhysicsWorld::Accepts(const Collider& c, int layerMask, QueryTriggerInteraction triggers) const {
  int layer = c.gameObject().layer();
  // Bit n of the mask stands for layer n: mask 5 (binary 101) takes layers 0 and 2, while layer 1
  // gives (5 >> 1) & 1 = 0. The unsigned cast keeps the shift well defined for negative masks such
  // as -1, which has every bit set.
  if (((static_cast<uint32_t>(layerMask) >> layer) & 1u) == 0) return false;
  bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers
                                                                    : triggers == QueryTriggerInteraction::Collide;
  return hitTriggers || !c.isTrigger;
}

// The point of a box farthest from any origin is one of its corners, so nothing in the world lies
// beyond the largest corner distance. With corners at (±3, ±4, 0) and the origin at zero that is
// 5, so an infinite query becomes 6 long and one of length 2 stays 2.
float PhysicsWorld::QueryLength(Vector3 origin, float maxDistance) const {
  // Bullet needs a finite segment, and a short one keeps the hit distances precise: stop where
  // the query leaves the box around everything in the world.
  btVector3 lo, hi;
  broadphase_->getBroadphaseAabb(lo, hi);
  float far = 0;
  // The three low bits of i pick low or high per axis: i = 5 (binary 101) is high x, low y, high
  // z.
  for (int i = 0; i < 8; ++i) {
    Vector3 corner((i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(), (i & 4) ? hi.z() : lo.z());
    far = std::max(far, glm::length(corner - origin));
  }
  return std::min(maxDistance, far + 1.0f);
}

// The result is the world's own buffer, shared with BoxCastAll: the next ray or box cast
// overwrites it, so a caller that keeps hits must copy them.
const std::vector<RaycastHit>& PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                        int layerMask, QueryTriggerInteraction triggers) {
  queryHits_.clear();
  // Infinity is a valid maxDistance, since QueryLength cuts it down; only NaN is refused.
  if (!DINO_CHECK(Finite(origin) && Finite(direction) && !std::isnan(maxDistance))) return queryHits_;
  float len = glm::length(direction);
  // A direction too short to normalize, or a distance of zero or less, is an empty result and not
  // a failed check.
  if (!(len > 1e-12f) || !(maxDistance > 0)) return queryHits_;
  // Comes ahead of QueryLength and the ray test because both read Bullet's world.
  Sync();
  Vector3 dir = direction / len;
  float reach = QueryLength(origin, maxDistance);
  if (!(reach > 0)) return queryHits_;

  struct Callback : btCollisionWorld::RayResultCallback {
    const PhysicsWorld* world;
    int mask;
    QueryTriggerInteraction triggers;
    float reach;
    Vector3 origin, dir;
    std::vector<RaycastHit>* best;

    // Replaces Bullet's own group and mask test, so collision filtering between bodies has no say
    // in queries; Accepts applies the layer mask per collider later.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return IsOurs(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
      auto* p = static_cast<const Proxy*>(r.m_collisionObject->getUserPointer());
      // For a compound, Bullet puts the child's index in m_triangleIndex; for a mesh it is the
      // triangle. Without shape info the index is -1, and ColliderOf has only the Proxy to go by.
      int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      Collider* c = PhysicsWorld::ColliderOf(*p, index);
      if (!c || !world->Accepts(*c, mask, triggers)) return m_closestHitFraction;
      // The fraction runs over the segment that was cast, so it scales by reach and not by
      // maxDistance: 0.2 of a reach of 50 is a distance of 10.
      float distance = r.m_hitFraction * reach;
      // Leaves early when a nearer or equal hit is noted, before any work on the normal.
      if (RaycastHit* old = HitOf(*best, c); old && old->distance <= distance) return m_closestHitFraction;
      btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                       : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
      Vector3 normal = FromBt(n);
      float nl = glm::length(normal);
      // A zero normal cannot be normalized; facing back along the ray stands in for it.
      normal = nl > 0 ? normal / nl : -dir;
      // Normals are made to face the caster: a ray along +z that meets a triangle from behind,
      // with normal +z, reports -z.
      if (glm::dot(normal, dir) > 0) normal = -normal;
      Keep(*best, RaycastHit{origin + dir * distance, normal, distance, c});
      m_collisionObject = r.m_collisionObject;
      return m_closestHitFraction;  // unchanged: every hit along the ray is wanted
    }
  } cb;
  cb.world = this;
  cb.mask = layerMask;
  cb.triggers = triggers;
  cb.reach = reach;
  cb.origin = origin;
  cb.dir = dir;
  cb.best = &queryHits_;
  world_->rayTest(ToBt(origin), ToBt(origin + dir * reach), cb);
  SortHits(queryHits_);
  return queryHits_;
}

// Tests a temporary object that is never added to the world, so it leaves no trace there. The
// const_cast is needed because Bullet's setter takes a non-const shape.
void PhysicsWorld::Overlapping(const btConvexShape& shape, const btTransform& pose, int layerMask,
                               QueryTriggerInteraction triggers, std::vector<Collider*>& out) {
  out.clear();
  btCollisionObject probe;
  probe.setCollisionShape(const_cast<btConvexShape*>(&shape));
  probe.setWorldTransform(pose);

  struct Callback : btCollisionWorld::ContactResultCallback {
    const PhysicsWorld* world;
    const btCollisionObject* probe;
    int mask;
    QueryTriggerInteraction triggers;
    std::vector<Collider*>* found;

    bool needsCollision(btBroadphaseProxy* proxy) const override { return IsOurs(proxy); }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
      // Distance is negative in penetration and zero at touch, so exact touching counts as overlap
      // and a gap does not.
      if (cp.getDistance() > 0) return 0;
      // Bullet may pass the probe on either side; the other side, with its matching index, is the
      // collider found.
      bool probeFirst = w0->getCollisionObject() == probe;
      Collider* c = ColliderOfWrapper(probeFirst ? w1 : w0, probeFirst ? index1 : index0);
      // This runs once per contact point, so a collider with several points must be looked up
      // before it is added.
      if (c && world->Accepts(*c, mask, triggers) && std::find(found->begin(), found->end(), c) == found->end())
        found->push_back(c);
      return 0;
    }
  } cb;
  cb.world = this;
  cb.probe = &probe;
  cb.mask = layerMask;
  cb.triggers = triggers;
  cb.found = &out;
  world_->contactTest(&probe, cb);
  // In creation order of the colliders.
  std::sort(out.begin(), out.end(), [](const Collider* x, const Collider* y) { return IdOf(*x) < IdOf(*y); });
}

// Results go to a buffer that box casts do not use, so a BoxCastAll leaves the last overlap list
// intact.
const std::vector<Collider*>& PhysicsWorld::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                                       int layerMask, QueryTriggerInteraction triggers) {
  queryOverlaps_.clear();
  // A quaternion of nearly zero length has no direction to normalize; a NaN one fails the
  // comparison too.
  if (!DINO_CHECK(Finite(center) && Finite(halfExtents) && glm::length(orientation) > 1e-6f)) return queryOverlaps_;
  Sync();
  btBoxShape box(ToBt(glm::abs(halfExtents)));
  box.setMargin(0);  // exact: the margin of a box lies inside its size
  Overlapping(box, btTransform(ToBt(glm::normalize(orientation)), ToBt(center)), layerMask, triggers,
              queryOverlaps_);
  return queryOverlaps_;
}

// Works in two stages: an overlap test at the start pose, then a sweep that leaves out the
// colliders found there. includeStartOverlaps decides whether those are added back as hits at
// distance 0.
const std::vector<RaycastHit>& PhysicsWorld::BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction,
                                                        Quaternion orientation, float maxDistance, int layerMask,
                                                        QueryTriggerInteraction triggers, bool includeStartOverlaps) {
  queryHits_.clear();
  if (!DINO_CHECK(Finite(center) && Finite(halfExtents) && Finite(direction) && !std::isnan(maxDistance) &&
                  glm::length(orientation) > 1e-6f))
    return queryHits_;
  float len = glm::length(direction);
  // Unlike a ray, a box cast of distance 0 goes on, since the box can still overlap something
  // where it stands.
  if (!(len > 1e-12f) || maxDistance < 0) return queryHits_;
  Sync();
  Vector3 dir = direction / len;
  Vector3 half = glm::abs(halfExtents);
  // The box reaches past its centre by up to its half diagonal.
  float reach = std::min(maxDistance, QueryLength(center, Physics::Infinity) + glm::length(half));
  btQuaternion q = ToBt(glm::normalize(orientation));
  // Both poses share one rotation, so the box slides without turning.
  btTransform from(q, ToBt(center));
  btTransform to(q, ToBt(center + dir * reach));

  btBoxShape exact(ToBt(half));
  exact.setMargin(0);
  std::vector<Collider*>& atStart = queryStartOverlaps_;
  // Needed even when start overlaps are not wanted, because the sweep takes its skip list from
  // here.
  Overlapping(exact, from, layerMask, triggers, atStart);

  std::vector<RaycastHit>& best = queryHits_;
  if (reach > 0) {
    // Bullet rounds a box's corners by its margin; a tiny one keeps the swept box square.
    btBoxShape swept(ToBt(glm::max(half, Vector3(1e-4f))));
    // Half the thinnest side, capped at 0.001: a smallest half extent of 0.5 gets 0.001, 0.0005
    // gets 0.00025, and a flat box with 0 gets 0.00005.
    swept.setMargin(std::min(1e-3f, 0.5f * std::max(1e-4f, std::min({half.x, half.y, half.z}))));
    struct Callback : btCollisionWorld::ConvexResultCallback {
      const PhysicsWorld* world;
      const std::vector<Collider*>* skip;
      int mask;
      QueryTriggerInteraction triggers;
      float reach;
      Vector3 dir;
      std::vector<RaycastHit>* best;

      bool needsCollision(btBroadphaseProxy* proxy) const override { return IsOurs(proxy); }
      btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        auto* p = static_cast<const Proxy*>(r.m_hitCollisionObject->getUserPointer());
        int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = PhysicsWorld::ColliderOf(*p, index);
        // Without the skip test a collider the box starts in could be listed twice, once by the
        // sweep and once by the start overlaps below.
        if (!c || std::find(skip->begin(), skip->end(), c) != skip->end() || !world->Accepts(*c, mask, triggers))
          return m_closestHitFraction;
        float distance = r.m_hitFraction * reach;
        if (RaycastHit* old = HitOf(*best, c); old && old->distance <= distance) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        Vector3 normal = FromBt(n);
        float nl = glm::length(normal);
        normal = nl > 0 ? normal / nl : -dir;
        if (glm::dot(normal, dir) > 0) normal = -normal;
        // Takes the contact point from Bullet, since centre plus direction times distance would
        // give where the box's centre stops and not where it touches.
        Keep(*best, RaycastHit{FromBt(r.m_hitPointLocal), normal, distance, c});
        return m_closestHitFraction;  // unchanged: every collider along the way is wanted
      }
    } cb;
    cb.world = this;
    cb.skip = &atStart;
    cb.mask = layerMask;
    cb.triggers = triggers;
    cb.reach = reach;
    cb.dir = dir;
    cb.best = &best;
    world_->convexSweepTest(&swept, from, to, cb);
  }
  // There is no contact point or surface normal for these, so the box's centre and the reversed
  // direction fill in. Distance 0 puts them at the front after the sort.
  if (includeStartOverlaps)
    for (Collider* c : atStart) {
      // The sweep skips what it starts in, so each of these is new to the list.
      best.push_back(RaycastHit{center, -dir, 0.0f, c});
    }
  SortHits(best);
  return best;
}

}  // namespace detail

// ---- the public functions ----

namespace Physics {

namespace {
detail::PhysicsWorld& World() { return detail::PhysicsWorld::Current(); }

// Returns how many entries were written, not how many were found: 5 results into a span of 3 give
// 3. The first ones in order are kept, and slots past the count are left as they were.
template <class T>
int CopyInto(const std::vector<T>& all, std::span<T> out) {
  // `all` is the world's own result buffer: nothing is allocated on the way.
  size_t n = std::min(all.size(), out.size());
  std::copy_n(all.begin(), n, out.begin());
  return static_cast<int>(n);
}
}  // namespace

Vector3 gravity() { return World().gravity; }

// A vector with NaN or infinity is refused and the previous gravity stays.
void SetGravity(Vector3 g) {
  if (!DINO_CHECK(std::isfinite(g.x) && std::isfinite(g.y) && std::isfinite(g.z))) return;
  World().gravity = g;
}

bool queriesHitTriggers() { return World().queriesHitTriggers; }
void SetQueriesHitTriggers(bool hit) { World().queriesHitTriggers = hit; }

// Gathers and sorts all hits, then copies the first, so it costs as much as RaycastAll. The copy
// outlives the world's buffer.
std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                  QueryTriggerInteraction triggers) {
  const std::vector<RaycastHit>& hits = World().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

// On a miss `hit` is reset to a default RaycastHit, so no earlier result lingers in it.
bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
             QueryTriggerInteraction triggers) {
  std::optional<RaycastHit> h = Raycast(origin, direction, maxDistance, layerMask, triggers);
  hit = h.value_or(RaycastHit{});
  return h.has_value();
}

bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, RaycastHit& hit,
             QueryTriggerInteraction triggers) {
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

// Returning by value copies the world's buffer, so this list survives later queries, at the price
// of an allocation when there are hits.
std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                   QueryTriggerInteraction triggers) {
  return World().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

// The hits are sorted before the cut, so a short span receives the nearest ones.
int RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> results, float maxDistance,
                    int layerMask, QueryTriggerInteraction triggers) {
  return CopyInto(World().RaycastAll(origin, direction, maxDistance, layerMask, triggers), results);
}

// Overlaps are in creation order, so a short span drops the colliders created last, not the
// farthest.
int OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, std::span<Collider*> results,
               int layerMask, QueryTriggerInteraction triggers) {
  return CopyInto(World().OverlapBox(center, halfExtents, orientation, layerMask, triggers), results);
}

std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation, int layerMask,
                                  QueryTriggerInteraction triggers) {
  return World().OverlapBox(center, halfExtents, orientation, layerMask, triggers);
}

// Passes false for start overlaps: a collider the box already touches at its start is not
// reported, even if the sweep runs through it. `hit` is reset on a miss.
bool BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, Quaternion orientation, float maxDistance,
             RaycastHit& hit, int layerMask, QueryTriggerInteraction triggers) {
  const std::vector<RaycastHit>& hits =
      World().BoxCastAll(center, halfExtents, direction, orientation, maxDistance, layerMask, triggers, false);
  hit = hits.empty() ? RaycastHit{} : hits.front();
  return !hits.empty();
}

bool BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, RaycastHit& hit, Quaternion orientation,
             float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  return BoxCast(center, halfExtents, direction, orientation, maxDistance, hit, layerMask, triggers);
}

// Passes true for start overlaps, so unlike BoxCast it also lists what the box starts in, at
// distance 0.
std::vector<RaycastHit> BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction, Quaternion orientation,
                                   float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  return World().BoxCastAll(center, halfExtents, direction, orientation, maxDistance, layerMask, triggers, true);
}

// Start overlaps come first at distance 0 and can fill a short span before any swept hit gets a
// place.
int BoxCastNonAlloc(Vector3 center, Vector3 halfExtents, Vector3 direction, std::span<RaycastHit> results,
                    Quaternion orientation, float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  return CopyInto(
      World().BoxCastAll(center, halfExtents, direction, orientation, maxDistance, layerMask, triggers, true),
      results);
}

// Null is a failed check, whereas a collider paired with itself is quietly skipped.
void IgnoreCollision(Collider* a, Collider* b, bool ignore) {
  if (!DINO_CHECK(a && b)) return;
  if (a == b) return;
  World().SetIgnore(*a, *b, ignore);
}

// More lenient than IgnoreCollision: null or the same collider twice simply answers false.
bool GetIgnoreCollision(const Collider* a, const Collider* b) {
  if (!a || !b || a == b) return false;
  return World().IsIgnoredPair(*a, *b);
}

}  // namespace Physics
}  // namespace engine
