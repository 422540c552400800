// Per-frame input state built from queued raw events.
#include "core/Input.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>

namespace engine {

namespace {

// Translates between key names and codes, and turns queued raw events into the state readers see
// for one frame. The Queue functions only append; BeginFrame then clears what lasted a single
// frame, applies the events in order, and derives pointer movement and the smoothed axes from the
// result. Held keys, held buttons, the mouse position and live touches carry over between frames.
// All of it sits in the single State returned by S(), which has no locking, so feeding and reading
// must not overlap across threads.
struct KeyInfo {
  KeyCode key;
  const char* name;
};

constexpr KeyInfo kKeyNames[] = {
    {KeyCode::Escape, "Escape"}, {KeyCode::Space, "Space"}, {KeyCode::Return, "Return"},
    {KeyCode::Backspace, "Backspace"}, {KeyCode::Tab, "Tab"}, {KeyCode::LeftArrow, "Left"},
    {KeyCode::RightArrow, "Right"}, {KeyCode::UpArrow, "Up"}, {KeyCode::DownArrow, "Down"},
    {KeyCode::F1, "F1"}, {KeyCode::F11, "F11"}, {KeyCode::F12, "F12"},
    {KeyCode::LeftShift, "Shift"}, {KeyCode::LeftControl, "Control"},
};

}  // namespace

KeyCode KeyFromName(std::string_view name) {
  // Aliases come first because the table holds one name per key, the one KeyName gives back: "Esc"
  // reads as Escape but is written "Escape".
  if (name == "Back" || name == "Esc") return KeyCode::Escape;
  if (name == "Enter") return KeyCode::Return;
  for (auto& k : kKeyNames)
    if (name == k.name) return k.key;
  // Single characters match in either case, unlike the table names: "a" and "A" both give
  // KeyCode::A, while "escape" gives None.
  if (name.size() == 1) {
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    // Relies on A to Z, and below on Alpha0 to Alpha9, being consecutive in the enum: 'C' - 'A' is
    // 2, and A + 2 is KeyCode::C.
    if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A'));
    if (c >= '0' && c <= '9') return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
  }
  return KeyCode::None;
}

const char* KeyName(KeyCode key) {
  // Built once, on the first call, and kept until the program exits, so the returned pointers stay
  // valid. The key indexes the array unchecked and must be below Count.
  static std::array<std::string, static_cast<size_t>(KeyCode::Count)> names = [] {
    std::array<std::string, static_cast<size_t>(KeyCode::Count)> n;
    n[0] = "None";
    for (auto& k : kKeyNames) n[static_cast<size_t>(k.key)] = k.name;
    for (int i = 0; i < 26; ++i) n[static_cast<size_t>(KeyCode::A) + i] = std::string(1, static_cast<char>('A' + i));
    for (int i = 0; i < 10; ++i) n[static_cast<size_t>(KeyCode::Alpha0) + i] = std::string(1, static_cast<char>('0' + i));
    return n;
  }();
  return names[static_cast<size_t>(key)].c_str();
}

namespace Input {
namespace {

constexpr int kKeys = static_cast<int>(KeyCode::Count);
// Smoothing of the key axes, units per second toward the target (and back to 0).
constexpr float kAxisSensitivity = 3.0f;
constexpr float kAxisGravity = 3.0f;
constexpr float kMouseAxisScale = 0.1f;

struct Event {
  enum Kind { MouseMove, MouseButton, Scroll, Key, TouchEv } kind;
  // Holds the button, the key code or the finger id, depending on kind.
  int a = 0;
  bool down = false;
  Vector2 pos{0.0f};
  float value = 0;
  TouchPhase phase = TouchPhase::Began;
};

struct State {
  std::vector<Event> queue;
  // held lasts until the opposite event arrives; down and up mark a change and are true for one
  // frame only.
  std::array<bool, kKeys> held{}, down{}, up{};
  std::array<bool, 3> mouseHeld{}, mouseDown{}, mouseUp{};
  Vector2 mouse{0.0f}, mouseDelta{0.0f};
  // What the "Mouse X" and "Mouse Y" axes read: the mouse's movement, or on a touch screen the
  // first finger's when the mouse did not move.
  Vector2 pointerDelta{0.0f};
  float scroll = 0;
  std::vector<Touch> touches;
  bool touchSupported = false;
  float horizontal = 0, vertical = 0;
};

State& S() {
  static State s;
  return s;
}

// Refuses None and anything from Count up before it can index the key arrays.
bool Valid(KeyCode k) { return k != KeyCode::None && static_cast<int>(k) < kKeys; }

// Two keys for the same side count once, and opposite sides cancel out: Left with D gives 0.
float RawAxis(KeyCode neg1, KeyCode neg2, KeyCode pos1, KeyCode pos2) {
  State& s = S();
  float v = 0;
  if (s.held[static_cast<int>(pos1)] || s.held[static_cast<int>(pos2)]) v += 1;
  if (s.held[static_cast<int>(neg1)] || s.held[static_cast<int>(neg2)]) v -= 1;
  return v;
}

// Moves linearly by at most one step per call. With dt 0.1 the step is 0.3, so a held key takes
// the axis from 0 through 0.3, 0.6 and 0.9 to 1, and releasing it leads back the same way.
float Smooth(float current, float target, float dt) {
  if (target == 0) {
    float step = kAxisGravity * dt;
    // Landing exactly on 0 once within a step keeps the value from swinging around it.
    if (std::fabs(current) <= step) return 0;
    return current - step * (current > 0 ? 1.0f : -1.0f);
  }
  // Reversing direction snaps through zero first.
  if ((target > 0 && current < 0) || (target < 0 && current > 0)) current = 0;
  float step = kAxisSensitivity * dt;
  if (std::fabs(target - current) <= step) return target;
  return current + step * (target > current ? 1.0f : -1.0f);
}

}  // namespace

int touchCount() { return static_cast<int>(S().touches.size()); }
Touch GetTouch(int index) {
  // An index out of range yields a default Touch, recognisable by fingerId -1.
  if (index < 0 || index >= touchCount()) return Touch{};
  return S().touches[static_cast<size_t>(index)];
}
// Refers to the live list, which BeginFrame changes; copy it to keep touches beyond the frame.
const std::vector<Touch>& touches() { return S().touches; }
bool touchSupported() { return S().touchSupported; }

bool GetMouseButtonDown(int b) { return b >= 0 && b < 3 && S().mouseDown[static_cast<size_t>(b)]; }
bool GetMouseButton(int b) { return b >= 0 && b < 3 && S().mouseHeld[static_cast<size_t>(b)]; }
bool GetMouseButtonUp(int b) { return b >= 0 && b < 3 && S().mouseUp[static_cast<size_t>(b)]; }
Vector2 mousePosition() { return S().mouse; }
float mouseScrollDelta() { return S().scroll; }

bool GetKeyDown(KeyCode k) { return Valid(k) && S().down[static_cast<int>(k)]; }
bool GetKey(KeyCode k) { return Valid(k) && S().held[static_cast<int>(k)]; }
bool GetKeyUp(KeyCode k) { return Valid(k) && S().up[static_cast<int>(k)]; }
bool backKeyUp() { return GetKeyUp(KeyCode::Escape); }

float GetAxisRaw(std::string_view name) {
  if (name == "Horizontal") return RawAxis(KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D);
  if (name == "Vertical") return RawAxis(KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W);
  if (name == "Mouse X") return S().pointerDelta.x * kMouseAxisScale;
  if (name == "Mouse Y") return S().pointerDelta.y * kMouseAxisScale;
  if (name == "Mouse ScrollWheel") return S().scroll * kMouseAxisScale;
  return 0;
}

float GetAxis(std::string_view name) {
  if (name == "Horizontal") return S().horizontal;
  if (name == "Vertical") return S().vertical;
  return GetAxisRaw(name);
}

void SetTouchSupported(bool supported) { S().touchSupported = supported; }
void QueueMouseMove(Vector2 p) { S().queue.push_back({Event::MouseMove, 0, false, p}); }
void QueueMouseButton(int b, bool down) { S().queue.push_back({Event::MouseButton, b, down}); }
void QueueScroll(float d) {
  Event e{Event::Scroll};
  e.value = d;
  S().queue.push_back(e);
}
void QueueKey(KeyCode k, bool down) { S().queue.push_back({Event::Key, static_cast<int>(k), down}); }
void QueueTouch(int fingerId, TouchPhase phase, Vector2 position) {
  Event e{Event::TouchEv, fingerId, false, position};
  e.phase = phase;
  S().queue.push_back(e);
}

void BeginFrame(float dt) {
  State& s = S();
  s.down.fill(false);
  s.up.fill(false);
  s.mouseDown.fill(false);
  s.mouseUp.fill(false);
  s.scroll = 0;
  // Remembered before the queue is applied, so several moves in one frame give one total delta.
  Vector2 mouseBefore = s.mouse;
  // Touches that ended last frame are gone; the others are stationary until they move.
  std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vector2(0.0f);
  }
  for (const Event& e : s.queue) {
    switch (e.kind) {
      case Event::MouseMove: s.mouse = e.pos; break;
      case Event::MouseButton:
        if (e.a < 0 || e.a >= 3) break;
        // Only a change against the held state counts, so repeated down events give a single
        // press. A press and release within one frame set both flags, and the button ends up not
        // held; keys below work alike.
        if (e.down && !s.mouseHeld[static_cast<size_t>(e.a)]) s.mouseDown[static_cast<size_t>(e.a)] = true;
        if (!e.down && s.mouseHeld[static_cast<size_t>(e.a)]) s.mouseUp[static_cast<size_t>(e.a)] = true;
        s.mouseHeld[static_cast<size_t>(e.a)] = e.down;
        break;
      case Event::Scroll: s.scroll += e.value; break;
      case Event::Key:
        if (e.a <= 0 || e.a >= kKeys) break;
        if (e.down && !s.held[static_cast<size_t>(e.a)]) s.down[static_cast<size_t>(e.a)] = true;
        if (!e.down && s.held[static_cast<size_t>(e.a)]) s.up[static_cast<size_t>(e.a)] = true;
        s.held[static_cast<size_t>(e.a)] = e.down;
        break;
      case Event::TouchEv: {
        Touch* found = nullptr;
        for (Touch& t : s.touches)
          if (t.fingerId == e.a) found = &t;
        if (e.phase == TouchPhase::Began) {
          // A Began for a finger still in the list is ignored, so no two entries share an id.
          if (!found) {
            s.touches.push_back(Touch{e.a, TouchPhase::Began, e.pos, Vector2(0.0f)});
          }
        } else if (found) {
          // Adds up over the frame: moves from x 10 to 14 and then 20 leave a delta of 10.
          found->deltaPosition += e.pos - found->position;
          found->position = e.pos;
          // A touch that began this frame keeps Began until the next frame, unless it ends.
          if (e.phase == TouchPhase::Moved) {
            if (found->phase != TouchPhase::Began) found->phase = TouchPhase::Moved;
          } else {
            // An ended touch stays listed for the rest of this frame so that readers can see it
            // end; the next BeginFrame removes it. A tap that begins and ends within one frame
            // therefore shows only its final phase.
            found->phase = e.phase;
          }
        }
        break;
      }
    }
  }
  s.queue.clear();
  s.mouseDelta = s.mouse - mouseBefore;
  s.pointerDelta = s.mouseDelta;
  // The front entry is the longest-lived touch, since new ones are appended and removal keeps the
  // order.
  if (s.pointerDelta == Vector2(0.0f) && !s.touches.empty()) s.pointerDelta = s.touches.front().deltaPosition;
  // Must follow the event loop, because GetAxisRaw reads the held keys it has just updated.
  s.horizontal = Smooth(s.horizontal, GetAxisRaw("Horizontal"), dt);
  s.vertical = Smooth(s.vertical, GetAxisRaw("Vertical"), dt);
}

// Also drops events not yet applied and the touch support flag; held keys are forgotten without an
// up.
void Reset() {
  S() = State{};
}

}  // namespace Input
}  // namespace engine
