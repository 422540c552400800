// The mini-games' result panel: gold, the next level and the way back.
#include "minigames/litBtnChance.h"

#include "audio/AudioClip.h"
#include "core/Log.h"
#include "core/Resource.h"
#include "core/Scene.h"
#include "minigames/MiniGameUi.h"
#include "render/Animator.h"
#include "render/Quality.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "state/AlwayAudio.h"
#include "state/App.h"
#include "state/GameDataManager.h"
#include "state/Globe.h"

namespace {
constexpr const char* kCakeGame = "Game1";
constexpr const char* kBallGame = "Game3";
}  // namespace

std::string litBtnChance::GameScene() const {
  engine::Scene* s = gameObject().scene();
  if (!s) return "";
  if (s->name() == kCakeGame || s->name() == kBallGame) return s->name();
  return "";
}

int* litBtnChance::LevelField(const char** key) const {
  App* app = App::instance();
  const std::string game = GameScene();
  if (!app || game.empty()) return nullptr;
  if (game == kCakeGame) {
    *key = "game1Level";
    return &app->game1Level;
  }
  *key = "game3Level";
  return &app->game3Level;
}

int litBtnChance::AnalyticsLevel() const {
  const std::string game = GameScene();
  if (game == kCakeGame) return 1;
  if (game == kBallGame) return 2;
  return 0;
}

void litBtnChance::ShowCounters() {
  App* app = App::instance();
  if (!app) return;
  minigame::SetText("GoldCout", std::to_string(app->GoldStore));
  minigame::SetText("xingCout", std::to_string(app->StarStore));
}

void litBtnChance::Start() {
  ShowCounters();
  if (_goldFly) anim = _goldFly->GetComponent<engine::Animator>();
}

void litBtnChance::Grant(int amount) {
  if (isMove) return;  // the coins of this win are already flying
  App* app = App::instance();
  if (!app) return;
  app->goldNum = amount;
  isMove = true;
  if (_goldFly) _goldFly->SetActive(true);
  const char* key = nullptr;
  if (int* level = LevelField(&key)) {
    *level += 1;
    GameDataManager::SetInt(key, *level);
  }
  if (!clip) clip = engine::Resources::Load<engine::AudioClip>("Sounds/goldBling");
  PlayEffect(clip);
}

void litBtnChance::lookAdv() {
  // A second press while the coins fly, or an ad that pays after a free win, grants nothing.
  if (isMove) return;
  engine::Ref<litBtnChance> self(this);
  AdsManager::instance()->ShowRewardAd([self] {
    engine::Log::Info("litBtnChance: rewarded ad watched");
    if (self) self->Grant(kAdGold);
  });
}

void litBtnChance::closeBan() { Grant(kFreeGold); }

void litBtnChance::Update() {
  if (!_goldFly || !_goldFly->activeInHierarchy()) return;
  if (anim && anim->hasState() && anim->GetCurrentAnimatorStateInfo(0).normalizedTime > 1.0f &&
      _goldFly->name == "goldFly") {
    _goldFly->SetActive(false);
    CreditPendingGold();
    if (_winBan) _winBan->SetActive(false);
    rePlay();
  }
}

void litBtnChance::CreditPendingGold() {
  App* app = App::instance();
  if (!app || !isMove) return;
  app->GoldStore += app->goldNum;
  app->goldNum = 0;
  ShowCounters();
  GameDataManager::SetInt("GoldStore", app->GoldStore);
  isMove = false;
}

void litBtnChance::OnDestroy() {
  // Leaving while the coins are still flying: the gold was won, so it is credited now rather
  // than lost with the scene.
  CreditPendingGold();
}

void litBtnChance::rePlay() {
  const std::string game = GameScene();
  if (!game.empty()) {
    Globe::ChangeScene(game, game);
    AnalyticsManager::MiniGameLevelStart(AnalyticsLevel());
  } else {
    AnalyticsManager::MiniGameLevelStart(0);
  }
}

void litBtnChance::winBackScene() {
  if (isMove) return;
  App* app = App::instance();
  const std::string game = GameScene();
  if (!app || game.empty()) return;
  app->isShow = true;  // the workshop opens its mini-game chooser again
  const char* key = nullptr;
  if (int* level = LevelField(&key)) {
    *level += 1;
    GameDataManager::SetInt(key, *level);
  }
  // The ball game is played with short shadows and can only be left from its win: back to the
  // other screens' shadows here too, or the workshop would keep the short ones.
  engine::Quality::SetShadowDistance(kShadowDistance);
  Globe::ChangeScene(game, Globe::SceneForRecord(app->recordNum));
}

void litBtnChance::reBackScene() {
  App* app = App::instance();
  const std::string game = GameScene();
  if (!app || game.empty()) return;
  app->isShow = true;
  // Back to the other screens' shadows (the ball game is played with shorter ones).
  engine::Quality::SetShadowDistance(kShadowDistance);
  CreditPendingGold();
  Globe::ChangeScene(game, Globe::SceneForRecord(app->recordNum));
  AdsManager::instance()->ShowInterstitial(kInterstitialSeconds);
}
