// The camera shake of the ball game's stops.
#include "minigames/CameraShake.h"

#include "core/Random.h"
#include "core/Time.h"
#include "render/Camera.h"

// Jolts the camera by shifting its viewport rect at a limited rate until shakeTime runs out.
// Enabling restarts the countdown; disabling, by Update or from outside, puts the full-screen rect
// back.
void CameraShake::OnEnable() {
  isshakeCamera = true;
  selfCamera = GetComponent<engine::Camera>();
  if (!camTransform) camTransform = &gameObject();
  fps = shakeFps;
  shakeTime = setShakeTime;
  // Already above 1 / 45 = 0.022 s, so the first jump need not wait.
  frameTime = 0.03f;
  shakeDelta = 0.005f;
}

void CameraShake::Update() {
  if (!isshakeCamera || shakeTime <= 0) return;
  shakeTime -= engine::Time::deltaTime();
  if (shakeTime <= 0) {
    SetEnabled(false);
    return;
  }
  frameTime += engine::Time::deltaTime();
  if (frameTime > 1.0f / fps) {
    frameTime = 0;
    if (selfCamera) {
      // With shakeLevel 3 and shakeDelta 0.005 the offset runs from -0.005 to 0.01.
      const float x = shakeDelta * (shakeLevel * engine::Random::Range(0.0f, 1.0f) - 1.0f);
      const float y = shakeDelta * (shakeLevel * engine::Random::Range(0.0f, 1.0f) - 1.0f);
      selfCamera->rect = {x, y, 1.0f, 1.0f};
    }
  }
}

void CameraShake::OnDisable() {
  if (selfCamera) selfCamera->rect = {0.0f, 0.0f, 1.0f, 1.0f};
  isshakeCamera = false;
}
