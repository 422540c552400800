// Contact and trigger callbacks after each physics step. Pairs come from Bullet's narrow phase
// (real contact points, not bounding boxes) and are compared with the pairs of the previous step:
// new pairs get Enter, lasting ones Stay, ended ones Exit; a contact lasts until the two are more
// than the contact offset apart. Per step the calls go out as all
// exits, then all enters, then all stays, each group in creation order of the colliders, to every
// enabled component of both objects (and of the rigid body's object when a collider sits on a
// child). A pair ends when the two part, when one is disabled or deactivated (Exit is still
// sent), or when collisions between them are switched off; a destroyed collider's pairs end
// without Exit, since there is nothing left to report.
#include <algorithm>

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

enum class EventKind { Exit = 0, Enter = 1, Stay = 2 };

// Calls `fn` on every enabled component of the collider's object and of its body's object.
// The lists are copied first (into `list`, reused): a callback may add, remove or destroy components.
template <class Fn>
void Notify(Collider& self, std::vector<Ref<Component>>& list, const Fn& fn) {
  GameObject* objects[2] = {&self.gameObject(), nullptr};
  if (Rigidbody* rb = self.attachedRigidbody())
    if (&rb->gameObject() != objects[0]) objects[1] = &rb->gameObject();
  for (GameObject* g : objects) {
    if (!g) continue;
    list.clear();
    for (const auto& c : g->components()) list.emplace_back(c.get());
    for (auto& ref : list)
      if (Component* c = ref.get(); c && c->isActiveAndEnabled()) fn(*c);
  }
  list.clear();
}

void MakeCollision(const ContactPair& pair, Collider& self, Collider& other, bool selfIsA, Collision& col) {
  col.collider = &other;
  col.rigidbody = other.attachedRigidbody();
  col.gameObject = &other.gameObject();
  col.relativeVelocity = selfIsA ? pair.relativeVelocity : -pair.relativeVelocity;
  col.contacts.clear();
  for (ContactPoint cp : pair.contacts) {
    if (!selfIsA) cp.normal = -cp.normal;
    cp.thisCollider = &self;
    cp.otherCollider = &other;
    col.contacts.push_back(cp);
  }
}

void Dispatch(EventKind kind, const ContactPair& pair, Collision& col, std::vector<Ref<Component>>& list) {
  for (int side = 0; side < 2; ++side) {
    Collider* self = side == 0 ? pair.a.get() : pair.b.get();
    Collider* other = side == 0 ? pair.b.get() : pair.a.get();
    if (!self || !other) return;
    if (pair.trigger) {
      Notify(*self, list, [&](Component& c) {
        switch (kind) {
          case EventKind::Enter: c.OnTriggerEnter(*other); break;
          case EventKind::Stay: c.OnTriggerStay(*other); break;
          case EventKind::Exit: c.OnTriggerExit(*other); break;
        }
      });
    } else {
      MakeCollision(pair, *self, *other, side == 0, col);
      Notify(*self, list, [&](Component& c) {
        switch (kind) {
          case EventKind::Enter: c.OnCollisionEnter(col); break;
          case EventKind::Stay: c.OnCollisionStay(col); break;
          case EventKind::Exit: c.OnCollisionExit(col); break;
        }
      });
    }
  }
  col.contacts.clear();
}

// The pair with this key among the first `count` of a list sorted by key, or nullptr.
const ContactPair* FindPair(const std::vector<ContactPair>& list, uint64_t key, size_t count) {
  auto end = list.begin() + static_cast<std::ptrdiff_t>(std::min(count, list.size()));
  auto it = std::lower_bound(list.begin(), end, key, [](const ContactPair& p, uint64_t k) { return p.key < k; });
  return it != end && it->key == key ? &*it : nullptr;
}
const ContactPair* FindPair(const std::vector<ContactPair>& list, uint64_t key) { return FindPair(list, key, list.size()); }

}  // namespace

Vector3 PhysicsWorld::VelocityOf(const Collider& c) {
  Rigidbody* owner = c.record_ ? c.record_->signature.owner : nullptr;
  return owner && owner->record_ ? owner->record_->stepStartVelocity : Vector3(0.0f);
}

