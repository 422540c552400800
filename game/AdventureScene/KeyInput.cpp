// The attack button.
#include "AdventureScene/KeyInput.h"

#include "ui/Button.h"
#include "ui/EventTrigger.h"
#include "ui/Image.h"

namespace AdventureScene {

// Turns either an on-screen button or a key into the same pressed state and pair of events. Awake
// chooses the source once, and both sources end in Press and Release, which set the state and the
// button's alpha before invoking the event, so listeners already see the new state.
void KeyInput::Awake() {
  if (m_buttonHandle) m_buttonHandleImage = m_buttonHandle->GetComponent<engine::Image>();
  // Handle mode forces the button even without touch; Automatic uses it only where touch is
  // supported.
  m_enableHandle = m_mode == Mode::Handle || engine::Input::touchSupported();
  if (m_buttonHandleImage) {
    m_buttonHandleImage->color.a = m_disableAlpha;
    m_buttonHandleImage->gameObject().SetActive(m_enableHandle);
  }
  if (m_enableHandle && m_buttonHandle) {
    engine::GameObject& g = m_buttonHandle->gameObject();
    auto* trigger = g.GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = g.AddComponent<engine::EventTrigger>();
    // The handlers hold a Ref and test it, so a pointer event arriving after this component is
    // gone does nothing.
    engine::Ref<KeyInput> self(this);
    trigger->onPointerDown.Subscribe([self](const engine::PointerEventData&) {
      if (self) self->Press();
    });
    trigger->onPointerUp.Subscribe([self](const engine::PointerEventData&) {
      if (self) self->Release();
    });
  }
}

void KeyInput::Update() {
  // The key is read only when the button isn't in use.
  if (m_enableHandle) return;
  if (engine::Input::GetKeyDown(m_keyCode)) Press();
  else if (engine::Input::GetKeyUp(m_keyCode)) Release();
}

void KeyInput::Press() {
  m_isPressed = true;
  if (m_buttonHandleImage) m_buttonHandleImage->color.a = m_enableAlpha;
  onKeyDownEvent.Invoke();
}

void KeyInput::Release() {
  m_isPressed = false;
  if (m_buttonHandleImage) m_buttonHandleImage->color.a = m_disableAlpha;
  onKeyUpEvent.Invoke();
}

}  // namespace AdventureScene
