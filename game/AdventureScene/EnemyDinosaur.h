// An enemy dinosaur: a tinted clone of the terrain's template on a ground point. It wanders from
// ground point to ground point, steps round trees and breakable scenery, stops and fights the
// player's dinosaur when it comes close, dies after two strikes in a burst of 50 coins and comes
// back at its ground point 2 to 4 seconds after its death has played.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <vector>
#include <string>

#include "core/Object.h"
#include "core/Ref.h"
#include "physics/Physics.h"

namespace engine {
class AudioClip;
class CapsuleCollider;
}

namespace AdventureScene {

class DinosaurBehaviour;
class TerrainObject;

class EnemyDinosaur : public engine::Component {
 public:
  static constexpr std::array<const char*, 4> m_colorHtmlStrings{"#CCCCCC", "#FF00FF", "#FFF700", "#6076FF"};
  static constexpr float FrontCheckObstacleDistance = 8.0f;
  static constexpr float FrontViewDistance = 10.0f;
  static constexpr float FrontViewAngle = 45.0f;
  static constexpr float AttackViewDistance = 5.0f;
  /// A step to the side round a tree: 8·√2, the far corner of a 45° turn.
  static constexpr float kBypassDistance = 11.313708f;
  /// Draws of a ground point far enough away before the farthest one drawn is taken.
  static constexpr int kTargetDraws = 16;
  static constexpr int kHitsToDie = 2;

  /// What HasObstacleInFront looks for.
  enum ObstacleType { kTerrain = 1, kBreakable = 2 };

  engine::Ref<TerrainObject> m_terrainObject;
  /// Roars, one of which sounds when the enemy is defeated.
  std::vector<std::shared_ptr<engine::AudioClip>> m_roarClips;

  // ---- operations ----
  void OnPlayerDinosaurAttack();
  int randomPointIndex = 0;
  void Idle(float time, std::function<void()> onComplete);
  /// One physics step toward the point; true when it was already within reach.
  bool GotoPoint(engine::Vector3 targetPoint);
  void SetRandomTargetPoint();
  void SetTargetPointBypassTree();
  bool HasPlayerInFront(float frontViewDistance, float frontViewAngle, engine::Vector3& playerPosition) const;
  bool HasObstacleInFront(engine::Vector3 direction, engine::Quaternion orientation, int obsctacleType);
  bool WithinRangeOfAttack(engine::Vector3& playerPosition) const;
  void Attack(engine::Vector3 playerPosition);
  void CheckAttack();

  // ---- state, for the info and for tests ----
  engine::Vector3 targetPoint() const { return m_targetPoint; }
  bool isIdleing() const { return m_isIdleing; }
  int strikesTaken() const { return m_playerDinosaurAttackCount; }
  DinosaurBehaviour* behaviour() const { return m_dinosaurBehaviour.get(); }
  /// "walk", "pause", "attack" or "dead".
  std::string stateName() const;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;

 private:
  void Tint();
  void OnAttackComplete();
  void OnDeadComplete();
  void PassThroughDinosaurs(const engine::Collision& collision);
  engine::Vector3 PlayerPosition() const;

  /// One sweep answers both kinds of obstacle along the same way: it is made with the trigger
  /// colliders in, room for this many hits, and each kind reads its own ten nearest.
  static constexpr size_t kSweepRoom = 32;
  /// The sweep along a way, made with triggers in (a repeated question along the same way,
  /// with nothing moved since, reads it again instead of sweeping anew).
  int SweepAhead(engine::Vector3 centre, engine::Vector3 half, engine::Vector3 direction, engine::Quaternion orientation);

  engine::Vector3 m_targetPoint{0.0f};
  engine::Ref<DinosaurBehaviour> m_dinosaurBehaviour;
  std::array<engine::RaycastHit, 10> m_tempRaycastHits;
  struct SweepMemo {
    engine::Vector3 centre{0.0f}, half{0.0f}, direction{0.0f};
    engine::Quaternion orientation{1, 0, 0, 0};
    uint64_t clock = 0;  // the change clock when it was made: nothing has moved while it holds
    long long frame = -1;
    int count = -1;  // -1: none made
  } m_sweepMemo;
  std::array<engine::RaycastHit, kSweepRoom> m_sweepHits;
  engine::Ref<engine::CapsuleCollider> m_capsuleCollider;
  std::function<void()> m_onIdleEndCallback;
  bool m_isIdleing = false;
  int m_playerDinosaurAttackCount = 0;
  int m_subPowerful = 0, m_subDead = 0, m_subComplete = 0;
  bool m_awaitingAttackComplete = false;  // an attack of ours is under way
};

}  // namespace AdventureScene
