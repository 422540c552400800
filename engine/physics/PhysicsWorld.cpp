// The physics world: the Bullet world of one engine, kept in step with the colliders and rigid
// bodies of the scene, and the fixed step: components -> Bullet, one Bullet step of 0.02 s,
// Bullet -> transforms, then contact and trigger callbacks (PhysicsContacts.cpp).
#include "physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "core/Engine.h"
#include "core/Log.h"

namespace engine::detail {

namespace {

// Bullet multiplies the frictions of two touching objects; this gives a pair the friction 0.6.
const float kFriction = std::sqrt(0.6f);
// Lower bound of a moving body's inertia, per kilogram, so that flat shapes still turn sanely.
constexpr float kMinimumInertiaPerKg = 1e-4f;

bool IsStaticKind(const Proxy& p) { return p.kind == ProxyKind::Static || (p.kind == ProxyKind::Trigger && !p.body); }

// Static objects never need to be tested against each other.
int GroupOf(const Proxy& p) {
  return IsStaticKind(p) ? btBroadphaseProxy::StaticFilter : btBroadphaseProxy::DefaultFilter;
}
int MaskOf(const Proxy& p) {
  return IsStaticKind(p) ? (btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter)
                         : btBroadphaseProxy::AllFilter;
}

// Skips child pairs of two compounds (or of a compound and a single shape) whose colliders ignore
// each other (IgnoreCollision), or whose collider has just left the world.
bool ChildPairAllowed(const btCollisionShape* s0, const btCollisionShape* s1) {
  auto* a = static_cast<const ChildShape*>(s0->getUserPointer());
  auto* b = static_cast<const ChildShape*>(s1->getUserPointer());
  if (!a || !b) return true;
  if (!a->collider || !b->collider) return false;
  return !a->world->IsIgnoredPair(*a->collider, *b->collider);
}

// Asks the world whether two objects interact at all, at every step. A pair that stops
// interacting loses its collision algorithm and contact points at once; otherwise Bullet would
// keep resolving its stale contacts.
class FilteringDispatcher final : public btCollisionDispatcher {
 public:
  FilteringDispatcher(btCollisionConfiguration* config, PhysicsWorld* world)
      : btCollisionDispatcher(config), world_(world) {
    setNearCallback(&NearCallback);
  }

  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if (!btCollisionDispatcher::needsCollision(a, b)) return false;
    auto* pa = static_cast<const Proxy*>(a->getUserPointer());
    auto* pb = static_cast<const Proxy*>(b->getUserPointer());
    if (!pa || !pb) return true;
    return world_->ProxiesInteract(*pa, *pb);
  }

 private:
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!dispatcher.needsCollision(a, b)) {
      if (pair.m_algorithm) {
        pair.m_algorithm->~btCollisionAlgorithm();
        dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
        pair.m_algorithm = nullptr;
      }
      return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
  }

  PhysicsWorld* world_;
};

// The nearest live rigid body on the collider's object or a parent (no allocation: this runs for
// every collider at every step).
Rigidbody* NearestBody(const GameObject* g) {
  for (; g; g = g->parent())
    for (const auto& comp : g->components()) {
      // Rigidbody is final: a type check is enough, and far cheaper than a cast search.
      if (!comp || typeid(*comp) != typeid(Rigidbody)) continue;
      auto* rb = static_cast<Rigidbody*>(comp.get());
      if (rb->isActiveAndEnabled()) return rb;
    }
  return nullptr;
}

btVector3 ConstraintFactor(RigidbodyConstraints c, bool rotation) {
  using RC = RigidbodyConstraints;
  RC x = rotation ? RC::FreezeRotationX : RC::FreezePositionX;
  RC y = rotation ? RC::FreezeRotationY : RC::FreezePositionY;
  RC z = rotation ? RC::FreezeRotationZ : RC::FreezePositionZ;
  return btVector3(HasConstraint(c, x) ? 0.0f : 1.0f, HasConstraint(c, y) ? 0.0f : 1.0f, HasConstraint(c, z) ? 0.0f : 1.0f);
}

// The collider's shape settings (sizes, mesh or height data version) as a signature keeps them.
void ReadSettings(const Collider& c, std::array<float, 4>& params, uint64_t& dataVersion) {
  switch (c.kind()) {
    case ColliderKind::Box: {
      Vector3 size = static_cast<const BoxCollider&>(c).size;
      params = {size.x, size.y, size.z, 0};
      break;
    }
    case ColliderKind::Sphere: params = {static_cast<const SphereCollider&>(c).radius, 0, 0, 0}; break;
    case ColliderKind::Capsule: {
      const auto& cap = static_cast<const CapsuleCollider&>(c);
      params = {cap.radius, cap.height, static_cast<float>(cap.direction), 0};
      break;
    }
    case ColliderKind::Mesh: {
      const auto& mesh = static_cast<const MeshCollider&>(c);
      params = {mesh.convex ? 1.0f : 0.0f, 0, 0, 0};
      dataVersion = mesh.meshVersion();
      break;
    }
    case ColliderKind::Terrain: dataVersion = static_cast<const TerrainCollider&>(c).heightsVersion(); break;
  }
}

