// Drag to turn the camera and the dinosaur.
#include "AdventureScene/ManualRotateCameraY.h"

#include "AdventureScene/DriftCamera.h"
#include "AdventureScene/InputUtil.h"
#include "core/Screen.h"
#include "render/Camera.h"
#include "ui/EventSystem.h"

namespace AdventureScene {

using engine::Vector3;

// Turns horizontal dragging into rotation about the vertical axis. Each frame one handler, touch
// or mouse, converts the movement to degrees and passes it to Rotate, which applies the same angle
// to the drift camera's origin direction, this object and the followed transform. Listeners hear
// the rotate event after the turn has been applied.
void ManualRotateCameraY::Start() {
  m_camera = GetComponent<engine::Camera>();
  m_driftCamera = GetComponent<DriftCamera>();
}

void ManualRotateCameraY::Update() {
  if (engine::Input::touchSupported()) TouchHandler();
  else MouseHandler();
}

bool ManualRotateCameraY::GetPositionOnActiveArea(engine::Vector2 position, ActiveArea activeArea) {
  const float half = static_cast<float>(engine::Screen::width()) * 0.5f;
  switch (activeArea) {
    case ActiveArea::FullScreen: return true;
    case ActiveArea::RightScreen: return position.x > half;
    case ActiveArea::LeftScreen: return position.x < half;
  }
  return true;
}

void ManualRotateCameraY::TouchHandler() {
  using engine::TouchPhase;
  // With no finger held, look for one that has just begun; otherwise keep to the same finger, so a
  // second touch can't take over the drag. A negative id in the result releases it.
  engine::Touch t = m_touchFingerId < 0 ? InputUtil::GetFirstTouch(TouchPhase::Began, true)
                                        : InputUtil::GetTouchWithFingerId(m_touchFingerId, false, {TouchPhase::Moved, TouchPhase::Stationary});
  m_touchFingerId = t.fingerId;
  if (t.fingerId < 0) return;
  if (!GetPositionOnActiveArea(t.position, advancedOptions.activeArea)) return;
  const float h = t.deltaPosition.x * kTouchDegreesPerPixel;
  if (!m_isRotateBegin) {
    m_isRotateBegin = true;
    onPreRotateEvent.Invoke(h);
  }
  Rotate(h);
}

void ManualRotateCameraY::MouseHandler() {
  // Decided at the press and kept until the next one: a drag begun on the interface stays ignored
  // after sliding off it.
  if (engine::Input::GetMouseButtonDown(0)) m_isMouseOverUIOnBegan = engine::EventSystem::IsPointerOverUI(-1);
  if (!engine::Input::GetMouseButton(0)) {
    m_isRotateBegin = false;
    return;
  }
  if (m_isMouseOverUIOnBegan) return;
  if (!GetPositionOnActiveArea(engine::Input::mousePosition(), advancedOptions.activeArea)) return;
  const float h = engine::Input::GetAxis("Mouse X") * kMouseDegreesPerUnit;
  if (!m_isRotateBegin) {
    m_isRotateBegin = true;
    onPreRotateEvent.Invoke(h);
  }
  Rotate(h);
}

void ManualRotateCameraY::Rotate(float h) {
  const engine::Quaternion turn = engine::EulerToQuat({0.0f, h, 0.0f});
  if (advancedOptions.isApplyToDriftCamera && m_driftCamera)
    m_driftCamera->originPositionNormalized = turn * m_driftCamera->originPositionNormalized;
  if (targetTransform) {
    const Vector3 pivot = targetTransform->position();
    // Orbit around the pivot at constant height and distance: with h = 180, an offset of (0, 2,
    // -5) becomes (0, 2, 5).
    transform().SetPosition(pivot + turn * (transform().position() - pivot));
    transform().SetRotation(turn * transform().rotation());
  }
  // Multiplied on the right, so this turn is about the transform's own y axis, not the world's.
  if (engine::Transform* follow = advancedOptions.targetTransformFollowRotation.get())
    follow->SetRotation(follow->rotation() * turn);
  onRotateEvent.Invoke(h);
}

}  // namespace AdventureScene
