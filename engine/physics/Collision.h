// What a component is told about a contact in OnCollisionEnter / Stay / Exit: the other collider,
// its body and object, the contact points with their normals, and how fast the two met.
// Pointers in here are valid for the duration of the callback only; keep a Ref<> to hold on.
#pragma once
#include <vector>

#include "core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

/// One point where two colliders touch.
struct ContactPoint {
  Vector3 point{0.0f};
  /// Unit normal of the contact, pointing from the other collider towards this one (for a ball
  /// rolling into a wall along +x it is about (-1, 0, 0)).
  Vector3 normal{0.0f};
  /// Distance between the two surfaces at this point, metres; negative while they overlap.
  float separation = 0;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  /// The other collider.
  Collider* collider = nullptr;
  /// The other collider's rigid body, or nullptr when it is a static collider.
  Rigidbody* rigidbody = nullptr;
  /// The other collider's object.
  GameObject* gameObject = nullptr;
  /// Contact points of this step (empty in OnCollisionExit).
  std::vector<ContactPoint> contacts;
  /// Velocity of this body relative to the other one at the start of the step, metres per
  /// second (this minus other); its length is the impact speed.
  Vector3 relativeVelocity{0.0f};

  /// The other collider's transform.
  Transform* transform() const;
  int contactCount() const { return static_cast<int>(contacts.size()); }
  /// The contact at `index`; an index out of range gives a zero contact (and a failed check).
  ContactPoint GetContact(int index) const;
};

}  // namespace engine
