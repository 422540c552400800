// The hub "ChoiceDio" ("Scenes/ChoiceDio"): the first screen a child sees. The endless dinosaur
// carousel (one builder stage per dinosaur, so the loading bar climbs as the models are made),
// the gold and star counters, the settings menu, the not-enough-gold panel, the mystery box and
// the holder "goldBan" for the reward panels.
//
// Layout: the orthographic "Main Camera" shows 24 world units across; at the design size
// (1080 × 1920) that is 45 design pixels a world unit. The entries stand 13 units apart, so the
// focused dinosaur and one neighbour above and below are on the screen.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/Resource.h"
#include "core/Scene.h"
#include "core/Screen.h"
#include "core/Time.h"
#include "hub/ChoiceGame.h"
#include "hub/LockIconGroup.h"
#include "hub/SliderBox.h"
#include "hub/SliderBoxIcon.h"
#include "models/ModelObjects.h"
#include "models/ModelSpec.h"
#include "promo/CameraMatchRect.h"
#include "promo/UIPanelFitSafeArea.h"
#include "render/Camera.h"
#include "render/Light.h"
#include "render/Material.h"
#include "render/Renderer.h"
#include "render/Sprite.h"
#include "scenes/HubLayout.h"
#include "scenes/MiniGameChooser.h"
#include "scenes/MoreGamesPanel.h"
#include "scenes/RewardKit.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"
#include "state/App.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/CanvasGroup.h"
#include "ui/CanvasScaler.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "workshop/TurnScene.h"

namespace content {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr int kDinoCount = 5;
constexpr float kCameraZ = -30.0f;
// The dinosaurs are shown this tall, stand included, at the far scale (1.3 × on the focus line).
constexpr float kModelHeight = 7.4f;
// A three-quarter look: the head turned toward the camera, the stand's top in view.
constexpr float kModelYaw = 28.0f;
constexpr float kFlyerYaw = 12.0f;
constexpr float kModelPitch = -16.0f;
// The models cast shadows within this many units of the camera: the one on the focus line stands
// about 30 away, the waiting ones about 100, behind it. The adventure and the mini-games leave
// the shadow distance at 290, where the waiting ones would cast too: the same hub as on a fresh
// start, and a shadow map for one model instead of one stretched over both depths (2048² texels,
// 8 MB, against 512²).
constexpr float kModelShadowReach = 40.0f;
// Canvas units per world unit on the width-matched canvases (1080 / 24).
constexpr float kPixelsPerUnit = kCanvasUnitsPerWorldUnit;

// Sorting orders: entry overlays under the counters, panels over everything.
constexpr int kEntryCanvasOrder = 5;
constexpr int kHudCanvasOrder = 10;
constexpr int kPanelCanvasOrder = 20;

constexpr engine::Color kDim{0.05f, 0.08f, 0.2f, 0.45f};

bool English() { return App::language == "en"; }

// The dinosaur in the middle turns gently from side to side, as if showing itself off; the
// others ease back to their resting turn.
class ModelSway : public engine::Component {
 public:
  static constexpr float kAmplitude = 14.0f;  // degrees either side
  static constexpr float kSpeed = 1.1f;       // radians of the sway a second
  static constexpr float kReturn = 4.0f;      // how fast a dinosaur leaving the middle settles

  engine::Ref<SliderBoxIcon> icon;
  float restYaw = 0;

  void Update() override {
    const float dt = engine::Time::deltaTime();
    if (icon && icon->inMiddle()) {
      phase_ += dt * kSpeed;
      weight_ = std::min(1.0f, weight_ + dt * kReturn);
    } else {
      weight_ = std::max(0.0f, weight_ - dt * kReturn);
      if (weight_ == 0) phase_ = 0;
    }
    transform().localRotation = engine::EulerToQuat({0.0f, restYaw + weight_ * kAmplitude * std::sin(phase_), 0.0f});
  }

