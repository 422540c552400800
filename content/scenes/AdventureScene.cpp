// The adventure "AdventureScene/Adventure" (scene name "Adventure"): the landscape with its
// breakable scenery, the five player dinosaurs (one awakes), the follow camera, the sun, the
// controller, and the interface: hearts, gold and time at the top, the joystick bottom left,
// the attack button bottom right, the settings menu, the end countdown and the end panels.
// Stages: the world; one per dinosaur (so the loading bar climbs as the models are made); the
// interface.
#include <array>
#include <string>

// Every adventure component, complete: copying a component's handles needs their types.
#include "AdventureScene/AllComponents.h"
#include "AdventureScene/Dinosaur.h"
#include "AdventureScene/DinosaurBehaviour.h"
#include "AdventureScene/DirectionInput.h"
#include "AdventureScene/DriftCamera.h"
#include "AdventureScene/Gold.h"
#include "AdventureScene/ImageSwitcher.h"
#include "AdventureScene/KeyInput.h"
#include "AdventureScene/MainAdventure.h"
#include "AdventureScene/ManualRotateCameraY.h"
#include "AdventureScene/PanelGameOver.h"
#include "AdventureScene/PanelInfo.h"
#include "AdventureScene/TerrainObject.h"
#include "AdventureScene/TimeText.h"
#include "AdventureScene/TweenGold.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "core/Resource.h"
#include "core/Scene.h"
#include "models/ModelObjects.h"
#include "render/Animator.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/Material.h"
#include "render/Sprite.h"
#include "scenes/AdventureBuild.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"
#include "state/App.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace content {
namespace {

using engine::Vector2;
using engine::Vector3;
using AdventureScene::MainAdventure;

constexpr int kHudOrder = 10;
// Enemies on the field at once: enough that a child meets one every few seconds on a field this
// size, few enough that a phone without a GPU keeps its frame rate.
constexpr int kEnemyCount = 12;
constexpr int kPanelOrder = 20;
constexpr engine::Color kDim{0.05f, 0.08f, 0.2f, 0.45f};

bool English() { return App::language == "en"; }

engine::GameObject* Root(engine::Scene& scene, const std::string& name) {
  for (engine::GameObject* g : scene.GetRootGameObjects())
    if (g->name == name) return g;
  return nullptr;
}

MainAdventure* Controller(engine::Scene& scene) {
  engine::GameObject* g = Root(scene, "MainAdventure");
  return g ? g->GetComponent<MainAdventure>() : nullptr;
}

engine::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text, int size, engine::Color color,
                    Vector2 anchor, Vector2 offset, Vector2 box, bool outline = true) {
  return kit::MakeLabel(parent, name, text, size, color, anchor, offset, box, outline);
}

engine::Image* Picture(engine::Transform* parent, const std::string& name, const std::string& sprite, Vector2 anchor,
                       Vector2 offset, Vector2 size) {
  engine::Image* img = kit::MakeImage(parent, name, sprite, anchor, offset, size);
  img->raycastTarget = false;
  return img;
}

// A button that calls a component's operation through a handle (a press after the component
// has gone does nothing).
template <class C>
engine::Button* Bind(engine::Transform* parent, const std::string& name, const std::string& sprite, Vector2 anchor,
                     Vector2 offset, Vector2 size, C* target, void (C::*op)()) {
  engine::Ref<C> ref(target);
  return kit::MakeButton(parent, name, sprite, anchor, offset, size, [ref, op] {
    if (ref) (ref.get()->*op)();
  });
}

// ---- stage 1: the world ----

