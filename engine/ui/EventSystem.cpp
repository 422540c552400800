// Pointer routing: presses, releases, clicks and drags of the mouse and of every finger.
#include "ui/EventSystem.h"

#include "core/Engine.h"
#include "core/Input.h"
#include "ui/Button.h"
#include "ui/UiSystem.h"

namespace engine {

namespace ui {

GameObject* FindPointerHandler(GameObject* object) {
  for (GameObject* g = object; g; g = g->parent())
    for (const auto& c : g->components())
      if (c->isActiveAndEnabled() && c->ReceivesPointerEvents()) return g;
  return nullptr;
}

}  // namespace ui

EventSystem::EventSystem() {
  Engine::Get().AddHook(Hook::PointerEvents, [this] { Process(); });
}

EventSystem& EventSystem::current() { return Engine::Get().Service<EventSystem>(); }

GameObject* EventSystem::currentSelectedGameObject() { return current().selected_.get(); }

void EventSystem::SetSelectedGameObject(GameObject* object) { current().selected_ = object; }

bool EventSystem::IsPointerOverUI(int pointerId) {
  for (const Pointer& p : current().pointers_)
    if (p.id == pointerId) return p.overUI;
  return false;
}

GameObject* EventSystem::RaycastUI(Vector2 screenPoint) {
  const ui::RaycastTarget* t = ui::UiSystem::Get().RaycastAt(screenPoint);
  return t ? t->object : nullptr;
}

EventSystem::Pointer& EventSystem::PointerFor(int id) {
  for (Pointer& p : pointers_)
    if (p.id == id) return p;
  Pointer p;
  p.id = id;
  pointers_.push_back(p);
  return pointers_.back();
}

EventSystem::Hit EventSystem::RaycastAll(Vector2 screenPoint, bool world) {
  Hit hit;
  if (const ui::RaycastTarget* t = ui::UiSystem::Get().RaycastAt(screenPoint)) {
    hit.object = t->object;
    hit.overUI = true;
    hit.handler = t->interactable ? ui::FindPointerHandler(t->object) : nullptr;
    return hit;
  }
  if (!world) return hit;
  hit.object = ui::PickWorldObject(screenPoint, &hit.worldPosition);
  hit.handler = ui::FindPointerHandler(hit.object);
  return hit;
}

void EventSystem::Process() {
  ui::UiSystem::Get().Layout();
  for (Pointer& p : pointers_) p.seen = false;

  // The mouse: always tracked, so that hovering over the UI is known without a press.
  {
    bool fresh = true;
    for (const Pointer& p : pointers_) fresh = fresh && p.id != -1;
    Pointer& m = PointerFor(-1);
    m.seen = true;
    Vector2 pos = Input::mousePosition();
    // The 3D object under the mouse only goes out with the events of a press, a drag or a
    // release: in a frame without one (most frames) no physics ray is cast for it.
    const bool events = m.pressed || Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0);
    Hit hit = RaycastAll(pos, events);
    if (fresh) m.position = pos;
    Move(m, pos, hit);
    if (Input::GetMouseButtonDown(0)) Press(m, hit);
    Drag(m);
    if (Input::GetMouseButtonUp(0)) Release(m, hit, true);
  }

  // Fingers, in the order the input reports them.
  for (const Touch& t : Input::touches()) {
    if (t.fingerId == -1) continue;  // -1 is the mouse's id
    bool fresh = true;
    for (const Pointer& p : pointers_) fresh = fresh && p.id != t.fingerId;
    Pointer& p = PointerFor(t.fingerId);
    p.seen = true;
    if (fresh) p.position = t.position;
    Hit hit = RaycastAll(t.position);
    Move(p, t.position, hit);
    switch (t.phase) {
      case TouchPhase::Began:
        Press(p, hit);
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        Drag(p);
        break;
      case TouchPhase::Ended:
        // A tap that began and ended between two frames is still a press and a click.
        if (fresh) Press(p, hit);
        Drag(p);
        Release(p, hit, true);
        break;
      case TouchPhase::Canceled:
        Release(p, hit, false);
        break;
    }
  }

