// A rigid body: makes its object (and the colliders on it and below it) move under gravity,
// forces and contacts. Physics runs in fixed steps of 0.02 s: before each step a transform the
// game has moved is taken over by the body (a kinematic body follows its transform smoothly and
// pushes what it meets), after the step the body's pose is written back to the transform.
// Fields (mass, drag, constraints, isKinematic ...) are read at every step.
#pragma once
#include <cstdint>
#include <optional>

#include "core/Math.h"
#include "core/Object.h"
#include "core/StampedValue.h"

namespace engine {

namespace detail {
class PhysicsWorld;
struct BodyRecord;
}  // namespace detail

/// How AddForce and AddTorque read their argument.
enum class ForceMode {
  Force,           ///< newtons, spread over the next step (mass matters)
  Acceleration,    ///< metres per second squared over the next step (mass ignored)
  Impulse,         ///< newton seconds, at once (mass matters)
  VelocityChange,  ///< metres per second, at once (mass ignored)
};

/// Axes a body may not move along or turn about (world axes), as bit flags.
enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1u << 0,
  FreezePositionY = 1u << 1,
  FreezePositionZ = 1u << 2,
  FreezeRotationX = 1u << 3,
  FreezeRotationY = 1u << 4,
  FreezeRotationZ = 1u << 5,
  FreezePosition = (1u << 0) | (1u << 1) | (1u << 2),
  FreezeRotation = (1u << 3) | (1u << 4) | (1u << 5),
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
  return static_cast<RigidbodyConstraints>(~static_cast<uint32_t>(a) & static_cast<uint32_t>(RigidbodyConstraints::FreezeAll));
}
/// True when every flag of `flags` is set in `set`.
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flags) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flags)) == static_cast<uint32_t>(flags);
}

class Rigidbody final : public Component {
 public:
  Rigidbody() = default;
  /// A copy (Instantiate) keeps the settings, not the motion.
  Rigidbody(const Rigidbody& other);
  ~Rigidbody() override;

  /// Kilograms; values below 1e-7 count as 1e-7.
  float mass = 1.0f;
  /// Linear damping per second (0 = none; 1 slows the body by about 2 % per step).
  float drag = 0.0f;
  /// Angular damping per second.
  float angularDrag = 0.05f;
  bool useGravity = true;
  /// A kinematic body is moved only by its transform or MovePosition, never by forces or
  /// contacts; it still pushes dynamic bodies and reports triggers.
  StampedValue<bool> isKinematic = false;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;

  /// Metres per second, of the centre of mass (as of the last physics step, or as last set).
  Vector3 velocity() const { return velocity_; }
  void SetVelocity(Vector3 v);
  /// Radians per second about the world axes.
  Vector3 angularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(Vector3 w);

  /// World pose of the body (its object's transform).
  Vector3 position() const;
  Quaternion rotation() const;
  /// Centre of mass in the object's local frame (unscaled), from the volumes of its colliders.
  Vector3 centerOfMass() const { return centerOfMass_; }
  Vector3 worldCenterOfMass() const;

  /// Moves the body to `position` during the next step: a kinematic body travels there (and
  /// pushes what is in the way), a dynamic body is placed there.
  void MovePosition(Vector3 position);
  void MoveRotation(Quaternion rotation);

  /// Adds a push through the centre of mass for the next step (see ForceMode). Ignored while
  /// kinematic.
  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  /// Adds a turning push about the world axes: newton metres for Force, newton metre seconds for
  /// Impulse, radians per second squared for Acceleration, radians per second for VelocityChange.
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  /// A radial push away from `explosionPosition`: the full `explosionForce` at the centre, falling
  /// linearly to zero at `explosionRadius` (radius 0: full force at any distance), nothing beyond
  /// it. The distance is measured to the body's centre of mass. `upwardsModifier` lowers the
  /// apparent centre by that many metres, so the push also lifts.
  void AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                         float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class detail::PhysicsWorld;

  Vector3 velocity_{0.0f}, angularVelocity_{0.0f};
  bool velocitySet_ = false, angularVelocitySet_ = false;  // set by the game since the last step
  Vector3 centerOfMass_{0.0f};
  // Pushes collected for the next step.
  Vector3 force_{0.0f}, acceleration_{0.0f}, impulse_{0.0f}, velocityChange_{0.0f};
  Vector3 torque_{0.0f}, angularAcceleration_{0.0f}, torqueImpulse_{0.0f}, angularVelocityChange_{0.0f};
  std::optional<Vector3> movePosition_;
  std::optional<Quaternion> moveRotation_;
  detail::PhysicsWorld* world_ = nullptr;
  detail::BodyRecord* record_ = nullptr;
};

}  // namespace engine