// When the collider's placement in its proxy may last have changed: the poses of the objects
// between it and its body (itself included), and the scales all the way up. A collider without
// a body is placed by its scale alone.
uint64_t PlacementStamp(const Collider& c, const Rigidbody* owner) {
  const GameObject* bodyObject = owner ? &owner->gameObject() : nullptr;
  uint64_t stamp = 0;
  bool below = bodyObject != nullptr;
  for (const GameObject* g = &c.gameObject(); g; g = g->parent()) {
    if (g == bodyObject) below = false;
    stamp = std::max(stamp, below ? std::max(g->transform.poseStamp(), g->transform.scaleStamp()) : g->transform.scaleStamp());
  }
  return stamp;
}

}  // namespace

// ---- the world ----

namespace {
// Contact manifolds and pair algorithms kept ready in Bullet's pools.
constexpr int kContactPoolSize = 512;
// Ignored pairs with room ready from the start.
constexpr size_t kIgnoredPairsRoom = 2048;
// A gold burst puts fifty coins in one spot: for a step Bullet solves thousands of contacts
// (5,000 in the adventure, against some 40 at other times), and its solver keeps the scratch
// arrays it grew for them, megabytes, until it goes. Once a world that has solved more than
// kBurstContacts at once is down to an eighth of its most, a fresh solver lets them go (the
// solver keeps nothing else from step to step: what warms the next step is in the contacts).
constexpr int kBurstContacts = 1000;
constexpr int kBurstOverShare = 8;

// Bullet's world, but for one thing: at each step Bullet frees its list of predictive contacts
// (those of fast bodies about to meet something) and grows it again from nothing, an
// allocation at every step in which a fast body nears anything. This world hands the contacts
// back the same way and keeps the list's room.
class SteppingWorld final : public btDiscreteDynamicsWorld {
 public:
  SteppingWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                btCollisionConfiguration* config)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
    m_predictiveManifolds.reserve(kContactPoolSize / 2);
  }

  // Bullet works out the box of every object at every step. A static or kinematic object moves
  // only when this world places it (SetObjectPose), which brings its box up to date there and
  // then: only moving bodies need it here. Left alone, a standing object also keeps its place
  // in the broadphase's tree of things that stand still, instead of being taken out of it and
  // put back at every step, which keeps ray casts and pair finding cheap.
  void updateAabbs() override {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
      btCollisionObject* o = m_collisionObjects[i];
      if (!o->isStaticOrKinematicObject() && (m_forceUpdateAllAabbs || o->isActive())) updateSingleAabb(o);
    }
  }

 protected:
  void createPredictiveContacts(btScalar timeStep) override {
    for (int i = 0; i < m_predictiveManifolds.size(); ++i) m_dispatcher1->releaseManifold(m_predictiveManifolds[i]);
    m_predictiveManifolds.resizeNoInitialize(0);
    if (m_nonStaticRigidBodies.size() > 0)
      createPredictiveContactsInternal(&m_nonStaticRigidBodies[0], m_nonStaticRigidBodies.size(), timeStep);
  }
};
}  // namespace

PhysicsWorld::PhysicsWorld() {
  // Bullet fills its contact pools up front (4096 of each by default: about 4 MB written before
  // the first step). Our busiest scene touches far fewer pairs at once; past the pool, Bullet
  // takes more from the heap as it needs them.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = kContactPoolSize;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = kContactPoolSize;
  config_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
  dispatcher_ = std::make_unique<FilteringDispatcher>(config_.get(), this);
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<SteppingWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  ignored_.Reserve(kIgnoredPairsRoom);
  touched_.reserve(ChangeClock::kRemembered);
  world_->setGravity(ToBt(gravity));
  gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
  gCompoundChildShapePairCallback = &ChildPairAllowed;
  hookId_ = Engine::Get().AddHook(Hook::FixedStep, [this] { Step(); });
}

PhysicsWorld::~PhysicsWorld() {
  if (Engine::Exists()) Engine::Get().RemoveHook(hookId_);
  for (auto& r : colliders_) {
    r->collider->world_ = nullptr;
    r->collider->record_ = nullptr;
  }
  for (auto& r : bodies_) {
    r->body->world_ = nullptr;
    r->body->record_ = nullptr;
  }
  while (!proxies_.empty()) DestroyProxy(proxies_.back().get());
  pairs_.clear();
  world_.reset();
  if (gCompoundCompoundChildShapePairCallback == &ChildPairAllowed) gCompoundCompoundChildShapePairCallback = nullptr;
  if (gCompoundChildShapePairCallback == &ChildPairAllowed) gCompoundChildShapePairCallback = nullptr;
}

