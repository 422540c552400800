// The adventure's touch helpers.
#include "AdventureScene/InputUtil.h"

#include "ui/EventSystem.h"

namespace AdventureScene {

using engine::Input::GetTouch;
using engine::Input::touchCount;

// Stateless queries over the current touches, with the mouse standing in where touch isn't
// supported. The two searches return the first touch that passes their filters, or the NoTouch
// record, so callers test fingerId for -1 before using the result. The press and release queries
// choose between touch and mouse on each call.
engine::Touch InputUtil::NoTouch() {
  engine::Touch t;
  t.fingerId = -1;
  return t;
}

engine::Touch InputUtil::GetFirstTouch(engine::TouchPhase phase, bool ignorePointerOverUI) {
  for (int i = 0; i < touchCount(); ++i) {
    engine::Touch t = GetTouch(i);
    if (t.phase != phase) continue;
    if (ignorePointerOverUI && engine::EventSystem::IsPointerOverUI(t.fingerId)) continue;
    return t;
  }
  return NoTouch();
}

engine::Touch InputUtil::GetTouchWithFingerId(int fingerId, bool isIgnorePointerOverUI,
                                              std::initializer_list<engine::TouchPhase> phases) {
  for (int i = 0; i < touchCount(); ++i) {
    engine::Touch t = GetTouch(i);
    if (t.fingerId != fingerId) continue;
    if (isIgnorePointerOverUI && engine::EventSystem::IsPointerOverUI(t.fingerId)) continue;
    // An empty list means any phase will do; otherwise one match is enough.
    if (phases.size() > 0) {
      bool match = false;
      for (auto p : phases) match = match || t.phase == p;
      if (!match) continue;
    }
    return t;
  }
  return NoTouch();
}

bool InputUtil::GetInputScreenPoint(engine::Vector3& screenPoint, int& fingerId, bool isIgnorePointerOverUI) {
  // Both outputs are reset first, so a false result leaves a zero point and finger -1 rather than
  // old values.
  screenPoint = engine::Vector3(0.0f);
  fingerId = -1;
  if (isIgnorePointerOverUI && IsPointerOverUI()) return false;
  if (engine::Input::touchSupported()) {
    // Only touch 0 counts: a second finger landing while the first is held isn't reported as a
    // press.
    if (touchCount() > 0 && GetTouch(0).phase == engine::TouchPhase::Began) {
      const engine::Touch t = GetTouch(0);
      screenPoint = engine::Vector3(t.position, 0.0f);
      fingerId = t.fingerId;
      return true;
    }
    return false;
  }
  if (engine::Input::GetMouseButtonDown(0)) {
    screenPoint = engine::Vector3(engine::Input::mousePosition(), 0.0f);
    fingerId = 0;
    return true;
  }
  return false;
}

bool InputUtil::IsPointerOverUI() {
  if (engine::Input::touchSupported()) {
    if (touchCount() == 0) return false;
    const engine::Touch t = GetTouch(0);
    // True only in the frame the touch begins; the mouse branch below holds for as long as the
    // button is down.
    return t.phase == engine::TouchPhase::Began && engine::EventSystem::IsPointerOverUI(t.fingerId);
  }
  return engine::Input::GetMouseButton(0) && engine::EventSystem::IsPointerOverUI(-1);
}

bool InputUtil::IsTouchUp(int fingerId) {
  // The mouse has no finger to match, so fingerId is ignored and this is true whenever the left
  // button isn't held.
  if (!engine::Input::touchSupported()) return !engine::Input::GetMouseButton(0);
  for (int i = 0; i < touchCount(); ++i) {
    engine::Touch t = GetTouch(i);
    if (t.fingerId != fingerId) continue;
    return t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
  }
  // A finger no longer in the list counts as lifted, so a caller that missed its Ended frame still
  // sees the release.
  return true;
}

}  // namespace AdventureScene