  // Fingers the input no longer reports: a press that never saw its end gets no click.
  for (size_t i = 0; i < pointers_.size();) {
    Pointer& p = pointers_[i];
    if (p.seen) {
      ++i;
      continue;
    }
    Release(p, Hit{}, false);
    pointers_.erase(pointers_.begin() + static_cast<long>(i));
  }
}

void EventSystem::Move(Pointer& p, Vector2 position, const Hit& hit) {
  p.delta = position - p.position;
  p.position = position;
  p.current = hit.object;
  p.overUI = hit.overUI;
  p.worldPosition = hit.worldPosition;
}

void EventSystem::Press(Pointer& p, const Hit& hit) {
  if (p.pressed) Release(p, hit, false);
  p.pressed = true;
  p.dragging = false;
  p.pressPosition = p.position;
  p.press = hit.handler;
  Button* button = hit.handler ? hit.handler->GetComponent<Button>() : nullptr;
  selected_ = button && button->isActiveAndEnabled() && button->interactable ? hit.handler : nullptr;
  Send(hit.handler, Kind::Down, EventFor(p));
}

void EventSystem::Drag(Pointer& p) {
  if (!p.pressed) return;
  GameObject* target = p.press.get();
  if (!target) return;
  if (!p.dragging) {
    Vector2 moved = p.position - p.pressPosition;
    if (glm::dot(moved, moved) < pixelDragThreshold * pixelDragThreshold) return;
    p.dragging = true;
    Send(target, Kind::BeginDrag, EventFor(p));
    Send(target, Kind::Drag, EventFor(p));
  } else if (p.delta != Vector2(0.0f)) {
    Send(target, Kind::Drag, EventFor(p));
  }
}

void EventSystem::Release(Pointer& p, const Hit& hit, bool allowClick) {
  if (!p.pressed) return;
  GameObject* target = p.press.get();
  PointerEventData e = EventFor(p);
  p.pressed = false;
  if (target) {
    Send(target, Kind::Up, e);
    if (allowClick && hit.handler == target) Send(target, Kind::Click, e);
    if (p.dragging) Send(target, Kind::EndDrag, e);
  }
  p.dragging = false;
  p.press = nullptr;
}

PointerEventData EventSystem::EventFor(const Pointer& p) const {
  PointerEventData e;
  e.pointerId = p.id;
  e.position = p.position;
  e.delta = p.delta;
  e.pressPosition = p.pressPosition;
  e.button = 0;
  e.pointerPress = p.press.get();
  e.pointerCurrentRaycast = p.current.get();
  e.worldPosition = p.worldPosition;
  e.dragging = p.dragging;
  return e;
}

void EventSystem::Send(GameObject* target, Kind kind, const PointerEventData& e) {
  if (!target) return;
  // Collect first: a handler may add components. Indexed from our own start, so a handler that
  // causes another event (a nested Send) cannot disturb this loop.
  size_t base = scratch_.size();
  for (const auto& c : target->components())
    if (c->isActiveAndEnabled() && c->ReceivesPointerEvents()) scratch_.push_back(c.get());
  size_t end = scratch_.size();
  for (size_t i = base; i < end; ++i) {
    Component* c = scratch_[i];
    if (!c->isActiveAndEnabled()) continue;  // switched off by an earlier handler
    switch (kind) {
      case Kind::Down: c->OnPointerDown(e); break;
      case Kind::Up: c->OnPointerUp(e); break;
      case Kind::Click: c->OnPointerClick(e); break;
      case Kind::BeginDrag: c->OnBeginDrag(e); break;
      case Kind::Drag: c->OnDrag(e); break;
      case Kind::EndDrag: c->OnEndDrag(e); break;
    }
  }
  scratch_.resize(base);
}

}  // namespace engine