void BuildWorld(engine::Scene& scene) {
  models::RegisterModelMaterials();
  scene.skybox = models::DinoSkyMaterial(2);
  scene.ambientLight = engine::Color(0.58f, 0.6f, 0.66f, 1.0f);

  engine::GameObject* sun = engine::CreateObject("Directional Light");
  sun->transform.localRotation = engine::EulerToQuat({52.0f, 35.0f, 0.0f});
  auto* light = sun->AddComponent<engine::Light>();
  light->intensity = 1.05f;
  light->shadowStrength = 0.45f;

  AdventureScene::TerrainObject* terrain = adventure::BuildTerrain();
  adventure::BuildBreakables();
  engine::GameObject* coin = adventure::BuildCoinTemplate();
  terrain->m_goldTemplate = coin;
  terrain->m_enemyDinosaurTemplate = adventure::BuildEnemyTemplate(terrain);
  terrain->m_enemyDinosaurCount = kEnemyCount;

  engine::GameObject* camObj = engine::CreateObject("Main Camera");
  camObj->tag = "MainCamera";
  camObj->transform.localPosition = {0.8f, 5.5f, -4.0f};
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->fieldOfView = adventure::kCameraFieldOfView;
  cam->nearClipPlane = 0.3f;
  cam->farClipPlane = 260.0f;
  cam->clearFlags = engine::ClearFlags::Skybox;
  auto* drift = camObj->AddComponent<AdventureScene::DriftCamera>();
  drift->advancedOptions.isLookToTargetOnStart = true;
  // Far enough back that a child sees the dinosaur whole and the ground ahead of it.
  drift->distance = adventure::kCameraDistance;
  auto* turn = camObj->AddComponent<AdventureScene::ManualRotateCameraY>();
  coin->GetComponent<AdventureScene::Gold>()->m_camera = cam;

  engine::GameObject* holder = engine::CreateObject("MainAdventure");
  auto* main = holder->AddComponent<MainAdventure>();
  main->m_terrainObject = terrain;
  main->m_driftCamera = drift;
  main->m_manualRotateCameraY = turn;
  main->m_audioClips = {engine::Resources::Load<engine::AudioClip>("Sounds/roar2"),
                        engine::Resources::Load<engine::AudioClip>("Sounds/boom")};
  main->m_dinosaurs.resize(MainAdventure::kDinosaurCount);
}

// ---- stages 2 … 6: the five player dinosaurs ----

void BuildDinosaur(engine::Scene& scene, int dino) {
  MainAdventure* main = Controller(scene);
  if (!main) return;
  engine::GameObject* g = adventure::BuildPlayerDinosaur(dino, Vector3(0.0f, adventure::LandHeight(0, 0) + 0.1f, 0.0f), 0.0f);
  auto* player = g->GetComponent<AdventureScene::Dinosaur>();
  player->m_mainAdventure = main;
  player->m_terrainObject = main->m_terrainObject;
  g->GetComponent<AdventureScene::DinosaurBehaviour>()->m_terrainObject = main->m_terrainObject;
  main->m_dinosaurs[static_cast<size_t>(dino - 1)] = player;
}

void BuildDinosaur1(engine::Scene& s) { BuildDinosaur(s, 1); }
void BuildDinosaur2(engine::Scene& s) { BuildDinosaur(s, 2); }
void BuildDinosaur3(engine::Scene& s) { BuildDinosaur(s, 3); }
void BuildDinosaur4(engine::Scene& s) { BuildDinosaur(s, 4); }
void BuildDinosaur5(engine::Scene& s) { BuildDinosaur(s, 5); }

// ---- stage 7: the interface ----

void BuildControls(engine::Transform* root, MainAdventure* main) {
  // The joystick: a large invisible area bottom left where a thumb may land, the base and knob.
  engine::GameObject* stick = engine::CreateObject("Joystick", root);
  kit::Place(stick, {0.0f, 0.0f}, {300, 330}, {600, 660});
  engine::Image* area = kit::MakeImage(&stick->transform, "touchableArea", "", {0.5f, 0.5f}, {0, 0}, {600, 660});
  engine::GameObject* base = engine::CreateObject("slidingArea", &stick->transform);
  kit::Place(base, {0.5f, 0.5f}, {0, -30}, {360, 360});
  base->AddComponent<engine::CanvasGroup>();
  Picture(&base->transform, "stickBase", "Adventure/stickBase", {0.5f, 0.5f}, {0, 0}, {360, 360});
  engine::Image* knob = Picture(&base->transform, "handle", "Adventure/stickKnob", {0.5f, 0.5f}, {0, 0}, {170, 170});
  engine::GameObject* sound = engine::CreateObject("stickSound", &stick->transform);
  auto* source = sound->AddComponent<engine::AudioSource>();
  source->SetClip(engine::Resources::Load<engine::AudioClip>("Sounds/jumpDown"));
  source->playOnAwake = false;
  auto* input = stick->AddComponent<AdventureScene::DirectionInput>();
  input->m_touchableArea = area->GetComponent<engine::RectTransform>();
  input->m_slidingArea = base->GetComponent<engine::RectTransform>();
  input->m_handle = knob->GetComponent<engine::RectTransform>();
  input->audioSource = sound;

  engine::Button* attack = kit::MakeButton(root, "attackBtn", "Adventure/attack", {1.0f, 0.0f}, {-230, 300}, {300, 300}, nullptr);
  // The key reader stays awake when the on-screen button is hidden (no touch screen).
  engine::GameObject* keyObj = engine::CreateObject("AttackKey", root);
  auto* key = keyObj->AddComponent<AdventureScene::KeyInput>();
  key->m_buttonHandle = attack;
  for (auto& d : main->m_dinosaurs)
    if (d) {
      d->m_directionInput = input;
      d->m_attackKeyInput = key;
    }
}

