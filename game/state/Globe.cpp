// The change-of-screen protocol.
#include "state/Globe.h"

#include "core/Resource.h"
#include "core/Scene.h"

void Globe::ChangeScene(const std::string& fromScene, const std::string& target) {
  if (!fromScene.empty()) UnloadScreen(fromScene);
  nextSceneName = target;
  engine::SceneManager::LoadScene("Loading");
}

void Globe::UnloadScreen(const std::string& scene) {
  if (auto op = engine::SceneManager::UnloadSceneAsync(scene))
    op->completed = [](engine::AsyncOperation&) { engine::Resources::UnloadUnusedAssets(); };
  engine::Resources::UnloadUnusedAssets();
}

std::string Globe::SceneForRecord(int recordNum) {
  if (recordNum >= 1 && recordNum <= 5) return "Scene" + std::to_string(recordNum);
  return "ChoiceDio";
}