 private:
  float phase_ = 0;
  float weight_ = 0;
};

// The carousel puts the dinosaur it opens on at the centre of the screen; where the layout has
// moved the focus line away from the centre, this brings that dinosaur onto the line before the
// first frame is drawn, so the hub opens at rest on it (and the carousel's glide, which looks for
// the entry nearest the line, can never settle on its neighbour instead).
class CarouselArrival : public engine::Component {
 public:
  void Start() override {
    auto* slider = GetComponent<SliderBox>();
    if (!slider) return;
    for (auto& icon : slider->m_sliderBoxIcons) {
      if (!icon || icon->id() != SliderBox::focusIconID) continue;
      const float d = slider->FocusPoint().y - icon->y();
      engine::Vector3 p = transform().position();
      p.y += d;
      transform().SetPosition(p);
      if (d > 0)
        slider->RecycleUp();
      else
        slider->RecycleDown();
      return;
    }
  }
};

const char* DinoName(int dino) {
  static constexpr std::array<const char*, kDinoCount> cn = {"霸王龙", "三角龙", "剑龙", "雪狼", "翼龙"};
  static constexpr std::array<const char*, kDinoCount> en = {"T-Rex", "Triceratops", "Stegosaurus", "Snow Wolf", "Pterosaur"};
  return English() ? en[static_cast<size_t>(dino - 1)] : cn[static_cast<size_t>(dino - 1)];
}

engine::GameObject* Root(engine::Scene& scene, const std::string& name) {
  for (engine::GameObject* g : scene.GetRootGameObjects())
    if (g->name == name) return g;
  return nullptr;
}

ChoiceGame* Controller(engine::Scene& scene) {
  engine::GameObject* g = Root(scene, "ChoiceGame");
  return g ? g->GetComponent<ChoiceGame>() : nullptr;
}

/// A button that calls a ChoiceGame operation (looked up through a handle, so a press after the
/// hub has gone does nothing).
engine::Button* ControllerButton(engine::Transform* parent, const std::string& name, const std::string& sprite,
                                 Vector2 anchor, Vector2 offset, Vector2 size, ChoiceGame* controller,
                                 void (ChoiceGame::*op)()) {
  engine::Ref<ChoiceGame> ref(controller);
  return kit::MakeButton(parent, name, sprite, anchor, offset, size, [ref, op] {
    if (ref) (ref.get()->*op)();
  });
}

engine::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text, int size,
                    engine::Color color, Vector2 offset, Vector2 box, bool outline) {
  return kit::MakeLabel(parent, name, text, size, color, {0.5f, 0.5f}, offset, box, outline);
}

/// A full-screen dim that also catches the pointer, so nothing behind an open panel is pressed.
void Backdrop(engine::Transform* parent) { kit::MakeBackdrop(parent, kDim); }

engine::Image* SlicedPanel(engine::Transform* parent, const std::string& name, const std::string& sprite, Vector2 offset,
                           Vector2 size) {
  engine::Image* panel = kit::MakeImage(parent, name, sprite, {0.5f, 0.5f}, offset, size);
  if (panel->sprite && !panel->sprite->isEmpty) {
    panel->sprite->border = engine::Vector4(60.0f);  // the corners of the nine-slice pictures
    panel->type = engine::Image::Type::Sliced;
  }
  return panel;
}

// ---- stage 1: camera, light, carousel root, controller and the reward holder ----

