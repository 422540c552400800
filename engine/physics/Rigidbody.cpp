// Rigid bodies: joining and leaving the physics world, and the pushes collected for the next
// physics step (applied by the world in PhysicsWorld::ApplyBodyInputs).
#include "physics/Rigidbody.h"

#include <cmath>

#include "core/Log.h"
#include "physics/PhysicsWorld.h"

namespace engine {

namespace {
// True only if all three components are finite. The setters below test their input with it because
// a NaN added to one of the running sums would survive every later addition.
bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

// Velocities, pending pushes and move targets start from their defaults, as do world_ and record_,
// so the copy does not pass for the registered original; its own OnEnable adds it.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o),
      mass(o.mass),
      drag(o.drag),
      angularDrag(o.angularDrag),
      useGravity(o.useGravity),
      isKinematic(o.isKinematic),
      constraints(o.constraints) {}

Rigidbody::~Rigidbody() = default;

void Rigidbody::SetVelocity(Vector3 v) {
  if (!DINO_CHECK(Finite(v))) return;
  velocity_ = v;
  velocitySet_ = true;
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
  if (!DINO_CHECK(Finite(w))) return;
  angularVelocity_ = w;
  angularVelocitySet_ = true;
}

Vector3 Rigidbody::position() const { return transform().position(); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }

// The stored centre is unscaled, so it is rotated and translated but not multiplied by the
// object's scale.
Vector3 Rigidbody::worldCenterOfMass() const { return transform().position() + transform().rotation() * centerOfMass_; }

void Rigidbody::MovePosition(Vector3 p) {
  if (!DINO_CHECK(Finite(p))) return;
  movePosition_ = p;
}

void Rigidbody::MoveRotation(Quaternion q) {
  if (!DINO_CHECK(std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z))) return;
  // A quaternion this short has no usable direction and normalizing it could divide by zero. The
  // request is dropped and an earlier target stays.
  if (glm::length(q) < 1e-6f) return;
  moveRotation_ = glm::normalize(q);
}

// Each mode has its own sum, since mass and step length enter differently. Calls add up: two Force
// calls of 10 N leave 20 N.
void Rigidbody::AddForce(Vector3 f, ForceMode mode) {
  if (!DINO_CHECK(Finite(f))) return;
  switch (mode) {
    case ForceMode::Force: force_ += f; break;
    case ForceMode::Acceleration: acceleration_ += f; break;
    case ForceMode::Impulse: impulse_ += f; break;
    case ForceMode::VelocityChange: velocityChange_ += f; break;
  }
}

void Rigidbody::AddTorque(Vector3 t, ForceMode mode) {
  if (!DINO_CHECK(Finite(t))) return;
  switch (mode) {
    case ForceMode::Force: torque_ += t; break;
    case ForceMode::Acceleration: angularAcceleration_ += t; break;
    case ForceMode::Impulse: torqueImpulse_ += t; break;
    case ForceMode::VelocityChange: angularVelocityChange_ += t; break;
  }
}

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                                  float upwardsModifier, ForceMode mode) {
  if (!DINO_CHECK(std::isfinite(explosionForce) && Finite(explosionPosition) && std::isfinite(explosionRadius) &&
                  std::isfinite(upwardsModifier)))
    return;
  // With the explosion at the origin, a modifier of 4 and the body at (3, 0, 0), the centre drops
  // to (0, -4, 0) and `away` is (3, 4, 0), length 5. Radius 10 gives falloff 0.5, so force 100
  // pushes (30, 40, 0).
  Vector3 centre = explosionPosition - Vector3(0.0f, upwardsModifier, 0.0f);
  Vector3 away = worldCenterOfMass() - centre;
  float distance = glm::length(away);
  float falloff = 1.0f;
  if (explosionRadius > 0) {
    if (distance >= explosionRadius) return;
    falloff = 1.0f - distance / explosionRadius;
  }
  // A body sitting exactly on the centre is thrown straight up.
  Vector3 dir = distance > 1e-6f ? away / distance : Vector3(0.0f, 1.0f, 0.0f);
  AddForce(dir * (explosionForce * falloff), mode);
}

void Rigidbody::OnEnable() { detail::PhysicsWorld::Current().AddBody(*this); }

void Rigidbody::OnDisable() {
  // Uses the world the body joined, because Current() could create one just to leave it.
  if (world_) world_->RemoveBody(*this);
}

}  // namespace engine