engine::GameObject* BuildInfo(engine::Transform* root, MainAdventure* main, engine::RectTransform** goldTarget) {
  engine::GameObject* panel = kit::MakeGroup(root, "PanelInfo");
  auto* info = panel->AddComponent<AdventureScene::PanelInfo>();
  engine::Transform* p = &panel->transform;
  // Top row: back, the hearts, settings. Second row: the gold on the left, the time on the right.
  Bind(p, "backBtn", "UI/btnBack", {0.0f, 1.0f}, {90, -100}, {140, 140}, info, &AdventureScene::PanelInfo::OnClickBack);
  auto heartFull = kit::LoadSprite("UI/heart");
  auto heartLost = kit::LoadSprite("Adventure/heartLost");
  for (int i = 0; i < 3; ++i) {
    engine::Image* heart = Picture(p, "heart" + std::to_string(i + 1), "UI/heart", {0.5f, 1.0f}, {-110 + i * 110.0f, -100}, {100, 100});
    auto* sw = heart->gameObject().AddComponent<AdventureScene::ImageSwitcher>();
    sw->image = heart;
    sw->sprites = {heartFull, heartLost};
    info->m_hpImageSwitchers.emplace_back(sw);
  }
  Bind(p, "settingsBtn", "UI/btnMenu", {1.0f, 1.0f}, {-90, -100}, {140, 140}, info, &AdventureScene::PanelInfo::OnClickSettings);
  Picture(p, "goldBadge", "UI/goldBadge", {0.0f, 1.0f}, {210, -240}, {370, 115});
  engine::Text* gold = Label(p, "goldText", "00000", 56, kit::kWhite, {0.0f, 1.0f}, {262, -238}, {230, 95});
  *goldTarget = Picture(p, "goldIcon", "", {0.0f, 1.0f}, {75, -240}, {10, 10})->GetComponent<engine::RectTransform>();
  (*goldTarget)->GetComponent<engine::Image>()->color = engine::Color(1, 1, 1, 0);
  Picture(p, "timeBadge", "Adventure/timeBadge", {1.0f, 1.0f}, {-180, -240}, {290, 115});
  engine::Text* time = Label(p, "timeText", "00:00", 56, kit::kWhite, {1.0f, 1.0f}, {-180, -238}, {250, 95});
  // The gold and the time change all through play: their digits are made ready with the panel.
  gold->prepareGlyphs = time->prepareGlyphs = "0123456789:";
  info->m_textGoldCount = gold;
  info->m_textTime = time;

  engine::GameObject* menu = kit::MakeGroup(root, "menuObj");
  menu->AddComponent<engine::Image>()->color = kDim;
  engine::Transform* m = &menu->transform;
  kit::MakeImage(m, "menuPanel", "UI/menuPanel", {0.5f, 0.5f}, {0, 20}, {820, 640});
  engine::Image* title = kit::MakeImage(m, "menuImage", "UI/menuTitle", {0.5f, 0.5f}, {0, 330}, {640, 190});
  auto* swap = title->gameObject().AddComponent<AdventureScene::LanguageSwapImage>();
  swap->spriteCN = kit::LoadSprite("UI/menuTitle");
  swap->spriteEN = kit::LoadSprite("En/musicEn");
  Bind(m, "anniu11", "soundOpen", {0.5f, 0.5f}, {-170, 40}, {230, 230}, info, &AdventureScene::PanelInfo::anniuMode);
  Bind(m, "anniu22", "soundOpen", {0.5f, 0.5f}, {170, 40}, {230, 230}, info, &AdventureScene::PanelInfo::anniuMode);
  Label(m, "musicLabel", English() ? "Music" : "音乐", 56, kit::kBrown, {0.5f, 0.5f}, {-170, -120}, {300, 80}, false);
  Label(m, "soundLabel", English() ? "Sound" : "音效", 56, kit::kBrown, {0.5f, 0.5f}, {170, -120}, {300, 80}, false);
  Bind(m, "anniu33", "UI/btnClose", {0.5f, 0.5f}, {375, 290}, {150, 150}, info, &AdventureScene::PanelInfo::anniuMode);
  menu->SetActive(false);
  info->menuObj = menu;
  (void)main;
  return panel;
}

