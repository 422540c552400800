// Routes the pointer (mouse button 0 and every finger) to the user interface first and, where
// no UI element is under it, to the 3D object hit by a ray from the main camera (a collider
// and, on it or up its tree, a component that takes pointer events).
//
// Per pointer: down goes to the target under the pointer; up goes back to the object that got
// the down; click follows the up when the pointer comes up on that same object; once the
// pointer has moved pixelDragThreshold pixels from where it went down, the pressed object gets
// begin-drag, then drag on every frame the pointer moves, and end-drag after the up.
//
// The UI target is the topmost element that catches the pointer (a Graphic with raycastTarget,
// not under a CanvasGroup with blocksRaycasts off); the event goes to the nearest object, from
// that element up its tree, with an enabled component whose ReceivesPointerEvents() is true
// (a Button, say, whose label was hit). Inside a CanvasGroup that is not interactable the
// element still catches the pointer, but nothing gets the event.
//
// The selected object is set by every pointer-down: the pressed object when it has an enabled,
// interactable Button, else none (a press on empty space or on a plain picture clears it).
//
// Runs in Hook::PointerEvents (after starts, before update); an Engine service.
#pragma once
#include <vector>

#include "core/Ref.h"
#include "ui/PointerEventData.h"

namespace engine {

class EventSystem {
 public:
  EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  /// The current engine's event system (made on first use).
  static EventSystem& current();

  /// The button last pressed, or nullptr (see the top of this file).
  static GameObject* currentSelectedGameObject();
  static void SetSelectedGameObject(GameObject* object);
  /// Whether the pointer (-1 = mouse, else a finger id) is over a UI element that catches the
  /// pointer, as of this frame's pointer pass. A finger that is not down is over nothing.
  static bool IsPointerOverUI(int pointerId = -1);
  /// The topmost UI element under a screen point, from this frame's layout, or nullptr.
  static GameObject* RaycastUI(Vector2 screenPoint);

  /// Pixels a pointer must move from its press before dragging starts.
  float pixelDragThreshold = 10.0f;

  /// One pass over all pointers (the PointerEvents hook).
  void Process();

 private:
  struct Pointer {
    int id = -1;
    bool pressed = false;
    bool dragging = false;
    bool overUI = false;
    bool seen = false;  // still reported by the input this frame
    Vector2 position{0.0f}, delta{0.0f}, pressPosition{0.0f};
    Ref<GameObject> press;
    Ref<GameObject> current;  // under the pointer now (a 3D object only in a frame with events)
    Vector3 worldPosition{0.0f};
  };
  struct Hit {
    GameObject* object = nullptr;   // the UI element or 3D object under the pointer
    GameObject* handler = nullptr;  // who gets the events
    bool overUI = false;
    Vector3 worldPosition{0.0f};
  };

  Pointer& PointerFor(int id);
  /// The UI element under the point, else (with `world`) the 3D object.
  Hit RaycastAll(Vector2 screenPoint, bool world = true);
  void Move(Pointer& p, Vector2 position, const Hit& hit);
  void Press(Pointer& p, const Hit& hit);
  void Drag(Pointer& p);
  void Release(Pointer& p, const Hit& hit, bool allowClick);
  PointerEventData EventFor(const Pointer& p) const;
  enum class Kind { Down, Up, Click, BeginDrag, Drag, EndDrag };
  void Send(GameObject* target, Kind kind, const PointerEventData& e);

  std::vector<Pointer> pointers_;
  std::vector<Component*> scratch_;
  Ref<GameObject> selected_;
};

namespace ui {
/// The object with a pointer-event component nearest to `object` going up its tree, or nullptr.
GameObject* FindPointerHandler(GameObject* object);
/// The 3D object hit by a ray from the main camera through a screen point (and the hit point),
/// or nullptr when there is no main camera or nothing is hit.
GameObject* PickWorldObject(Vector2 screenPoint, Vector3* hitPoint);
}  // namespace ui

}  // namespace engine
