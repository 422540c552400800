// The change-of-screen protocol.
#include "state/Globe.h"

#include "core/Resource.h"
#include "core/Scene.h"

// Moves from one screen to another by way of the "Loading" scene. ChangeScene records the target
// first, because the loading screen reads it from nextSceneName, then starts the unload and loads
// "Loading" at once or from the unload's completion callback.
void Globe::ChangeScene(const std::string& fromScene, const std::string& target) {
  nextSceneName = target;
  std::shared_ptr<engine::AsyncOperation> leaving = fromScene.empty() ? nullptr : UnloadScreen(fromScene);
  if (!leaving || leaving->isDone) {
    engine::SceneManager::LoadScene("Loading");
    return;
  }
  // The screen left is still drawn this frame; the loading screen follows it in the next.
  leaving->completed = [](engine::AsyncOperation&) {
    // This callback replaces the one UnloadScreen assigned, so the release of unused assets has to
    // be repeated here.
    engine::Resources::UnloadUnusedAssets();
    engine::SceneManager::LoadScene("Loading");
  };
}

std::shared_ptr<engine::AsyncOperation> Globe::UnloadScreen(const std::string& scene) {
  std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::UnloadSceneAsync(scene);
  if (op) op->completed = [](engine::AsyncOperation&) { engine::Resources::UnloadUnusedAssets(); };
  engine::Resources::UnloadUnusedAssets();
  return op;
}

std::string Globe::SceneForRecord(int recordNum) {
  // Record 3 gives "Scene3"; 0, negative numbers and anything above 5 fall through to the choice
  // screen.
  if (recordNum >= 1 && recordNum <= 5) return "Scene" + std::to_string(recordNum);
  return "ChoiceDio";
}
