// Touch look-ups for the carousel: the first touch in a given phase (optionally only touches that
// are not over the user interface) and a tracked finger in one of several phases. A touch record
// whose fingerId is -1 means that no such touch exists this frame.
#pragma once
#include <vector>

#include "core/Input.h"

class InputUtil {
 public:
  InputUtil() = delete;

  /// The first current touch in `phase`; with ignorePointerOverUI, touches over a UI element
  /// that catches the pointer are skipped. fingerId -1 when there is none.
  static engine::Touch GetFirstTouch(engine::TouchPhase phase, bool ignorePointerOverUI);
  /// The first current touch of `fingerId` whose phase is one of `phases` (an empty list accepts
  /// every phase). fingerId -1 when there is none.
  static engine::Touch GetTouchWithFingerId(int fingerId, const std::vector<engine::TouchPhase>& phases);
};
