// The treasure chest of the draw panel, on "lottery". With a draw in hand, pressing the chest
// opens it (its animation state "宝箱" plays once) and the prize drawn is handed to the reward
// controller: 200, 500 or 1000 gold as a gold offer, or an item of a dinosaur as an item offer.
// Each draw starts the 300-second countdown to the next one on the game-state record.
#pragma once
#include <memory>

#include "core/Object.h"
#include "core/Ref.h"

namespace engine {
class Animator;
class AudioClip;
}  // namespace engine

class PriezDraw : public engine::Component {
 public:
  enum class RollState { None = 0, SpeedUp = 1, SpeedDown = 2, End = 3 };

  /// Seconds from one draw to the next.
  static constexpr int kDrawSeconds = 300;
  /// The chest's opening state.
  static constexpr const char* kOpenState = "宝箱";

  // ---- set in the scene ----
  /// The chest; its animation controller has the state "宝箱".
  engine::Ref<engine::GameObject> goldBox;
  /// Shown over the chest while no draw is available (with the countdown).
  engine::Ref<engine::GameObject> boxImage;
  /// Reset only by RestRollPanel.
  engine::Ref<engine::GameObject> rollPanel;

  RollState curState = RollState::None;
  /// The prize drawn, 0 … 5 (1, 3, 5 an item; 0, 2, 4 gold).
  int rollID = 0;
  /// True while no chest is opening: only then may the draw panel close.
  bool isStop = true;

  /// The chest's button: starts a draw when one is in hand.
  void StartTurnWheel();
  /// A prize number by the prize table.
  int GetRandomID();
  /// The prize number of a roll r in 0 … 99: 0–40 → 0, 41–45 → 1, 46–85 → 2, 86–90 → 3,
  /// 91–95 → 4, 96–99 → 5.
  static int RollIdOf(int r);
  /// Gold of a gold prize (0 → 200, 2 → 500, 4 → 1000); 0 for an item prize.
  static int GoldOf(int rollId);
  void RestRollPanel();
  void CloseResultUI() { RestRollPanel(); }
  float GetTempAngle() const;

  void Start() override;
  void Update() override;

 private:
  void HandOver();

  engine::Ref<engine::GameObject> _timeText;
  std::shared_ptr<engine::AudioClip> clip;
  engine::Ref<engine::Animator> anim;
};
