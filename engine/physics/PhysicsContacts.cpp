// Contact and trigger callbacks after each physics step. Pairs come from Bullet's narrow phase
// (real contact points, not bounding boxes) and are compared with the pairs of the previous step:
// new pairs get Enter, lasting ones Stay, ended ones Exit; a contact lasts until the two are more
// than the contact offset apart. Per step the calls go out as all
// exits, then all enters, then all stays, each group in creation order of the colliders, to every
// enabled component of both objects (and of the rigid body's object when a collider sits on a
// child). A pair ends when the two part, when one is disabled or deactivated (Exit is still
// sent), or when collisions between them are switched off; a destroyed collider's pairs end
// without Exit, since there is nothing left to report.
#include <functional>

#include "core/Log.h"
#include "physics/PhysicsWorld.h"

namespace engine {

Transform* Collision::transform() const { return gameObject ? &gameObject->transform : nullptr; }

ContactPoint Collision::GetContact(int index) const {
  if (!DINO_CHECK(index >= 0 && index < contactCount())) return {};
  return contacts[static_cast<size_t>(index)];
}

namespace detail {

namespace {

enum class EventKind { Enter, Stay, Exit };

struct PendingEvent {
  EventKind kind;
  ContactPair pair;
};

// Calls `fn` on every enabled component of the collider's object and of its body's object.
// The lists are copied first: a callback may add, remove or destroy components.
void Notify(Collider& self, const std::function<void(Component&)>& fn) {
  GameObject* objects[2] = {&self.gameObject(), nullptr};
  if (Rigidbody* rb = self.attachedRigidbody())
    if (&rb->gameObject() != objects[0]) objects[1] = &rb->gameObject();
  for (GameObject* g : objects) {
    if (!g) continue;
    std::vector<Ref<Component>> list;
    list.reserve(g->components().size());
    for (const auto& c : g->components()) list.emplace_back(c.get());
    for (auto& ref : list)
      if (Component* c = ref.get(); c && c->isActiveAndEnabled()) fn(*c);
  }
}

Collision MakeCollision(const ContactPair& pair, Collider& self, Collider& other, bool selfIsA) {
  Collision col;
  col.collider = &other;
  col.rigidbody = other.attachedRigidbody();
  col.gameObject = &other.gameObject();
  col.relativeVelocity = selfIsA ? pair.relativeVelocity : -pair.relativeVelocity;
  col.contacts.reserve(pair.contacts.size());
  for (ContactPoint cp : pair.contacts) {
    if (!selfIsA) cp.normal = -cp.normal;
    cp.thisCollider = &self;
    cp.otherCollider = &other;
    col.contacts.push_back(cp);
  }
  return col;
}

void Dispatch(const PendingEvent& e) {
  for (int side = 0; side < 2; ++side) {
    Collider* self = side == 0 ? e.pair.a.get() : e.pair.b.get();
    Collider* other = side == 0 ? e.pair.b.get() : e.pair.a.get();
    if (!self || !other) return;
    if (e.pair.trigger) {
      Notify(*self, [&](Component& c) {
        switch (e.kind) {
          case EventKind::Enter: c.OnTriggerEnter(*other); break;
          case EventKind::Stay: c.OnTriggerStay(*other); break;
          case EventKind::Exit: c.OnTriggerExit(*other); break;
        }
      });
    } else {
      Collision col = MakeCollision(e.pair, *self, *other, side == 0);
      Notify(*self, [&](Component& c) {
        switch (e.kind) {
          case EventKind::Enter: c.OnCollisionEnter(col); break;
          case EventKind::Stay: c.OnCollisionStay(col); break;
          case EventKind::Exit: c.OnCollisionExit(col); break;
        }
      });
    }
  }
}

}  // namespace

std::map<uint64_t, ContactPair> PhysicsWorld::CollectPairs() const {
  std::map<uint64_t, ContactPair> out;
  auto velocityOf = [](const Collider& c) {
    Rigidbody* owner = c.record_ ? c.record_->signature.owner : nullptr;
    return owner && owner->record_ ? owner->record_->stepStartVelocity : Vector3(0.0f);
  };
  int count = dispatcher_->getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    auto* pa = static_cast<const Proxy*>(m->getBody0()->getUserPointer());
    auto* pb = static_cast<const Proxy*>(m->getBody1()->getUserPointer());
    if (!pa || !pb) continue;
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > kContactOffset) continue;
      Collider* ca = ColliderOf(*pa, pt.m_index0);
      Collider* cb = ColliderOf(*pb, pt.m_index1);
      if (!ca || !cb || ca == cb) continue;
      bool swapped = ca->id_ > cb->id_;
      Collider* first = swapped ? cb : ca;
      Collider* second = swapped ? ca : cb;
      auto [it, inserted] = out.try_emplace(PairKey(ca->id_, cb->id_));
      ContactPair& pair = it->second;
      if (inserted) {
        pair.a = first;
        pair.b = second;
        pair.trigger = first->isTrigger || second->isTrigger;
        pair.relativeVelocity = velocityOf(*first) - velocityOf(*second);
      }
      ContactPoint cp;
      cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      Vector3 normal = FromBt(pt.m_normalWorldOnB);  // from body 1 towards body 0
      cp.normal = swapped ? -normal : normal;
      cp.separation = pt.getDistance();
      pair.contacts.push_back(cp);
    }
  }
  return out;
}

