// What the event system tells a component about one pointer (the mouse or a finger) when it
// calls OnPointerDown / Up / Click / BeginDrag / Drag / EndDrag. Positions are screen pixels,
// origin bottom-left, y up, like core/Input.h.
#pragma once
#include "core/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
  /// -1 for the mouse, else the finger id of the touch.
  int pointerId = -1;
  /// Where the pointer is now.
  Vector2 position{0.0f};
  /// Movement since the pointer was last processed (the previous frame).
  Vector2 delta{0.0f};
  /// Where the current press began.
  Vector2 pressPosition{0.0f};
  /// Mouse button (0 = left); always 0 for touches.
  int button = 0;
  /// The object that received the pointer-down of the current press (nullptr if none).
  GameObject* pointerPress = nullptr;
  /// The object under the pointer now: the topmost UI element or the 3D object hit.
  GameObject* pointerCurrentRaycast = nullptr;
  /// World point of the 3D hit under the pointer (meaningful when the hit is a 3D object).
  Vector3 worldPosition{0.0f};
  /// True between begin-drag and end-drag.
  bool dragging = false;
};

}  // namespace engine
