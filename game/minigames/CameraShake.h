// A short shake of the camera it sits on ("Main Camera" of the ball game): while enabled, the
// camera's picture jumps by a few thousandths of the screen several times; it then disables
// itself and the picture is back in place.
#pragma once
#include "core/Object.h"
#include "core/Ref.h"

#include "render/Camera.h"

class CameraShake : public engine::Component {
 public:
  /// How far the picture may jump, in steps of shakeDelta.
  float shakeLevel = 3.0f;
  /// Seconds a shake lasts.
  float setShakeTime = 0.1f;
  /// Jumps a second.
  float shakeFps = 45.0f;

  float fps = 45.0f;
  float shakeTime = 0;
  float frameTime = 0;
  /// A jump's unit, in fractions of the screen.
  float shakeDelta = 0.005f;
  bool isshakeCamera = false;
  engine::Ref<engine::Camera> selfCamera;
  engine::Ref<engine::GameObject> camTransform;

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
};