// A panel's body grows from small to full size, with a little overshoot, when it opens.
void AddGrow(engine::GameObject* body) {
  auto* grow = body->AddComponent<engine::Animator>();
  grow->AddState("grow", 0.35f, false).pose = [](engine::Animator& a, float t) {
    const float s = 0.14f + (1.0f - 0.14f) * (1.0f + 0.15f * std::sin(t * 3.14159f)) * t;
    a.transform().localScale = Vector3(std::min(s, 1.15f));
  };
}

void BuildEndScreens(engine::Transform* root, MainAdventure* main) {
  // The end countdown: a big number under the words.
  engine::GameObject* countdown = kit::MakeGroup(root, "TimeText");
  auto* tt = countdown->AddComponent<AdventureScene::TimeText>();
  tt->timeUpText = Label(&countdown->transform, "timeUpText", "时间到", 120, kit::kWhite, {0.5f, 0.5f}, {0, 220}, {1000, 180});
  tt->gameOverText = Label(&countdown->transform, "gameOverText", "游戏结束", 120, kit::kWhite, {0.5f, 0.5f}, {0, 220}, {1000, 180});
  tt->secondsText = Label(&countdown->transform, "secondsText", "3", 260, {1.0f, 0.85f, 0.2f, 1.0f}, {0.5f, 0.5f}, {0, -20}, {500, 320});
  tt->mainAdventure = main;
  countdown->SetActive(false);
  main->m_timeText = tt;

  // The game-over panel: the gold earned, a video for as much again, the way back.
  engine::GameObject* over = kit::MakeGroup(root, "PanelGameOver");
  over->AddComponent<engine::Image>()->color = kDim;
  auto* panel = over->AddComponent<AdventureScene::PanelGameOver>();
  engine::GameObject* body = engine::CreateObject("body", &over->transform);
  kit::Place(body, {0.5f, 0.5f}, {0, 0}, {860, 980});
  engine::Image* card = kit::MakeImage(&body->transform, "card", "UI/panelCream", {0.5f, 0.5f}, {0, 0}, {860, 980});
  if (card->sprite && !card->sprite->isEmpty) {
    card->sprite->border = engine::Vector4(60.0f);
    card->type = engine::Image::Type::Sliced;
  }
  Label(&body->transform, "title", English() ? "Well done!" : "太棒了！", 90, {1.0f, 0.72f, 0.2f, 1.0f}, {0.5f, 0.5f}, {0, 380}, {760, 140});
  Picture(&body->transform, "coinBig", "UI/coin", {0.5f, 0.5f}, {-150, 170}, {200, 200});
  engine::Text* earned = Label(&body->transform, "goldCount", "0", 110, kit::kBrown, {0.5f, 0.5f}, {90, 170}, {360, 170}, false);
  // The claim button (a video, in the picture) for the gold once more: "x2" beside it, going
  // with the button once the bonus is had.
  engine::Button* yes = Bind(&body->transform, "yesBtn", English() ? "En/claim" : "UI/claim", {0.5f, 0.5f}, {-40, -90},
                             {440, 174}, panel, &AdventureScene::PanelGameOver::OnClickRestart);
  Label(&yes->transform(), "yesText", "x2", 80, {1.0f, 0.72f, 0.2f, 1.0f}, {0.5f, 0.5f}, {310, 0}, {160, 120});
  engine::Button* no = Bind(&body->transform, "noBtn", "UI/btnNeutral", {0.5f, 0.5f}, {0, -310}, {400, 160}, panel,
                            &AdventureScene::PanelGameOver::OnClickBack);
  Label(&no->transform(), "noText", English() ? "Back" : "返回", 58, kit::kWhite, {0.5f, 0.5f}, {0, 6}, {360, 100});
  // The bonus: a coin that flies up to the counter.
  engine::Image* fly = Picture(&over->transform, "flyGold", "UI/coin", {0.5f, 0.5f}, {0, 170}, {200, 200});
  auto* flyAnim = fly->gameObject().AddComponent<engine::Animator>();
  engine::Ref<engine::RectTransform> flyRect(fly->GetComponent<engine::RectTransform>());
  flyAnim->AddState("flyGold", 1.0f, false).pose = [](engine::Animator& a, float t) {
    if (auto* r = a.GetComponent<engine::RectTransform>()) {
      r->anchoredPosition = Vector2(40.0f * t, 170.0f + 700.0f * t * t);
      r->sizeDelta = Vector2(200.0f * (1.0f - 0.6f * t));
    }
  };
  fly->gameObject().SetActive(false);
  panel->goldCount = &earned->gameObject();
  panel->fGold = &fly->gameObject();
  panel->yesBtn = &yes->gameObject();
  panel->noBtn = &no->gameObject();
  panel->m_animChild = &body->transform;
  AddGrow(body);
  over->SetActive(false);
  main->m_panelGameOver = panel;

  // The time-end panel: 60 more seconds for a video, or out.
  engine::GameObject* timeEnd = kit::MakeGroup(root, "PanelTimeEnd");
  timeEnd->AddComponent<engine::Image>()->color = kDim;
  auto* te = timeEnd->AddComponent<AdventureScene::PanelTimeEnd>();
  engine::GameObject* teBody = engine::CreateObject("body", &timeEnd->transform);
  kit::Place(teBody, {0.5f, 0.5f}, {0, 0}, {820, 760});
  kit::MakeImage(&teBody->transform, "card", "UI/panelBlue", {0.5f, 0.5f}, {0, 0}, {820, 760});
  Label(&teBody->transform, "title", English() ? "+60 seconds?" : "再玩60秒？", 84, kit::kWhite, {0.5f, 0.5f}, {0, 230}, {760, 140});
  Bind(&teBody->transform, "getTimes", English() ? "En/claim" : "UI/claim", {0.5f, 0.5f}, {0, -10}, {440, 174}, te,
       &AdventureScene::PanelTimeEnd::OnClickGetTimes);
  engine::Button* thanks = Bind(&teBody->transform, "noThanks", "UI/btnNeutral", {0.5f, 0.5f}, {0, -220}, {400, 150}, te,
                                &AdventureScene::PanelTimeEnd::OnClickNoThanks);
  Label(&thanks->transform(), "noThanksText", English() ? "no thanks" : "不用了", 54, kit::kWhite, {0.5f, 0.5f}, {0, 6}, {360, 100});
  te->m_animChild = &teBody->transform;
  AddGrow(teBody);
  timeEnd->SetActive(false);
  main->m_panelTimeEnd = te;
}

