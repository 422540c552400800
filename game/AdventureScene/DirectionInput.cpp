// The on-screen joystick.
#include "AdventureScene/DirectionInput.h"

#include "AdventureScene/InputUtil.h"
#include "AdventureScene/Mathk.h"
#include "audio/AudioSource.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"

namespace AdventureScene {

using engine::Vector2;

// Turns a held finger, the mouse or the keyboard axes into a direction vector, refreshed in
// Update. Awake settles whether the stick is in use and Start measures its radius; after that
// Update either copies the axes or lets ReadPointer open, feed and close a hold. Knob and value
// both come out of MoveKnob, from one clamped offset, so what is drawn and what is reported agree.
void DirectionInput::Awake() {
  m_canvas = gameObject().GetComponentInParent<engine::Canvas>();
  if (m_slidingArea) m_canvasGroupSlidingArea = m_slidingArea->GetComponent<engine::CanvasGroup>();
  if (m_touchableArea)
    if (auto* img = m_touchableArea->GetComponent<engine::Image>()) img->color.a = 0.0f;
  m_enableHandle = m_mode == Mode::Handle || engine::Input::touchSupported();
  if (m_canvasGroupSlidingArea) m_canvasGroupSlidingArea->alpha = m_disableAlpha;
  if (m_touchableArea) m_touchableArea->gameObject().SetActive(m_enableHandle);
  if (m_slidingArea) m_slidingArea->gameObject().SetActive(m_enableHandle);
}

void DirectionInput::Start() {
  m_screenScaleFactorOnStart = m_canvas ? m_canvas->scaleFactor() : 1.0f;
  if (m_slidingArea) m_slidingRadiusOnStart = m_slidingArea->ScreenRect().width * 0.5f;
  // MoveKnob divides by the radius, so a missing or zero-width area falls back to 1.
  if (m_slidingRadiusOnStart <= 0) m_slidingRadiusOnStart = 1.0f;
}

Vector2 DirectionInput::directionNormalized() const { return Mathk::Normalize(m_directionSize); }

void DirectionInput::Update() {
  if (!m_enableHandle) {
    m_directionSize = Vector2(engine::Input::GetAxis("Horizontal"), engine::Input::GetAxis("Vertical"));
    return;
  }
  if (m_canvas) {
    const float factor = m_canvas->scaleFactor();
    // The radius is in screen units and must follow the canvas: 100 at factor 1 becomes 150 at
    // factor 1.5. Recording the new factor makes each change count once.
    if (factor != m_screenScaleFactorOnStart && m_screenScaleFactorOnStart > 0) {
      m_slidingRadiusOnStart = m_slidingRadiusOnStart * factor / m_screenScaleFactorOnStart;
      m_screenScaleFactorOnStart = factor;
    }
  }
  ReadPointer();
  // Easing goes through MoveKnob so that the value fades with the knob: an offset of 100 becomes
  // 40, then 16.
  if (!m_inTouchableAreaTouchDown && m_handle) {
    const Vector2 knob(m_handle->transform().position());
    MoveKnob(knob + (BasePosition() - knob) * kReturnFactor);
  }
}

void DirectionInput::ReadPointer() {
  using engine::TouchPhase;
  if (engine::Input::touchSupported()) {
    if (m_inTouchableAreaTouchDown) {
      engine::Touch t = InputUtil::GetTouchWithFingerId(m_fingerIdRecord, false, {TouchPhase::Moved, TouchPhase::Stationary});
      if (t.fingerId >= 0) MoveTo(t.position);
      // MoveTo ends the hold when the finger leaves the area, and that resets the recorded id to
      // -1, leaving no finger to look up below.
      if (!m_inTouchableAreaTouchDown) return;
      t = InputUtil::GetTouchWithFingerId(m_fingerIdRecord, false, {TouchPhase::Ended, TouchPhase::Canceled});
      if (t.fingerId >= 0) {
        // The lift point is applied before the release, so the knob eases home from where the
        // finger really left.
        MoveKnob(t.position);
        EndHold();
      }
      return;
    }
    // Only a touch that begins inside the area takes the stick; one that slides in from outside
    // does not.
    const engine::Touch t = InputUtil::GetFirstTouch(TouchPhase::Began, false);
    if (t.fingerId >= 0 && InTouchableArea(t.position)) {
      m_fingerIdRecord = t.fingerId;
      BeginHold(t.position);
    }
    return;
  }
  const Vector2 mouse = engine::Input::mousePosition();
  if (m_inTouchableAreaTouchDown) {
    MoveTo(mouse);
    if (m_inTouchableAreaTouchDown && engine::Input::GetMouseButtonUp(0)) {
      MoveKnob(mouse);
      EndHold();
    }
    return;
  }
  if (engine::Input::GetMouseButtonDown(0) && InTouchableArea(mouse)) BeginHold(mouse);
}

void DirectionInput::BeginHold(Vector2 p) {
  m_inTouchableAreaTouchDown = true;
  if (m_canvasGroupSlidingArea) m_canvasGroupSlidingArea->alpha = m_enableAlpha;
  MoveKnob(p);
  if (audioSource)
    if (auto* s = audioSource->GetComponent<engine::AudioSource>()) s->Play();
}

void DirectionInput::MoveTo(Vector2 p) {
  // A point outside is not applied: the knob starts home from its last place inside.
  if (!InTouchableArea(p)) {
    EndHold();
    return;
  }
  MoveKnob(p);
}

void DirectionInput::EndHold() {
  m_inTouchableAreaTouchDown = false;
  m_fingerIdRecord = -1;
  if (m_canvasGroupSlidingArea) m_canvasGroupSlidingArea->alpha = m_disableAlpha;
  if (audioSource)
    if (auto* s = audioSource->GetComponent<engine::AudioSource>()) s->Stop();
}

// Clamps to the rim and keeps the direction: with radius 100, an offset of (300, 400) is 500 long,
// shrinks to (60, 80) and gives the value (0.6, 0.8).
void DirectionInput::MoveKnob(Vector2 p) {
  const Vector2 base = BasePosition();
  Vector2 offset = p - base;
  const float len = glm::length(offset);
  if (len > m_slidingRadiusOnStart) offset *= m_slidingRadiusOnStart / len;
  if (m_handle) m_handle->transform().SetPosition(engine::Vector3(base + offset, 0.0f));
  m_directionSize = offset / m_slidingRadiusOnStart;
}

bool DirectionInput::InTouchableArea(Vector2 p) const {
  return m_touchableArea && m_touchableArea->ScreenRect().Contains(p);
}

Vector2 DirectionInput::BasePosition() const {
  if (!m_slidingArea) return Vector2(0.0f);
  const engine::Rect r = m_slidingArea->ScreenRect();
  return Vector2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
}

}  // namespace AdventureScene