PhysicsWorld& PhysicsWorld::Current() { return Engine::Get().Service<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::Find() { return Engine::Exists() ? Engine::Get().FindService<PhysicsWorld>() : nullptr; }

// ---- registration ----

void PhysicsWorld::AddCollider(Collider& c) {
  if (c.world_) return;
  ++structure_;
  auto r = std::make_unique<ColliderRecord>();
  r->collider = &c;
  r->id = c.id_;
  c.world_ = this;
  c.record_ = r.get();
  colliders_.push_back(std::move(r));
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  if (c.world_ != this) return;
  ++structure_;
  auto it = std::find_if(colliders_.begin(), colliders_.end(), [&](auto& r) { return r->collider == &c; });
  if (it != colliders_.end()) {
    Detach(**it);
    colliders_.erase(it);
  }
  c.world_ = nullptr;
  c.record_ = nullptr;
}

void PhysicsWorld::ForgetCollider(uint32_t id) {
  auto involves = [id](uint64_t key) { return static_cast<uint32_t>(key >> 32) == id || static_cast<uint32_t>(key) == id; };
  std::erase_if(pairs_, [&](const ContactPair& pair) { return involves(pair.key); });
  ignored_.EraseIf(involves);
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
  if (rb.world_) return;
  ++structure_;
  auto r = std::make_unique<BodyRecord>();
  r->body = &rb;
  rb.world_ = this;
  rb.record_ = r.get();
  bodies_.push_back(std::move(r));
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
  if (rb.world_ != this) return;
  ++structure_;
  // Colliders that moved with this body become static (or ride with another body) at the next sync.
  for (auto& r : colliders_)
    if (r->placed && r->signature.owner == &rb) Detach(*r);
  auto it = std::find_if(bodies_.begin(), bodies_.end(), [&](auto& r) { return r->body == &rb; });
  if (it != bodies_.end()) {
    if ((*it)->proxy) DestroyProxy((*it)->proxy);
    bodies_.erase(it);
  }
  rb.world_ = nullptr;
  rb.record_ = nullptr;
}

// ---- keeping Bullet in step with the components ----

Rigidbody* PhysicsWorld::OwnerOf(const Collider& c) const {
  Rigidbody* rb = NearestBody(&c.gameObject());
  return rb && rb->world_ == this && rb->record_ ? rb : nullptr;
}

ShapeSignature PhysicsWorld::SignatureOf(const Collider& c, Rigidbody* owner) const {
  ShapeSignature s;
  s.kind = c.kind();
  s.trigger = c.isTrigger;
  s.owner = owner;
  s.dynamicOwner = owner && !owner->isKinematic;
  s.lossyScale = c.transform().lossyScale();
  s.center = c.center;
  Matrix4 placement(1.0f);
  Quaternion rotation(1, 0, 0, 0);
  if (owner && !c.isTrigger) {
    // Placement in the body's frame, built from the local transforms between the two objects so
    // that it stays bit-for-bit the same while the body moves.
    const GameObject* bodyObject = &owner->gameObject();
    Matrix4 chain(1.0f);
    for (const GameObject* g = &c.gameObject(); g && g != bodyObject; g = g->parent()) {
      chain = g->transform.localMatrix() * chain;
      rotation = g->transform.localRotation * rotation;
    }
    placement = glm::scale(Matrix4(1.0f), owner->transform().lossyScale()) * chain;
  } else {
    placement = glm::scale(Matrix4(1.0f), s.lossyScale);
  }
  std::copy(&placement[0][0], &placement[0][0] + 16, s.placement.begin());
  rotation = glm::normalize(rotation);
  s.rotation = {rotation.x, rotation.y, rotation.z, rotation.w};
  ReadSettings(c, s.params, s.dataVersion);
  return s;
}

bool PhysicsWorld::SettingsMatch(const Collider& c, const ShapeSignature& s) {
  if (c.kind() != s.kind || c.isTrigger != s.trigger || c.center != s.center) return false;
  if ((s.owner && !s.owner->isKinematic) != s.dynamicOwner) return false;
  std::array<float, 4> params{};
  uint64_t dataVersion = 0;
  ReadSettings(c, params, dataVersion);
  return params == s.params && dataVersion == s.dataVersion;
}

void PhysicsWorld::Reconcile() {
  for (auto& br : bodies_)
    if (!br->proxy) br->proxy = CreateProxy(ProxyKind::Body, br->body, nullptr);

  for (auto& up : colliders_) {
    ColliderRecord& r = *up;
    Collider& c = *r.collider;
    // Nothing came or went and nothing that places it moved: only its own settings can differ.
    if (r.placed && r.structure == structure_ && PlacementStamp(c, r.signature.owner) <= r.checkedAt &&
        SettingsMatch(c, r.signature))
      continue;
    Rigidbody* owner = OwnerOf(c);
    ShapeSignature sig = SignatureOf(c, owner);
    watchValid_ = false;  // its owner or placement may be new
    r.structure = structure_;
    r.checkedAt = ChangeClock::Now();
    if (r.placed && sig == r.signature) continue;
    Detach(r);
    r.signature = sig;
    if (c.isTrigger || !owner) {
      r.proxy = CreateProxy(c.isTrigger ? ProxyKind::Trigger : ProxyKind::Static, owner, &c);
    } else {
      Proxy* bp = owner->record_->proxy;
      auto at = std::lower_bound(bp->members.begin(), bp->members.end(), &c,
                                 [](const Collider* x, const Collider* y) { return x->id_ < y->id_; });
      bp->members.insert(at, &c);
      bp->dirty = true;
      r.proxy = bp;
    }
    r.placed = true;
  }

  for (auto& p : proxies_)
    if (p->dirty) Rebuild(*p);
  for (auto& br : bodies_) UpdateBodyMode(*br->proxy);
}

Proxy* PhysicsWorld::CreateProxy(ProxyKind kind, Rigidbody* body, Collider* own) {
  watchValid_ = false;
  auto p = std::make_unique<Proxy>();
  p->kind = kind;
  p->body = body;
  p->own = own;
  p->compound = std::make_unique<btCompoundShape>(true);
  if (kind == ProxyKind::Body) {
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, p->compound.get(), btVector3(1, 1, 1));
    info.m_friction = kFriction;
    info.m_restitution = 0;
    auto rigid = std::make_unique<btRigidBody>(info);
    p->kinematic = body->isKinematic;
    if (p->kinematic) rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    p->object = std::move(rigid);
  } else {
    p->object = std::make_unique<btCollisionObject>();
    p->object->setCollisionShape(p->compound.get());
    p->object->setFriction(kFriction);
    int flags = IsStaticKind(*p) ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kind == ProxyKind::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    p->object->setCollisionFlags(flags);
  }
  p->object->setUserPointer(p.get());
  // Bodies never sleep: a sleeping pair stops reporting, and a woken one jumps.
  p->object->setActivationState(DISABLE_DEACTIVATION);
  Proxy* raw = p.get();
  proxies_.push_back(std::move(p));
  if (kind == ProxyKind::Body) {
    UpdateMass(*raw);
    world_->addRigidBody(raw->rigid(), GroupOf(*raw), MaskOf(*raw));
  } else {
    world_->addCollisionObject(raw->object.get(), GroupOf(*raw), MaskOf(*raw));
  }
  return raw;
}