void BuildHubBase(engine::Scene& scene) {
  models::RegisterModelMaterials();
  scene.skybox = models::StartSkyMaterial();
  scene.ambientLight = engine::Color(0.55f, 0.55f, 0.62f, 1.0f);

  engine::GameObject* camObj = engine::CreateObject("Main Camera");
  camObj->tag = "MainCamera";
  camObj->transform.localPosition = {0.0f, 0.0f, kCameraZ};
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->orthographic = true;
  // The size ChoiceGame gives it when the hub starts, already now: the carousel finds its focus
  // line with this camera before that.
  cam->orthographicSize = kHalfWorldWidth * static_cast<float>(engine::Screen::height()) /
                          static_cast<float>(std::max(1, engine::Screen::width()));
  cam->nearClipPlane = 0.3f;
  cam->farClipPlane = 300.0f;
  cam->clearFlags = engine::ClearFlags::Skybox;
  // The design rectangle the camera must show, carried with the camera so that fitting it never
  // moves the camera off the carousel.
  engine::GameObject* designMin = engine::CreateObject("designMin", &camObj->transform);
  designMin->transform.localPosition = {-kHalfWorldWidth, -kHalfWorldWidth, -kCameraZ};
  engine::GameObject* designMax = engine::CreateObject("designMax", &camObj->transform);
  designMax->transform.localPosition = {kHalfWorldWidth, kHalfWorldWidth, -kCameraZ};
  auto* match = engine::CreateObject("CameraMatchRect")->AddComponent<CameraMatchRect>();
  match->min = &designMin->transform;
  match->max = &designMax->transform;
  match->viewCamera = cam;
  match->fitMode = CameraMatchRect::FitMode::Width;
  match->isUpdate = false;

  // Sunlight from the upper left, a little from the front; it lights the middle entry (layer 8)
  // and the others (layer 0) alike.
  engine::GameObject* sun = engine::CreateObject("Directional Light");
  sun->transform.localRotation = engine::EulerToQuat({48.0f, 32.0f, 0.0f});
  auto* light = sun->AddComponent<engine::Light>();
  light->intensity = 1.05f;
  light->shadowStrength = 0.45f;
  light->cullingMask = (1 << 0) | (1 << SliderBoxIcon::kMiddleLayer);

  engine::GameObject* box = engine::CreateObject("SliderBox");
  auto* slider = box->AddComponent<SliderBox>();
  slider->m_camera = cam;

  engine::GameObject* controller = engine::CreateObject("ChoiceGame");
  controller->AddComponent<ChoiceGame>()->sliderBox = slider;

  // The reward controller and the screen controller of the hub live here.
  engine::CreateObject("goldBan")->AddComponent<TurnScene>();
}

// ---- stages 2 … 6: one carousel entry per dinosaur ----

// Puts the model on its pivot so that it stands kModelHeight tall, centred on the entry.
void FrameModel(int dino, engine::Transform* tilt, SliderBoxIcon* icon) {
  const models::DinoSpec& spec = models::DinoModel(dino);
  const float bottom = -spec.stand.height;
  const float top = spec.maxPoint.y;
  const float scale = top > bottom ? kModelHeight / (top - bottom) : 1.0f;
  tilt->localRotation = engine::EulerToQuat({kModelPitch, 0.0f, 0.0f});
  tilt->localScale = Vector3(scale);
  engine::GameObject* turn = engine::CreateObject("turn", tilt);
  const float yaw = dino == 5 ? kFlyerYaw : kModelYaw;
  turn->transform.localRotation = engine::EulerToQuat({0.0f, yaw, 0.0f});
  turn->transform.localPosition = {0.0f, -(top + bottom) * 0.5f, 0.0f};
  auto* sway = turn->AddComponent<ModelSway>();
  sway->icon = icon;
  sway->restYaw = yaw;
  models::BuildCompleteModel(dino, &turn->transform);
  for (engine::Renderer* r : turn->GetComponentsInChildren<engine::Renderer>(true)) r->shadowCastDistance = kModelShadowReach;
}

