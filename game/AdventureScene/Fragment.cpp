// A piece of a breakable object.
#include "AdventureScene/Fragment.h"

#include "AdventureScene/Dinosaur.h"
#include "AdventureScene/EnemyDinosaur.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"

namespace AdventureScene {

// Awake finds or adds the rigid body and freezes it. ApplyExplosionForce undoes the freeze and
// sets a flag, which switches on both the gravity in FixedUpdate and the pass-through in the
// collision callbacks. Awake has to run first: without m_rigidBody the explosion returns before
// setting the flag.
void Fragment::Awake() {
  auto* body = GetComponent<engine::Rigidbody>();
  if (!body) body = gameObject().AddComponent<engine::Rigidbody>();
  body->constraints = engine::RigidbodyConstraints::FreezeRotation;
  body->isKinematic = true;
  // Stays off after release too, because FixedUpdate adds m_gravity itself. With the adventure's
  // 20 on top, a piece would fall at 29.81 instead of 9.81.
  body->useGravity = false;
  m_rigidBody = body;
  m_collider = GetComponent<engine::Collider>();
}

void Fragment::ApplyExplosionForce(float explosionForce, engine::Vector3 explosionPosition, float explosionRadius) {
  if (isExplosioned() || !m_rigidBody) return;
  m_flags |= FlagExplosioning;
  m_rigidBody->constraints = engine::RigidbodyConstraints::None;
  // Must come before the push: a kinematic body ignores forces.
  m_rigidBody->isKinematic = false;
  m_rigidBody->AddExplosionForce(explosionForce, explosionPosition, explosionRadius);
}

void Fragment::FixedUpdate() {
  if (isExplosioned() && m_rigidBody) m_rigidBody->AddForce(m_gravity, engine::ForceMode::Acceleration);
}

void Fragment::OnCollisionEnter(const engine::Collision& collision) { PassThroughDinosaurs(collision); }
// Enter does nothing before the release, so a contact that began earlier is caught here.
void Fragment::OnCollisionStay(const engine::Collision& collision) { PassThroughDinosaurs(collision); }

void Fragment::PassThroughDinosaurs(const engine::Collision& collision) {
  if (!isExplosioned() || !collision.gameObject || !m_collider) return;
  if (collision.gameObject->GetComponentInParent<Dinosaur>() || collision.gameObject->GetComponentInParent<EnemyDinosaur>())
    engine::Physics::IgnoreCollision(m_collider.get(), collision.collider, true);
}

}  // namespace AdventureScene
