// The ball of the ball game ("ball"): a tap sends it rolling along the grid direction nearest to
// the tapped point until a wall stops it head-on; every floor tile it rolls over turns red. Each
// stop after a tap shakes the camera a little and knocks.
#pragma once
#include <memory>

#include "core/Math.h"
#include "core/Object.h"
#include "core/Ref.h"

#include "physics/Rigidbody.h"

namespace engine {
class AudioClip;
}  // namespace engine
class game3_play;

class game3_Roll : public engine::Component {
 public:
  /// Push while rolling, newtons (with the ball's mass and drag a brisk roll of about 16 units a
  /// second that stops dead at a wall).
  static constexpr float kPush = 100.0f;
  /// A stop counts as head-on when the rolling direction plus the wall's normal is shorter.
  static constexpr float kHeadOn = 0.5f;
  static constexpr double kInterstitialSeconds = 20;

  /// Push force: kPush after a tap, 0 after a stop.
  float speed = 0;
  /// The tapped point at the ball's height.
  engine::Vector3 targetPos{0.0f};
  /// Floor tiles painted so far.
  int _count = 0;
  engine::Ref<engine::Rigidbody> m_rigidbody;
  /// Tapped point minus ball position.
  engine::Vector3 relative{0.0f};
  /// At rest, waiting for a tap.
  bool putUp = true;
  /// The win panel has been shown.
  bool isOver = false;
  /// The pause menu: while it shows, taps and pushes wait.
  engine::Ref<engine::GameObject> _menuObj;
  /// Unit vector of the rolling direction.
  engine::Vector3 m_normalVelocity{0.0f};
  /// A shake and a knock are due at the next stop.
  bool once = false;
  std::shared_ptr<engine::AudioClip> clip;
  /// The ball's picture, turned as it rolls (the body itself does not turn).
  engine::Ref<engine::GameObject> ballLook;

  /// Puts the ball at rest on `world` (the level's start tile).
  void PlaceAt(engine::Vector3 world);
  /// A tap on the screen point: the ball rolls towards the floor tile or wall there, if any.
  void TapAt(engine::Vector2 screen);

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;
  void OnDestroy() override;

 private:
  /// One push along the rolling axis, for the next physics step.
  void Push();
  bool HeadOn(const engine::Collision& collision) const;
  void Stop();
  /// Moves the ball to the middle of the floor tile it is on.
  void Centre();
  engine::Ref<game3_play> play_;
  bool pushedThisFrame_ = false;  // the frame's own push is waiting for the next physics step
};