// The lowest and highest points of the entry's model, entry-local, from its renderers.
void AddExtentMarkers(engine::GameObject* entry, SliderBoxIcon* icon) {
  float lo = 1e30f, hi = -1e30f;
  const float base = entry->transform.position().y;
  for (engine::Renderer* r : entry->GetComponentsInChildren<engine::Renderer>()) {
    const engine::Bounds b = r->bounds();
    lo = std::min(lo, b.min().y - base);
    hi = std::max(hi, b.max().y - base);
  }
  if (lo > hi) lo = hi = 0.0f;
  engine::GameObject* minPoint = engine::CreateObject("minPoint", &entry->transform);
  minPoint->transform.localPosition = {0.0f, lo, 0.0f};
  engine::GameObject* maxPoint = engine::CreateObject("maxPoint", &entry->transform);
  maxPoint->transform.localPosition = {0.0f, hi, 0.0f};
  icon->m_minPoint = &minPoint->transform;
  icon->m_maxPoint = &maxPoint->transform;
}

void BuildEntry(engine::Scene& scene, int dino) {
  const int id = dino - 1;
  engine::GameObject* box = Root(scene, "SliderBox");
  engine::GameObject* camObj = Root(scene, "Main Camera");
  engine::GameObject* matchObj = Root(scene, "CameraMatchRect");
  ChoiceGame* controller = Controller(scene);
  if (!box || !camObj || !matchObj || !controller) return;
  auto* slider = box->GetComponent<SliderBox>();

  engine::GameObject* entry = engine::CreateObject("dino" + std::to_string(dino), &box->transform);
  entry->transform.localPosition = {0.0f, -slider->m_iconInterval * static_cast<float>(id), 0.0f};
  auto* icon = entry->AddComponent<SliderBoxIcon>();
  icon->m_id = id;
  icon->m_camera = camObj->GetComponent<engine::Camera>();
  icon->m_cameraMatchRect = matchObj->GetComponent<CameraMatchRect>();
  icon->m_sliderBox = slider;
  icon->m_materialSkybox = models::DinoSkyMaterial(dino);

  FrameModel(dino, &engine::CreateObject("model", &entry->transform)->transform, icon);
  AddExtentMarkers(entry, icon);

  // The overlay: one entry-high strip centred on the model, with the name on top and the go or
  // lock button under the stand.
  engine::GameObject* canvas = kit::MakeCanvas("Canvas" + std::to_string(id), kEntryCanvasOrder, &entry->transform);
  icon->m_canvas = canvas->GetComponent<engine::Canvas>();
  // Matching the width keeps 45 canvas units to a world unit on every screen (the camera always
  // shows 24 units across), so the buttons stay under the stand on tall phones too.
  canvas->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight = 0.0f;
  engine::GameObject* overlay = engine::CreateObject("lockIcons" + std::to_string(id), &canvas->transform);
  kit::Place(overlay, {0.5f, 0.5f}, {0.0f, 0.0f}, {1080.0f, slider->m_iconInterval * kPixelsPerUnit});
  overlay->AddComponent<engine::CanvasGroup>()->alpha = 0.0f;
  auto* group = overlay->AddComponent<LockIconGroup>();
  group->m_sliderBoxIcon = icon;
  icon->m_lockIconGroup = overlay;

  const float underStand = -kGoOffset;
  const float overHead = kNameOffset;
  Label(&overlay->transform, "name" + std::to_string(id), DinoName(dino), 70, kit::kWhite, {0.0f, overHead}, {700, 110}, true);

  engine::Ref<ChoiceGame> ref(controller);
  engine::Ref<LockIconGroup> groupRef(group);
  engine::Button* go = kit::MakeButton(&overlay->transform, "goto" + std::to_string(id), English() ? "En/goBtnEn" : "UI/btnGo",
                                       {0.5f, 0.5f}, {0.0f, underStand}, {400, 2 * kGoHalfHeight}, [ref, groupRef] {
                                         if (ref && groupRef) ref->OnClickSliderBoxGotoLevel(groupRef);
                                       });
  engine::Button* lock = kit::MakeButton(&overlay->transform, "lock" + std::to_string(id), "UI/lock" + std::to_string(id),
                                         {0.5f, 0.5f}, {0.0f, underStand}, {400, 2 * kGoHalfHeight}, [ref, groupRef] {
                                           if (ref && groupRef) ref->OnClickSliderBoxLockIcon(groupRef);
                                         });
  group->m_buttonGotoLevel = &go->gameObject();
  group->m_buttonLock = &lock->gameObject();
}