void PhysicsWorld::DestroyProxy(Proxy* p) {
  if (!p) return;
  watchValid_ = false;
  if (p->kind == ProxyKind::Body)
    world_->removeRigidBody(p->rigid());
  else
    world_->removeCollisionObject(p->object.get());
  for (auto& r : colliders_)
    if (r->proxy == p) {
      r->proxy = nullptr;
      r->placed = false;
    }
  for (auto& b : bodies_)
    if (b->proxy == p) b->proxy = nullptr;
  std::erase_if(proxies_, [p](const std::unique_ptr<Proxy>& q) { return q.get() == p; });
}

void PhysicsWorld::Detach(ColliderRecord& r) {
  if (!r.placed || !r.proxy) {
    r.placed = false;
    r.proxy = nullptr;
    return;
  }
  Proxy* p = r.proxy;
  r.proxy = nullptr;
  r.placed = false;
  if (p->kind == ProxyKind::Body) {
    std::erase(p->members, r.collider);
    for (auto& child : p->children)
      if (child->collider == r.collider) child->collider = nullptr;
    p->dirty = true;
  } else {
    DestroyProxy(p);
  }
}

void PhysicsWorld::Rebuild(Proxy& p) {
  // Cached collision algorithms refer to the old shapes: they go before the shapes do.
  if (btBroadphaseProxy* bp = p.object->getBroadphaseHandle())
    world_->getPairCache()->cleanProxyFromPairs(bp, dispatcher_.get());
  p.object->setCollisionShape(p.compound.get());
  p.shapeOffset = btTransform::getIdentity();
  for (int i = p.compound->getNumChildShapes() - 1; i >= 0; --i) p.compound->removeChildShapeByIndex(i);
  p.children.clear();
  std::vector<Collider*> list = p.kind == ProxyKind::Body ? p.members : std::vector<Collider*>{p.own};
  for (Collider* c : list) {
    if (!c || !c->record_) continue;
    std::unique_ptr<ChildShape> child = BuildChildShape(*c, c->record_->signature);
    if (!child) continue;
    child->collider = c;
    child->colliderId = c->id_;
    child->world = this;
    child->shape->setUserPointer(child.get());
    p.children.push_back(std::move(child));
  }
  // Centre of mass: the volume-weighted centre of the body's shapes.
  Vector3 com(0.0f);
  if (p.kind == ProxyKind::Body && !p.children.empty()) {
    float total = 0;
    for (auto& ch : p.children) total += ch->volume;
    for (auto& ch : p.children) {
      float w = total > 0 ? ch->volume / total : 1.0f / static_cast<float>(p.children.size());
      com += FromBt(ch->placement.getOrigin()) * w;
    }
  }
  for (auto& ch : p.children) {
    btTransform t = ch->placement;
    t.setOrigin(t.getOrigin() - ToBt(com));
    p.compound->addChildShape(t, ch->shape.get());
  }
  p.compound->recalculateLocalAabb();
  if (p.children.size() == 1) {
    // One collider: it collides as its own shape. A body's frame must then be the shape's own
    // (what the solver turns about), so a body does so only when its collider sits unturned at
    // the centre of mass, which a single collider does unless it is turned against the body.
    const btTransform& t = p.compound->getChildTransform(0);
    const bool unturned = t.getRotation() == btQuaternion::getIdentity() && t.getOrigin() == btVector3(0, 0, 0);
    if (p.kind != ProxyKind::Body || unturned) {
      p.shapeOffset = t;
      p.object->setCollisionShape(p.children[0]->shape.get());
    }
  }
  p.centerOfMass = com;
  if (p.kind == ProxyKind::Body) {
    p.body->centerOfMass_ = com;
    UpdateMass(p);
  }
  p.dirty = false;
  p.hasPose = false;  // placed afresh (the centre of mass may have moved)
}

