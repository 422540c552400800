// The left mouse button or the first finger.
#include "workshop/PrimaryPointer.h"

#include "core/Input.h"

namespace workshop {

namespace {
// Reports presses and releases from the current input, counting either the mouse or the first
// touch in the list.
bool FirstFinger(engine::TouchPhase a, engine::TouchPhase b) {
  const auto& touches = engine::Input::touches();
  return !touches.empty() && (touches.front().phase == a || touches.front().phase == b);
}
}  // namespace

bool PrimaryPressed() {
  return engine::Input::GetMouseButtonDown(0) || FirstFinger(engine::TouchPhase::Began, engine::TouchPhase::Began);
}

bool PrimaryReleased() {
  // A cancelled touch counts as a release too, so a press cut short still ends.
  return engine::Input::GetMouseButtonUp(0) || FirstFinger(engine::TouchPhase::Ended, engine::TouchPhase::Canceled);
}

}  // namespace workshop
