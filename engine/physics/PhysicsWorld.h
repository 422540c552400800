// Internal to engine/physics (it includes Bullet, which stays private to this library): the
// per-engine physics world. It owns the Bullet world and mirrors the registered colliders and
// rigid bodies into Bullet objects ("proxies"):
//   - a Body proxy per rigid body: a btRigidBody whose compound shape holds the solid colliders
//     on the body's object and below it;
//   - a Static proxy per collider with no rigid body;
//   - a Trigger proxy per trigger collider (riding with its rigid body, if it has one).
// A proxy of several colliders collides as a btCompoundShape with one child per collider, so that
// a pair of colliders can be ignored child by child (Bullet's compound-compound child callback).
// A proxy of one collider (most of them) collides as that collider's shape itself, placed by the
// child's offset: far cheaper to test, and Bullet then builds its collision algorithms from its
// pools instead of allocating them pair by pair. The compound still describes the proxy (mass,
// inertia, bounds) either way.
#pragma once
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

#include "core/Math.h"
#include "core/Ref.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "physics/PairSet.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"

namespace engine::detail {

inline btVector3 ToBt(Vector3 v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(Quaternion q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

/// Length of one physics step, seconds (the engine's fixed step).
constexpr float kStepSeconds = 0.02f;
/// Two colliders closer than this (metres) are in contact; the small positive slack keeps a
/// resting contact from flickering on and off as the solver settles it.
constexpr float kContactOffset = 0.01f;

class PhysicsWorld;
struct Proxy;

enum class ProxyKind { Static, Trigger, Body };

/// Everything that decides how a collider's shape is built and placed. When it changes, the
/// proxy holding the shape is rebuilt.
struct ShapeSignature {
  ColliderKind kind = ColliderKind::Box;
  bool trigger = false;
  Rigidbody* owner = nullptr;
  bool dynamicOwner = false;
  std::array<float, 16> placement{};  // collider local -> proxy frame (unscaled), with scale
  std::array<float, 4> rotation{};    // rotation part of `placement` (x, y, z, w)
  Vector3 lossyScale{1.0f};
  Vector3 center{0.0f};
  std::array<float, 4> params{};  // size / radius, height, direction, convex or cell size
  uint64_t dataVersion = 0;
  bool operator==(const ShapeSignature&) const = default;
};

/// One collider's shape inside a proxy's compound; the Bullet shape's user pointer points here.
struct ChildShape {
  Collider* collider = nullptr;  // cleared as soon as the collider leaves the world
  uint32_t colliderId = 0;
  PhysicsWorld* world = nullptr;
  std::unique_ptr<btCollisionShape> shape;
  // Data that Bullet reads in place.
  std::vector<float> heights;
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  float volume = 0;       // cubic metres, for the centre of mass
  btTransform placement;  // in the proxy's frame, before the centre-of-mass shift
};

struct Proxy {
  ProxyKind kind = ProxyKind::Static;
  Rigidbody* body = nullptr;  // Body: its body; Trigger: the body it rides with, if any
  Collider* own = nullptr;    // Static and Trigger: the one collider
  std::vector<Collider*> members;  // Body: its solid colliders, by id
  std::vector<std::unique_ptr<ChildShape>> children;  // index = compound child index
  std::unique_ptr<btCompoundShape> compound;
  btTransform shapeOffset = btTransform::getIdentity();  // the collision shape in the proxy's frame
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody for Body proxies
  bool dirty = true;                 // children must be rebuilt
  bool kinematic = false;            // Body: as it stands in the Bullet world
  float mass = 0;                    // Body: as given to Bullet
  bool hasPose = false;              // lastPosition / lastRotation are valid
  uint64_t posedAt = 0;              // the change clock when the pose was last brought over
  Vector3 lastPosition{0.0f};        // the owner transform's pose when last synced
  Quaternion lastRotation{1, 0, 0, 0};
  Vector3 centerOfMass{0.0f};        // Body: in the body frame
  btRigidBody* rigid() const { return static_cast<btRigidBody*>(object.get()); }
};

struct ColliderRecord {
  Collider* collider = nullptr;
  uint32_t id = 0;
  Proxy* proxy = nullptr;  // where its shape lives
  bool placed = false;
  ShapeSignature signature;
  uint64_t checkedAt = 0;  // the change clock when the signature was last worked out
  uint64_t structure = 0;  // the world's structure count then
};

struct BodyRecord {
  Rigidbody* body = nullptr;
  Proxy* proxy = nullptr;
  Vector3 stepStartVelocity{0.0f};
};

/// Builds the Bullet shape of a collider as its signature describes it; nullptr when the
/// collider has nothing to collide with (an empty mesh or height field).
std::unique_ptr<ChildShape> BuildChildShape(const Collider& c, const ShapeSignature& s);

/// A pair of colliders in contact (or overlapping, for triggers) after a step. `a` has the lower id.
struct ContactPair {
  uint64_t key = 0;    // PairKey of the two ids
  uint32_t order = 0;  // while gathering: the order Bullet reported it in
  Ref<Collider> a, b;
  bool trigger = false;
  std::vector<ContactPoint> contacts;  // normals point from b towards a
  Vector3 relativeVelocity{0.0f};      // a minus b
};

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The world of the current engine (made on first use).
  static PhysicsWorld& Current();
  /// The world of the current engine if it has one.
  static PhysicsWorld* Find();

  // Component lifecycle.
  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void ForgetCollider(uint32_t id);  // destroyed: drop its pairs and ignore entries
  void AddBody(Rigidbody& rb);
  void RemoveBody(Rigidbody& rb);

  /// One physics step (the engine's fixed step hook).
  void Step();
  /// Brings Bullet up to date with the components and transforms (before queries).
  void Sync();

  Vector3 gravity{0.0f, -9.81f, 0.0f};
  bool queriesHitTriggers = true;

  void SetIgnore(Collider& a, Collider& b, bool ignore);
  bool IsIgnored(uint32_t a, uint32_t b) const;
  bool IsIgnoredPair(const Collider& a, const Collider& b) const {
    return a.ignoring_ && b.ignoring_ && IsIgnored(a.id_, b.id_);
  }

  // Queries (each syncs first). Results are sorted nearest first (ties by collider id). They are
  // written into buffers the world keeps, so a query costs no allocation once the buffers have
  // grown; the returned list is valid until the next query.
  const std::vector<RaycastHit>& RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                     QueryTriggerInteraction triggers);
  const std::vector<Collider*>& OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                           int layerMask, QueryTriggerInteraction triggers);
  const std::vector<RaycastHit>& BoxCastAll(Vector3 center, Vector3 halfExtents, Vector3 direction, Quaternion orientation,
                                     float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                                     bool includeStartOverlaps);