void PhysicsWorld::UpdateMass(Proxy& p) {
  btRigidBody* b = p.rigid();
  if (p.kinematic) {
    b->setMassProps(0, btVector3(0, 0, 0));
    p.mass = 0;
  } else {
    float m = std::max(p.body->mass, 1e-7f);
    // Inertia: each shape's own (turned into the body frame) plus the parallel-axis term.
    btVector3 inertia(0, 0, 0);
    float total = 0;
    for (auto& ch : p.children) total += ch->volume;
    for (int i = 0; i < p.compound->getNumChildShapes(); ++i) {
      const ChildShape& ch = *p.children[static_cast<size_t>(i)];
      float mi = total > 0 ? m * ch.volume / total : m / static_cast<float>(p.children.size());
      btVector3 local(0, 0, 0);
      if (ch.shape->isConvex()) {
        ch.shape->calculateLocalInertia(mi, local);
      } else {
        btVector3 lo, hi;
        ch.shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 e = hi - lo;
        local = btVector3(e.y() * e.y() + e.z() * e.z(), e.x() * e.x() + e.z() * e.z(), e.x() * e.x() + e.y() * e.y()) *
                (mi / 12.0f);
      }
      const btTransform& t = p.compound->getChildTransform(i);
      const btMatrix3x3& r = t.getBasis();
      btVector3 d = t.getOrigin();
      for (int k = 0; k < 3; ++k) {
        float turned = r[k][0] * r[k][0] * local[0] + r[k][1] * r[k][1] * local[1] + r[k][2] * r[k][2] * local[2];
        inertia[k] += turned + mi * (d.length2() - d[k] * d[k]);
      }
    }
    if (p.children.empty()) inertia = btVector3(1, 1, 1) * (m / 6.0f);
    for (int k = 0; k < 3; ++k) inertia[k] = std::max(inertia[k], m * kMinimumInertiaPerKg);
    b->setMassProps(m, inertia);
    b->updateInertiaTensor();
    p.mass = p.body->mass;
  }
  // Fast bodies sweep a sphere that fits inside them, so they do not tunnel through thin walls.
  if (!p.kinematic && !p.children.empty()) {
    btVector3 lo, hi;
    p.compound->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 half = (hi - lo) * 0.5f;
    float inner = std::max(0.0f, std::min({half.x(), half.y(), half.z()}) - p.compound->getMargin());
    b->setCcdMotionThreshold(inner);
    b->setCcdSweptSphereRadius(inner * 0.9f);
  } else {
    b->setCcdMotionThreshold(0);
  }
}

