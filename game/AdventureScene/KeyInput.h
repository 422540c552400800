// The on-screen attack button, or the J key where there is no touch screen (Automatic mode).
#pragma once
#include "core/Event.h"
#include "core/Input.h"
#include "core/Object.h"
#include "core/Ref.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace AdventureScene {

class KeyInput : public engine::Component {
 public:
  enum class Mode { Handle = 0, Automatic = 1 };

  engine::Event<> onKeyDownEvent, onKeyUpEvent;
  engine::Ref<engine::Button> m_buttonHandle;
  float m_disableAlpha = 0.5f;
  float m_enableAlpha = 1.0f;
  engine::KeyCode m_keyCode = engine::KeyCode::J;
  Mode m_mode = Mode::Automatic;

  bool isPressed() const { return m_isPressed; }
  bool usesOnScreenButton() const { return m_enableHandle; }
  void Press();
  void Release();

  void Awake() override;
  void Update() override;

 private:
  bool m_enableHandle = false;
  engine::Ref<engine::Image> m_buttonHandleImage;
  bool m_isPressed = false;
};

}  // namespace AdventureScene