bool PhysicsWorld::StillTouching(const ContactPair& old, ContactPair& out) {
  Collider* a = old.a.get();
  Collider* b = old.b.get();
  if (old.trigger || !a || !b || a->isTrigger || b->isTrigger) return false;
  if (!a->record_ || !b->record_ || !a->record_->placed || !b->record_->placed) return false;
  Proxy* pa = a->record_->proxy;
  Proxy* pb = b->record_->proxy;
  if (!pa || !pb || pa == pb || !pa->object || !pb->object || !ProxiesInteract(*pa, *pb) || IsIgnored(a->id_, b->id_))
    return false;

  // Bullet's closest-point pass for the two objects, keeping the points between these two colliders.
  struct Points : btCollisionWorld::ContactResultCallback {
    const Proxy* pa;
    const Proxy* pb;
    const Collider* a;
    const Collider* b;
    std::vector<ContactPoint> found;
    btScalar addSingleResult(btManifoldPoint& pt, const btCollisionObjectWrapper*, int, int index0,
                             const btCollisionObjectWrapper*, int, int index1) override {
      if (pt.getDistance() > kContactOffset) return 0;
      if (PhysicsWorld::ColliderOf(*pa, index0) != a || PhysicsWorld::ColliderOf(*pb, index1) != b) return 0;
      ContactPoint cp;
      cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      cp.normal = FromBt(pt.m_normalWorldOnB);  // from b towards a
      cp.separation = pt.getDistance();
      found.push_back(cp);
      return 0;
    }
  } points;
  points.pa = pa;
  points.pb = pb;
  points.a = a;
  points.b = b;
  points.m_closestDistanceThreshold = kContactOffset;
  world_->contactPairTest(pa->object.get(), pb->object.get(), points);
  if (points.found.empty()) return false;
  out = old;
  out.contacts = std::move(points.found);
  auto velocityOf = [](const Collider& c) {
    Rigidbody* owner = c.record_ ? c.record_->signature.owner : nullptr;
    return owner && owner->record_ ? owner->record_->stepStartVelocity : Vector3(0.0f);
  };
  out.relativeVelocity = velocityOf(*a) - velocityOf(*b);
  return true;
}

void PhysicsWorld::DeliverEvents() {
  std::map<uint64_t, ContactPair> now = CollectPairs();
  // Bullet drops a contact as soon as the two shapes' boxes part, even by a hair; two bodies
  // resting within the contact offset would then flicker between exit and enter. A contact that
  // was there stays until they are more than the offset apart.
  for (auto& [key, old] : pairs_) {
    if (now.count(key)) continue;
    ContactPair kept;
    if (StillTouching(old, kept)) now.emplace(key, std::move(kept));
  }
  std::vector<PendingEvent> events;
  for (auto& [key, old] : pairs_) {
    auto it = now.find(key);
    if (it == now.end() || it->second.trigger != old.trigger) {
      PendingEvent e{EventKind::Exit, old};
      e.pair.contacts.clear();
      events.push_back(std::move(e));
    }
  }
  for (auto& [key, pair] : now) {
    auto it = pairs_.find(key);
    if (it == pairs_.end() || it->second.trigger != pair.trigger) events.push_back({EventKind::Enter, pair});
  }
  for (auto& [key, pair] : now) {
    auto it = pairs_.find(key);
    if (it != pairs_.end() && it->second.trigger == pair.trigger) events.push_back({EventKind::Stay, pair});
  }
  // The new state is in place before any callback runs, so a callback that disables or destroys
  // a collider is seen by the next step.
  pairs_ = std::move(now);
  for (const PendingEvent& e : events) Dispatch(e);
}

}  // namespace detail
}  // namespace engine
