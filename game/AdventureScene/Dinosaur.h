// The player's dinosaur: each physics step turns the joystick and the attack button into
// walking, stopping and attacking; at each striking moment it hits the first breakable object in
// its attack volume and every enemy in front of it within 10 units; it counts the enemies' hits
// (one hit point per 5) and tells the controller when its last hit point is gone.
#pragma once
#include <array>
#include <memory>

#include "core/Bounds.h"
#include "core/Object.h"
#include "core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class BoxCollider;
class CapsuleCollider;
class Collider;
}  // namespace engine

namespace AdventureScene {

class MainAdventure;
class TerrainObject;
class DirectionInput;
class KeyInput;
class DinosaurBehaviour;

class Dinosaur : public engine::Component {
 public:
  static constexpr int kEnemyHitsPerHitPoint = 5;
  static constexpr float kEnemyHitDistance = 10.0f;
  static constexpr int kOverlapBuffer = 10;

  engine::Ref<MainAdventure> m_mainAdventure;
  engine::Ref<TerrainObject> m_terrainObject;
  engine::Ref<engine::Transform> m_cameraFocusPoint;
  engine::Ref<DirectionInput> m_directionInput;
  engine::Ref<KeyInput> m_attackKeyInput;
  engine::Ref<engine::BoxCollider> m_headBoxCollider;
  int m_hp = 3;
  engine::Ref<engine::AudioSource> audioSource;

  engine::Transform* cameraFocusPoint() const { return m_cameraFocusPoint.get(); }
  int hp() const { return m_hp; }
  DinosaurBehaviour* behaviour() const { return m_dinosaurBehaviour.get(); }

  /// One enemy hit.
  void OnEnemyAttack();
  void OnInjured();
  void OnDead();
  /// The hit test of one striking moment (also called by the animation's striking moments).
  void AttackHitTest();
  /// The attack volume: the renderers' bounds widened by the head collider.
  engine::Bounds AttackVolume() const;
  /// Whether `target` lies in the half-plane in front of the dinosaur.
  bool IsInFront(engine::Vector3 target) const;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;

 private:
  void WalkThroughDebris(const engine::Collision& collision);

  engine::Ref<DinosaurBehaviour> m_dinosaurBehaviour;
  std::array<engine::Collider*, kOverlapBuffer> m_tempColliders{};
  int m_enemyAttackCount = 0;
  engine::Ref<engine::CapsuleCollider> m_capsuleCollider;
  std::shared_ptr<engine::AudioClip> clip;
  int m_subPowerful = 0;
};

}  // namespace AdventureScene
