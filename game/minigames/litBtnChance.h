// The win and lose panels of the two mini-games, on "goldBan" of "Game1" and "Game3". A win pays
// 1200 gold for a rewarded ad or 400 for free; either raises the game's level, flies the coins
// to the counter, credits them when they land and starts the next game by reloading the scene.
// The panels also lead back to where the player came from (the record's recordNum). Which game
// it serves it reads from the name of its own scene.
#pragma once
#include <memory>
#include <string>

#include "core/Object.h"
#include "core/Ref.h"

#include "render/Animator.h"

namespace engine {
class AudioClip;
}  // namespace engine

class litBtnChance : public engine::Component {
 public:
  /// Gold of a win paid by a rewarded ad, and of a win taken for free.
  static constexpr int kAdGold = 1200;
  static constexpr int kFreeGold = 400;
  /// The shadow distance of the other screens (the ball game plays with a shorter one).
  static constexpr float kShadowDistance = 290.0f;
  static constexpr double kInterstitialSeconds = 20;

  // ---- set in the scene ----
  engine::Ref<engine::GameObject> _winBan;
  engine::Ref<engine::GameObject> _loseBan;
  /// Declared for the scene; no step uses it.
  engine::Ref<engine::GameObject> menuBan;
  /// The flying gold; its animation's end credits the gold (its name must be "goldFly").
  engine::Ref<engine::GameObject> _goldFly;

  /// A win's gold has been granted and its coins are flying.
  bool isMove = false;
  /// "Sounds/goldBling", loaded when first needed.
  std::shared_ptr<engine::AudioClip> clip;
  engine::Ref<engine::Animator> anim;

  // ---- buttons ----
  /// Win panel: watch an ad for 1200 gold.
  void lookAdv();
  /// Win panel: take 400 gold.
  void closeBan();
  /// Win panel: the level goes up and the player goes back.
  void winBackScene();
  /// Lose panel: back, with an interstitial.
  void reBackScene();
  /// Plays this mini-game again (reloads its scene).
  void rePlay();

  /// "Game1" or "Game3" (the scene this panel lives in), "" elsewhere.
  std::string GameScene() const;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Grant(int amount);
  /// The game's level field (game1Level or game3Level) and its save key; nullptr elsewhere.
  int* LevelField(const char** key) const;
  int AnalyticsLevel() const;
  void CreditPendingGold();
  void ShowCounters();
};