void BuildEntry1(engine::Scene& s) { BuildEntry(s, 1); }
void BuildEntry2(engine::Scene& s) { BuildEntry(s, 2); }
void BuildEntry3(engine::Scene& s) { BuildEntry(s, 3); }
void BuildEntry4(engine::Scene& s) { BuildEntry(s, 4); }
void BuildEntry5(engine::Scene& s) { BuildEntry(s, 5); }

// ---- stage 7: counters and the settings button ----

void BuildHud(engine::Scene& scene) {
  ChoiceGame* controller = Controller(scene);
  engine::GameObject* canvas = kit::MakeCanvas("HubCanvas", kHudCanvasOrder);
  // Matching the width, as the entries' overlays do: the counters' band is the same number of
  // world units on every shape, and the carousel's layout keeps the models out of it.
  canvas->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight = 0.0f;
  // Kept clear of notches and rounded corners.
  engine::GameObject* safe = kit::MakeGroup(&canvas->transform, "SafeArea");
  safe->AddComponent<UIPanelFitSafeArea>();
  engine::Transform* root = &safe->transform;

  // Two badges from the left and the settings button in the right corner: they stay apart on
  // canvases down to about 960 units wide (the tallest phones).
  kit::MakeImage(root, "goldBadge", "UI/goldBadge", {0.0f, 1.0f}, {215, -100}, {370, 115});
  engine::Text* gold = kit::MakeText(root, "GoldCout", "0", 58, kit::kWhite, {0.0f, 1.0f}, {262, -98}, {230, 95});
  gold->outline = true;
  kit::MakeImage(root, "starBadge", "UI/starBadge", {0.0f, 1.0f}, {605, -100}, {370, 115});
  engine::Text* stars = kit::MakeText(root, "xingCout", "0", 58, kit::kWhite, {0.0f, 1.0f}, {652, -98}, {230, 95});
  stars->outline = true;
  if (controller)
    ControllerButton(root, "menuBtn", "UI/btnMenu", {1.0f, 1.0f}, {-90, -100}, {150, 150}, controller, &ChoiceGame::openMenu);
}

// ---- stage 8: the settings menu, the not-enough-gold panel and the mystery box ----

engine::GameObject* BuildMenu(engine::Transform* root, ChoiceGame* controller) {
  engine::GameObject* menu = kit::MakeGroup(root, "menu");
  Backdrop(&menu->transform);
  engine::Transform* m = &menu->transform;
  kit::MakeImage(m, "menuPanel", "UI/menuPanel", {0.5f, 0.5f}, {0, 20}, {820, 760});
  kit::MakeImage(m, "menuImage", "UI/menuTitle", {0.5f, 0.5f}, {0, 400}, {640, 190});
  // Every menu button runs anniuMode, which reads the button's number from its name.
  auto menuButton = [&](const std::string& name, const std::string& sprite, Vector2 offset, Vector2 size) {
    return ControllerButton(m, name, sprite, {0.5f, 0.5f}, offset, size, controller, &ChoiceGame::anniuMode);
  };
  menuButton("anniu11", "soundOpen", {-170, 70}, {230, 230});
  menuButton("anniu22", "soundOpen", {170, 70}, {230, 230});
  Label(m, "musicLabel", English() ? "Music" : "音乐", 56, kit::kBrown, {-170, -90}, {300, 80}, false);
  Label(m, "soundLabel", English() ? "Sound" : "音效", 56, kit::kBrown, {170, -90}, {300, 80}, false);
  menuButton("anniu33", "UI/btnClose", {375, 345}, {150, 150});
  // Button 4 closes the menu without waking the carousel and hands over to the mini-game
  // chooser, which pauses and resumes the carousel itself.
  engine::Button* games = menuButton("anniu44", English() ? "En/playEn" : "UI/playBtn", {0, -335}, {540, 160});
  engine::Ref<ChoiceGame> ref(controller);
  games->onClick.Subscribe([ref] {
    if (ref) ref->playLit();
  });
  menu->SetActive(false);
  return menu;
}

