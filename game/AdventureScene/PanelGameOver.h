// The panel at the end of every play: the gold earned, a rewarded video that adds it once more
// (once only), and the way back to the hub or workshop, which saves the gold and the used-up
// adventure budget.
#pragma once
#include "core/Object.h"
#include "core/Ref.h"

namespace AdventureScene {

class PanelGameOver : public engine::Component {
 public:
  /// Bonus gold lands when the flying-gold animation is this far through.
  static constexpr float kBonusAt = 0.9f;
  static constexpr float kGrowFrom = 0.14f;
  /// Seconds of rest before the next play, from the moment the player leaves.
  static constexpr int kWaitSeconds = 300;

  engine::Ref<engine::GameObject> goldCount;
  engine::Ref<engine::GameObject> fGold;
  engine::Ref<engine::GameObject> yesBtn;
  engine::Ref<engine::GameObject> noBtn;
  engine::Ref<engine::Transform> m_animChild;

  /// Watch a video for the earned gold once more.
  void OnClickRestart();
  /// Leave the adventure.
  void OnClickBack();
  /// True once the bonus video has been granted (it can be granted only once).
  bool bonusGranted() const { return m_bonusGranted; }

  void OnEnable() override;
  void Update() override;

 private:
  void OnBonusVideo();

  /// The bonus joins the gold count (once): when its coin reaches the counter, or on leaving.
  void AddBonus();

  bool m_shown = false;
  bool m_bonusGranted = false;
  bool m_bonusAdded = false;
  bool m_left = false;
};

/// The panel offering 60 more seconds of play for a rewarded video, or the way out. The
/// controller opens it when the clock first runs out in a play; declining leads to the end
/// countdown and the game-over panel.
class PanelTimeEnd : public engine::Component {
 public:
  static constexpr int kExtraSeconds = 60;
  engine::Ref<engine::Transform> m_animChild;

  void OnClickGetTimes();
  void OnClickNoThanks();

  void OnEnable() override;

 private:
  bool m_shown = false;
  bool m_answered = false;  // the minute was granted or the offer declined
};

}  // namespace AdventureScene
