// The workshop's orbit camera on "Camera": the right mouse button (or a finger moving up and
// down) swings the view around the model, the wheel and the two-finger pinch zoom, all damped.
// The camera is orthographic, so zoom is the view's size: a Distance of twice the default shows
// twice as much. It can also keep a content object at a fixed place on the screen.
#pragma once

#include "core/Math.h"
#include "core/Object.h"

namespace engine {
class Camera;
}

class CameraMove : public engine::Component {
 public:
  enum class MouseButton { MouseButton_Left = 0, MouseButton_Right = 1, MouseButton_Midle = 2 };

  /// Kept at 42 % of the screen width and mid-height when set and active.
  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::Transform> Target;
  float Distance = 20;
  float SpeedX = 240;
  float SpeedY = 200;
  float MinLimitY = -30;
  float MaxLimitY = 60;
  float mX = 0;
  float mY = 0;
  float MaxDistance = 40;
  float MinDistance = 10;
  float ZoomSpeed = 5;
  bool isNeedDamping = true;
  float Damping = 10;
  engine::Quaternion mRotation{1, 0, 0, 0};
  engine::Vector2 oldPos1{0.0f}, oldPos2{0.0f};
  engine::Ref<engine::Camera> m_mainCamera;
  bool isPhone = false;
  bool isSingleFinger = false;
  /// A drag on the interface is in progress: no orbit.
  bool isPutDown = false;
  bool isCloseFinger = true;
  engine::Vector3 mScreenPoint{0.0f}, mOffset{0.0f};
  /// Orbit allowed.
  bool isCatch = true;
  /// How far the camera stands from its target, world units (an orthographic view looks the
  /// same from any distance, so this only keeps the model between the clip planes).
  float orbitRadius = 30;

  static float ClampAngle(float angle, float min, float max);
  /// Changes Distance by `delta` within [MinDistance, MaxDistance] (the pinch of the model
  /// turner uses this too).
  void Zoom(float delta);

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void Place(float dt);
  float baseSize_ = 0;  // the orthographic size at the default Distance
  float baseDistance_ = 20;
};
