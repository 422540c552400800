// Tweens run by game time.
#include "core/Tween.h"

#include <cmath>

#include "core/Time.h"

namespace engine {

float Evaluate(Ease ease, float t) {
  t = Clamp01(t);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::InOutSine: return 0.5f - 0.5f * std::cos(t * 3.14159265f);
  }
  return t;
}

ScaleTween* ScaleTween::To(GameObject& object, Vector3 to, float seconds) {
  auto* tween = object.AddComponent<ScaleTween>();
  tween->from_ = object.transform.localScale;
  tween->to_ = to;
  tween->duration_ = seconds > 0 ? seconds : 0;
  return tween;
}

ScaleTween& ScaleTween::SetLoops(int loops, LoopType type) {
  loops_ = loops == kForever || loops > 0 ? loops : 1;
  loopType_ = type;
  return *this;
}

ScaleTween& ScaleTween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}

ScaleTween& ScaleTween::Play() {
  playing_ = true;
  return *this;
}

void ScaleTween::Kill() { playing_ = false; }

void ScaleTween::Update() {
  if (!playing_) return;
  elapsed_ += Time::deltaTime();
  Apply();
}

void ScaleTween::Apply() {
  // Which leg the tween is in and how far along it; a finished tween rests at its last leg's end.
  if (duration_ <= 0) {
    // Nothing to move through: straight to the target.
    transform().localScale = to_;
    playing_ = false;
    return;
  }
  double legs = elapsed_ / duration_;
  if (loops_ != kForever && legs >= loops_) {
    legs = loops_;
    playing_ = false;
  }
  double leg = std::floor(legs);
  float along = static_cast<float>(legs - leg);
  if (along == 0.0f && legs > 0) {
    // The exact end of a leg: shown as that leg's end, not the next one's start.
    leg -= 1;
    along = 1.0f;
  }
  const bool backwards = loopType_ == LoopType::Yoyo && static_cast<long long>(leg) % 2 == 1;
  const float e = Evaluate(ease_, backwards ? 1.0f - along : along);
  transform().localScale = from_ + (to_ - from_) * e;
}

}  // namespace engine
