// Development ways into a screen.
#include "SceneJump.h"

#include "core/Engine.h"
#include "core/Object.h"
#include "core/Scene.h"
#include "scenes/Scenes.h"
#include "state/Globe.h"

namespace app {
namespace {

constexpr const char* kHub = "ChoiceDio";

// Rides on the record's object; waits for the hub to be the active screen, then leaves it.
class SceneJump : public engine::Component {
 public:
  SceneJump() = default;
  SceneJump(const SceneJump&) = default;
  std::string target;
  void Update() override {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (!active || active->name() != kHub) return;
    Globe::ChangeScene(kHub, target);
    engine::Destroy(this);
  }
};

bool Known(const std::string& target, std::string& error) {
  if (engine::SceneManager::IsRegistered(target) && target != "Boot" && target != "Loading") return true;
  error = "no screen named '" + target + "'";
  return false;
}

}  // namespace

bool IsScreenName(const std::string& target, std::string& error) {
  if (engine::Engine::Exists()) return Known(target, error);
  // Before the start: the names from a scratch engine that only registers the scenes.
  engine::Engine::Create();
  content::RegisterScenes();
  const bool known = Known(target, error);
  engine::Engine::Destroy();
  return known;
}

bool GoToScene(const std::string& target, std::string& error) {
  if (!Known(target, error)) return false;
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  const std::string from = active && active->name() != "Boot" ? active->name() : "";
  Globe::ChangeScene(from, target);
  return true;
}

bool JumpOnceHubIsUp(const std::string& target, std::string& error) {
  if (!Known(target, error)) return false;
  engine::GameObject* record = engine::Find("App");
  if (!record) {
    error = "the game has not started";
    return false;
  }
  record->AddComponent<SceneJump>()->target = target;
  return true;
}

}  // namespace app
