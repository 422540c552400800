// The loading screen's two looks and the hand-over to the loaded screen.
#include "state/Loading.h"

#include "core/Log.h"
#include "services/AdsManager.h"
#include "state/AdventureHandOver.h"
#include "state/App.h"
#include "state/Globe.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace {

// Loads the target scene in the background, shows its progress, then lets it activate and removes
// the loading screen. Start picks the look and starts LoadingRoutine, which begins the load with
// activation held back; Update polls that operation and calls Finish once. For the adventure scene
// a one-shot listener then makes the new scene active and delivers the play time, record index and
// gold.
constexpr const char* kAdventurePath = "AdventureScene/Adventure";
constexpr float kActivationThreshold = 0.9f;  // a held-back load never reports more

int g_handOverSubscription = 0;

void OnAdventureSceneLoaded(engine::Scene& scene) {
  // Unsubscribing makes the hand-over happen once; otherwise the next scene to load would trigger
  // it again.
  engine::SceneManager::sceneLoaded().Unsubscribe(g_handOverSubscription);
  g_handOverSubscription = 0;
  engine::SceneManager::SetActiveScene(&scene);
  engine::Log::Info("==OnAdventureSceneLoaded==");
  App* app = App::instance();
  // recordNum counts from 1 here and the value passed on from 0, so record 3 is handed over as 2.
  AdventureHandOver::Deliver(app->dinoPlayTime, app->recordNum - 1, app->GoldStore);
}

}  // namespace

void Loading::Start() {
  App* app = App::instance();
  // Must be read before loadingMain is set below, or the first-time look would never be shown.
  bool firstTime = !app->loadingMain;
  if (load0) load0->SetActive(firstTime);
  if (load1) load1->SetActive(!firstTime);
  app->loadingMain = true;
  engine::SceneManager::SetActiveScene(gameObject().scene());
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  if (active && active->name() == "Loading") StartCoroutine(LoadingRoutine());
}

engine::Routine Loading::LoadingRoutine() {
  operation = engine::SceneManager::LoadSceneAsync(Globe::nextSceneName);
  // Keeps the target from activating until Finish allows it.
  operation->allowSceneActivation = false;
  co_await engine::WaitUntil{[this] { return operation->isDone; }};
}

void Loading::Update() {
  // done_ keeps Finish from running twice, and operation is null until the routine has started the
  // load.
  if (done_ || !operation) return;
  float progress = operation->progress;
  if (load0 && load0->activeSelf()) {
    Timer = progress;
    if (logo) logo->color = engine::Color(1, 1, 1, Timer);
    if (Timer >= 1 || progress >= kActivationThreshold) {
      if (logo) logo->color = engine::Color(1, 1, 1, 1);
      Finish();
      // The first screen is ready: interstitials may be cached and app-open ads shown.
      AdsManager::instance()->OnSceneLoaded();
    }
  } else {
    // The cast cuts off the fraction: a progress of 0.456 shows as 45%.
    if (curProgressValue < 100) curProgressValue = static_cast<int>(progress * 100);
    if (loadingText) loadingText->text = std::to_string(curProgressValue) + "%";
    if (progressBar) progressBar->fillAmount = curProgressValue / 100.0f;
    // A held-back load stops at the threshold, so the display jumps from there to 100 instead of
    // waiting for a value that cannot come.
    if (curProgressValue == 100 || progress >= kActivationThreshold) {
      curProgressValue = 100;
      if (progressBar) progressBar->fillAmount = 1;
      if (loadingText) loadingText->text = "100%";
      Finish();
      if (Globe::nextSceneName == kAdventurePath && !engine::SceneManager::sceneLoaded().IsSubscribed(g_handOverSubscription))
        g_handOverSubscription = engine::SceneManager::sceneLoaded().Subscribe(OnAdventureSceneLoaded);
    }
  }
}

void Loading::Finish() {
  done_ = true;
  operation->allowSceneActivation = true;
  // By now the screen left is drawn no more: what only it held is released with this screen.
  Globe::UnloadScreen("Loading");
}
