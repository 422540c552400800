// The adventure's development launcher.
#include "AdventureScene/TestLoad.h"

#include <charconv>

#include "AdventureScene/AdventureExit.h"
#include "AdventureScene/MainAdventure.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "state/App.h"
#include "ui/Text.h"

namespace AdventureScene {

namespace {
int g_subscription = 0;
}

int TestLoad::IndexFromText(const std::string& text) {
  if (text.empty()) return kDefaultDinosaur;
  int n = kDefaultDinosaur;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size()) return kDefaultDinosaur;
  return n;
}

void TestLoad::LoadAdventureScene() {
  engine::Ref<engine::GameObject> self(&gameObject());
  const int index = IndexFromText(m_inputField ? m_inputField->text : std::string());
  Open(index);
  // The launcher steps aside once the adventure is there.
  if (self) self->SetActive(false);
}

void TestLoad::Open(int dinosaurIndex, int seconds, const std::string& fromScene) {
  if (!fromScene.empty()) engine::SceneManager::UnloadSceneAsync(fromScene);
  auto& loaded = engine::SceneManager::sceneLoaded();
  if (g_subscription && loaded.IsSubscribed(g_subscription)) loaded.Unsubscribe(g_subscription);
  g_subscription = loaded.Subscribe([dinosaurIndex, seconds](engine::Scene& scene) {
    if (scene.path() != kAdventureScenePath && scene.name() != "Adventure") return;
    engine::SceneManager::sceneLoaded().Unsubscribe(g_subscription);
    g_subscription = 0;
    engine::SceneManager::SetActiveScene(&scene);
    engine::Log::Info("==OnAdventureSceneLoaded==");
    // From the stored gold rather than from nothing: the exits write the adventure's count back
    // as the player's gold, which would otherwise wipe what the player had.
    App* app = App::instance();
    if (MainAdventure* main = MainAdventure::instance()) main->InitConfig(seconds, dinosaurIndex, app ? app->GoldStore : 0);
  });
  engine::SceneManager::LoadSceneAsync(kAdventureScenePath);
}

}  // namespace AdventureScene
