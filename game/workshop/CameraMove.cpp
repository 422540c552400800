// The orbit camera.
#include "workshop/CameraMove.h"

#include <algorithm>
#include <cmath>

#include "core/Fields.h"
#include "core/Input.h"
#include "core/Screen.h"
#include "core/Time.h"
#include "render/Camera.h"

// Turns input into a yaw mX, a pitch mY and a Distance, then places the camera from them once a
// frame. Update reads the touches and keeps the finger flags; LateUpdate reads the mouse, clamps
// the pitch and calls Place, so a tilt made in Update shows in the same frame. Other components
// set isCatch and isPutDown to hold input back, while placing goes on regardless.
float CameraMove::ClampAngle(float angle, float min, float max) {
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return std::clamp(angle, min, max);
}

void CameraMove::Zoom(float delta) { Distance = std::clamp(Distance + delta, MinDistance, MaxDistance); }

void CameraMove::Awake() {
  // The getters hold a Ref and test it, so a read after the camera is gone gives an empty string.
  engine::Ref<CameraMove> self(this);
  engine::Fields::Register("CameraMove.Distance", [self] { return self ? std::to_string(self->Distance) : std::string(); });
  engine::Fields::Register("CameraMove.mX", [self] { return self ? std::to_string(self->mX) : std::string(); });
  engine::Fields::Register("CameraMove.mY", [self] { return self ? std::to_string(self->mY) : std::string(); });
}

void CameraMove::Start() {
  m_mainCamera = engine::Camera::main();
  const engine::Vector3 e = transform().eulerAngles();
  mX = e.y;
  // A pitch of -10 can read back as 350. Left so, LateUpdate would clamp it to MaxLimitY and the
  // view would jump.
  mY = e.x > 180 ? e.x - 360 : e.x;
  mRotation = engine::EulerToQuat({mY, mX, 0.0f});
  isPhone = false;
  isCatch = true;
  isPutDown = false;
  isCloseFinger = true;
  // Place divides by this, so a Distance of zero or less falls back to 20.
  baseDistance_ = Distance > 0 ? Distance : 20;
}

void CameraMove::Update() {
  const int touches = engine::Input::touchCount();
  if (touches == 1 && isCatch && isCloseFinger) {
    isPhone = true;
    // One finger turns the model (the model turner) and tilts the view: here only the up and
    // down movement counts, so the two never pull the view two ways at once.
    if (engine::Input::GetTouch(0).phase == engine::TouchPhase::Moved) mY -= engine::Input::GetAxis("Mouse Y") * SpeedY * 0.02f;
    isSingleFinger = true;
  } else if (touches > 1 && isCatch) {
    // The two-finger pinch belongs to the model turner, which zooms through Zoom().
    isCloseFinger = false;
    isSingleFinger = false;
  }
  // While isPutDown is set, a cleared isCloseFinger stays cleared, which keeps one-finger tilt off
  // for the whole press.
  if (touches <= 1 && !isPutDown) isCloseFinger = true;
}

void CameraMove::LateUpdate() {
  const float dt = engine::Time::deltaTime();
  if (Target && engine::Input::GetMouseButton(1) && isCatch && !isPutDown) {
    mX += engine::Input::GetAxis("Mouse X") * SpeedX * 0.02f;
    mY -= engine::Input::GetAxis("Mouse Y") * SpeedY * 0.02f;
  }
  if (Target && isCatch && !isPutDown) Zoom(-engine::Input::GetAxis("Mouse ScrollWheel") * ZoomSpeed);
  mY = ClampAngle(mY, MinLimitY, MaxLimitY);
  mRotation = engine::EulerToQuat({mY, mX, 0.0f});
  if (Target) Place(dt);
  if (content && content->activeInHierarchy() && Target && m_mainCamera) {
    const float d = glm::length(Target->position() - m_mainCamera->transform().position());
    // The shift is measured from Target, not from content, so it settles only when Target moves
    // along with content.
    const engine::Vector3 p = m_mainCamera->ScreenToWorldPoint(
        {0.42f * static_cast<float>(engine::Screen::width()), 0.5f * static_cast<float>(engine::Screen::height()), d});
    content->transform.Translate(p - Target->position(), engine::Space::World);
  }
}

void CameraMove::Place(float dt) {
  const engine::Vector3 orbit = mRotation * engine::Vector3(0.0f, 0.0f, -orbitRadius) + Target->position();
  if (isNeedDamping) {
    // At dt 0.016 and Damping 10, k is 0.16 of the remaining gap. The cap at 1 stops a long frame
    // from overshooting.
    const float k = std::min(1.0f, dt * Damping);
    transform().SetRotation(glm::slerp(transform().rotation(), mRotation, k));
    transform().SetPosition(glm::mix(transform().position(), orbit, k));
  } else {
    transform().SetRotation(mRotation);
    transform().SetPosition(orbit);
  }
  // An orthographic view zooms by its size; the size at the default distance is what the
  // workshop framed at start.
  if (m_mainCamera && m_mainCamera->orthographic) {
    // Taken once, before the first change to the size. With a base size of 5 and a base distance
    // of 20, Distance 40 aims for 10.
    if (baseSize_ <= 0) baseSize_ = m_mainCamera->orthographicSize;
    const float target = baseSize_ * Distance / baseDistance_;
    const float k = isNeedDamping ? std::min(1.0f, dt * Damping) : 1.0f;
    m_mainCamera->orthographicSize += (target - m_mainCamera->orthographicSize) * k;
  }
}