ContactPair& PhysicsWorld::NewPair() {
  ContactPair& pair = next_.emplace_back();
  if (!spareContacts_.empty()) {
    pair.contacts = std::move(spareContacts_.back());
    spareContacts_.pop_back();
    pair.contacts.clear();
  }
  return pair;
}

void PhysicsWorld::RecycleNext() {
  for (ContactPair& pair : next_)
    if (pair.contacts.capacity() > 0) {
      pair.contacts.clear();
      spareContacts_.push_back(std::move(pair.contacts));
    }
  next_.clear();
}

void PhysicsWorld::CollectPairs() {
  RecycleNext();
  int count = dispatcher_->getNumManifolds();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    auto* pa = static_cast<const Proxy*>(m->getBody0()->getUserPointer());
    auto* pb = static_cast<const Proxy*>(m->getBody1()->getUserPointer());
    if (!pa || !pb) continue;
    const size_t fromThisManifold = next_.size();
    for (int j = 0; j < m->getNumContacts(); ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      if (pt.getDistance() > kContactOffset) continue;
      Collider* ca = ColliderOf(*pa, pt.m_index0);
      Collider* cb = ColliderOf(*pb, pt.m_index1);
      if (!ca || !cb || ca == cb) continue;
      bool swapped = ca->id_ > cb->id_;
      Collider* first = swapped ? cb : ca;
      Collider* second = swapped ? ca : cb;
      const uint64_t key = PairKey(ca->id_, cb->id_);
      ContactPair* pair = nullptr;
      for (size_t k = fromThisManifold; k < next_.size() && !pair; ++k)
        if (next_[k].key == key) pair = &next_[k];
      if (!pair) {
        pair = &NewPair();
        pair->key = key;
        pair->a = first;
        pair->b = second;
        pair->trigger = first->isTrigger || second->isTrigger;
        pair->relativeVelocity = VelocityOf(*first) - VelocityOf(*second);
      }
      ContactPoint cp;
      cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      Vector3 normal = FromBt(pt.m_normalWorldOnB);  // from body 1 towards body 0
      cp.normal = swapped ? -normal : normal;
      cp.separation = pt.getDistance();
      pair->contacts.push_back(cp);
    }
  }
  // The same two colliders may meet in more than one manifold (a body's compound against a
  // mesh): one pair each, its points in manifold order.
  for (size_t i = 0; i < next_.size(); ++i) next_[i].order = static_cast<uint32_t>(i);
  std::sort(next_.begin(), next_.end(), [](const ContactPair& x, const ContactPair& y) {
    return x.key != y.key ? x.key < y.key : x.order < y.order;
  });
  size_t kept = 0;
  for (size_t i = 0; i < next_.size(); ++i) {
    if (kept > 0 && next_[kept - 1].key == next_[i].key) {
      auto& into = next_[kept - 1].contacts;
      into.insert(into.end(), next_[i].contacts.begin(), next_[i].contacts.end());
      continue;
    }
    if (kept != i) std::swap(next_[kept], next_[i]);
    ++kept;
  }
  while (next_.size() > kept) {
    ContactPair& extra = next_.back();
    if (extra.contacts.capacity() > 0) {
      extra.contacts.clear();
      spareContacts_.push_back(std::move(extra.contacts));
    }
    next_.pop_back();
  }
}