engine::GameObject* BuildNotGold(engine::Transform* root, ChoiceGame* controller) {
  engine::GameObject* panel = kit::MakeGroup(root, "notGoldBan");
  Backdrop(&panel->transform);
  engine::Transform* p = &panel->transform;
  SlicedPanel(p, "goldPanel", "UI/panelCream", {0, 0}, {860, 820});
  kit::MakeImage(p, "gameToImage", "UI/notGold", {0.5f, 0.5f}, {0, 400}, {640, 200});
  // An empty purse: three coins, the middle one large.
  kit::MakeImage(p, "coinLeft", "UI/coin", {0.5f, 0.5f}, {-190, 110}, {150, 150});
  kit::MakeImage(p, "coinRight", "UI/coin", {0.5f, 0.5f}, {190, 110}, {150, 150});
  kit::MakeImage(p, "coinBig", "UI/coin", {0.5f, 0.5f}, {0, 140}, {250, 250});
  ControllerButton(p, "playBtn", "UI/playBtn", {0.5f, 0.5f}, {0, -120}, {560, 166}, controller, &ChoiceGame::playLit);
  engine::Button* no = ControllerButton(p, "gameToBtn", "UI/btnNeutral", {0.5f, 0.5f}, {0, -300}, {380, 158}, controller,
                                        &ChoiceGame::closeGoldBan);
  Label(&no->transform(), "gameToText", "不用了", 54, kit::kWhite, {0, 6}, {340, 100}, true);
  ControllerButton(p, "closeGold", "UI/btnClose", {0.5f, 0.5f}, {400, 380}, {150, 150}, controller, &ChoiceGame::closeGoldBan);
  panel->SetActive(false);
  return panel;
}

// The mystery box at full size, canvas units around its centre: the close button on top, the
// "no thanks" words at the bottom, the close button's right edge the widest point.
constexpr float kMysteryLow = -490.0f, kMysteryHigh = 595.0f, kMysteryHalfWidth = 335.0f;
// Kept between the box and any other control, and from the screen's sides, in canvas units.
constexpr float kMysteryMargin = 24.0f;

// Where the mystery box stands: in the room the layout leaves above (or below) the focused
// dinosaur's go button, and narrowed to keep off every other control that reaches into that room
// (the reward buttons down the side), scaled down where the room is smaller than the box. So a
// tap meant for go, the lock or a reward button never lands on claim or "no thanks". It is placed
// each time it is shown, when every control of the hub has its place on the screen; its canvas
// matches the width, so a canvas unit is the same on every shape.
class MysteryPlacement : public engine::Component {
 public:
  float roomTop = 0, roomBottom = 0;  ///< canvas units from the screen's centre

