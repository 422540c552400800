// Menus and dialogs shared by the play screens.
#include "workshop/TurnScene.h"

#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "core/Resource.h"
#include "core/Scene.h"
#include "hub/SliderBox.h"
#include "render/Quality.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "state/AlwayAudio.h"
#include "state/App.h"
#include "state/GameDataManager.h"
#include "state/Globe.h"
#include "ui/EventSystem.h"
#include "ui/Image.h"
#include "workshop/CameraMove.h"
#include "workshop/TurnRotaion.h"
#include "workshop/WorkshopLookup.h"
#include "workshop/WorkshopRow.h"

namespace {

// Answers the buttons of the menu and of the gold, star and mini-game panels, and carries out the
// screen changes they ask for. The current scene's name decides what applies: LockModel acts only
// in a dinosaur's workshop and PauseCarousel only on ChoiceDio, so handlers call them without
// checking the screen. A panel that locks the model or pauses the carousel relies on its closing
// handler to undo that. The next dinosaur's unlock and the star purchase are written both to App
// and to GameDataManager.
AlwayAudio* Music() {
  engine::GameObject* g = engine::Find("BackMusic");
  return g ? g->GetComponent<AlwayAudio>() : nullptr;
}

void SetButtonImage(engine::GameObject* button, const char* sprite) {
  // Callers pass the result of Find unchecked, so a button absent from the scene is simply
  // skipped.
  if (!button) return;
  if (auto* img = button->GetComponent<engine::Image>()) img->sprite = engine::Resources::Load<engine::Sprite>(sprite);
}

}  // namespace

std::string TurnScene::screen() const {
  engine::Scene* s = gameObject().scene();
  return s ? s->name() : std::string();
}

bool TurnScene::MiniGameScreen() const {
  const std::string s = screen();
  return s == "Game1" || s == "Game3";
}

void TurnScene::Click() { PlayEffect(clip); }

void TurnScene::LockModel(bool locked) {
  if (workshop::DinoOfScene(screen()) == 0) return;
  if (TurnRotaion* turn = workshop::Turner()) turn->isCatch = locked;
}

void TurnScene::PauseCarousel(bool paused) {
  if (screen() != "ChoiceDio") return;
  if (engine::GameObject* g = engine::Find("SliderBox"))
    if (auto* box = g->GetComponent<SliderBox>()) box->SetPauseScroll(paused);
}

void TurnScene::SwitchTo(const std::string& target) { Globe::ChangeScene("", target); }

// Called before SwitchTo: a workshop or the hub is unloaded by name, while other screens only
// release unused assets.
void TurnScene::LeaveScreen() {
  const std::string s = screen();
  if (workshop::DinoOfScene(s) > 0 || s == "ChoiceDio") Globe::UnloadScreen(s);
  else engine::Resources::UnloadUnusedAssets();
}

void TurnScene::Start() {
  App* app = App::instance();
  // The flag runs against its name: 0 means still locked, and chanceLitGame sets it to 1 on
  // unlocking.
  if (!MiniGameScreen() && starLock && app) starLock->SetActive(app->game3Lock == 0);
  clip = engine::Resources::Load<engine::AudioClip>("Sounds/click");
  if (app && app->isShow) {
    if (litGameBan) litGameBan->SetActive(true);
    // Back from a mini-game on the hub: the carousel waits under the chooser as it does when
    // the chooser is opened there by hand (closing it lets the carousel go again).
    PauseCarousel(true);
    // The request is good for one opening; left set, it would open the chooser again at the next
    // start.
    app->isShow = false;
  }
}

void TurnScene::openMenu() {
  Click();
  if (menuObj) menuObj->SetActive(true);
  // CameraMove's isCatch is cleared while the menu is open and set again when it closes, the
  // reverse of TurnRotaion's isCatch, which LockModel sets below.
  if (!MiniGameScreen())
    if (CameraMove* cam = workshop::Orbit()) cam->isCatch = false;
  AlwayAudio* music = Music();
  // Without a music object both buttons show the closed picture.
  SetButtonImage(engine::Find("anniu11"), music && music->bgMusicBool ? "soundOpen" : "soundClose");
  SetButtonImage(engine::Find("anniu22"), music && music->effSoundBool ? "soundOpen" : "soundClose");
  LockModel(true);
  if (workshop::English()) workshop::SetImage("menuImage", "En/musicEn");
}

