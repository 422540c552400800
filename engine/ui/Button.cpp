// Button presses and clicks.
#include "ui/Button.h"

#include "ui/EventSystem.h"

namespace engine {

void Button::Click() {
  if (!interactable || !isActiveAndEnabled()) return;
  // Handlers read the selected object to learn which button called them (a menu's buttons
  // share one handler), so a click from code selects the button just as a press does.
  EventSystem::SetSelectedGameObject(&gameObject());
  onClick.Invoke();
}

void Button::OnPointerDown(const PointerEventData&) {
  if (interactable) ++pressCount_;
}

void Button::OnPointerUp(const PointerEventData&) {
  if (pressCount_ > 0) --pressCount_;
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

}  // namespace engine