  void OnEnable() override {
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    const float s = w / 1080.0f;  // screen pixels per canvas unit
    const float bandTop = h * 0.5f + roomTop * s, bandBottom = h * 0.5f + roomBottom * s;
    float halfWidth = 540.0f - kMysteryMargin;
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>()) {
      if (IsMine(b->gameObject()) || !Visible(b->gameObject())) continue;
      auto* rt = b->GetComponent<engine::RectTransform>();
      if (!rt) continue;
      rt->ForceUpdate();
      const engine::Rect r = rt->ScreenRect();
      if (r.y > bandTop || r.y + r.height < bandBottom) continue;
      // The box stays centred: a control on either side narrows it on both.
      const float nearEdge = r.x + r.width * 0.5f > w * 0.5f ? r.x - w * 0.5f : w * 0.5f - (r.x + r.width);
      halfWidth = std::min(halfWidth, nearEdge / s - kMysteryMargin);
    }
    const float k = std::clamp(std::min((roomTop - roomBottom) / (kMysteryHigh - kMysteryLow), halfWidth / kMysteryHalfWidth),
                               0.3f, 1.0f);
    const float centre = (roomTop + roomBottom) * 0.5f - (kMysteryHigh + kMysteryLow) * 0.5f * k;
    auto place = [&](const char* name, float x, float y, float width, float height) {
      if (engine::GameObject* g = gameObject().FindChild(name)) kit::Place(g, {0.5f, 0.5f}, {x * k, centre + y * k}, {width * k, height * k});
    };
    place("myImage", 0, 200, 640, 660);
    place("myButton", 0, -250, 440, 174);
    place("noNeedBtn", 0, -430, 420, 120);
    place("closeMystery", 260, 520, 150, 150);
    if (engine::GameObject* words = gameObject().FindChild("noNeedBtn/noNeedText")) {
      kit::Place(words, {0.5f, 0.5f}, {0, 0}, {420 * k, 110 * k});
      words->GetComponent<engine::Text>()->fontSize = static_cast<int>(std::lround(54 * k));
    }
  }

 private:
  bool IsMine(engine::GameObject& g) const {
    for (engine::Transform* t = &g.transform; t; t = t->parent())
      if (&t->gameObject() == &gameObject()) return true;
    return false;
  }
  // A control the player can see: no transparency group above it is fully clear.
  static bool Visible(engine::GameObject& g) {
    for (engine::Transform* t = &g.transform; t; t = t->parent())
      if (auto* group = t->gameObject().GetComponent<engine::CanvasGroup>(); group && group->alpha <= 0) return false;
    return true;
  }
};

engine::GameObject* BuildMystery(engine::Transform* root, ChoiceGame* controller, const HubLayout& layout) {
  engine::GameObject* panel = kit::MakeGroup(root, "mystery");
  Backdrop(&panel->transform);
  engine::Transform* p = &panel->transform;
  // Full size here; MysteryPlacement fits the box to its room when it is shown.
  kit::MakeImage(p, "myImage", "UI/gift", {0.5f, 0.5f}, {0, 200}, {640, 660});
  ControllerButton(p, "myButton", "UI/claim", {0.5f, 0.5f}, {0, -250}, {440, 174}, controller, &ChoiceGame::mySteryBox);
  engine::Button* no = ControllerButton(p, "noNeedBtn", "", {0.5f, 0.5f}, {0, -430}, {420, 120}, controller,
                                        &ChoiceGame::closeMySteryBox);
  no->GetComponent<engine::Image>()->color = engine::Color(1, 1, 1, 0);  // a text button: the words are the target
  Label(&no->transform(), "noNeedText", "不用了", 54, kit::kWhite, {0, 0}, {420, 110}, true);
  ControllerButton(p, "closeMystery", "UI/btnClose", {0.5f, 0.5f}, {260, 520}, {150, 150}, controller,
                   &ChoiceGame::closeMySteryBox);
  auto* placement = panel->AddComponent<MysteryPlacement>();
  placement->roomTop = layout.mysteryTop * kPixelsPerUnit;
  placement->roomBottom = layout.mysteryBottom * kPixelsPerUnit;
  panel->SetActive(false);
  return panel;
}

