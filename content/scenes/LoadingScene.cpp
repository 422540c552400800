// The loading screen: the first-time logo look and the percentage-and-bar look, drawn over the
// hub's sky.
#include "core/Resource.h"
#include "core/Scene.h"
#include "render/Camera.h"
#include "models/ModelObjects.h"
#include "render/Material.h"
#include "render/Sprite.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"
#include "state/Loading.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace content {

// Sets up the loading screen in the current scene: a camera that draws nothing but the sky, and a
// canvas holding a back picture and two groups, load0 with the logo and load1 with the bar and its
// text. Neither group is hidden here and nothing here moves the bar. The Loading component, made
// last because it needs pointers to all these objects, is handed both groups, the logo, the bar
// and the text.
void BuildLoadingScene(engine::Scene& scene) {
  scene.skybox = models::StartSkyMaterial();

  engine::GameObject* camObj = engine::CreateObject("LoadingCamera");
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->clearFlags = engine::ClearFlags::Skybox;
  cam->cullingMask = 0;  // the sky only
  cam->depth = -10;

  engine::GameObject* canvas = kit::MakeCanvas("LoadingCanvas", 100);
  engine::Transform* root = &canvas->transform;
  engine::Image* back = kit::MakeImage(root, "loadingBack", "UI/loadingBack", {0.5f, 0.5f}, {0, 0}, {1080, 1920});
  // Drawn over the whole screen, never smaller than its pixels: no mipmaps, a quarter less memory.
  if (back->sprite && back->sprite->texture) back->sprite->texture->mipmaps = false;

  engine::GameObject* load0 = kit::MakeGroup(root, "load0");
  engine::Image* logo = kit::MakeImage(&load0->transform, "logo", "UI/logo", {0.5f, 0.5f}, {0, 120}, {900, 900});
  logo->preserveAspect = true;

  engine::GameObject* load1 = kit::MakeGroup(root, "load1");
  kit::MakeImage(&load1->transform, "barBack", "UI/barBack", {0.5f, 0.3f}, {0, 0}, {820, 90});
  // Made after barBack at the same centre, so it draws over it; being 800 × 70 on 820 × 90, it
  // leaves a 10-pixel rim on each side.
  engine::Image* bar = kit::MakeImage(&load1->transform, "barFill", "UI/barFill", {0.5f, 0.3f}, {0, 0}, {800, 70});
  bar->type = engine::Image::Type::Filled;
  bar->fillMethod = engine::Image::FillMethod::Horizontal;
  // Starts empty to agree with the text's first value, "0%".
  bar->fillAmount = 0;
  engine::Text* text = kit::MakeText(&load1->transform, "loadingText", "0%", 72, kit::kWhite, {0.5f, 0.3f}, {0, 110}, {600, 100});

  auto* loading = engine::CreateObject("Loading")->AddComponent<Loading>();
  loading->load0 = load0;
  loading->load1 = load1;
  loading->logo = logo;
  loading->progressBar = bar;
  loading->loadingText = text;
}

}  // namespace content
