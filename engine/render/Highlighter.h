// The outline glow around a 3D object and its children: a steady ("constant") glow in a colour,
// a flashing glow between two colours, or a glow for one frame, each faded in and out over
// `transitionDuration` when `transition` is on. The GPU backend draws the glow from
// glowColor() (its alpha is the strength after the fade); nothing glows while the component is
// disabled.
#pragma once
#include <vector>

#include "core/Math.h"
#include "core/Object.h"

namespace engine {

class Renderer;

class Highlighter : public Component {
 public:
  Highlighter() = default;
  Highlighter(const Highlighter& o) = default;

  /// Colour of the steady glow.
  Color color{1.0f, 0.92f, 0.016f, 1.0f};
  /// Steady glow on.
  bool constant = false;
  /// Fade in and out instead of switching at once.
  bool transition = true;
  /// Seconds for a full fade in (or out).
  float transitionDuration = 0.25f;
  /// Flashing glow between two colours, `flashingFrequency` times a second.
  bool flashing = false;
  Color flashingColorA{0, 1, 1, 0};
  Color flashingColorB{0, 1, 1, 1};
  float flashingFrequency = 2.0f;
  /// The glow shows through objects in front of this one.
  bool seeThrough = true;
  /// Outline thickness in screen pixels.
  float width = 6.0f;

  /// Steady glow in the current (or a new) colour, faded in when `transition` is on.
  void ConstantOn();
  void ConstantOn(Color c);
  /// Steady glow with its own fade time in seconds.
  void ConstantOn(Color c, float fadeSeconds);
  void ConstantOff();
  void ConstantOff(float fadeSeconds);
  void ConstantSwitch();
  /// Steady glow on or off with no fade.
  void ConstantOnImmediate(Color c);
  void ConstantOffImmediate();
  void FlashingOn(Color a, Color b, float frequency);
  void FlashingOn();
  void FlashingOff();
  void FlashingSwitch();
  /// Glows in c for this frame only (hover feedback); call every frame to keep it.
  void On(Color c);
  /// Everything off at once.
  void Off();

  /// 0 … 1: how far the glow has faded in.
  float fade() const { return fade_; }
  /// The glow colour this frame, alpha multiplied by the fade; alpha 0 = no glow.
  Color glowColor() const;
  bool isGlowing() const;
  /// The renderers that glow: every active, enabled renderer on the object and below it.
  std::vector<Renderer*> renderers() const;

  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool target() const;
  Color baseColor() const;

  float fade_ = 0;
  float fadeSeconds_ = -1;  // fade time of the current switch (-1: transitionDuration)
  Color onceColor_{};
  long long onceFrame_ = -1;
  double flashTime_ = 0;
};

}  // namespace engine
