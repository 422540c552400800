// The grown-ups' gate: hold, then a sum.
#include "promo/ParentalGate.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>

#include "core/Log.h"
#include "core/Random.h"
#include "core/Time.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Text.h"

ParentalGate::~ParentalGate() {
  if (s_open == this) s_open = nullptr;
}

void ParentalGate::Ask(std::function<void()> onPass) {
  if (s_open) return;
  s_open = this;
  onPass_ = std::move(onPass);
  held_ = 0;
  NewSum();
  ShowStep(false);
  gameObject().SetActive(true);
}

void ParentalGate::Cancel() {
  if (!isOpen()) return;
  engine::Log::Info("grown-ups' gate: closed, nothing opened");
  Close();
}

void ParentalGate::Answer(int index) {
  if (!isOpen() || !onSumStep()) return;
  std::function<void()> pass = std::move(onPass_);
  const bool right = index == right_;
  engine::Log::Info(right ? "grown-ups' gate: passed" : "grown-ups' gate: wrong answer, nothing opened");
  Close();
  if (right && pass) pass();
}

bool ParentalGate::onSumStep() const { return sumStep && sumStep->activeSelf(); }

bool ParentalGate::ScriptAnswer(bool pass) {
  if (!isOpen()) return false;
  ShowStep(true);
  Answer(pass ? right_ : (right_ + 1) % kAnswerCount);
  return true;
}

void ParentalGate::Update() {
  if (!isOpen() || onSumStep()) return;
  // Only a steady press counts: letting go starts the hold again.
  if (holdButton && holdButton->isPressed()) held_ += engine::Time::unscaledDeltaTime();
  else held_ = 0;
  if (holdFill) holdFill->fillAmount = std::min(1.0f, holdProgress());
  if (held_ >= kHoldSeconds) ShowStep(true);
}

void ParentalGate::OnDisable() {
  if (s_open != this) return;
  onPass_ = nullptr;
  s_open = nullptr;
}

void ParentalGate::NewSum() {
  // The game's random source starts from the same seed every launch, so a child could learn the
  // first sum by heart: the wall clock is mixed in. (A headless run drives the clock, so it stays
  // the same for the same seed and script.)
  const auto now = engine::Clock::UtcNow().time_since_epoch().count();
  std::mt19937 rng(static_cast<uint32_t>(engine::Random::Range(0, 1 << 30)) ^ static_cast<uint32_t>(now) ^
                   static_cast<uint32_t>(now >> 32));
  auto range = [&rng](int lo, int hiExclusive) {
    return lo + static_cast<int>(rng() % static_cast<uint32_t>(hiExclusive - lo));
  };
  const int a = range(kLowest, kHighest + 1);
  const int b = range(kLowest, kHighest + 1);
  const int sum = a + b;
  // Two wrong answers close to the right one, all different and above zero.
  std::vector<int> wrong;
  for (int d : {-2, -1, 1, 2, 3}) wrong.push_back(sum + d);
  for (size_t i = wrong.size(); i > 1; --i)
    std::swap(wrong[i - 1], wrong[static_cast<size_t>(range(0, static_cast<int>(i)))]);
  right_ = range(0, kAnswerCount);
  for (int i = 0, w = 0; i < kAnswerCount; ++i) answers_[static_cast<size_t>(i)] = i == right_ ? sum : wrong[static_cast<size_t>(w++)];
  if (question) question->text = std::to_string(a) + " + " + std::to_string(b) + " = ?";
  for (size_t i = 0; i < answerTexts.size() && i < answers_.size(); ++i)
    if (answerTexts[i]) answerTexts[i]->text = std::to_string(answers_[i]);
}

void ParentalGate::ShowStep(bool sum) {
  held_ = sum ? kHoldSeconds : 0;
  if (holdFill) holdFill->fillAmount = sum ? 1.0f : 0.0f;
  if (holdStep) holdStep->SetActive(!sum);
  if (sumStep) sumStep->SetActive(sum);
}

void ParentalGate::Close() {
  onPass_ = nullptr;
  held_ = 0;
  if (s_open == this) s_open = nullptr;
  gameObject().SetActive(false);
}