void TurnScene::anniuMode() {
  Click();
  engine::GameObject* button = engine::EventSystem::currentSelectedGameObject();
  const int n = button ? workshop::NumberIn(button->name, 6) : -1;
  AlwayAudio* music = Music();
  if (n == 3) {
    if (!MiniGameScreen())
      if (CameraMove* cam = workshop::Orbit()) cam->isCatch = true;
    if (menuObj) menuObj->SetActive(false);
    LockModel(false);
  } else if (n == 2 && music) {
    // The picture is picked from the old value, so it must be set before the flag flips.
    SetButtonImage(button, music->effSoundBool ? "soundClose" : "soundOpen");
    music->effSoundBool = !music->effSoundBool;
  } else if (n == 1 && music) {
    // Holds the state before the press: if music was on, the source is muted and the flag becomes
    // false.
    const bool on = music->bgMusicBool;
    SetButtonImage(button, on ? "soundClose" : "soundOpen");
    if (engine::AudioSource* src = music->source()) src->SetMute(on);
    music->bgMusicBool = !on;
  }
}

void TurnScene::goBack() { Click(); }

void TurnScene::backHome() {
  const std::string s = screen();
  if (workshop::DinoOfScene(s) > 0) Globe::UnloadScreen(s);
  else engine::Resources::UnloadUnusedAssets();
  SwitchTo("ChoiceDio");
  AdsManager::instance()->ShowInterstitial(kAdSpacing);
}

void TurnScene::openRefresh() {
  Click();
  if (obj) obj->SetActive(true);
  if (workshop::English()) {
    workshop::SetText("tText", "Are you sure to restart the game? ");
    workshop::SetText("yText", "YES");
    workshop::SetText("nText", "NO");
  }
  LockModel(true);
}

void TurnScene::closeRefresh() {
  Click();
  if (obj) obj->SetActive(false);
  LockModel(false);
}

void TurnScene::clickRefresh() {
  Click();
  const std::string s = screen();
  const int dino = workshop::DinoOfScene(s);
  if (dino == 0) return;
  // Runs before the same scene is requested again, so the new screen starts from what reInit
  // leaves in App.
  if (App* app = App::instance()) app->reInit(dino);
  Globe::UnloadScreen(s);
  SwitchTo(s);
}

void TurnScene::nextGame() {
  Click();
  const std::string s = screen();
  const int dino = workshop::DinoOfScene(s);
  App* app = App::instance();
  // lockArr counts from zero, so index dino is the next dinosaur: leaving workshop 2 sets
  // lockArr[2], the third entry. Dinosaur 5 has no successor and unlocks nothing.
  if (dino >= 1 && dino <= 4 && app) {
    // A shorter list is padded with zeros (locked), so that index 4 exists when workshop 4 is
    // left.
    if (app->lockArr.size() < 5) app->lockArr.resize(5, 0);
    app->lockArr[static_cast<size_t>(dino)] = 1;
    GameDataManager::SetIntList("lockArr", app->lockArr);
  }
  if (dino > 0) Globe::UnloadScreen(s);
  else engine::Resources::UnloadUnusedAssets();
  if (btn2) btn2->SetActive(false);
  SwitchTo("ChoiceDio");
}

void TurnScene::openGameBan() {
  noMoney();
  PauseCarousel(true);
  LockModel(true);
}

// Only shows the panel: unlike openGameBan it neither locks the model nor pauses the carousel. The
// decoration shop calls it when the gold is short.
void TurnScene::noMoney() {
  if (playBan) playBan->SetActive(true);
  // However it is opened (a part, a weapon, a colour too dear), the panel speaks the player's
  // language.
  if (workshop::English()) {
    workshop::SetImage("gameToImage", "En/notGoldEn");
    workshop::SetImage("playBtn", "En/playEn");
    workshop::SetText("gameToText", "no thanks");
  }
}

// Leaves the carousel alone; a panel opened through openGameBan on the hub needs closeGameBan,
// which lets it scroll again.
void TurnScene::closeNoMoney() {
  if (playBan) playBan->SetActive(false);
  LockModel(false);
}