// Fits the carousel to the screen's shape with the models' real extents: the focus line and the
// interval, and the entries placed at that interval.
HubLayout FitCarousel(SliderBox& slider) {
  HubShape shape;
  shape.width = static_cast<float>(engine::Screen::width());
  shape.height = static_cast<float>(engine::Screen::height());
  const engine::Rect safe = engine::Screen::safeArea();
  shape.topInset = std::max(0.0f, shape.height - (safe.y + safe.height));
  shape.bottomInset = std::max(0.0f, safe.y);
  float lo = 0, hi = 0;
  for (auto& icon : slider.m_sliderBoxIcons) {
    if (!icon || !icon->m_minPoint || !icon->m_maxPoint) continue;
    lo = std::min(lo, icon->m_minPoint->localPosition.y);
    hi = std::max(hi, icon->m_maxPoint->localPosition.y);
  }
  if (hi > lo) {
    shape.modelLow = lo;
    shape.modelHigh = hi;
  }
  const HubLayout layout = FitHub(shape);
  slider.m_focusY = layout.focusY;
  slider.m_iconInterval = layout.interval;
  for (size_t i = 0; i < slider.m_sliderBoxIcons.size(); ++i)
    if (SliderBoxIcon* icon = slider.m_sliderBoxIcons[i])
      icon->transform().localPosition = {0.0f, -layout.interval * static_cast<float>(i), 0.0f};
  return layout;
}

void BuildPanels(engine::Scene& scene) {
  ChoiceGame* controller = Controller(scene);
  engine::GameObject* box = Root(scene, "SliderBox");
  if (!controller || !box) return;
  engine::GameObject* canvas = kit::MakeCanvas("PanelCanvas", kPanelCanvasOrder);
  engine::GameObject* safe = kit::MakeGroup(&canvas->transform, "SafeArea");
  safe->AddComponent<UIPanelFitSafeArea>();
  controller->obj = BuildMenu(&safe->transform, controller);
  controller->notGoldBan = BuildNotGold(&safe->transform, controller);
  // The mini-game chooser of the screen controller on "goldBan", opened by the menu's play
  // button and the not-enough-gold panel's; the not-enough-gold panel is also its playBan.
  if (engine::GameObject* goldBan = Root(scene, "goldBan")) {
    if (auto* screen = goldBan->GetComponent<TurnScene>()) {
      BuildMiniGameChooser(&safe->transform, screen);
      screen->playBan = controller->notGoldBan;
      controller->litGameBan = screen->litGameBan;
      controller->noStarBan = screen->noStarBan;
    }
  }
  // Our other games, in the menu where a parent finds them, behind the grown-ups' gate.
  BuildMoreGames(&controller->obj->transform, &safe->transform);

  // The carousel's entries, top to bottom.
  auto* slider = box->GetComponent<SliderBox>();
  slider->m_sliderBoxIcons.clear();
  for (auto& child : box->children())
    if (auto* icon = child->GetComponent<SliderBoxIcon>()) slider->m_sliderBoxIcons.emplace_back(icon);
  const HubLayout layout = FitCarousel(*slider);
  // Added after the carousel, so it starts after the carousel has jumped to its dinosaur.
  box->AddComponent<CarouselArrival>();

  engine::GameObject* mysteryCanvas = kit::MakeCanvas("MysteryCanvas", kPanelCanvasOrder);
  mysteryCanvas->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight = 0.0f;
  controller->_mystery = BuildMystery(&mysteryCanvas->transform, controller, layout);
}

// ---- stage 9: the reward row and panels on "goldBan" ----

void BuildRewards(engine::Scene& scene) {
  engine::GameObject* goldBan = Root(scene, "goldBan");
  engine::GameObject* hud = Root(scene, "HubCanvas");
  ChoiceGame* controller = Controller(scene);
  if (!goldBan) return;
  GoldBanOptions options;
  if (engine::GameObject* badge = hud ? hud->FindChild("SafeArea/goldBadge") : nullptr) options.goldTarget = &badge->transform;
  engine::Ref<ChoiceGame> ref(controller);
  options.openMiniGames = [ref] {
    if (ref) ref->playLit();
  };
  BuildGoldBan(goldBan, options);
}

}  // namespace

void RegisterHubScene() {
  RegisterRewardTemplates();
  engine::SceneManager::RegisterScene("ChoiceDio", "Scenes/ChoiceDio",
                                      {BuildHubBase, BuildEntry1, BuildEntry2, BuildEntry3, BuildEntry4, BuildEntry5,
                                       BuildHud, BuildPanels, BuildRewards});
}

}  // namespace content
