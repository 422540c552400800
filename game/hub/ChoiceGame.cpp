// The hub screen: set-up, settings menu, purchases, mystery box and the way to the workshops.
#include "hub/ChoiceGame.h"

#include <charconv>
#include <string_view>

#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Resource.h"
#include "core/Scene.h"
#include "core/Screen.h"
#include "hub/LockIconGroup.h"
#include "hub/SliderBox.h"
#include "hub/SliderBoxIcon.h"
#include "render/Camera.h"
#include "render/Material.h"
#include "render/Sprite.h"
#include "rewards/OpenBox.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "state/AlwayAudio.h"
#include "state/App.h"
#include "state/GameDataManager.h"
#include "state/Globe.h"
#include "ui/EventSystem.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace {

constexpr const char* kHubScene = "ChoiceDio";
constexpr const char* kOpenSprite = "soundOpen";
constexpr const char* kCloseSprite = "soundClose";
constexpr const char* kNoThanks = "no thanks";
// The menu buttons' names read their number from the 7th character on ("anniu11" → 1).
constexpr size_t kMenuNumberStart = 6;
// The camera shows 24 world units across whatever the screen's shape.
constexpr float kHubWorldWidth = 24.0f;
constexpr int kDinoCount = 5;

bool English() { return App::language == "en"; }

void SetSprite(const char* objectName, const char* spritePath) {
  engine::GameObject* g = engine::Find(objectName);
  engine::Image* image = g ? g->GetComponent<engine::Image>() : nullptr;
  if (image) image->sprite = engine::Resources::Load<engine::Sprite>(spritePath);
}

void SetText(const char* objectName, const char* text) {
  engine::GameObject* g = engine::Find(objectName);
  engine::Text* t = g ? g->GetComponent<engine::Text>() : nullptr;
  if (t) t->text = text;
}

AlwayAudio* Music() {
  engine::GameObject* g = engine::Find("BackMusic");
  return g ? g->GetComponent<AlwayAudio>() : nullptr;
}

void Show(const engine::Ref<engine::GameObject>& panel, bool show) {
  if (panel) panel->SetActive(show);
}

}  // namespace

int ChoiceGame::DinoPrice(int id) {
  if (id < 1 || id > kDinoCount - 1) return 0;
  return kFirstDinoPrice + kDinoPriceStep * (id - 1);
}

void ChoiceGame::SetPaused(bool paused) {
  if (sliderBox) sliderBox->SetPauseScroll(paused);
}

int ChoiceGame::ShownGold() const {
  engine::GameObject* g = engine::Find("GoldCout");
  engine::Text* t = g ? g->GetComponent<engine::Text>() : nullptr;
  if (!t) return 0;
  int value = 0;
  const std::string& s = t->text;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size()) {
    // Counts as no gold: a counter that cannot be read must never pay for anything.
    engine::Log::Warning("ChoiceGame: the gold counter shows \"" + s + "\", not a number");
    return 0;
  }
  return value;
}

void ChoiceGame::ShowCounters() {
  App* app = App::instance();
  if (!app) return;
  SetText("GoldCout", std::to_string(app->GoldStore).c_str());
  SetText("xingCout", std::to_string(app->StarStore).c_str());
}

void ChoiceGame::ApplyNotGoldEnglish() {
  if (!English()) return;
  SetSprite("gameToImage", "En/notGoldEn");
  SetSprite("playBtn", "En/playEn");
  SetText("gameToText", kNoThanks);
}

void ChoiceGame::ApplyMysteryEnglish() {
  if (!English()) return;
  SetSprite("myImage", "En/gift");
  SetSprite("myButton", "En/claim");
  SetText("noNeedText", kNoThanks);
}

void ChoiceGame::Start() {
  App* app = App::instance();
  engine::Scene* hub = gameObject().scene();
  // 1. The hub is the active scene: its sky is the one drawn.
  engine::SceneManager::SetActiveScene(hub);
  // 2. The music plays again from its start every time the hub opens.
  if (AlwayAudio* music = Music()) {
    if (engine::AudioSource* source = music->source()) {
      source->SetEnabled(true);
      source->Play();
    }
  }
  // 3. The hub's own sky until an entry's sky takes over.
  if (hub) hub->skybox = engine::Resources::Load<engine::Material>("bgPic/bgMap1");
  // 4. Sounds.
  clip = engine::Resources::Load<engine::AudioClip>("Sounds/click");
  goldClip = engine::Resources::Load<engine::AudioClip>("Sounds/goldBling");
  // 5. The camera shows the same width on every screen.
  if (engine::GameObject* camObj = engine::Find("Main Camera")) {
    if (auto* cam = camObj->GetComponent<engine::Camera>()) {
      const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
      cam->orthographicSize = kHubWorldWidth / aspect * 0.5f;
    }
  }
  // 6. Counters.
  ShowCounters();
  if (!app) return;
  // 7. The cake game is already open: its stars dialog is not needed.
  if (app->game3Lock == 1) Show(noStarBan, false);
  // 8. The player is in the hub.
  app->recordNum = 0;
  // 9. The mystery box: one chance in two per visit, at most once per run.
  if (engine::Random::Range(0, 2) == 1 && !app->mysteryOnce) {
    Show(_mystery, true);
    SetPaused(true);
    ApplyMysteryEnglish();
    app->mysteryOnce = true;
  }
}

void ChoiceGame::openMenu() {
  PlayEffect(clip);
  Show(obj, true);
  AlwayAudio* music = Music();
  SetSprite("anniu11", music && music->bgMusicBool ? kOpenSprite : kCloseSprite);
  SetSprite("anniu22", music && music->effSoundBool ? kOpenSprite : kCloseSprite);
  SetPaused(true);
  if (English()) SetSprite("menuImage", "En/musicEn");
}