bool PhysicsWorld::StillTouching(const ContactPair& old, ContactPair& out) {
  Collider* a = old.a.get();
  Collider* b = old.b.get();
  if (old.trigger || !a || !b || a->isTrigger || b->isTrigger) return false;
  if (!a->record_ || !b->record_ || !a->record_->placed || !b->record_->placed) return false;
  Proxy* pa = a->record_->proxy;
  Proxy* pb = b->record_->proxy;
  if (!pa || !pb || pa == pb || !pa->object || !pb->object || !ProxiesInteract(*pa, *pb) || IsIgnoredPair(*a, *b))
    return false;

  // Bullet's closest-point pass for the two objects, keeping the points between these two colliders.
  struct Points : btCollisionWorld::ContactResultCallback {
    const Proxy* pa;
    const Proxy* pb;
    const Collider* a;
    const Collider* b;
    std::vector<ContactPoint>* found;
    btScalar addSingleResult(btManifoldPoint& pt, const btCollisionObjectWrapper*, int, int index0,
                             const btCollisionObjectWrapper*, int, int index1) override {
      if (pt.getDistance() > kContactOffset) return 0;
      if (PhysicsWorld::ColliderOf(*pa, index0) != a || PhysicsWorld::ColliderOf(*pb, index1) != b) return 0;
      ContactPoint cp;
      cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      cp.normal = FromBt(pt.m_normalWorldOnB);  // from b towards a
      cp.separation = pt.getDistance();
      found->push_back(cp);
      return 0;
    }
  } points;
  out.contacts.clear();
  points.pa = pa;
  points.pb = pb;
  points.a = a;
  points.b = b;
  points.found = &out.contacts;
  points.m_closestDistanceThreshold = kContactOffset;
  world_->contactPairTest(pa->object.get(), pb->object.get(), points);
  if (out.contacts.empty()) return false;
  out.key = old.key;
  out.a = old.a;
  out.b = old.b;
  out.trigger = old.trigger;
  out.relativeVelocity = VelocityOf(*a) - VelocityOf(*b);
  return true;
}

void PhysicsWorld::DeliverEvents() {
  CollectPairs();
  // Bullet drops a contact as soon as the two shapes' boxes part, even by a hair; two bodies
  // resting within the contact offset would then flicker between exit and enter. A contact that
  // was there stays until they are more than the offset apart.
  const size_t reported = next_.size();
  for (const ContactPair& old : pairs_) {
    if (FindPair(next_, old.key, reported)) continue;
    ContactPair& kept = NewPair();
    if (!StillTouching(old, kept)) {
      if (kept.contacts.capacity() > 0) spareContacts_.push_back(std::move(kept.contacts));
      next_.pop_back();
    }
  }
  if (next_.size() != reported)
    std::sort(next_.begin(), next_.end(), [](const ContactPair& x, const ContactPair& y) { return x.key < y.key; });

  // The events are copies (into lists that keep their capacity): a callback may destroy a
  // collider, which drops its pairs from the lists below.
  eventCount_ = 0;
  auto add = [this](EventKind kind, const ContactPair& pair, bool withContacts) {
    if (eventCount_ == events_.size()) events_.emplace_back();
    PendingEvent& e = events_[eventCount_++];
    e.kind = static_cast<int>(kind);
    e.pair.key = pair.key;
    e.pair.a = pair.a;
    e.pair.b = pair.b;
    e.pair.trigger = pair.trigger;
    e.pair.relativeVelocity = pair.relativeVelocity;
    if (withContacts)
      e.pair.contacts.assign(pair.contacts.begin(), pair.contacts.end());
    else
      e.pair.contacts.clear();
  };
  for (const ContactPair& old : pairs_) {
    const ContactPair* now = FindPair(next_, old.key);
    if (!now || now->trigger != old.trigger) add(EventKind::Exit, old, false);
  }
  for (const ContactPair& pair : next_) {
    const ContactPair* before = FindPair(pairs_, pair.key);
    if (!before || before->trigger != pair.trigger) add(EventKind::Enter, pair, true);
  }
  for (const ContactPair& pair : next_) {
    const ContactPair* before = FindPair(pairs_, pair.key);
    if (before && before->trigger == pair.trigger) add(EventKind::Stay, pair, true);
  }
  // The new state is in place before any callback runs, so a callback that disables or destroys
  // a collider is seen by the next step. (The previous pairs stay in `next_` until the next
  // step hands their contact lists back.)
  std::swap(pairs_, next_);
  for (size_t i = 0; i < eventCount_; ++i) {
    PendingEvent& e = events_[i];
    Dispatch(static_cast<EventKind>(e.kind), e.pair, collision_, notified_);
  }
  // Hold no references to colliders or objects past the step.
  for (size_t i = 0; i < eventCount_; ++i) {
    events_[i].pair.a = nullptr;
    events_[i].pair.b = nullptr;
  }
  collision_.collider = nullptr;
  collision_.rigidbody = nullptr;
  collision_.gameObject = nullptr;
}

}  // namespace detail
}  // namespace engine