  /// Whether two proxies are worth a narrow-phase test (the dispatcher asks each step).
  bool ProxiesInteract(const Proxy& a, const Proxy& b) const;
  /// The collider behind a child index of a proxy (manifold points, ray and sweep results).
  static Collider* ColliderOf(const Proxy& p, int childIndex);
  /// A collider's creation number (orders query results and contact pairs).
  static uint32_t IdOf(const Collider& c) { return c.id_; }

 private:
  // Structure.
  void Reconcile();
  ShapeSignature SignatureOf(const Collider& c, Rigidbody* owner) const;
  /// Whether the collider's own settings (not its placement) still read as in `s`.
  static bool SettingsMatch(const Collider& c, const ShapeSignature& s);
  Rigidbody* OwnerOf(const Collider& c) const;
  Proxy* CreateProxy(ProxyKind kind, Rigidbody* body, Collider* own);
  void DestroyProxy(Proxy* p);
  void Detach(ColliderRecord& r);
  void Rebuild(Proxy& p);
  void UpdateBodyMode(Proxy& p);
  void UpdateMass(Proxy& p);
  void PoseSync(bool forStep);
  /// Brings one proxy's pose over from its transform, if that has moved (or a move is asked for
  /// the step).
  void PoseProxy(Proxy& p, bool forStep);
  /// Brings Bullet up to date for a query from just what changed since the last sync, while the
  /// change clock still names every change since then and none of them calls for more than new
  /// poses. False when everything must be looked at.
  bool SyncChanges();
  /// Notes the transforms and settings whose changes move or change what the world mirrors
  /// (see watched_).
  void Watch();
  void SetObjectPose(Proxy& p, Vector3 position, Quaternion rotation, bool teleport);
  // Stepping.
  void ApplyBodyInputs();
  void WriteBack();
  /// This step's pairs from Bullet's manifolds into `next_`, sorted by key.
  void CollectPairs();
  /// For a contact Bullet no longer reports: the closest points of the two colliders if they are
  /// still within kContactOffset of each other (and still meet at all), else false.
  bool StillTouching(const ContactPair& old, ContactPair& out);
  void DeliverEvents();
  /// A fresh pair at the end of `next_`, its contact list taken from the spares.
  ContactPair& NewPair();
  /// Hands the contact lists of `next_` back to the spares and empties it.
  void RecycleNext();
  /// The velocity the collider's body had when the step began (zero for a static one).
  static Vector3 VelocityOf(const Collider& c);
  // Queries.
  bool Accepts(const Collider& c, int layerMask, QueryTriggerInteraction triggers) const;
  float QueryLength(Vector3 origin, float maxDistance) const;
  void Overlapping(const btConvexShape& shape, const btTransform& pose, int layerMask,
                   QueryTriggerInteraction triggers, std::vector<Collider*>& out);

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;  // a SteppingWorld (PhysicsWorld.cpp)

