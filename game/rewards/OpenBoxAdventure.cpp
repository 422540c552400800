// The adventure entry of the reward controller, on the hub and in every workshop: the wait
// between plays and its countdown text, the rewarded video that ends it, the offer panel, and
// the launch through the loading screen with 60 seconds of play.
#include <string>

#include "core/Log.h"
#include "core/Resource.h"
#include "core/Scene.h"
#include "render/Animator.h"
#include "render/Sprite.h"
#include "rewards/OpenBox.h"
#include "services/AdsManager.h"
#include "state/AdventureHandOver.h"
#include "state/AlwayAudio.h"
#include "state/App.h"
#include "state/GameDataManager.h"
#include "state/Globe.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace {

// Drives the adventure entry from App.dinoChance: 1 means a play is ready, any other value means
// waiting. UpdateAdventureEntry mirrors that state on the screen each frame, and openAdventure
// uses it to choose between the launch offer and the offer to end the wait. gotoPlayRisk swaps
// scenes through "Loading", and OnAdventureLoaded then hands the play over. The two subscription
// ids live outside the component because their callbacks run while its scene is being replaced.
constexpr const char* kAdventurePath = "AdventureScene/Adventure";
constexpr int kPlaySeconds = 60;
constexpr double kInterstitialSeconds = 20.0;

int g_unloadedSubscription = 0;
int g_loadedSubscription = 0;

void ShowObject(const engine::Ref<engine::GameObject>& g, bool show) {
  // Writes only on a change, since UpdateAdventureEntry calls this every frame.
  if (g && g->activeSelf() != show) g->SetActive(show);
}

void ShowText(const engine::Ref<engine::GameObject>& g, const std::string& text) {
  if (!g) return;
  if (auto* t = g->GetComponent<engine::Text>(); t && t->text != text) t->text = text;
}

void Picture(const char* object, const char* sprite) {
  engine::GameObject* g = engine::Find(object);
  auto* img = g ? g->GetComponent<engine::Image>() : nullptr;
  if (img) img->sprite = engine::Resources::Load<engine::Sprite>(sprite);
}

// The three keys of a ready play, saved in their order.
void SaveReady(App& app) {
  app.dinoPlayTime = kPlaySeconds;
  app.dinoTotalTime = 0;
  app.dinoChance = 1;
  GameDataManager::SetInt("dinoChance", app.dinoChance);
  GameDataManager::SetInt("dinoPlayTime", app.dinoPlayTime);
  GameDataManager::SetInt("dinoTotalTime", app.dinoTotalTime);
}

void OnAdventureLoaded(engine::Scene& scene) {
  // Unsubscribing first keeps later scene loads from running this again, and the zeroed id lets
  // gotoPlayRisk launch once more.
  engine::SceneManager::sceneLoaded().Unsubscribe(g_loadedSubscription);
  g_loadedSubscription = 0;
  engine::SceneManager::SetActiveScene(&scene);
  engine::Log::Info("==OnAdventureSceneLoaded==");
  App* app = App::instance();
  if (!app) return;
  // Must come before Deliver, which is passed the dinoPlayTime set here.
  SaveReady(*app);
  // recordNum is 0 on the hub and the dinosaur's number in a workshop, so workshop 3 passes 2 and
  // the hub passes -1.
  AdventureHandOver::Deliver(app->dinoPlayTime, app->recordNum - 1, app->GoldStore);
}

}  // namespace

void OpenBox::UpdateAdventureEntry() {
  App* app = App::instance();
  if (!app) return;
  const bool waiting = app->dinoChance != 1;
  ShowText(longTimeText, app->dinoTimeText);
  ShowObject(longTimeText, waiting);
  ShowObject(payTimeImage, waiting);
  if (!OnHub()) {
    ShowText(longTimeText2, app->dinoTimeText);
    ShowObject(longTimeText2, waiting);
    // The wobble runs only while a play is ready. When enabled() equals waiting, the animator is
    // in the wrong state and gets flipped; otherwise it is left alone.
    if (engine::GameObject* button = engine::Find("longGameBtn"))
      if (auto* wobble = button->GetComponent<engine::Animator>(); wobble && wobble->enabled() == waiting) wobble->SetEnabled(!waiting);
  }
}

void OpenBox::openAdventure() {
  App* app = App::instance();
  PlayEffect(clip);
  if (app && app->dinoChance == 1) openRiskBan();
  else ShowObject(getTimeBan, true);
}

void OpenBox::openRiskBan() {
  ShowObject(playRiskBan, true);
  if (App::language == "en") {
    Picture("playKongImage", "En/goImageEn");
    Picture("gogogo", "En/goEn");
  }
  AdsManager::instance()->ShowInterstitial(kInterstitialSeconds);
}

void OpenBox::closeRiskBan() { ShowObject(playRiskBan, false); }

void OpenBox::addTime() {
  // The ad's callback may come after this component is gone, so it holds a Ref and tests it before
  // the call.
  engine::Ref<OpenBox> self(this);
  AdsManager::instance()->ShowRewardAd([self] {
    if (self) self->rewardedTime();
  });
}

// Makes a play ready but doesn't launch it: the player presses the adventure button again, and
// openAdventure then shows the launch offer. The next UpdateAdventureEntry hides the wait picture.
void OpenBox::rewardedTime() {
  PlayEffect(clip);
  App* app = App::instance();
  if (!app) return;
  app->dinoPlayTime = kPlaySeconds;
  ShowObject(longTimeText, false);
  app->dinoTotalTime = 0;
  app->dinoChance = 1;
  ShowObject(getTimeBan, false);
  GameDataManager::SetInt("dinoChance", app->dinoChance);
  GameDataManager::SetInt("dinoPlayTime", app->dinoPlayTime);
  GameDataManager::SetInt("dinoTotalTime", app->dinoTotalTime);
}

void OpenBox::gotoPlayRisk() {
  // One launch at a time: a second tap while the screen changes does nothing.
  if (g_loadedSubscription && engine::SceneManager::sceneLoaded().IsSubscribed(g_loadedSubscription)) return;
  engine::Scene* here = gameObject().scene();
  if (here) engine::SceneManager::UnloadSceneAsync(here->name());
  // The callback captures nothing from this component, and it drops its own subscription so that
  // it runs for one unload only.
  g_unloadedSubscription = engine::SceneManager::sceneUnloaded().Subscribe([](engine::Scene&) {
    engine::SceneManager::sceneUnloaded().Unsubscribe(g_unloadedSubscription);
    g_unloadedSubscription = 0;
    engine::Resources::UnloadUnusedAssets();
  });
  engine::Resources::UnloadUnusedAssets();
  // Set before "Loading" is requested, so the destination is already in place when that scene
  // starts.
  Globe::nextSceneName = kAdventurePath;
  engine::SceneManager::LoadScene("Loading");
  // The first scene to finish loading after "Loading" itself is the adventure.
  g_loadedSubscription = engine::SceneManager::sceneLoaded().Subscribe([](engine::Scene& scene) {
    if (scene.name() == "Loading") return;
    OnAdventureLoaded(scene);
  });
}
