// Camera framing of a marked rectangle.
#include "promo/CameraMatchRect.h"

#include <cmath>

#include "core/Log.h"
#include "core/Screen.h"
#include "render/Camera.h"

namespace {
// Degrees per radian, as the framing has always used it.
constexpr float kRadToDeg = 57.29578f;
}  // namespace

void CameraMatchRect::Start() { Fit(); }

void CameraMatchRect::LateUpdate() {
  if (isUpdate) Fit();
}

void CameraMatchRect::Fit() {
  if (!min || !max || !viewCamera) {
    if (!warned_) engine::Log::Warning("CameraMatchRect on \"" + gameObject().name + "\": min, max or viewCamera is not set");
    warned_ = true;
    return;
  }
  const engine::Vector3 pMin = min->position();
  const engine::Vector3 pMax = max->position();
  const engine::Vector3 c = (pMin + pMax) * 0.5f;
  const engine::Vector3 half = (pMax - pMin) * 0.5f;
  const float a = half.x;
  const float b = half.y;
  if (!(a > 0) || !(b > 0)) {
    // No area to show (corners swapped or on one line): a zero size would break the camera.
    if (!warned_) engine::Log::Warning("CameraMatchRect on \"" + gameObject().name + "\": the rectangle has no area");
    warned_ = true;
    return;
  }
  const float r = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());

  FitMode mode = fitMode;
  bool neither = false;
  if (mode == FitMode::Auto) {
    const float rectAspect = a / b;
    if (r > rectAspect)
      mode = FitMode::Height;
    else if (r < rectAspect)
      mode = FitMode::Width;
    else
      neither = true;
  }

  engine::Camera& cam = *viewCamera;
  engine::Transform& t = cam.transform();
  if (cam.orthographic) {
    t.SetPosition(engine::Vector3(c.x, c.y, t.position().z));
    if (neither) return;
    cam.orthographicSize = mode == FitMode::Width ? a / r : b;
    return;
  }
  const float d = glm::distance(c, t.position());
  if (!(d > 0)) return;  // the camera sits on the centre: no direction to look in
  t.LookAt(c);
  if (neither) return;
  const float tangent = mode == FitMode::Width ? a / cam.aspect() / d : b / d;
  cam.fieldOfView = 2.0f * std::atan(tangent) * kRadToDeg;
}
