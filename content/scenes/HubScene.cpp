// The hub "ChoiceDio" ("Scenes/ChoiceDio"): camera, sky and the gold and star counters.
#include <string>

#include "core/Resource.h"
#include "core/Scene.h"
#include "render/Camera.h"
#include "render/Material.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"
#include "state/App.h"
#include "ui/Text.h"

namespace content {
namespace {

void BuildHubBase(engine::Scene& scene) {
  scene.skybox = engine::Resources::Load<engine::Material>("bgPic/bgMap1");
  engine::GameObject* camObj = engine::CreateObject("Main Camera");
  camObj->tag = "MainCamera";
  camObj->transform.localPosition = {0, 0, -50};
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 24.0f / (540.0f / 960.0f) * 0.5f;
  cam->clearFlags = engine::ClearFlags::Skybox;
}

void BuildHubCounters(engine::Scene&) {
  engine::GameObject* canvas = kit::MakeCanvas("HubCanvas", 10);
  engine::Transform* root = &canvas->transform;
  kit::MakeImage(root, "goldBadge", "UI/goldBadge", {0.25f, 1.0f}, {0, -110}, {420, 130});
  kit::MakeText(root, "GoldCout", "0", 64, kit::kWhite, {0.25f, 1.0f}, {50, -110}, {280, 110});
  kit::MakeImage(root, "starBadge", "UI/starBadge", {0.75f, 1.0f}, {0, -110}, {420, 130});
  kit::MakeText(root, "xingCout", "0", 64, kit::kWhite, {0.75f, 1.0f}, {50, -110}, {280, 110});
}

}  // namespace

void RegisterHubScene() {
  engine::SceneManager::RegisterScene("ChoiceDio", "Scenes/ChoiceDio", {BuildHubBase, BuildHubCounters});
}

void RegisterWorkshopScenes() {}

}  // namespace content