void ChoiceGame::anniuMode() {
  PlayEffect(clip);
  engine::GameObject* pressed = engine::EventSystem::currentSelectedGameObject();
  if (!pressed || pressed->name.size() <= kMenuNumberStart) return;
  std::string_view digits(pressed->name);
  digits.remove_prefix(kMenuNumberStart);
  int mode = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), mode);
  if (ec != std::errc() || end != digits.data() + digits.size()) return;

  AlwayAudio* music = Music();
  switch (mode) {
    case 1:  // music
      if (!music) return;
      if (music->bgMusicBool) {
        SetSprite("anniu11", kCloseSprite);
        if (auto* s = music->source()) s->SetMute(true);
        music->bgMusicBool = false;
      } else {
        SetSprite("anniu11", kOpenSprite);
        if (auto* s = music->source()) s->SetMute(false);
        music->bgMusicBool = true;
      }
      break;
    case 2:  // sound effects: nothing is muted, every effect checks the switch when it plays
      if (!music) return;
      if (music->effSoundBool) {
        SetSprite("anniu22", kCloseSprite);
        music->effSoundBool = false;
      } else {
        SetSprite("anniu22", kOpenSprite);
        music->effSoundBool = true;
      }
      break;
    case 3:
      Show(obj, false);
      SetPaused(false);
      break;
    case 4:  // hands over to a panel that pauses and resumes the carousel itself
      Show(obj, false);
      break;
    default:
      break;
  }
}

void ChoiceGame::openLockTab() {
  const int shown = ShownGold();
  if (shown >= kLockTabPrice) {
    if (App* app = App::instance()) {
      app->GoldStore = shown - kLockTabPrice;
      ShowCounters();
    }
  } else {
    Show(notGoldBan, true);
    ApplyNotGoldEnglish();
  }
  SetPaused(true);
}

void ChoiceGame::playLit() {
  Show(notGoldBan, false);
  if (!litGameBan) {
    // No chooser on this hub: nothing covers the carousel any more, so let it move again.
    SetPaused(false);
    return;
  }
  Show(litGameBan, true);
  // The chooser covers the carousel: it waits until the chooser is closed.
  SetPaused(true);
  ApplyNotGoldEnglish();
}

void ChoiceGame::mySteryBox() {
  engine::Ref<ChoiceGame> self(this);
  AdsManager::instance()->ShowRewardAd([self] {
    if (self) self->OnMysteryRewarded();
  });
}

void ChoiceGame::OnMysteryRewarded() {
  // The reward controller's flying gold credits the 1000 when its animation ends.
  if (OpenBox* box = OpenBox::Find()) box->FlyGold(kMysteryGold);
  Show(_mystery, false);
  SetPaused(ChooserOpen());
  PlayEffect(goldClip);
}

void ChoiceGame::closeMySteryBox() {
  Show(_mystery, false);
  SetPaused(ChooserOpen());
}

bool ChoiceGame::ChooserOpen() const { return litGameBan && litGameBan->activeSelf(); }

void ChoiceGame::closeGoldBan() {
  Show(notGoldBan, false);
  SetPaused(false);
}

bool ChoiceGame::AcceptCarouselPress(LockIconGroup* group) const {
  if (!group || !sliderBox) return false;
  if (sliderBox->currentToTouchBeganDistance() > 0) return false;
  SliderBoxIcon* icon = group->sliderBoxIcon();
  return icon && icon->inMiddle();
}

void ChoiceGame::OnClickSliderBoxGotoLevel(LockIconGroup* group) {
  if (!AcceptCarouselPress(group)) return;
  const int k = group->id();
  engine::Log::Info("OnClickSliderBoxGotoLevel:" + std::to_string(k));
  App* app = App::instance();
  int lv = 0;
  std::string target = Globe::nextSceneName;
  if (k >= 0 && k < kDinoCount) {
    target = "Scene" + std::to_string(k + 1);
    if (app) lv = *app->Dino(k + 1).puzCount;
  }
  Globe::ChangeScene(kHubScene, target);
  AnalyticsManager::LevelStart(k + 1, lv);
  AdsManager::instance()->ShowInterstitial(kInterstitialSeconds);
}

void ChoiceGame::OnClickSliderBoxLockIcon(LockIconGroup* group) {
  if (!AcceptCarouselPress(group)) return;
  const int id = group->id();
  engine::Log::Info("OnClickSliderBoxLockIcon:" + std::to_string(id));
  if (id >= 1 && id < kDinoCount) payGold = DinoPrice(id);
  App* app = App::instance();
  if (!app || id < 0 || id >= kDinoCount) return;
  const int shown = ShownGold();
  if (shown < payGold) {
    Show(notGoldBan, true);
    SetPaused(true);
    ApplyNotGoldEnglish();
    return;
  }
  app->GoldStore = shown - payGold;
  ShowCounters();
  GameDataManager::SetInt("GoldStore", app->GoldStore);
  if (app->lockArr.size() <= static_cast<size_t>(id)) app->lockArr.resize(static_cast<size_t>(id) + 1, 0);
  app->lockArr[static_cast<size_t>(id)] = 1;
  // Saved with the gold in the one commit at the end of this step: a crash can never keep the
  // gold spent and the dinosaur locked.
  GameDataManager::SetIntList("lockArr", app->lockArr);
  if (engine::GameObject* go = group->buttonGotoLevel()) go->SetActive(true);
  if (engine::GameObject* lock = group->buttonLock()) lock->SetActive(false);
}
