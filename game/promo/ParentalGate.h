// The grown-ups' gate before anything leaves the game (a store page of another game): a small
// child cannot pass it alone, an adult finds it trivial. Two steps:
//   1. press and hold the big button for kHoldSeconds (letting go starts again);
//   2. a sum of two numbers from 2 to 9 with three answers to choose from, one right.
// The sum and the order of the answers are new each time the gate opens. The right answer
// closes the gate and runs the action it was asked with; a wrong answer or the close button
// closes it with nothing done. One gate is open at a time; asking again while it is open does
// nothing. Scripts answer the open gate with Current()->ScriptAnswer(pass) (`gate pass|fail`).
#pragma once
#include <array>
#include <functional>
#include <vector>

#include "core/Object.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class ParentalGate : public engine::Component {
 public:
  static constexpr float kHoldSeconds = 3.0f;
  static constexpr int kAnswerCount = 3;
  /// The two numbers of the sum are drawn from this range, both ends included.
  static constexpr int kLowest = 2, kHighest = 9;

  // ---- set by the scene ----
  /// The hold step and its button; the fill shows how long it has been held (0 … 1).
  engine::Ref<engine::GameObject> holdStep;
  engine::Ref<engine::Button> holdButton;
  engine::Ref<engine::Image> holdFill;
  /// The sum step: the question ("4 + 7 = ?") and the three answer buttons with their texts.
  engine::Ref<engine::GameObject> sumStep;
  engine::Ref<engine::Text> question;
  std::vector<engine::Ref<engine::Button>> answerButtons;
  std::vector<engine::Ref<engine::Text>> answerTexts;

  /// The gate that is open now, or null.
  static ParentalGate* Current() { return s_open; }

  ~ParentalGate() override;

  /// Opens the gate (this component's object) at its first step; `onPass` runs once the right
  /// answer is given.
  void Ask(std::function<void()> onPass);
  /// Closes the gate with nothing done (the close button, the back key).
  void Cancel();
  /// The answer button `index` (0 … 2) was pressed.
  void Answer(int index);
  bool isOpen() const { return s_open == this; }
  bool onSumStep() const;
  /// How far the hold has come, 0 … 1.
  float holdProgress() const { return held_ / kHoldSeconds; }
  /// The answers on the buttons, in button order, and the right one's index.
  const std::array<int, kAnswerCount>& answers() const { return answers_; }
  int rightIndex() const { return right_; }

  /// What a script's `gate pass` / `gate fail` does: skips the hold and gives the right or a
  /// wrong answer. False when the gate is not open.
  bool ScriptAnswer(bool pass);

  void Update() override;
  /// A gate hidden by anything else forgets its action.
  void OnDisable() override;

 private:
  void NewSum();
  void ShowStep(bool sum);
  void Close();

  static inline ParentalGate* s_open = nullptr;
  std::function<void()> onPass_;
  float held_ = 0;
  std::array<int, kAnswerCount> answers_{};
  int right_ = 0;
};
