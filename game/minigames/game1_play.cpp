// The cake game's set-up, score, lives and end.
#include "minigames/game1_play.h"

#include <array>

#include "audio/AudioClip.h"
#include "core/Fields.h"
#include "core/Random.h"
#include "core/Resource.h"
#include "core/Scene.h"
#include "core/Time.h"
#include "minigames/MiniGameUi.h"
#include "minigames/litBtnChance.h"
#include "render/Animator.h"
#include "render/Material.h"
#include "render/Sprite.h"
#include "services/AdsManager.h"
#include "state/AlwayAudio.h"
#include "state/App.h"
#include "state/FieldText.h"
#include "state/GameDataManager.h"
#include "ui/Image.h"

CakeLevelRule CakeLevel(int level) {
  if (level <= 5) return {1, 3, 5};
  if (level <= 15) return {2, 6, 9};
  if (level <= 30) return {3, 10, 15};
  return {4, 6, 9};
}

void game1_play::Awake() {
  // What the automation scripts read of the game in play.
  engine::Ref<game1_play> self(this);
  auto get = [self](int game1_play::*member) {
    return [self, member] { return self ? std::to_string(self.get()->*member) : std::string(); };
  };
  // Cakes to go and lives can be put into a state for a test, as a cake would change them.
  auto set = [self](int game1_play::*member) {
    return [self, member](const std::string& text) {
      int v = 0;
      if (!self || !fieldtext::Parse(text, v)) return false;
      self.get()->*member = v;
      return true;
    };
  };
  engine::Fields::Register("game1_play.hitScore", get(&game1_play::hitScore), set(&game1_play::hitScore));
  engine::Fields::Register("game1_play.isLost", get(&game1_play::isLost), set(&game1_play::isLost));
  engine::Fields::Register("game1_play.lvlNum", get(&game1_play::lvlNum));
  engine::Fields::Register("game1_play.board", get(&game1_play::board));
  isLost = kLives;
  App* app = App::instance();
  lvlNum = app ? app->game1Level : 1;
  // Past the last level every game is one of the forty at random (the saved level stays).
  if (lvlNum > kLevelCount) lvlNum = engine::Random::Range(1, kLevelCount + 1);
  if (lvlNum < 1) lvlNum = 1;
  const CakeLevelRule rule = CakeLevel(lvlNum);
  board = rule.board;
  hitScore = engine::Random::Range(rule.minTarget, rule.maxTarget + 1);
  const std::array<engine::GameObject*, 4> boxes = {gameBox1.get(), gameBox2.get(), gameBox3.get(), gameBox4.get()};
  for (size_t i = 0; i < boxes.size(); ++i)
    if (boxes[i]) boxes[i]->SetActive(static_cast<int>(i) + 1 == board);
  if (app) {
    app->cakePlayNum = board;
    GameDataManager::SetInt("cakePlayNum", board);
  }
}

void game1_play::OnDestroy() {
  for (const char* name : {"game1_play.hitScore", "game1_play.isLost", "game1_play.lvlNum", "game1_play.board"})
    engine::Fields::Unregister(name);
}

void game1_play::Start() {
  engine::Scene* own = gameObject().scene();
  if (own) {
    own->skybox = engine::Resources::Load<engine::Material>("sky1");
    engine::SceneManager::SetActiveScene(own);
  }
  if (_xing) anim = _xing->GetComponent<engine::Animator>();
  boomSound = engine::Resources::Load<engine::AudioClip>("Sounds/boom");
}

bool game1_play::Decided() const { return isEnd || hitScore <= 0 || isLost <= 0; }

void game1_play::LoseLife() {
  // Once the game is won or lost, a cake arriving later changes nothing: the first outcome holds.
  if (Decided()) return;
  --isLost;
}

void game1_play::Score() {
  if (Decided()) return;
  --hitScore;
}

void game1_play::Update() {
  // 1. The last cake is in: the star.
  if (hitScore <= 0 && !isEnd) {
    minigame::ShowStar(_xing.get(), once, boomSound);
    if (endObj) endObj->SetActive(true);
  }
  // 2. The star has played: the game is over.
  if (minigame::StarPlayed(_xing.get(), anim.get(), kStarEnd)) isEnd = true;
  // 3. Won: the win panel, once.
  if (isEnd && !lost_ && !winShown_) {
    winShown_ = true;
    isLost = 0;
    if (litBtnChance* panel = minigame::ResultPanel())
      if (panel->_winBan) panel->_winBan->SetActive(true);
    minigame::ApplyWinEnglish();
    AdsManager::instance()->ShowInterstitial(kInterstitialSeconds);
    return;
  }
  if (winShown_) return;
  // 4. The hearts.
  auto black = [](engine::Ref<engine::Image>& heart) {
    if (heart) heart->sprite = engine::Resources::Load<engine::Sprite>("heartBlack");
  };
  if (isLost <= 2) black(_heart1);
  if (isLost <= 1) black(_heart2);
  if (isLost <= 0 && !isEnd) {
    black(_heart3);
    if (endObj) endObj->SetActive(true);
    _time = kLoseDelay;
    isEnd = true;
    lost_ = true;
  }
  // 5. A second after the third life: the lose panel.
  if (lost_ && _time > 0) {
    _time -= engine::Time::deltaTime();
    if (_time <= 0) {
      if (litBtnChance* panel = minigame::ResultPanel())
        if (panel->_loseBan) panel->_loseBan->SetActive(true);
      minigame::ApplyLoseEnglish();
      AdsManager::instance()->ShowInterstitial(kInterstitialSeconds);
    }
  }
}
