// Scene registration.
#include "scenes/Scenes.h"

#include "core/Scene.h"

namespace content {

// Call this once: RegisterWorkshopScenes also registers the gift box template, and a second run
// would leave a duplicate of it behind.
void RegisterScenes() {
  engine::SceneManager::RegisterScene("Boot", "Scenes/Boot", {BuildBootScene});
  engine::SceneManager::RegisterScene("Loading", "Scenes/Loading", {BuildLoadingScene});
  RegisterHubScene();
  RegisterWorkshopScenes();
  RegisterAdventureScene();
  RegisterGame1Scene();
  RegisterGame3Scene();
}

}  // namespace content
