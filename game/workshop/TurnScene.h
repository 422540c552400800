// The screen controller every play screen shares: the pause menu with the music and sound
// switches, home, restart of the current dinosaur, the exit to the next dinosaur, the
// too-little-gold and too-few-stars dialogs and the mini-game chooser. On each workshop it sits
// on "sumCount", on the hub on "goldBan". Handlers test the screen (scene) that holds them.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/Object.h"

namespace engine {
class AudioClip;
}

class TurnScene : public engine::Component {
 public:
  /// Stars the cake game costs to unlock; shadow distance of the ball game; interstitial spacing.
  static constexpr int kCakeGameStars = 20;
  static constexpr float kBallGameShadowDistance = 30.0f;
  static constexpr double kAdSpacing = 20;

  // ---- set in the scene ----
  engine::Ref<engine::GameObject> menuObj;
  /// The restart confirmation.
  engine::Ref<engine::GameObject> obj;
  /// The button that leads on to the next dinosaur.
  engine::Ref<engine::GameObject> btn2;
  /// Too little gold (offers a mini-game).
  engine::Ref<engine::GameObject> playBan;
  engine::Ref<engine::GameObject> litGameBan;
  engine::Ref<engine::GameObject> noStarBan;
  /// The lock on the star-priced game's button.
  engine::Ref<engine::GameObject> starLock;
  std::shared_ptr<engine::AudioClip> clip;
  /// [0] the normal view, [1] the alternative one (openBan / closeBan).
  std::vector<engine::Ref<engine::GameObject>> objs;

  void openMenu();
  void anniuMode();
  void goBack();
  void backHome();
  void openRefresh();
  void closeRefresh();
  void clickRefresh();
  void nextGame();
  void openGameBan();
  void noMoney();
  void closeNoMoney();
  void closeGameBan();
  void playLitGame();
  void playLitGameWithAD();
  void closeLitGameBan();
  void chanceLitGame();
  void closeNoStar();
  void closeNoAndLitGame();
  void openBan();
  void closeBan();
  void OnClick();

  void Start() override;

  /// The name of the screen (scene) that holds this controller.
  std::string screen() const;

 private:
  void Click();
  void LockModel(bool locked);
  void PauseCarousel(bool paused);
  void SwitchTo(const std::string& target);
  void LeaveScreen();
  bool MiniGameScreen() const;
};
