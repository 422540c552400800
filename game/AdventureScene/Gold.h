// One coin of a gold burst: it flies, lands on the terrain, can be picked up for 8 seconds by
// the player's dinosaur within 5 units (horizontally), and then flies to the gold counter as an
// icon worth 12 gold. Coins rest only on the terrain and pass through everything else.
// A coin that ends up where the dinosaur can never reach it (beyond the field's edge, or fallen
// below the terrain) is put back inside the field to land again.
// Coins come from the field's pool: a coin that goes is hidden, and starts afresh (flying, not
// landed) the next time a burst shows it.
#pragma once
#include "core/Object.h"
#include "core/Ref.h"

namespace engine {
class Camera;
class Collider;
class Rigidbody;
}  // namespace engine

namespace AdventureScene {

class Gold : public engine::Component {
 public:
  static constexpr float kPickUpDistance = 5.0f;
  static constexpr float kLandingDelay = 0.5f;
  static constexpr float kLifeAfterLanding = 8.0f;
  /// Seconds after it appears (or is put back) by which a coin counts as landed anyway.
  static constexpr float kLandingLimit = 6.0f;
  static constexpr float kIconScale = 0.1f;
  /// How far inside the edge a stray coin is put back, and how high above the ground.
  static constexpr float kReturnMargin = 3.0f;
  static constexpr float kReturnHeight = 2.0f;
  /// A coin this low has fallen through or off the terrain (the lowest ground is about -2).
  static constexpr float kFallenDepth = 6.0f;

  engine::Ref<engine::GameObject> m_tweenGoldTemplate;
  engine::Ref<engine::Camera> m_camera;
  engine::Ref<engine::Collider> m_meshCollider;
  bool m_isDropGround = false;

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;

  /// The coin is collected now: it becomes a flying icon and goes.
  void CreateTweenGold();
  /// Marks a coin of the field's pool: when it goes it is hidden for the next burst (any other
  /// coin is destroyed).
  void MarkPooled() { m_pooled = true; }

 private:
  void ArmLanding(const engine::Collision& collision);
  void OnDropGround();
  void PassThrough(const engine::Collision& collision);
  /// Puts a stray coin back over the field.
  void ReturnToField();
  /// The delayed moments that are due: landing, the landing limit, going.
  void RunTimers();
  /// The coin goes: hidden, back in the pool.
  void Vanish();
  /// Whether the coin is still in play (shown, not going).
  bool InPlay() const;

  // Game times (seconds) of the moments to come; negative when none is set.
  double m_dropAt = -1;          // lands, half a second after touching the terrain
  double m_landingLimitAt = -1;  // counts as landed anyway
  double m_destroyAt = -1;       // goes, unpicked
  bool m_pooled = false;
};

}  // namespace AdventureScene