  std::vector<std::unique_ptr<ColliderRecord>> colliders_;  // registration order
  std::vector<std::unique_ptr<BodyRecord>> bodies_;         // registration order
  std::vector<std::unique_ptr<Proxy>> proxies_;             // creation order
  // PairKey of ignored collider pairs: a coin or a piece of debris ignores what it touches,
  // pair by pair, so this grows in play; its room outlasts the pairs (no allocation per pair).
  PairSet ignored_;
  std::vector<ContactPair> pairs_;                          // contacts after the last step, by key
  // Reused from step to step so that contacts cost no allocation once the lists have grown.
  struct PendingEvent {
    int kind = 0;  // 0 exit, 1 enter, 2 stay
    ContactPair pair;
  };
  std::vector<ContactPair> next_;                         // the pairs being gathered
  std::vector<std::vector<ContactPoint>> spareContacts_;  // emptied contact lists, capacity kept
  std::vector<PendingEvent> events_;                      // grows, never shrinks; eventCount_ in use
  size_t eventCount_ = 0;
  Collision collision_;                                   // what a collision callback is handed
  std::vector<Ref<Component>> notified_;                  // the components being called
  // Query results, reused from query to query.
  std::vector<RaycastHit> queryHits_;
  std::vector<Collider*> queryOverlaps_;
  std::vector<Collider*> queryStartOverlaps_;
  int hookId_ = 0;
  bool stepping_ = false;
  // The solver has solved contacts since it was made: its scratch arrays have grown to the
  // most contacts seen at once (solverContacts_, counted after each step).
  bool solverGrown_ = false;
  int solverContacts_ = 0;
  // A fresh solver in place of one grown for more contacts than the world holds now.
  void FreshSolver();
  // Counts the colliders and bodies coming and going: while it stands still, a collider whose
  // transforms have not changed keeps its owner and placement.
  uint64_t structure_ = 1;

  // By address (sorted): the local position, rotation and scale values of every collider's
  // object and every proxy's posed object, and of the objects above them, and every collider's
  // shape settings. A change the clock names that is not among them changes nothing the world
  // mirrors; a change of a posed object moves its proxies. A change marked `full` (of an object
  // above, which moves a whole branch, or of a shape) sends the world through the full pass.
  struct WatchedValue {
    const void* value = nullptr;
    GameObject* object = nullptr;
    bool full = false;
    bool operator<(const WatchedValue& o) const { return value < o.value; }
  };
  std::vector<WatchedValue> watched_;
  bool watchValid_ = false;        // watched_ still describes the colliders and proxies
  uint64_t watchedStructure_ = 0;  // structure_ when watched_ was made
  uint64_t syncedAt_ = 0;          // the change clock when Bullet last held everything as it stood
  std::vector<GameObject*> touched_;  // SyncChanges: the objects that changed
};

/// Key of an unordered pair of collider ids.
inline uint64_t PairKey(uint32_t a, uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<uint64_t>(a) << 32) | b;
}

}  // namespace engine::detail
