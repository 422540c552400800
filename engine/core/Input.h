// Input state of the current frame: touches, mouse, keys, named axes and the back key.
// A runner (window or headless script) queues raw events; the frame loop applies them at the
// start of each frame, so every reader in a frame sees the same state.
// Screen positions are pixels with the origin at the bottom-left corner, y up.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = -1;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position{0.0f};
  Vector2 deltaPosition{0.0f};
};

enum class KeyCode {
  None, Escape, Space, Return, Backspace, Tab,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  F1, F11, F12, LeftShift, LeftControl,
  Count
};

/// "Escape", "Space", "A", "1", "Left", "F11" … → key; None if unknown. "Back" is Escape.
KeyCode KeyFromName(std::string_view name);
const char* KeyName(KeyCode key);

namespace Input {

// ---- reading (game code) ----
int touchCount();
Touch GetTouch(int index);
const std::vector<Touch>& touches();
bool touchSupported();

bool GetMouseButtonDown(int button);
bool GetMouseButton(int button);
bool GetMouseButtonUp(int button);
Vector2 mousePosition();
/// Wheel movement this frame (positive = away from the user).
float mouseScrollDelta();

bool GetKeyDown(KeyCode key);
bool GetKey(KeyCode key);
bool GetKeyUp(KeyCode key);
/// The platform back key (Escape on desktop) released in this frame.
bool backKeyUp();

/// "Horizontal" and "Vertical" (arrows and WASD, smoothed toward -1 … 1), "Mouse X" and
/// "Mouse Y" (mouse movement this frame, scaled 0.1 per pixel; on a touch screen the first
/// finger's movement when the mouse did not move), "Mouse ScrollWheel" (wheel × 0.1).
float GetAxis(std::string_view name);
/// The same without smoothing (-1, 0 or 1 for the key axes).
float GetAxisRaw(std::string_view name);

// ---- feeding (runners and tests) ----
void SetTouchSupported(bool supported);
void QueueMouseMove(Vector2 position);
void QueueMouseButton(int button, bool down);
void QueueScroll(float delta);
void QueueKey(KeyCode key, bool down);
/// A touch event: Began, Moved or Ended/Canceled for a finger id.
void QueueTouch(int fingerId, TouchPhase phase, Vector2 position);

/// Applies the queued events (called by the frame loop at the start of a frame).
void BeginFrame(float deltaTime);
void Reset();

}  // namespace Input

}  // namespace engine