void PhysicsWorld::UpdateBodyMode(Proxy& p) {
  Rigidbody* rb = p.body;
  btRigidBody* b = p.rigid();
  if (rb->isKinematic != p.kinematic) {
    // Bullet keeps static and kinematic objects apart internally: take it out and put it back.
    world_->removeRigidBody(b);
    p.kinematic = rb->isKinematic;
    int flags = b->getCollisionFlags();
    if (p.kinematic) {
      b->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
      b->setLinearVelocity(btVector3(0, 0, 0));
      b->setAngularVelocity(btVector3(0, 0, 0));
    } else {
      b->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    UpdateMass(p);
    b->setInterpolationWorldTransform(b->getWorldTransform());
    world_->addRigidBody(b, GroupOf(p), MaskOf(p));
    b->setActivationState(DISABLE_DEACTIVATION);
  } else if (!p.kinematic && rb->mass != p.mass) {
    UpdateMass(p);
  }
}

void PhysicsWorld::SetObjectPose(Proxy& p, Vector3 position, Quaternion rotation, bool teleport) {
  btTransform t = btTransform(ToBt(rotation), ToBt(position + rotation * p.centerOfMass)) * p.shapeOffset;
  if (p.kind == ProxyKind::Body && teleport) {
    p.rigid()->setCenterOfMassTransform(t);
  } else {
    p.object->setWorldTransform(t);
    if (teleport) p.object->setInterpolationWorldTransform(t);
  }
  world_->updateSingleAabb(p.object.get());
}

void PhysicsWorld::PoseSync(bool forStep) {
  for (auto& up : proxies_) PoseProxy(*up, forStep);
}

void PhysicsWorld::PoseProxy(Proxy& p, bool forStep) {
  Transform& t = p.kind == ProxyKind::Body ? p.body->transform() : p.own->transform();
  const bool moveAsked = forStep && p.kind == ProxyKind::Body && (p.body->movePosition_ || p.body->moveRotation_);
  // Only what has moved since it was last brought over: most of a field stands still.
  if (p.hasPose && !moveAsked && t.hierarchyStamp() <= p.posedAt) return;
  Vector3 pos = t.position();
  Quaternion rot = t.rotation();
  bool moved = !p.hasPose || pos != p.lastPosition || rot != p.lastRotation;
  if (p.kind == ProxyKind::Body) {
    Rigidbody& rb = *p.body;
    bool move = forStep && (rb.movePosition_ || rb.moveRotation_);
    Vector3 targetPos = forStep && rb.movePosition_ ? *rb.movePosition_ : pos;
    Quaternion targetRot = forStep && rb.moveRotation_ ? *rb.moveRotation_ : rot;
    if (p.kinematic) {
      // A kinematic body is placed without touching its previous pose, so that Bullet gives
      // it the velocity of the move and it pushes what it meets.
      if (moved || move) SetObjectPose(p, targetPos, targetRot, !p.hasPose);
    } else if (moved || move) {
      SetObjectPose(p, targetPos, targetRot, true);
    }
  } else if (moved) {
    SetObjectPose(p, pos, rot, true);
  }
  p.lastPosition = pos;
  p.lastRotation = rot;
  p.hasPose = true;
  p.posedAt = ChangeClock::Now();
}

void PhysicsWorld::Sync() {
  if (SyncChanges()) return;
  Reconcile();
  PoseSync(false);
  if (!watchValid_ || watchedStructure_ != structure_) Watch();
  syncedAt_ = ChangeClock::Now();
}

bool PhysicsWorld::SyncChanges() {
  const uint64_t now = ChangeClock::Now();
  if (!watchValid_ || watchedStructure_ != structure_ || now - syncedAt_ >= ChangeClock::kRemembered) return false;
  touched_.clear();
  for (uint64_t tick = syncedAt_ + 1; tick <= now; ++tick) {
    const void* what = ChangeClock::WhatChangedAt(tick);
    if (!what) return false;
    auto at = std::lower_bound(watched_.begin(), watched_.end(), WatchedValue{what});
    if (at == watched_.end() || at->value != what) continue;  // nothing physics mirrors
    if (at->full) return false;
    touched_.push_back(at->object);
  }
  // A changed object moves its own colliders' proxies and its body's; a collider whose placement
  // in its proxy changed (a new scale) has its shape rebuilt by the full pass.
  for (GameObject* g : touched_)
    for (const auto& comp : g->components()) {
      if (typeid(*comp) == typeid(Rigidbody)) continue;
      auto* c = dynamic_cast<Collider*>(comp.get());
      if (!c || c->world_ != this || !c->record_) continue;
      const ColliderRecord& r = *c->record_;
      if (!r.placed || r.structure != structure_ || PlacementStamp(*c, r.signature.owner) > r.checkedAt) return false;
    }
  for (GameObject* g : touched_)
    for (const auto& comp : g->components()) {
      Proxy* p = nullptr;
      if (typeid(*comp) == typeid(Rigidbody)) {
        auto* rb = static_cast<Rigidbody*>(comp.get());
        if (rb->world_ == this && rb->record_) p = rb->record_->proxy;
      } else if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->world_ == this && c->record_) {
        p = c->record_->proxy;
        if (p && p->kind == ProxyKind::Body) p = nullptr;  // posed with its body
      }
      if (p) PoseProxy(*p, false);
    }
  syncedAt_ = now;
  return true;
}

