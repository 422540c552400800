// The cake plate "ban" of a cake-game board: sends a cake from a cave about once a second and
// turns one sector further on every tap (20 degrees a frame, in whole sectors).
#pragma once
#include "core/Math.h"
#include "core/Object.h"
#include "core/Ref.h"

class game1_turnBan : public engine::Component {
 public:
  /// Degrees the plate turns in one frame at most.
  static constexpr float kTurnPerFrame = 20.0f;
  /// Seconds between two cakes.
  static constexpr float kCakeInterval = 1.0f;
  /// Speed of a new cake, units a second along its forward axis.
  static constexpr int kCakeSpeed = 3;

  bool isTurn = false;
  engine::Quaternion initRotation{1.0f, 0.0f, 0.0f, 0.0f};
  /// The yaw the plate turns to next, whole degrees.
  int turnRo = 0;
  /// One sector, degrees: 180, 120, 90 or 72.
  int hitRo = 0;
  /// Seconds to the next cake.
  float delTime = kCakeInterval;
  /// The pause menu: while it shows, no cake comes and the plate stays.
  engine::Ref<engine::GameObject> _menuObj;
  /// The win panel: once it shows, no more cakes come.
  engine::Ref<engine::GameObject> winObj;

  /// Sector step of board size b (1 … 4).
  static int StepOf(int boardSize);
  /// The plate's yaw, 0 … 360 degrees.
  float Yaw() const;
  /// A tap: the plate turns one sector (also what a press of the pointer does).
  void Turn() { isTurn = true; }

  /// Sends a cake of `kind` from cave `cave` (what the timer does with a random kind and cave).
  void SpawnCake(int kind, int cave);

  void Start() override;
  void Update() override;

 private:
  float yaw_ = 0;  // the plate's yaw as this component set it, degrees
};
