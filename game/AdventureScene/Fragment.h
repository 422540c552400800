// One piece of a breakable object: held in place (kinematic, no rotation) until an explosion
// releases it; then it falls under its own gravity, which is gentler than the adventure's, and
// passes through dinosaurs instead of pushing them.
#pragma once
#include "core/Object.h"
#include "core/Ref.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace AdventureScene {

class Fragment : public engine::Component {
 public:
  static constexpr unsigned FlagExplosioning = 1;

  engine::Vector3 m_gravity{0.0f, -9.81f, 0.0f};

  /// Releases the fragment (only the first call) and gives it the radial push.
  void ApplyExplosionForce(float explosionForce, engine::Vector3 explosionPosition, float explosionRadius);
  bool isExplosioned() const { return (m_flags & FlagExplosioning) != 0; }

  void Awake() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;

 private:
  void PassThroughDinosaurs(const engine::Collision& collision);

  engine::Ref<engine::Rigidbody> m_rigidBody;
  engine::Ref<engine::Collider> m_collider;
  unsigned m_flags = 0;
};

}  // namespace AdventureScene
