// A pressable button: fires onClick when a pointer that went down on it comes up on it.
// While held it looks pressed: the button and everything on it drawn darker and shrunk about
// its pivot (drawing only: its rectangle, Transform and hit area stay as they are, so a finger
// at the rim does not slip off). A button that is not interactable ignores the pointer, still
// hides what lies behind it from the pointer, and is drawn greyed.
#pragma once
#include "core/Event.h"
#include "core/Object.h"
#include "ui/PointerEventData.h"

namespace engine {

class Button : public Component {
 public:
  Button() = default;
  // A copy is never held down, whatever the original was.
  Button(const Button& o)
      : Component(o), interactable(o.interactable), onClick(o.onClick), pressedScale(o.pressedScale),
        pressedTint(o.pressedTint), disabledTint(o.disabledTint) {}

  bool interactable = true;
  Event<> onClick;
  /// Drawn size while held, as a fraction.
  float pressedScale = 0.95f;
  /// Colour multiplier while held.
  Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
  /// Colour multiplier while not interactable.
  Color disabledTint{0.65f, 0.65f, 0.65f, 1.0f};

  /// True while at least one pointer holds the button down (and it is interactable).
  bool isPressed() const { return interactable && pressCount_ > 0; }
  /// Clicks the button from code (keyboard, automation): if interactable and enabled, selects
  /// it (see EventSystem) and fires onClick.
  void Click();

  bool ReceivesPointerEvents() const override { return true; }
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnPointerClick(const PointerEventData& e) override;
  void OnDisable() override { pressCount_ = 0; }

 private:
  int pressCount_ = 0;
};

}  // namespace engine
