// The change-of-screen protocol.
#include "state/Globe.h"

#include "core/Resource.h"
#include "core/Scene.h"

void Globe::ChangeScene(const std::string& fromScene, const std::string& target) {
  if (!fromScene.empty()) {
    engine::SceneManager::UnloadSceneAsync(fromScene);
    engine::Resources::UnloadUnusedAssets();
  }
  nextSceneName = target;
  engine::SceneManager::LoadScene("Loading");
}

std::string Globe::SceneForRecord(int recordNum) {
  if (recordNum >= 1 && recordNum <= 5) return "Scene" + std::to_string(recordNum);
  return "ChoiceDio";
}
