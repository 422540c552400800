// "Scene1" … "Scene5": for now each workshop shows its dinosaur's complete model slowly turning
// on its stand under the dinosaur's own sky, with the counters and a back button that returns to
// the hub by the change-of-screen protocol. The assembly workshop replaces these builders.
#include <array>
#include <string>

#include "audio/AudioClip.h"
#include "core/Resource.h"
#include "core/Scene.h"
#include "core/Screen.h"
#include "core/Time.h"
#include "models/ModelObjects.h"
#include "models/ModelSpec.h"
#include "promo/UIPanelFitSafeArea.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/Material.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"
#include "state/AlwayAudio.h"
#include "state/App.h"
#include "state/Globe.h"
#include "ui/Button.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace content {
namespace {

constexpr int kDinoCount = 5;
// Degrees a second the model turns on its stand.
constexpr float kTurnSpeed = 18.0f;
constexpr float kModelPitch = -14.0f;
// The model fills about two thirds of the 24 units the camera shows across.
constexpr float kModelScale = 1.4f;

// Dinosaur n's view: on its first frame it makes its scene active, fits the camera to the
// screen (12 × height ÷ width, as the workshops frame their model), tells the record where the
// player is and shows the counters; then it turns the model.
class WorkshopView : public engine::Component {
 public:
  WorkshopView() = default;
  WorkshopView(const WorkshopView&) = default;

  int dino = 1;
  engine::Ref<engine::Transform> turntable;
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::Text> goldText;
  engine::Ref<engine::Text> starText;

  void Start() override {
    engine::SceneManager::SetActiveScene(gameObject().scene());
    if (camera)
      camera->orthographicSize =
          12.0f * static_cast<float>(engine::Screen::height()) / static_cast<float>(engine::Screen::width());
    if (App* app = App::instance()) {
      app->recordNum = dino;
      if (goldText) goldText->text = std::to_string(app->GoldStore);
      if (starText) starText->text = std::to_string(app->StarStore);
    }
  }
  void Update() override {
    if (turntable) turntable->Rotate({0.0f, kTurnSpeed * engine::Time::deltaTime(), 0.0f});
  }
};

const char* SceneName(int dino) {
  static constexpr std::array<const char*, kDinoCount> names = {"Scene1", "Scene2", "Scene3", "Scene4", "Scene5"};
  return names[static_cast<size_t>(dino - 1)];
}

void BuildWorkshopView(engine::Scene& scene, int dino) {
  models::RegisterModelMaterials();
  scene.skybox = models::DinoSkyMaterial(dino);
  scene.ambientLight = engine::Color(0.55f, 0.55f, 0.62f, 1.0f);

  engine::GameObject* camObj = engine::CreateObject("Camera");
  camObj->tag = "MainCamera";
  camObj->transform.localPosition = {0.0f, 4.0f, -30.0f};
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 12.0f * 16.0f / 9.0f;
  cam->clearFlags = engine::ClearFlags::Skybox;

  engine::GameObject* sun = engine::CreateObject("Directional Light");
  sun->transform.localRotation = engine::EulerToQuat({48.0f, 32.0f, 0.0f});
  sun->AddComponent<engine::Light>()->shadowStrength = 0.45f;

  // The stand sits a little below the middle of the screen; the model turns about its centre.
  engine::GameObject* tilt = engine::CreateObject("view");
  tilt->transform.localPosition = {0.0f, -2.0f, 0.0f};
  tilt->transform.localRotation = engine::EulerToQuat({kModelPitch, 0.0f, 0.0f});
  tilt->transform.localScale = engine::Vector3(kModelScale);
  engine::GameObject* turntable = engine::CreateObject("turntable", &tilt->transform);
  turntable->transform.localRotation = engine::EulerToQuat({0.0f, 30.0f, 0.0f});
  models::BuildCompleteModel(dino, &turntable->transform);

  engine::GameObject* canvas = kit::MakeCanvas("WorkshopCanvas", 10);
  engine::GameObject* safe = kit::MakeGroup(&canvas->transform, "SafeArea");
  safe->AddComponent<UIPanelFitSafeArea>();
  engine::Transform* root = &safe->transform;
  // The back button in the corner, then the two badges; all fit canvases down to about 960
  // units wide (the tallest phones).
  kit::MakeImage(root, "goldBadge", "UI/goldBadge", {0.0f, 1.0f}, {370, -100}, {370, 115});
  engine::Text* gold = kit::MakeText(root, "GoldCout", "0", 58, kit::kWhite, {0.0f, 1.0f}, {417, -98}, {230, 95});
  gold->outline = true;
  kit::MakeImage(root, "starBadge", "UI/starBadge", {0.0f, 1.0f}, {760, -100}, {370, 115});
  engine::Text* stars = kit::MakeText(root, "xingCout", "0", 58, kit::kWhite, {0.0f, 1.0f}, {807, -98}, {230, 95});
  stars->outline = true;

  const std::string from = SceneName(dino);
  auto click = engine::Resources::Load<engine::AudioClip>("Sounds/click");
  kit::MakeButton(root, "backHome", "UI/btnBack", {0.0f, 1.0f}, {95, -100}, {150, 150}, [from, click] {
    PlayEffect(click);
    Globe::ChangeScene(from, "ChoiceDio");
  });

  auto* view = engine::CreateObject("WorkshopView")->AddComponent<WorkshopView>();
  view->dino = dino;
  view->turntable = &turntable->transform;
  view->camera = cam;
  view->goldText = gold;
  view->starText = stars;
}

void BuildView1(engine::Scene& s) { BuildWorkshopView(s, 1); }
void BuildView2(engine::Scene& s) { BuildWorkshopView(s, 2); }
void BuildView3(engine::Scene& s) { BuildWorkshopView(s, 3); }
void BuildView4(engine::Scene& s) { BuildWorkshopView(s, 4); }
void BuildView5(engine::Scene& s) { BuildWorkshopView(s, 5); }

}  // namespace

void RegisterWorkshopScenes() {
  engine::SceneManager::RegisterScene("Scene1", "Scenes/Scene1", {BuildView1});
  engine::SceneManager::RegisterScene("Scene2", "Scenes/Scene2", {BuildView2});
  engine::SceneManager::RegisterScene("Scene3", "Scenes/Scene3", {BuildView3});
  engine::SceneManager::RegisterScene("Scene4", "Scenes/Scene4", {BuildView4});
  engine::SceneManager::RegisterScene("Scene5", "Scenes/Scene5", {BuildView5});
}

}  // namespace content
