// Turns the workshop model about its vertical axis with one finger, or with the left mouse button
// on the desktop, and zooms the camera with two fingers; it also closes the screen controller's
// toggled panel when the player presses outside its own controls, and closes the shop while the
// player turns the model at a time an interstitial would be due. On "机械恐龙模型".
#pragma once

#include "core/Math.h"
#include "core/Object.h"

namespace engine {
class Camera;
}

class TurnRotaion : public engine::Component {
 public:
  /// Turning: degrees per "Mouse X" unit, the blend rate a second, the band of the screen height
  /// where a drag turns the model, and the seconds since the last ad after which turning closes
  /// the shop.
  static constexpr float kTurnGain = -240.0f * 0.02f;
  static constexpr float kTurnBlend = 3.0f;
  static constexpr float kBandLow = 0.2f;
  static constexpr float kBandHigh = 0.72f;
  static constexpr double kShopAdSeconds = 25;

  engine::Ref<engine::Camera> _camera;
  /// True: the model may not be turned or zoomed (a dialog or a drag is in progress).
  bool isCatch = false;
  float mX = 0;
  engine::Quaternion mRotation{1, 0, 0, 0};
  bool isPhone = false;
  bool isSingleFinger = false;
  bool isCloseFinger = true;
  engine::Vector2 oldPos1{0.0f}, oldPos2{0.0f};
  float minY = -360, maxY = 360;
  engine::Vector3 initRota{0.0f};
  bool oneBool = false;
  bool fingerMove = false;
  bool turnAngle = false;
  float Distance = 20;
  /// Controls that do not close the toggled panel.
  std::vector<engine::Ref<engine::GameObject>> objs;

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  bool mouseTurn_ = false;  // a left-button drag that began on nothing turns the model
};