void PhysicsWorld::Watch() {
  watched_.clear();
  auto note = [this](GameObject& g, bool above) {
    const Transform& t = g.transform;
    for (const void* v : {static_cast<const void*>(&t.localPosition), static_cast<const void*>(&t.localRotation),
                          static_cast<const void*>(&t.localScale)})
      watched_.push_back(WatchedValue{v, &g, above});
  };
  auto noteSetting = [this](const void* v) { watched_.push_back(WatchedValue{v, nullptr, true}); };
  auto noteAbove = [&](GameObject* g) {
    for (; g; g = g->parent()) note(*g, true);
  };
  for (auto& r : colliders_) {
    const Collider& c = *r->collider;
    // Its shape: the settings a signature keeps (a mesh or a height field tells the clock with
    // the collider's own address).
    noteSetting(&c);
    noteSetting(&c.isTrigger);
    noteSetting(&c.center);
    switch (c.kind()) {
      case ColliderKind::Box: noteSetting(&static_cast<const BoxCollider&>(c).size); break;
      case ColliderKind::Sphere: noteSetting(&static_cast<const SphereCollider&>(c).radius); break;
      case ColliderKind::Capsule: {
        const auto& cap = static_cast<const CapsuleCollider&>(c);
        noteSetting(&cap.radius);
        noteSetting(&cap.height);
        noteSetting(&cap.direction);
        break;
      }
      case ColliderKind::Mesh: noteSetting(&static_cast<const MeshCollider&>(c).convex); break;
      case ColliderKind::Terrain: break;
    }
    if (r->signature.owner) noteSetting(&r->signature.owner->isKinematic);
    GameObject& g = r->collider->gameObject();
    note(g, false);
    // A collider under its body's object is placed in the body's frame: whatever lies between
    // the two, and the body's own scale, changes its shape's placement; the body's own pose only
    // moves the proxy, which the body's object answers for.
    Rigidbody* owner = r->signature.owner;
    GameObject* bodyObject = owner ? &owner->gameObject() : nullptr;
    GameObject* p = g.parent();
    if (bodyObject && bodyObject != &g) {
      for (; p && p != bodyObject; p = p->parent()) note(*p, true);
      if (p) {
        watched_.push_back(WatchedValue{&p->transform.localScale, p, true});
        p = p->parent();
      }
    }
    noteAbove(p);
  }
  for (auto& up : proxies_) {
    GameObject& g = up->kind == ProxyKind::Body ? up->body->gameObject() : up->own->gameObject();
    note(g, false);
    noteAbove(g.parent());
  }
  std::sort(watched_.begin(), watched_.end());
  // One entry a value: full wins.
  size_t out = 0;
  for (size_t i = 0; i < watched_.size(); ++i) {
    if (out > 0 && watched_[out - 1].value == watched_[i].value) {
      watched_[out - 1].full = watched_[out - 1].full || watched_[i].full;
      continue;
    }
    watched_[out++] = watched_[i];
  }
  watched_.resize(out);
  watchValid_ = true;
  watchedStructure_ = structure_;
}

// ---- stepping ----

void PhysicsWorld::ApplyBodyInputs() {
  for (auto& up : proxies_) {
    Proxy& p = *up;
    if (p.kind != ProxyKind::Body) continue;
    Rigidbody& rb = *p.body;
    btRigidBody* b = p.rigid();
    if (!p.kinematic) {
      btVector3 lin = ConstraintFactor(rb.constraints, false);
      btVector3 ang = ConstraintFactor(rb.constraints, true);
      b->setLinearFactor(lin);
      b->setAngularFactor(ang);
      // Bullet damps by (1 - d) per second; this makes `drag` a per-second rate.
      b->setDamping(1.0f - std::exp(-std::max(0.0f, rb.drag)), 1.0f - std::exp(-std::max(0.0f, rb.angularDrag)));
      b->setGravity(rb.useGravity ? ToBt(gravity) : btVector3(0, 0, 0));
      float m = std::max(rb.mass, 1e-7f);
      if (rb.velocitySet_) b->setLinearVelocity(ToBt(rb.velocity_) * lin);
      if (rb.angularVelocitySet_) b->setAngularVelocity(ToBt(rb.angularVelocity_) * ang);
      Vector3 dv = rb.impulse_ / m + rb.velocityChange_;
      if (dv != Vector3(0.0f)) b->setLinearVelocity(b->getLinearVelocity() + ToBt(dv) * lin);
      if (rb.torqueImpulse_ != Vector3(0.0f)) b->applyTorqueImpulse(ToBt(rb.torqueImpulse_));
      Vector3 dw = rb.angularVelocityChange_ + rb.angularAcceleration_ * kStepSeconds;
      if (dw != Vector3(0.0f)) b->setAngularVelocity(b->getAngularVelocity() + ToBt(dw) * ang);
      b->applyCentralForce(ToBt(rb.force_ + rb.acceleration_ * m));
      b->applyTorque(ToBt(rb.torque_));
      b->activate(true);
    }
    rb.velocitySet_ = rb.angularVelocitySet_ = false;
    rb.force_ = rb.acceleration_ = rb.impulse_ = rb.velocityChange_ = Vector3(0.0f);
    rb.torque_ = rb.angularAcceleration_ = rb.torqueImpulse_ = rb.angularVelocityChange_ = Vector3(0.0f);
    rb.record_->stepStartVelocity = FromBt(b->getLinearVelocity());
  }
}

