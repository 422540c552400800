// Tweens: a value of a transform moved from where it is to a target over a time, eased, once or
// looped (restarting, or back and forth). Each tween is a component on the object it moves, run
// by game time, so it pauses with the object and goes with it.
#pragma once
#include "core/Math.h"
#include "core/Object.h"

namespace engine {

/// How a tween's progress 0 … 1 is shaped. OutQuad is the default: fast at first, settling.
enum class Ease { Linear, OutQuad, InOutSine };

/// What a looping tween does at the end of a leg: start the leg again, or run it backwards.
enum class LoopType { Restart, Yoyo };

float Evaluate(Ease ease, float t);

/// A scale tween of its own object's local scale.
class ScaleTween : public Component {
 public:
  /// Loops for ever (SetLoops).
  static constexpr int kForever = -1;

  /// Adds a tween to `object` from its local scale now to `to` over `seconds`; it starts on
  /// Play.
  static ScaleTween* To(GameObject& object, Vector3 to, float seconds);

  /// `loops` legs in all (kForever: no end); a yoyo counts the way back as a leg.
  ScaleTween& SetLoops(int loops, LoopType type = LoopType::Restart);
  ScaleTween& SetEase(Ease ease);
  ScaleTween& Play();
  /// Stops where it is.
  void Kill();

  bool playing() const { return playing_; }
  Vector3 from() const { return from_; }
  Vector3 to() const { return to_; }
  float duration() const { return duration_; }
  int loops() const { return loops_; }
  LoopType loopType() const { return loopType_; }
  Ease ease() const { return ease_; }

  void Update() override;

 private:
  void Apply();

  Vector3 from_{1.0f}, to_{1.0f};
  float duration_ = 1;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = Ease::OutQuad;
  double elapsed_ = 0;
  bool playing_ = false;
};

}  // namespace engine
