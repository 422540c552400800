// Touch look-ups over the frame's input state.
#include "hub/InputUtil.h"

#include <algorithm>

#include "ui/EventSystem.h"

namespace {
// Only fingerId marks the record as empty, so callers must test it before they use the position or
// the phase.
engine::Touch NoTouch() {
  engine::Touch t;
  t.fingerId = -1;
  return t;
}
}  // namespace

engine::Touch InputUtil::GetFirstTouch(engine::TouchPhase phase, bool ignorePointerOverUI) {
  for (const engine::Touch& t : engine::Input::touches()) {
    if (t.phase != phase) continue;
    // A touch over the UI is passed over without ending the search, so a second finger beside a
    // button can still be found.
    if (ignorePointerOverUI && engine::EventSystem::IsPointerOverUI(t.fingerId)) continue;
    return t;
  }
  return NoTouch();
}

engine::Touch InputUtil::GetTouchWithFingerId(int fingerId, const std::vector<engine::TouchPhase>& phases) {
  for (const engine::Touch& t : engine::Input::touches()) {
    if (t.fingerId != fingerId) continue;
    if (!phases.empty() && std::find(phases.begin(), phases.end(), t.phase) == phases.end()) continue;
    return t;
  }
  return NoTouch();
}
