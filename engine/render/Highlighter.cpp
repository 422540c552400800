// Highlighter switching and fading. Fades run on unscaled time so a paused game still shows
// which part is selected.
#include "render/Highlighter.h"

#include <cmath>

#include "core/Time.h"
#include "render/Renderer.h"
#include "render/RenderService.h"

namespace engine {

// Keeps the glow's switches and moves one strength, fade_, towards them. Update steps fade_ to 1
// while target() holds and to 0 otherwise; the immediate switches, On and Off can set it directly.
// glowColor() scales the alpha of the current colour by fade_, where the one-frame colour goes
// before the flashing one and that before the steady one. OnEnable and OnDisable enter and remove
// the component in the render state's list.
void Highlighter::ConstantOn() {
  constant = true;
  fadeSeconds_ = -1;
}

void Highlighter::ConstantOn(Color c) {
  color = c;
  ConstantOn();
}

void Highlighter::ConstantOn(Color c, float fadeSeconds) {
  color = c;
  constant = true;
  fadeSeconds_ = fadeSeconds;
}

void Highlighter::ConstantOff() {
  constant = false;
  fadeSeconds_ = -1;
}

void Highlighter::ConstantOff(float fadeSeconds) {
  constant = false;
  fadeSeconds_ = fadeSeconds;
}

void Highlighter::ConstantSwitch() {
  if (constant)
    ConstantOff();
  else
    ConstantOn();
}

void Highlighter::ConstantOnImmediate(Color c) {
  color = c;
  constant = true;
  fade_ = 1;
}

void Highlighter::ConstantOffImmediate() {
  constant = false;
  // Flashing shares fade_, so clearing it here would make a running flash drop out.
  if (!flashing) fade_ = 0;
}

void Highlighter::FlashingOn(Color a, Color b, float frequency) {
  flashingColorA = a;
  flashingColorB = b;
  flashingFrequency = frequency;
  FlashingOn();
}

void Highlighter::FlashingOn() {
  // The phase restarts only from off; repeated calls while flashing leave the rhythm alone.
  if (!flashing) flashTime_ = 0;
  flashing = true;
}

void Highlighter::FlashingOff() { flashing = false; }

void Highlighter::FlashingSwitch() {
  if (flashing)
    FlashingOff();
  else
    FlashingOn();
}

void Highlighter::On(Color c) {
  onceColor_ = c;
  // The frame number is the switch: target() stops matching it once the count moves on, so nothing
  // has to turn the glow off.
  onceFrame_ = Time::frameCount();
  // A one-frame glow cannot wait for a fade.
  fade_ = 1;
}

void Highlighter::Off() {
  constant = false;
  flashing = false;
  onceFrame_ = -1;
  fade_ = 0;
}

bool Highlighter::target() const { return constant || flashing || onceFrame_ == Time::frameCount(); }

Color Highlighter::baseColor() const {
  if (onceFrame_ == Time::frameCount()) return onceColor_;
  if (flashing) {
    // 0 … 1 … 0 once per period.
    float t = 0.5f - 0.5f * std::cos(static_cast<float>(flashTime_) * flashingFrequency * 2.0f * 3.14159265f);
    // At 2 flashes a second t is 0 at 0 s, 1 (colour B) at 0.25 s and 0 again at 0.5 s.
    const Color &a = flashingColorA, &b = flashingColorB;
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
  }
  return color;
}

Color Highlighter::glowColor() const {
  if (!isActiveAndEnabled() || fade_ <= 0) return Color::Clear();
  Color c = baseColor();
  c.a *= fade_;
  return c;
}

bool Highlighter::isGlowing() const { return glowColor().a > 0; }

std::vector<Renderer*> Highlighter::renderers() const {
  std::vector<Renderer*> out;
  for (Renderer* r : gameObject().GetComponentsInChildren<Renderer>(false))
    if (r->isActiveAndEnabled()) out.push_back(r);
  return out;
}

void Highlighter::Update() {
  float dt = Time::unscaledDeltaTime();
  if (flashing) flashTime_ += dt;
  float goal = target() ? 1.0f : 0.0f;
  // Zero is a fade time of its own and switches at once below; only a negative value falls back to
  // transitionDuration.
  float seconds = fadeSeconds_ >= 0 ? fadeSeconds_ : transitionDuration;
  if (!transition || seconds <= 0) {
    fade_ = goal;
    return;
  }
  float step = dt / seconds;
  // With dt 0.05 and 0.25 seconds the step is 0.2, five frames for a full fade; min and max stop
  // it at the goal.
  fade_ = goal > fade_ ? std::min(goal, fade_ + step) : std::max(goal, fade_ - step);
}

void Highlighter::OnEnable() { RenderService::Add(RenderState().highlighters, this); }

void Highlighter::OnDisable() {
  // Enabled again later, the glow fades in from nothing.
  fade_ = 0;
  RenderService::Remove(RenderState().highlighters, this);
}

}  // namespace engine
