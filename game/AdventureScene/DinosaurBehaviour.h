// What every adventure dinosaur (the player's and the enemies) does with its body: walking
// toward a direction at its speed while turning toward it, stopping, attacking, dying, and
// staying inside the field's edge. It relays the animation moments as its own events.
#pragma once
#include "core/Event.h"
#include "core/Object.h"
#include "core/Ref.h"

namespace engine {
class Rigidbody;
}

namespace AdventureScene {

class TerrainObject;
class DinosaurAnimatorManager;

class DinosaurBehaviour : public engine::Component {
 public:
  static constexpr unsigned FlagAttacking = 1;
  static constexpr unsigned FlagFrictionStopMotioning = 2;
  static constexpr unsigned FlagDead = 4;
  /// How far inside the edge a dinosaur that was pushed over it is put back, units.
  static constexpr float kEdgeMargin = 0.05f;

  engine::Event<> onAttackPowerfulEvent;
  engine::Event<> onAttackCompleteEvent;
  engine::Event<> onDeadCompleteEvent;

  engine::Ref<TerrainObject> m_terrainObject;
  float m_speed = 10.0f;
  engine::Ref<DinosaurAnimatorManager> m_dinosaurAnimatorManager;

  // ---- operations ----
  void Idle();
  /// Joystick walking: x turns, y goes forward; read relative to the current heading.
  void Walk2D(engine::Vector2 direction);
  /// Turns toward the world direction by the share `rotationT` and walks along it.
  void Walk3D(engine::Vector3 directionV3, float rotationT);
  void Attack();
  void Dead();
  void StartFrictionStopMotion() { m_flags |= FlagFrictionStopMotioning; }
  void EndFrictionStopMotion() { m_flags &= ~FlagFrictionStopMotioning; }
  /// True when moving with this velocity would take the dinosaur over the field's edge.
  bool IsOutTerrainEdge(engine::Vector3 velocity) const;

  bool isAttacking() const { return (m_flags & FlagAttacking) != 0; }
  bool isFrictionStopMotioning() const { return (m_flags & FlagFrictionStopMotioning) != 0; }
  bool isDead() const { return (m_flags & FlagDead) != 0; }
  float speed() const { return m_speed; }
  engine::Rigidbody* rigidbody() const { return m_rigidbody.get(); }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void KeepInsideEdge();

  engine::Ref<engine::Rigidbody> m_rigidbody;
  unsigned m_flags = 0;
  int m_subPowerful = 0, m_subComplete = 0, m_subCancel = 0, m_subDead = 0;
};

}  // namespace AdventureScene