void BuildInterface(engine::Scene& scene) {
  MainAdventure* main = Controller(scene);
  if (!main) return;
  engine::GameObject* canvas = kit::MakeCanvas("AdventureCanvas", kHudOrder);
  // Everything a thumb or an eye needs stays clear of notches and rounded corners.
  engine::GameObject* safe = kit::MakeGroup(&canvas->transform, "SafeArea");
  safe->AddComponent<AdventureScene::UISafeArea>();
  BuildControls(&safe->transform, main);
  engine::RectTransform* goldTarget = nullptr;
  BuildInfo(&safe->transform, main, &goldTarget);
  // The testers' on-screen log: in the scene, switched off for players.
  engine::GameObject* log = engine::CreateObject("ScreenLog", &canvas->transform);
  log->AddComponent<AdventureScene::ScreenLog>()->SetEnabled(false);

  // The flying icon of a collected coin.
  engine::Image* icon = Picture(&canvas->transform, "TweenGold", "UI/coin", {0.5f, 0.5f}, {0, 0}, {110, 110});
  icon->gameObject().AddComponent<AdventureScene::TweenGold>()->m_targetRectTransform = goldTarget;
  icon->gameObject().SetActive(false);
  if (AdventureScene::TerrainObject* terrain = main->terrainObject())
    if (terrain->m_goldTemplate)
      if (auto* g = terrain->m_goldTemplate->GetComponent<AdventureScene::Gold>()) g->m_tweenGoldTemplate = &icon->gameObject();

  engine::GameObject* panels = kit::MakeCanvas("AdventurePanels", kPanelOrder);
  BuildEndScreens(&panels->transform, main);
}

}  // namespace

void RegisterAdventureScene() {
  engine::SceneManager::RegisterScene("Adventure", "AdventureScene/Adventure",
                                      {BuildWorld, BuildDinosaur1, BuildDinosaur2, BuildDinosaur3, BuildDinosaur4,
                                       BuildDinosaur5, BuildInterface});
}

}  // namespace content
