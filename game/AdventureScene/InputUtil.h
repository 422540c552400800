// The adventure's touch helpers: touches by phase or finger, the start of a press, and whether
// a pointer is over the user interface. (The hub has an input helper of the same name of its
// own; this one lives in the adventure's namespace.)
#pragma once
#include <initializer_list>

#include "core/Input.h"

namespace AdventureScene {

class InputUtil {
 public:
  /// A touch record whose finger id is -1: no touch.
  static engine::Touch NoTouch();
  static engine::Touch GetFirstTouch(engine::TouchPhase phase, bool ignorePointerOverUI);
  static engine::Touch GetTouchWithFingerId(int fingerId, bool isIgnorePointerOverUI,
                                            std::initializer_list<engine::TouchPhase> phases = {});
  /// The point and finger of a press that began this frame (touch 0, or the left mouse button).
  static bool GetInputScreenPoint(engine::Vector3& screenPoint, int& fingerId, bool isIgnorePointerOverUI);
  static bool IsPointerOverUI();
  static bool IsTouchUp(int fingerId);
};

}  // namespace AdventureScene
