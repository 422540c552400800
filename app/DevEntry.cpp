// The development entry to the adventure.
#include "DevEntry.h"

#include <memory>

#include "AdventureScene/TestLoad.h"
#include "core/Engine.h"
#include "core/Scene.h"

namespace app {

namespace {
// The hub counts as up only when it is both active and loaded and no "Loading" scene remains, so a
// change of screen still in progress answers false.
bool HubIsUp() {
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  return active && active->name() == "ChoiceDio" && active->isLoaded() && !engine::SceneManager::GetSceneByName("Loading");
}
}  // namespace

void OpenAdventureWhenHubIsUp(int dino) {
  // AddHook gives the hook's id only after the lambda has been built, so the id lives in a shared
  // int that the lambda already holds and can read when it removes itself.
  auto hook = std::make_shared<int>(0);
  engine::Engine& e = engine::Engine::Get();
  *hook = e.AddHook(engine::Hook::EndOfFrame, [hook, dino] {
    if (!HubIsUp()) return;
    engine::Engine::Get().RemoveHook(*hook);
    AdventureScene::TestLoad::Open(dino - 1, AdventureScene::TestLoad::kSeconds, "ChoiceDio");
  });
}

bool OpenAdventureNow(int dino, int seconds, std::string& error) {
  if (dino < 1 || dino > 5) {
    error = "adventure: dinosaur 1 ... 5";
    return false;
  }
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  if (!active || active->name() == "Boot" || active->name() == "Loading" || active->name() == "Adventure") {
    error = "adventure: no screen to leave yet (wait until the hub is up)";
    return false;
  }
  // Players count dinosaurs from 1 and Open is given a number from 0, so 1 ... 5 becomes 0 ... 4.
  AdventureScene::TestLoad::Open(dino - 1, seconds, active->name());
  return true;
}

}  // namespace app
