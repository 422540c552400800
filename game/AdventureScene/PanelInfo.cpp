// The in-play info panel.
#include "AdventureScene/PanelInfo.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "AdventureScene/AdventureExit.h"
#include "AdventureScene/Dinosaur.h"
#include "AdventureScene/ImageSwitcher.h"
#include "AdventureScene/MainAdventure.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "core/Log.h"
#include "core/Resource.h"
#include "core/Scene.h"
#include "render/Sprite.h"
#include "state/AlwayAudio.h"
#include "state/App.h"
#include "state/GameDataManager.h"
#include "ui/EventSystem.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace AdventureScene {

namespace {
// Shows the running play and handles its buttons. Every frame the hit points, gold and time are
// read afresh from the controller, so nothing has to notify the panel. The back button stores the
// gold and the used-up adventure before leaving; the settings menu switches the sound flags on the
// music object, which also decide whether clicks are heard.
constexpr int kWaitSeconds = 300;

// Looked up by name at each call; null when the object or its component is absent, so callers
// check it.
AlwayAudio* Music() {
  engine::GameObject* g = engine::Find("BackMusic");
  return g ? g->GetComponent<AlwayAudio>() : nullptr;
}

void ShowSprite(const char* object, const char* sprite) {
  engine::GameObject* g = engine::Find(object);
  auto* img = g ? g->GetComponent<engine::Image>() : nullptr;
  if (img) img->sprite = engine::Resources::Load<engine::Sprite>(sprite);
}
}  // namespace

void PanelInfo::Start() {
  engine::SceneManager::SetActiveScene(gameObject().scene());
  clip = engine::Resources::Load<engine::AudioClip>("Sounds/click");
}

void PanelInfo::Update() {
  UpdateHP();
  UpdateGoldCountText();
  UpdateTimeText();
}

// Five digits are a minimum, not a limit: 42 gives 00042 and 123456 is shown whole.
std::string PanelInfo::FormatGold(int gold) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%05d", gold);
  return buf;
}

// Negative time shows as 00:00. 125 gives 02:05, and minutes are not folded into hours: 6000 gives
// 100:00.
std::string PanelInfo::FormatTime(int seconds) {
  seconds = std::max(0, seconds);
  char buf[24];
  std::snprintf(buf, sizeof buf, "%02d:%02d", seconds / 60, seconds % 60);
  return buf;
}

void PanelInfo::UpdateHP() {
  MainAdventure* main = MainAdventure::instance();
  Dinosaur* dino = main ? main->currentDinosaur() : nullptr;
  if (!dino) return;
  // Icons count from 0: with three icons and 2 hit points, the first two get image 0 and the third
  // image 1.
  for (size_t i = 0; i < m_hpImageSwitchers.size(); ++i)
    if (m_hpImageSwitchers[i]) m_hpImageSwitchers[i]->SwapTo(static_cast<int>(i) >= dino->hp() ? 1 : 0);
}

void PanelInfo::UpdateGoldCountText() {
  MainAdventure* main = MainAdventure::instance();
  if (!main || !m_textGoldCount) return;
  // Only when it changes: the text is laid out again on every change.
  std::string text = FormatGold(main->goldCount());
  if (m_textGoldCount->text != text) m_textGoldCount->text = std::move(text);
}

void PanelInfo::UpdateTimeText() {
  MainAdventure* main = MainAdventure::instance();
  if (!main || !m_textTime) return;
  std::string text = FormatTime(main->timeSpan());
  if (m_textTime->text != text) m_textTime->text = std::move(text);
}

void PanelInfo::OnClickBack() {
  // Leaving runs once; further presses do nothing.
  if (m_left) return;
  m_left = true;
  engine::Log::Info("冒险场景，点击'返回'按钮时");
  App* app = App::instance();
  MainAdventure* main = MainAdventure::instance();
  if (app) {
    // Must come before GoldStore is saved below, or the gold of this play would be missing from
    // the record. Without a controller the earlier value is kept.
    if (main) app->GoldStore = main->goldCount();
    app->dinoChance = 0;
    app->dinoPlayTime = 0;
    app->dinoTotalTime = kWaitSeconds;
    GameDataManager::SetInt("GoldStore", app->GoldStore);
  }
  GameDataManager::SetInt("dinoChance", 0);
  GameDataManager::SetInt("dinoPlayTime", 0);
  GameDataManager::SetInt("dinoTotalTime", kWaitSeconds);
  GameDataManager::SetString("waitTime", FullTimeText());
  LeaveAdventure();
}

void PanelInfo::Click() {
  AlwayAudio* music = Music();
  if (music && music->effSoundBool) PlayEffect(clip);
}

void PanelInfo::OnClickSettings() {
  engine::Log::Info("冒险场景，点击'设置'按钮时");
  Click();
  if (menuObj) menuObj->SetActive(true);
  AlwayAudio* music = Music();
  // The icons are set from the current flags at each opening; without a music object both show as
  // open.
  ShowSprite("anniu11", music && !music->bgMusicBool ? "soundClose" : "soundOpen");
  ShowSprite("anniu22", music && !music->effSoundBool ? "soundClose" : "soundOpen");
  if (App::language == "en") ShowSprite("menuImage", "En/musicEn");
}

void PanelInfo::anniuMode() {
  // Played before the flags change, so the press that turns effects off is still heard and the one
  // that turns them on is silent.
  Click();
  engine::GameObject* selected = engine::EventSystem::currentSelectedGameObject();
  // The button's number starts at the seventh character, so shorter names carry none: anniu11
  // gives 1 and anniu22 gives 2.
  if (!selected || selected->name.size() < 7) return;
  const std::string& name = selected->name;
  int n = 0;
  const char* first = name.data() + 6;
  const char* last = name.data() + name.size();
  auto [end, ec] = std::from_chars(first, last, n);
  // The whole rest of the name must be a number that fits an int; anything else is ignored.
  if (ec != std::errc() || end != last) return;
  engine::Log::Info("num" + std::to_string(n));
  AlwayAudio* music = Music();
  auto* img = selected->GetComponent<engine::Image>();
  auto show = [img](const char* sprite) {
    if (img) img->sprite = engine::Resources::Load<engine::Sprite>(sprite);
  };
  if (n == 3) {
    if (menuObj) menuObj->SetActive(false);
  } else if (n == 2 && music) {
    // The flag flips on the next line, so the sprite is chosen for the state about to begin.
    show(music->effSoundBool ? "soundClose" : "soundOpen");
    music->effSoundBool = !music->effSoundBool;
  } else if (n == 1 && music) {
    const bool on = music->bgMusicBool;
    show(on ? "soundClose" : "soundOpen");
    // on still holds the old state: music that was playing is now muted, and the other way round.
    // The flag flips even if there is no source.
    if (auto* s = music->source()) s->SetMute(on);
    music->bgMusicBool = !on;
  }
}

}  // namespace AdventureScene
