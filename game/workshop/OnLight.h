// The highlighter of a slot "mc" + n or a weapon "wuqi" + n. While assembling, the slot the
// counter revealed last blinks green (its own highlight effect is its onLightObj). Touching a
// part to paint it (the painter's half) lights it yellow for a moment.
#pragma once
#include "core/Object.h"

namespace engine {
class Highlighter;
}

class OnLight : public engine::Component {
 public:
  /// Green blink: seconds on, then as long off.
  static constexpr float kBlinkSeconds = 2.0f;
  /// Yellow selection glow, seconds.
  static constexpr float kSelectSeconds = 0.5f;

  /// The effect that glowed yellow last.
  engine::Ref<engine::Highlighter> lightobj;
  /// The slot's own effect while it is the blinking target; empty otherwise.
  engine::Ref<engine::Highlighter> onLightObj;
  /// This object's part or weapon number.
  int modeNum = 0;
  engine::Ref<engine::GameObject> _obj;

  void Start() override;
  void Update() override;
  void OnPointerDown(const engine::PointerEventData& e) override;
  bool ReceivesPointerEvents() const override { return true; }

 private:
  float blinkClock_ = 0;
};