void TurnScene::closeGameBan() {
  if (playBan) playBan->SetActive(false);
  PauseCarousel(false);
  LockModel(false);
}

// Leaves the model lock and the carousel pause as they are, because the chooser takes the panel's
// place; closeLitGameBan or closeNoAndLitGame releases them.
void TurnScene::playLitGame() {
  if (litGameBan) litGameBan->SetActive(true);
  if (playBan) playBan->SetActive(false);
  // The reward controller's more-gold panel closes when a mini-game is offered.
  if (engine::GameObject* more = workshop::FindBelow(engine::Find("goldBan"), "goldBan")) more->SetActive(false);
}

void TurnScene::playLitGameWithAD() {
  playLitGame();
  AdsManager::instance()->ShowInterstitial(kAdSpacing);
}

void TurnScene::closeLitGameBan() {
  if (litGameBan) litGameBan->SetActive(false);
  PauseCarousel(false);
  LockModel(false);
  AdsManager::instance()->ShowInterstitial(kAdSpacing);
}

void TurnScene::chanceLitGame() {
  engine::GameObject* button = engine::EventSystem::currentSelectedGameObject();
  const int n = button ? workshop::NumberIn(button->name, 3) : -1;
  if (n < 0) return;
  App* app = App::instance();
  if (n == 1) {
    LeaveScreen();
    engine::Quality::SetShadowDistance(kBallGameShadowDistance);
    SwitchTo("Game3");
    return;
  }
  if (n == 2 && app) {
    // Paying for the unlock does not start the game: the next press finds the flag set and goes to
    // Game1.
    if (app->game3Lock) {
      LeaveScreen();
      SwitchTo("Game1");
    } else if (app->StarStore >= kCakeGameStars) {
      const int stars = workshop::ShownNumber("xingCout", app->StarStore) - kCakeGameStars;
      // The new total goes to App, the counter and the save together, so that all three agree.
      app->StarStore = stars;
      workshop::SetText("xingCout", std::to_string(stars));
      GameDataManager::SetInt("StarStore", stars);
      if (starLock) starLock->SetActive(false);
      app->game3Lock = 1;
      GameDataManager::SetInt("game3Lock", 1);
    } else {
      if (noStarBan) noStarBan->SetActive(true);
      if (workshop::English()) {
        workshop::SetImage("noStarImage", "En/starEn");
        workshop::SetImage("noStarText", "En/starTextEn");
        workshop::SetImage("noStarBtn", "En/longEn");
        workshop::SetText("noText", "no thanks");
      }
    }
  }
  AnalyticsManager::MiniGameLevelStart(n);
}

// The mini-game chooser underneath stays as it is; closeNoAndLitGame is the handler that takes
// both away.
void TurnScene::closeNoStar() {
  if (noStarBan) noStarBan->SetActive(false);
  LockModel(false);
}

void TurnScene::closeNoAndLitGame() {
  if (noStarBan) noStarBan->SetActive(false);
  if (litGameBan) litGameBan->SetActive(false);
  if (playBan) playBan->SetActive(false);
  LockModel(false);
  // Nothing covers the hub's carousel any more: it must not stay paused.
  PauseCarousel(false);
}

// objs[0] and objs[1] swap places: one is shown while the other is hidden. Either may be missing
// from the list.
void TurnScene::openBan() {
  if (objs.size() > 0 && objs[0]) objs[0]->SetActive(false);
  if (objs.size() > 1 && objs[1]) objs[1]->SetActive(true);
}

// TurnRotaion also calls this at presses outside its own controls, often with the panel already
// closed, so repeating it must change nothing.
void TurnScene::closeBan() {
  if (objs.size() > 0 && objs[0]) objs[0]->SetActive(true);
  if (objs.size() > 1 && objs[1]) objs[1]->SetActive(false);
}

// Both scene names are fixed here instead of coming from screen(), and the load goes straight to
// SceneManager, not through SwitchTo.
void TurnScene::OnClick() {
  Click();
  Globe::UnloadScreen("Scene1");
  engine::SceneManager::LoadSceneAsync("Scene2");
}