void PhysicsWorld::WriteBack() {
  for (auto& up : proxies_) {
    Proxy& p = *up;
    if (p.kind != ProxyKind::Body) continue;
    Rigidbody& rb = *p.body;
    btRigidBody* b = p.rigid();
    Transform& t = rb.transform();
    const bool written = !p.kinematic || rb.movePosition_ || rb.moveRotation_;
    if (!p.kinematic) {
      const btTransform& w = b->getWorldTransform();
      Quaternion rot = glm::normalize(FromBt(w.getRotation()));
      t.SetPosition(FromBt(w.getOrigin()) - rot * p.centerOfMass);
      t.SetRotation(rot);
    } else {
      // Written only after a move: a kinematic body otherwise stays exactly where its transform says.
      if (rb.movePosition_) t.SetPosition(*rb.movePosition_);
      if (rb.moveRotation_) t.SetRotation(*rb.moveRotation_);
    }
    rb.movePosition_.reset();
    rb.moveRotation_.reset();
    rb.velocity_ = FromBt(b->getLinearVelocity());
    rb.angularVelocity_ = FromBt(b->getAngularVelocity());
    // A kinematic body left where it stands still reads as it did when its pose was brought
    // over at the start of the step (most of a field's debris stands so).
    if (written) {
      p.lastPosition = t.position();
      p.lastRotation = t.rotation();
    }
    p.hasPose = true;
    p.posedAt = ChangeClock::Now();  // what was just written is what Bullet holds
  }
}

void PhysicsWorld::Step() {
  if (stepping_) return;
  stepping_ = true;
  Reconcile();
  // No body left to solve for (a busy screen was left): a fresh solver lets go of the scratch
  // arrays the busiest step grew.
  if (bodies_.empty() && solverGrown_) FreshSolver();
  solverGrown_ = solverGrown_ || !bodies_.empty();
  PoseSync(true);
  ApplyBodyInputs();
  // One step of exactly the fixed length: no sub-steps, no interpolation.
  world_->stepSimulation(kStepSeconds, 0);
  int contacts = 0;
  for (int i = 0, n = dispatcher_->getNumManifolds(); i < n; ++i)
    contacts += dispatcher_->getManifoldByIndexInternal(i)->getNumContacts();
  solverContacts_ = std::max(solverContacts_, contacts);
  if (solverContacts_ > kBurstContacts && contacts * kBurstOverShare < solverContacts_) FreshSolver();
  // Bullet held everything as the scene stood before the bodies' new poses are written back
  // (the game has not run since the sync above); the writes are changes like any other for the
  // next query to look at (a collider riding a moved body follows it).
  syncedAt_ = ChangeClock::Now();
  WriteBack();
  stepping_ = false;
  DeliverEvents();
}

void PhysicsWorld::FreshSolver() {
  auto fresh = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_->setConstraintSolver(fresh.get());
  solver_ = std::move(fresh);
  solverGrown_ = !bodies_.empty();
  solverContacts_ = 0;
}

// ---- ignoring pairs ----

void PhysicsWorld::SetIgnore(Collider& a, Collider& b, bool ignore) {
  uint64_t key = PairKey(a.id_, b.id_);
  if (!ignore) {
    ignored_.Erase(key);
    return;
  }
  ignored_.Insert(key);
  a.ignoring_ = b.ignoring_ = true;
  // Drop the pair's current contacts at once, or Bullet would keep pushing them apart.
  if (a.record_ && b.record_ && a.record_->proxy && b.record_->proxy && a.record_->proxy != b.record_->proxy) {
    btBroadphaseProxy* p0 = a.record_->proxy->object->getBroadphaseHandle();
    btBroadphaseProxy* p1 = b.record_->proxy->object->getBroadphaseHandle();
    if (p0 && p1)
      if (btBroadphasePair* pair = world_->getPairCache()->findPair(p0, p1))
        world_->getPairCache()->cleanOverlappingPair(*pair, dispatcher_.get());
  }
}

bool PhysicsWorld::IsIgnored(uint32_t a, uint32_t b) const {
  return !ignored_.empty() && ignored_.Contains(PairKey(a, b));
}

bool PhysicsWorld::ProxiesInteract(const Proxy& a, const Proxy& b) const {
  if (a.children.empty() || b.children.empty()) return false;
  if (a.body && a.body == b.body) return false;  // a body and its own triggers
  if (!a.body && !b.body) return false;          // two static colliders
  bool trigger = a.kind == ProxyKind::Trigger || b.kind == ProxyKind::Trigger;
  if (!trigger) {
    bool aMoves = a.kind == ProxyKind::Body && !a.kinematic;
    bool bMoves = b.kind == ProxyKind::Body && !b.kinematic;
    if (!aMoves && !bMoves) return false;  // kinematic or static against kinematic or static
  }
  if (ignored_.empty()) return true;
  for (auto& ca : a.children)
    for (auto& cb : b.children)
      if (ca->collider && cb->collider && !IsIgnoredPair(*ca->collider, *cb->collider)) return true;
  return false;
}

Collider* PhysicsWorld::ColliderOf(const Proxy& p, int childIndex) {
  if (p.children.size() == 1) return p.children[0]->collider;
  if (childIndex >= 0 && static_cast<size_t>(childIndex) < p.children.size())
    return p.children[static_cast<size_t>(childIndex)]->collider;
  return nullptr;
}

}  // namespace engine::detail
