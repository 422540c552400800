// "Scene1" … "Scene5": the five workshops, one builder driven by the dinosaur's model table and
// its workshop row. The model stands in the middle on its stand, its slots "mc" + n pale ghosts
// until fitted; the loose parts "mo" + n wait out of sight until the tray drops one under the
// child's finger; the tray sits bottom left with the next part's picture and price, the colours
// along the bottom, the counters on top, the menu top right, the shop and the gifts down the
// right edge. Built in stages (so the loading bar climbs): the 3D set, the model, the loose parts,
// the interface, the panels.
//
// Layout: the orthographic "Camera" shows 24 world units across, looking slightly down at the
// model; the model is drawn kModelScale times its table size.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "core/Curve.h"
#include "core/Resource.h"
#include "core/Scene.h"
#include "core/Screen.h"
#include "models/ModelObjects.h"
#include "models/Palettes.h"
#include "models/ModelSpec.h"
#include "models/ModelTransforms.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "promo/UIPanelFitSafeArea.h"
#include "render/Animator.h"
#include "render/Camera.h"
#include "render/Highlighter.h"
#include "render/Light.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshFilter.h"
#include "render/MeshRenderer.h"
#include "render/Sprite.h"
#include "scenes/MiniGameChooser.h"
#include "scenes/RewardKit.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"
#include "state/App.h"
#include "state/PackUpLan.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/CanvasScaler.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "workshop/CameraMove.h"
#include "workshop/ColourSets.h"
#include "workshop/HitMode.h"
#include "workshop/ImageSpriteFitSwitcher.h"
#include "workshop/ImgMove.h"
#include "workshop/MoveBox.h"
#include "workshop/OnLight.h"
#include "workshop/PaintColor.h"
#include "workshop/PartLook.h"
#include "workshop/TabChance.h"
#include "workshop/TurnRotaion.h"
#include "workshop/TurnScene.h"
#include "workshop/WorkshopRow.h"
#include "workshop/sumCount.h"

namespace content {
namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float kModelScale = 1.6f;
constexpr float kModelYaw = 30.0f;
constexpr float kFlyerYaw = 12.0f;
// The camera looks down at the model by this much, from this far away.
constexpr float kCameraPitch = 12.0f;
constexpr float kCameraRadius = 30.0f;
// The model's middle sits this far above the screen's middle (world units), clear of the tray.
constexpr float kModelLift = 2.5f;
// Loose parts are dragged this far in front of the model's middle, so they are drawn over it.
constexpr float kDropDepth = 9.0f;

constexpr int kHudOrder = 10;
constexpr int kPanelOrder = 20;
constexpr int kFlightOrder = 30;

constexpr engine::Color kDim{0.05f, 0.08f, 0.2f, 0.45f};
constexpr engine::Color kClear{1, 1, 1, 0};

bool English() { return App::language == "en"; }

engine::GameObject* Root(engine::Scene& scene, const std::string& name) {
  for (engine::GameObject* g : scene.GetRootGameObjects())
    if (g->name == name) return g;
  return nullptr;
}

engine::GameObject* Holder(engine::Scene& scene) { return Root(scene, "sumCount"); }

/// A button that calls a method of a component (through a handle: a press after the screen has
/// gone does nothing).
template <class C>
engine::Button* Bound(engine::Transform* parent, const std::string& name, const std::string& sprite, Vector2 anchor,
                      Vector2 offset, Vector2 size, C* target, void (C::*op)()) {
  engine::Ref<C> ref(target);
  return kit::MakeButton(parent, name, sprite, anchor, offset, size, [ref, op] {
    if (ref) (ref.get()->*op)();
  });
}

engine::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text, int size, engine::Color color,
                    Vector2 anchor, Vector2 offset, Vector2 box, bool outline) {
  return kit::MakeLabel(parent, name, text, size, color, anchor, offset, box, outline);
}

void Backdrop(engine::Transform* parent) { kit::MakeBackdrop(parent, kDim); }

engine::Image* Panel(engine::Transform* parent, const std::string& name, const std::string& sprite, Vector2 offset, Vector2 size) {
  engine::Image* panel = kit::MakeImage(parent, name, sprite, {0.5f, 0.5f}, offset, size);
  if (panel->sprite && !panel->sprite->isEmpty) {
    panel->sprite->border = engine::Vector4(60.0f);
    panel->type = engine::Image::Type::Sliced;
  }
  return panel;
}

/// A full-screen group for a dialog, hidden.
engine::GameObject* Dialog(engine::Transform* parent, const std::string& name) {
  engine::GameObject* g = kit::MakeGroup(parent, name);
  Backdrop(&g->transform);
  g->SetActive(false);
  return g;
}

/// The pop-in: a quick overshoot past full size, then back to it. The pop-in step samples it at
/// five times the frame time, so each frame closes most of the gap.
engine::Curve PopCurve() {
  return engine::Curve::Smooth({{0.0f, 0.0f}, {0.06f, 0.85f}, {0.1f, 1.2f}, {0.3f, 1.0f}, {1.0f, 1.0f}});
}

// The local box around a part's primitives.
void PartBox(const std::vector<models::Primitive>& prims, Vector3& centre, Vector3& size) {
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (const models::Primitive& p : prims) models::ExtendBounds(p, glm::mat4(1.0f), lo, hi);
  if (lo.x > hi.x) lo = hi = glm::vec3(0.0f);
  centre = (lo + hi) * 0.5f;
  size = glm::max(hi - lo, glm::vec3(0.2f));
}

// The primitives of a part under `owner`, with their look recorded for ghost and solid.
PartLook* DressPart(engine::GameObject* owner, const std::vector<models::Primitive>& prims,
                    const std::shared_ptr<engine::Material>& paint) {
  auto* look = owner->AddComponent<PartLook>();
  for (const models::Primitive& p : prims) {
    engine::MeshRenderer* r = models::AddPrimitive(p, &owner->transform, paint);
    if (p.paint == models::Paint::Plate) {
      look->plates.emplace_back(r);
    } else {
      look->others.emplace_back(r);
      look->otherMaterials.push_back(r->sharedMaterial());
    }
  }
  return look;
}

const std::string& SavedColour(int dino, int part, const std::string& fallback) {
  App* app = App::instance();
  if (!app) return fallback;
  const auto* list = app->Dino(dino).dioArr;
  if (!list || part < 1 || static_cast<size_t>(part) > list->size()) return fallback;
  const std::string& name = (*list)[static_cast<size_t>(part - 1)];
  return workshop::GhostOf(dino, name) ? name : fallback;
}

// ---- stage 1: camera, light, the holder of the controllers, the reward holder ----

void BuildBase(engine::Scene& scene, int dino) {
  const workshop::WorkshopRow& row = workshop::Row(dino);
  const models::DinoSpec& spec = models::DinoModel(dino);
  models::RegisterModelMaterials();
  scene.skybox = models::DinoSkyMaterial(dino);
  scene.ambientLight = engine::Color(0.55f, 0.55f, 0.62f, 1.0f);

  const float modelMiddle = spec.maxPoint.y * 0.5f * kModelScale;
  engine::GameObject* target = engine::CreateObject("cameraTarget");
  target->transform.localPosition = {0.0f, modelMiddle - kModelLift, 0.0f};

  engine::GameObject* camObj = engine::CreateObject("Camera");
  camObj->tag = "MainCamera";
  const engine::Quaternion look = engine::EulerToQuat({kCameraPitch, 0.0f, 0.0f});
  camObj->transform.localRotation = look;
  camObj->transform.localPosition = target->transform.localPosition + look * Vector3(0.0f, 0.0f, -kCameraRadius);
  auto* cam = camObj->AddComponent<engine::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 12.0f * static_cast<float>(engine::Screen::height()) / static_cast<float>(std::max(1, engine::Screen::width()));
  cam->nearClipPlane = 0.3f;
  cam->farClipPlane = 200.0f;
  cam->clearFlags = engine::ClearFlags::Skybox;
  auto* orbit = camObj->AddComponent<CameraMove>();
  orbit->Target = &target->transform;
  orbit->orbitRadius = kCameraRadius;

  engine::GameObject* sun = engine::CreateObject("Directional Light");
  sun->transform.localRotation = engine::EulerToQuat({48.0f, 32.0f, 0.0f});
  auto* light = sun->AddComponent<engine::Light>();
  light->intensity = 1.05f;
  light->shadowStrength = 0.45f;

  engine::GameObject* marker = engine::CreateObject("pointBox");
  marker->transform.localPosition = target->transform.localPosition + look * Vector3(0.0f, 0.0f, -kDropDepth);

  // The controllers: the counter first, so it has named the tray piece before the level loop
  // looks for it.
  engine::GameObject* holder = engine::CreateObject("sumCount");
  holder->AddComponent<sumCount>();
  switch (dino) {
    case 2: holder->AddComponent<TabChance2>(); break;
    case 3: holder->AddComponent<TabChance3>(); break;
    case 4: holder->AddComponent<TabChance4>(); break;
    case 5: holder->AddComponent<TabChance5>(); break;
    default: holder->AddComponent<TabChance>(); break;
  }
  holder->AddComponent<TurnScene>();
  holder->AddComponent<PaintColor>();
  holder->AddComponent<PackUpLan>();
  holder->GetComponent<TabChance>()->curve = PopCurve();
  holder->GetComponent<TabChance>()->caseCurve = PopCurve();
  (void)row;

  engine::CreateObject("goldBan");
}

// ---- stage 2: the model with its ghost slots, weapons, decorations and the obstacles ----

void BuildModel(engine::Scene& scene, int dino) {
  const models::DinoSpec& spec = models::DinoModel(dino);
  engine::GameObject* holder = Holder(scene);
  if (!holder) return;
  auto* counter = holder->GetComponent<sumCount>();
  auto* controller = holder->GetComponent<TabChance>();
  App* app = App::instance();
  App::DinoFields fields{};
  if (app) fields = app->Dino(dino);

  engine::GameObject* root = engine::CreateObject("机械恐龙模型");
  root->transform.localRotation = engine::EulerToQuat({0.0f, dino == 5 ? kFlyerYaw : kModelYaw, 0.0f});
  root->transform.localScale = Vector3(kModelScale);
  root->AddComponent<TurnRotaion>();

  // The stand.
  engine::GameObject* stand = engine::CreateObject(spec.stand.name, &root->transform);
  stand->transform.localPosition = {0.0f, -spec.stand.height * 0.5f, 0.0f};
  stand->transform.localScale = {spec.stand.radius * 2.0f, spec.stand.height, spec.stand.radius * 2.0f};
  stand->AddComponent<engine::MeshFilter>(engine::Mesh::Primitive(engine::PrimitiveType::Cylinder));
  auto platform = spec.stand.platforms.empty() ? nullptr : models::PaletteMaterial(spec.stand.platforms.front().material);
  stand->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(platform ? platform : models::JointMaterial());

  // The slots: each part in the ghost of its colour; the counter hides the later ones.
  for (const models::PartSpec& part : spec.parts) {
    const std::string& colour = SavedColour(dino, part.number, spec.defaultMaterial);
    const char* ghostName = workshop::GhostOf(dino, colour);
    auto ghost = ghostName ? models::PaletteMaterial(ghostName) : nullptr;
    engine::GameObject* slot = engine::CreateObject(models::SlotObjectName(part), &root->transform);
    slot->transform.localPosition = part.position;
    slot->transform.localRotation = engine::EulerToQuat(part.eulerDeg);
    PartLook* look = DressPart(slot, part.prims, models::PaletteMaterial(colour));
    look->ShowGhost(ghost);
    Vector3 centre, size;
    PartBox(part.prims, centre, size);
    auto* box = slot->AddComponent<engine::BoxCollider>();
    box->center = centre;
    box->size = size;
    slot->AddComponent<engine::Highlighter>()->SetEnabled(false);
    slot->AddComponent<OnLight>();
    if (counter) counter->objList.emplace_back(slot);
  }

  // Weapons, hidden until mounted.
  for (const models::WeaponSpec& weapon : spec.weapons) {
    const size_t i = static_cast<size_t>(weapon.number - 1);
    std::string paint = spec.defaultWeaponMaterial;
    if (fields.gunColorArr && i < fields.gunColorArr->size() && models::PaletteMaterial((*fields.gunColorArr)[i]))
      paint = (*fields.gunColorArr)[i];
    engine::GameObject* g = engine::CreateObject(models::WeaponObjectName(weapon), &root->transform);
    g->transform.localPosition = weapon.position;
    g->transform.localRotation = engine::EulerToQuat(weapon.eulerDeg);
    for (const models::Primitive& p : weapon.prims) models::AddPrimitive(p, &g->transform, models::PaletteMaterial(paint));
    Vector3 centre, size;
    PartBox(weapon.prims, centre, size);
    auto* box = g->AddComponent<engine::BoxCollider>();
    box->center = centre;
    box->size = size;
    g->AddComponent<engine::Highlighter>()->SetEnabled(false);
    g->AddComponent<OnLight>();
    g->SetActive(false);
    if (controller) controller->guns.emplace_back(g);
  }

  // Accessories, then the stage variants: the variant saved by the shop shows (none until the
  // player picks one; a backdrop over the whole view costs the software renderer dearly).
  int variant = 1;
  if (fields.toolArr && spec.accessories.size() + 1 < fields.toolArr->size())
    variant = (*fields.toolArr)[spec.accessories.size() + 1];
  const bool chosenStage = variant >= 2 || (app && app->stageChosen[static_cast<size_t>(dino - 1)] == 1);
  if (variant < 1 || variant > static_cast<int>(spec.stageVariants.size())) variant = 1;
  for (const models::AccessorySpec& acc : spec.accessories) {
    engine::GameObject* g = engine::CreateObject("tool" + std::to_string(acc.number), &root->transform);
    g->transform.localPosition = acc.position;
    g->transform.localRotation = engine::EulerToQuat(acc.eulerDeg);
    for (const models::Primitive& p : acc.prims) models::AddPrimitive(p, &g->transform, models::PaletteMaterial(spec.defaultMaterial));
    g->SetActive(false);
    if (controller) controller->stages.emplace_back(g);
  }
  for (const models::StageVariantSpec& stage : spec.stageVariants) {
    engine::GameObject* g = engine::CreateObject("stage" + std::to_string(stage.variant), &root->transform);
    // The backdrop casts no shadow: it stands behind everything, and a shadow map stretched over
    // it would cost the software renderer more than the whole model.
    for (const models::Primitive& p : stage.prims)
      models::AddPrimitive(p, &g->transform, models::JointMaterial())->castShadows = false;
    // A new player sees the plain sky; the backdrop the shop last applied shows again.
    g->SetActive(chosenStage && stage.variant == variant);
    if (controller) controller->stages.emplace_back(g);
  }

  // A few workshop obstacles on the floor beside the stand: a loose part dropped on one jumps
  // back to where its drag began.
  struct Obstacle {
    const char* name;
    Vector3 position;
    Vector3 size;
    glm::vec4 colour;
  };
  // They stand at the depth the loose parts are dragged at, left and right of the stand.
  const float r = spec.stand.radius * kModelScale;
  const float z = -kDropDepth;
  const std::array<Obstacle, 3> obstacles = {{
      {"toolbox", {-r - 1.0f, 0.8f, z}, {2.6f, 1.6f, 2.4f}, {0.92f, 0.3f, 0.24f, 1.0f}},
      {"oilCan", {r + 0.6f, 1.0f, z}, {1.2f, 2.0f, 1.2f}, {0.98f, 0.76f, 0.18f, 1.0f}},
      {"crate", {r + 1.2f, 3.6f, z + 1.5f}, {1.6f, 1.6f, 1.6f}, {0.62f, 0.42f, 0.26f, 1.0f}},
  }};
  for (const Obstacle& o : obstacles) {
    engine::GameObject* g = engine::CreateObject(o.name);
    g->tag = "prop";
    g->transform.localPosition = o.position;
    models::Primitive prim;
    prim.shape = std::string(o.name) == "oilCan" ? models::Shape::Cylinder : models::Shape::RoundedBox;
    prim.scale = o.size;
    prim.paint = models::Paint::Fixed;
    prim.colour = o.colour;
    models::AddPrimitive(prim, &g->transform, nullptr);
    // A trigger: the loose parts are kinematic bodies, which meet triggers but not static
    // colliders.
    auto* box = g->AddComponent<engine::BoxCollider>();
    box->size = o.size;
    box->isTrigger = true;
  }
}

// ---- stage 3: the loose parts, out of sight until the tray drops one ----

void BuildLooseParts(engine::Scene& scene, int dino) {
  const models::DinoSpec& spec = models::DinoModel(dino);
  engine::GameObject* holder = Holder(scene);
  engine::GameObject* model = Root(scene, "机械恐龙模型");
  if (!holder || !model) return;
  auto* counter = holder->GetComponent<sumCount>();
  engine::GameObject* parts = engine::CreateObject("looseParts");
  for (const models::PartSpec& part : spec.parts) {
    engine::GameObject* g = engine::CreateObject(models::LoosePartObjectName(part), &parts->transform);
    g->transform.localScale = Vector3(kModelScale);
    g->transform.SetPosition(model->transform.TransformPoint(part.position));
    // The loose part is always solid; its paint is the colour the slot takes when it is fitted.
    const auto paint = models::PaletteMaterial(SavedColour(dino, part.number, spec.defaultMaterial));
    DressPart(g, part.prims, paint)->ShowSolid(paint);
    Vector3 centre, size;
    PartBox(part.prims, centre, size);
    auto* box = g->AddComponent<engine::BoxCollider>();
    box->center = centre;
    box->size = size;
    auto* body = g->AddComponent<engine::Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    g->AddComponent<MoveBox>();
    g->AddComponent<HitMode>();
    g->SetActive(false);
    if (counter) counter->looseList.emplace_back(g);
  }
}

// ---- stage 4: counters, the tray, the colours, the star, the shop and gift buttons ----

engine::GameObject* SafeCanvas(const std::string& name, int order) {
  engine::GameObject* canvas = kit::MakeCanvas(name, order);
  engine::GameObject* safe = kit::MakeGroup(&canvas->transform, "SafeArea");
  safe->AddComponent<UIPanelFitSafeArea>();
  return safe;
}

engine::GameObject* PriceTag(engine::Transform* button, int price, Vector2 offset) {
  engine::Image* coin = kit::MakeImage(button, "price", "UI/coin", {0.5f, 0.5f}, offset, {90, 90});
  Label(&coin->transform(), "priceText", std::to_string(price), 34, kit::kWhite, {0.5f, 0.5f}, {0, 0}, {120, 60}, true);
  return &coin->gameObject();
}

void BuildHud(engine::Scene& scene, int dino) {
  const workshop::WorkshopRow& row = workshop::Row(dino);
  engine::GameObject* holder = Holder(scene);
  if (!holder) return;
  auto* controller = holder->GetComponent<TabChance>();
  auto* screen = holder->GetComponent<TurnScene>();
  auto* tray = holder->GetComponent<PackUpLan>();
  auto* painter = holder->GetComponent<PaintColor>();
  auto* counter = holder->GetComponent<sumCount>();
  engine::Transform* root = &SafeCanvas("WorkshopCanvas", kHudOrder)->transform;

  // The top bar fills the design width edge to edge: scaled to the screen's width, so on a phone
  // taller than the design the star counter does not slide under the menu button.
  engine::GameObject* topSafe = SafeCanvas("WorkshopTopBar", kHudOrder);
  topSafe->transform.parent()->gameObject().GetComponent<engine::CanvasScaler>()->matchWidthOrHeight = 0.0f;
  engine::Transform* top = &topSafe->transform;
  kit::MakeImage(top, "goldBadge", "UI/goldBadge", {0.0f, 1.0f}, {370, -100}, {370, 115});
  Label(top, "GoldCout", "0", 58, kit::kWhite, {0.0f, 1.0f}, {417, -98}, {230, 95}, true);
  kit::MakeImage(top, "starBadge", "UI/starBadge", {0.0f, 1.0f}, {760, -100}, {370, 115});
  Label(top, "xingCout", "0", 58, kit::kWhite, {0.0f, 1.0f}, {807, -98}, {230, 95}, true);
  Bound(top, "backHome", "UI/btnBack", {0.0f, 1.0f}, {95, -100}, {150, 150}, screen, &TurnScene::backHome);
  Bound(top, "menuBtn", "UI/btnMenu", {1.0f, 1.0f}, {-90, -100}, {150, 150}, screen, &TurnScene::openMenu);

  // Down the right edge, under the reward buttons: the shop and the mini-games.
  engine::Button* shop = Bound(root, "shopBtn", "UI/btnShop", {1.0f, 0.5f}, {-95, -270}, {160, 160}, controller, &TabChance::openTab);
  controller->btn1 = &shop->gameObject();
  Bound(root, "gameBtn", "UI/btnGames", {1.0f, 0.5f}, {-95, -440}, {160, 160}, screen, &TurnScene::playLitGame);

  // The parts tray, bottom left: the next part's picture, its price on a coin.
  engine::GameObject* frame = kit::MakeGroup(root, "trayFrame");
  tray->obj1 = frame;
  engine::GameObject* parts = kit::MakeGroup(root, "partsTray");
  tray->obj2 = parts;
  engine::Image* back = kit::MakeImage(&parts->transform, "Background", "UI/trayBack", {0.0f, 0.0f}, {250, 330}, {420, 420});
  back->raycastTarget = false;
  engine::Image* piece = kit::MakeImage(&parts->transform, "pag1", "", {0.0f, 0.0f}, {250, 330}, {300, 300});
  piece->color = engine::Color(1, 1, 1, 1);
  auto* fit = piece->gameObject().AddComponent<ImageSpriteFitSwitcher>();
  fit->_fitSize = {320.0f, 320.0f};
  auto* move = piece->gameObject().AddComponent<ImgMove>();
  engine::Image* pay = kit::MakeImage(&piece->transform(), "payObj", "UI/coin", {0.5f, 0.5f}, {130, -120}, {130, 130});
  Label(&pay->transform(), "payText", std::to_string(row.PriceOfPart(1)), 40, kit::kWhite, {0.5f, 0.5f}, {0, 0}, {150, 70}, true);
  move->payObj = &pay->gameObject();
  engine::Image* warn = kit::MakeImage(&parts->transform, "redObj", "UI/warnLight", {0.0f, 0.0f}, {250, 580}, {140, 140});
  warn->raycastTarget = false;
  warn->gameObject().SetActive(false);
  move->redObj = &warn->gameObject();

  // The colours along the bottom, right of the tray; a priced colour wears its price tag as its
  // first child, which is also its entry in the shop's price tags.
  controller->payGoldArr.assign(static_cast<size_t>(row.shopItems), engine::Ref<engine::GameObject>());
  const auto& colours = workshop::ColourButtons(dino);
  for (size_t i = 0; i < colours.size(); ++i) {
    const int b = dino == 1 && i == 5 ? 6 : static_cast<int>(i) + 1;
    const float x = 530.0f + static_cast<float>(i % 3) * 160.0f;
    const float y = 400.0f - static_cast<float>(i / 3) * 170.0f;
    engine::Button* swatch = Bound(root, "colr" + std::to_string(b), "UI/swatch", {0.0f, 0.0f}, {x, y}, {150, 150}, painter,
                                   &PaintColor::choiceColor);
    if (const models::PaletteColour* c = models::FindPaletteColour(colours[i].solid))
      swatch->GetComponent<engine::Image>()->color = engine::Color(c->rgba.r, c->rgba.g, c->rgba.b, 1.0f);
    if (colours[i].shopItem >= 0) {
      engine::GameObject* tag = PriceTag(&swatch->transform(), PaintColor::kColourPrice, {45, -45});
      controller->payGoldArr[static_cast<size_t>(colours[i].shopItem)] = tag;
    }
    controller->colArr.emplace_back(&swatch->gameObject());
  }

  // The complete model: a banner and the way on to the next dinosaur.
  engine::GameObject* done = kit::MakeGroup(root, "completeBanner");
  kit::MakeImage(&done->transform, "doneImage", English() ? "En/doneEn" : "UI/done", {0.5f, 0.0f}, {0, 760}, {760, 220});
  if (dino < 5) {
    engine::Button* next = Bound(&done->transform, "nextBtn", English() ? "En/nextEn" : "UI/nextBtn", {0.5f, 0.0f}, {0, 590},
                                 {460, 160}, screen, &TurnScene::nextGame);
    screen->btn2 = &next->gameObject();
  }
  done->SetActive(false);
  counter->obj = done;

  // Tutorial pointers: at the tray, the model, colour 2, colour 1.
  if (row.tutorial) {
    auto pointer = [&](const std::string& name, Vector2 at) {
      engine::Image* p = kit::MakeImage(root, name, "UI/hand", {0.0f, 0.0f}, at, {200, 200});
      p->raycastTarget = false;
      p->gameObject().SetActive(false);
      return &p->gameObject();
    };
    controller->pot1 = pointer("pot1", {380, 480});
    controller->pot2 = pointer("pot2", {600, 1100});
    controller->pot3 = pointer("pot3", {770, 520});
    controller->pot4 = pointer("pot4", {600, 520});
  }
}

// ---- stage 5: the star, the reward panel, the menu and the dialogs, the shop, the gifts ----

void PoseStar(engine::Animator& a, float t) {
  // Bursts in large, settles, spins a little, shrinks away at the end.
  const float grow = t < 0.3f ? 0.2f + t / 0.3f * 1.2f : t < 0.45f ? 1.4f - (t - 0.3f) / 0.15f * 0.4f : 1.0f;
  const float fade = t > 0.85f ? 1.0f - (t - 0.85f) / 0.15f : 1.0f;
  a.transform().localScale = Vector3(grow * fade, grow * fade, 1.0f);
  a.transform().localRotation = engine::EulerToQuat({0.0f, 0.0f, 20.0f * std::sin(t * 6.2832f)});
}

void BuildPanels(engine::Scene& scene, int dino) {
  engine::GameObject* holder = Holder(scene);
  if (!holder) return;
  auto* controller = holder->GetComponent<TabChance>();
  auto* screen = holder->GetComponent<TurnScene>();
  engine::Transform* root = &SafeCanvas("PanelCanvas", kPanelOrder)->transform;
  const bool en = English();

  // The star of a fitted part.
  engine::Image* star = kit::MakeImage(root, "xingxing", "UI/bigStar", {0.5f, 0.5f}, {0, 200}, {460, 460});
  star->raycastTarget = false;
  auto* starAnim = star->gameObject().AddComponent<engine::Animator>();
  starAnim->AddState("sing", 1.0f, false);
  starAnim->SetPose("sing", PoseStar);
  star->gameObject().SetActive(false);
  controller->_xing = &star->gameObject();

  // The reward panel.
  engine::GameObject* panel = kit::MakeGroup(root, "goldTab");
  Backdrop(&panel->transform);
  engine::Transform* p = &panel->transform;
  Panel(p, "rewardPanel", "UI/panelCream", {0, 40}, {860, 1000});
  kit::MakeImage(p, "winImage", "UI/victory", {0.5f, 0.5f}, {0, 500}, {760, 240});
  engine::GameObject* gold = kit::MakeGroup(p, "adGold");
  kit::Place(gold, {0.5f, 0.5f}, {0, 120}, {500, 420});
  kit::MakeImage(&gold->transform, "goldPile", "getThing/300金币", {0.5f, 0.5f}, {0, 0}, {420, 420});
  controller->adGold = gold;
  engine::Image* prop = kit::MakeImage(p, "fProp", "", {0.5f, 0.5f}, {0, 120}, {380, 380});
  prop->raycastTarget = false;
  prop->gameObject().AddComponent<ImageSpriteFitSwitcher>()->_fitSize = {380.0f, 380.0f};
  controller->fProp = &prop->gameObject();
  engine::Button* claim = Bound(p, "getThingBtn1", en ? "En/claim" : "UI/claim", {0.5f, 0.5f}, {0, -230}, {480, 180}, controller,
                                &TabChance::openAdv1);
  controller->getThingBtn1 = &claim->gameObject();
  engine::Button* decline = Bound(p, "getThingBtn2", "", {0.5f, 0.5f}, {0, -400}, {420, 120}, controller, &TabChance::closeGoldTab);
  decline->GetComponent<engine::Image>()->color = kClear;
  Label(&decline->transform(), "goOnText", en ? "no thanks" : "不用了", 54, kit::kWhite, {0.5f, 0.5f}, {0, 0}, {420, 110}, true);
  controller->getThingBtn2 = &decline->gameObject();
  panel->SetActive(false);
  controller->goldTab = panel;

  // The 300 gold flying from the panel to the counter.
  engine::Transform* flights = &SafeCanvas("FlightCanvas", kFlightOrder)->transform;
  engine::Image* fly = kit::MakeImage(flights, "flyGold", "UI/coins", {0.5f, 0.5f}, {0, 120}, {300, 300});
  fly->raycastTarget = false;
  auto* flyAnim = fly->gameObject().AddComponent<engine::Animator>();
  flyAnim->AddState("fly", 0.8f, false);
  flyAnim->SetPose("fly", [](engine::Animator& a, float t) {
    auto* rect = a.GetComponent<engine::RectTransform>();
    if (!rect) return;
    const float e = t * t * (3.0f - 2.0f * t);
    // From the panel to the gold badge top left, along a gentle arc.
    rect->anchoredPosition = glm::mix(Vector2(0, 120), Vector2(-123, 862), e) + Vector2(-260.0f * std::sin(e * 3.1416f), 0.0f);
    const float s = 1.0f - 0.65f * e;
    a.transform().localScale = Vector3(s, s, 1.0f);
  });
  fly->gameObject().SetActive(false);
  controller->fGold = &fly->gameObject();

  // The menu.
  engine::GameObject* menu = Dialog(root, "menu");
  engine::Transform* m = &menu->transform;
  kit::MakeImage(m, "menuPanel", "UI/menuPanel", {0.5f, 0.5f}, {0, 20}, {820, 900});
  kit::MakeImage(m, "menuImage", "UI/menuTitle", {0.5f, 0.5f}, {0, 470}, {640, 190});
  Bound(m, "anniu11", "soundOpen", {0.5f, 0.5f}, {-170, 170}, {230, 230}, screen, &TurnScene::anniuMode);
  Bound(m, "anniu22", "soundOpen", {0.5f, 0.5f}, {170, 170}, {230, 230}, screen, &TurnScene::anniuMode);
  Label(m, "musicLabel", en ? "Music" : "音乐", 56, kit::kBrown, {0.5f, 0.5f}, {-170, 10}, {300, 80}, false);
  Label(m, "soundLabel", en ? "Sound" : "音效", 56, kit::kBrown, {0.5f, 0.5f}, {170, 10}, {300, 80}, false);
  Bound(m, "anniu33", "UI/btnClose", {0.5f, 0.5f}, {375, 415}, {150, 150}, screen, &TurnScene::anniuMode);
  Bound(m, "homeBtn", "UI/btnHome", {0.5f, 0.5f}, {-170, -220}, {200, 200}, screen, &TurnScene::backHome);
  Bound(m, "refreshBtn", "UI/btnRestart", {0.5f, 0.5f}, {170, -220}, {200, 200}, screen, &TurnScene::openRefresh);
  Label(m, "homeLabel", en ? "Home" : "主页", 48, kit::kBrown, {0.5f, 0.5f}, {-170, -350}, {300, 70}, false);
  Label(m, "refreshLabel", en ? "Restart" : "重新开始", 48, kit::kBrown, {0.5f, 0.5f}, {170, -350}, {300, 70}, false);
  screen->menuObj = menu;

  // Restart?
  engine::GameObject* again = Dialog(root, "restart");
  Panel(&again->transform, "restartPanel", "UI/panelCream", {0, 0}, {820, 560});
  Label(&again->transform, "tText", "确定要重新开始吗？", 56, kit::kBrown, {0.5f, 0.5f}, {0, 120}, {720, 160}, false);
  engine::Button* yes = Bound(&again->transform, "yesBtn", "UI/btnOk", {0.5f, 0.5f}, {-170, -120}, {280, 150}, screen, &TurnScene::clickRefresh);
  Label(&yes->transform(), "yText", "是", 54, kit::kWhite, {0.5f, 0.5f}, {0, 4}, {260, 100}, true);
  engine::Button* no = Bound(&again->transform, "noBtn", "UI/btnNeutral", {0.5f, 0.5f}, {170, -120}, {280, 150}, screen, &TurnScene::closeRefresh);
  Label(&no->transform(), "nText", "否", 54, kit::kWhite, {0.5f, 0.5f}, {0, 4}, {260, 100}, true);
  screen->obj = again;

  // Too little gold: a mini-game earns more.
  engine::GameObject* poor = Dialog(root, "playBan");
  Panel(&poor->transform, "poorPanel", "UI/panelCream", {0, 0}, {860, 820});
  kit::MakeImage(&poor->transform, "gameToImage", "UI/notGold", {0.5f, 0.5f}, {0, 400}, {640, 200});
  kit::MakeImage(&poor->transform, "coinBig", "UI/coin", {0.5f, 0.5f}, {0, 140}, {250, 250});
  Bound(&poor->transform, "playBtn", "UI/playBtn", {0.5f, 0.5f}, {0, -120}, {560, 166}, screen, &TurnScene::playLitGame);
  engine::Button* noGame = Bound(&poor->transform, "gameToBtn", "UI/btnNeutral", {0.5f, 0.5f}, {0, -300}, {380, 158}, screen,
                                 &TurnScene::closeNoMoney);
  Label(&noGame->transform(), "gameToText", "不用了", 54, kit::kWhite, {0.5f, 0.5f}, {0, 6}, {340, 100}, true);
  screen->playBan = poor;

  // The mini-game chooser and its too-few-stars dialog.
  BuildMiniGameChooser(root, screen);
  (void)dino;
}

// ---- stage 6: the decoration shop and the reward holder's gift shelf ----

void BuildShop(engine::Scene& scene, int dino) {
  const workshop::WorkshopRow& row = workshop::Row(dino);
  const models::DinoSpec& spec = models::DinoModel(dino);
  engine::GameObject* holder = Holder(scene);
  if (!holder) return;
  auto* controller = holder->GetComponent<TabChance>();
  engine::Transform* root = &SafeCanvas("ShopCanvas", kPanelOrder - 1)->transform;

  engine::GameObject* shop = kit::MakeGroup(root, "shopPanel");
  kit::Place(shop, {0.5f, 0.0f}, {0, 560}, {1000, 760});
  Panel(&shop->transform, "shopBack", "UI/panelBlue", {0, 0}, {1000, 760});
  engine::GameObject* pages[5];
  engine::Ref<engine::GameObject>* fields[] = {&controller->tag1, &controller->tag2, &controller->tag3, &controller->tag4, &controller->tag5};
  for (int i = 1; i <= 5; ++i) {
    pages[i - 1] = kit::MakeGroup(&shop->transform, "tag" + std::to_string(i));
    pages[i - 1]->SetActive(i == 1);
    *fields[i - 1] = pages[i - 1];
    Bound(&shop->transform, "tage" + std::to_string(i), TabChance::TabPicture(i, i == 1), {0.0f, 1.0f},
          {110.0f + 195.0f * static_cast<float>(i - 1), 60}, {180, 120}, controller, &TabChance::choiceTab);
  }
  // Five to a row, clear of the close button over the right edge of the panel.
  auto grid = [](int k) { return Vector2(-390.0f + static_cast<float>(k % 5) * 165.0f, 200.0f - static_cast<float>(k / 5) * 200.0f); };
  auto item = [&](engine::GameObject* page, const std::string& name, int shopItem, int price, int k,
                  void (TabChance::*op)()) {
    engine::Button* b = Bound(&page->transform, name, std::string(row.rewardPrefix) + std::to_string(shopItem + 1), {0.5f, 0.5f},
                              grid(k), {160, 160}, controller, op);
    engine::GameObject* tag = PriceTag(&b->transform(), price, {50, -50});
    if (shopItem >= 0 && static_cast<size_t>(shopItem) < controller->payGoldArr.size()) controller->payGoldArr[static_cast<size_t>(shopItem)] = tag;
    return b;
  };
  for (const models::WeaponSpec& w : spec.weapons) {
    engine::Button* b = item(pages[0], "wuq" + std::to_string(w.number), row.firstWeapon + w.number - 1, 2000, w.number - 1, &TabChance::choiceGuns);
    controller->wuqiArr.emplace_back(&b->gameObject());
  }
  const int a = static_cast<int>(spec.accessories.size());
  for (int n = 1; n <= a; ++n)
    controller->toolArr.emplace_back(&item(pages[1], "too" + std::to_string(n), row.firstDecoration + n - 1, 1500, n - 1, &TabChance::choiceTool)->gameObject());
  for (int p = 1; p <= 3; ++p) {
    const int n = a + p;
    if (p == 1) {
      engine::Button* b = Bound(&pages[2]->transform, "too" + std::to_string(n), "platforms/dino" + std::to_string(dino), {0.5f, 0.5f}, grid(0), {160, 160},
                                controller, &TabChance::choiceTool);
      controller->toolArr.emplace_back(&b->gameObject());
    } else {
      controller->toolArr.emplace_back(&item(pages[2], "too" + std::to_string(n), row.firstDecoration + a + p - 2, 500, p - 1, &TabChance::choiceTool)->gameObject());
    }
  }
  const int variants = static_cast<int>(spec.stageVariants.size());
  for (int v = 1; v <= variants; ++v) {
    const int n = a + 3 + v;
    if (v == 1) {
      engine::Button* b = Bound(&pages[3]->transform, "too" + std::to_string(n), "UI/stage1", {0.5f, 0.5f}, grid(0), {160, 160},
                                controller, &TabChance::choiceTool);
      controller->toolArr.emplace_back(&b->gameObject());
    } else {
      controller->toolArr.emplace_back(&item(pages[3], "too" + std::to_string(n), row.firstDecoration + a + 2 + v - 2, 1000, v - 1, &TabChance::choiceTool)->gameObject());
    }
  }
  // The fifth page: the dinosaur's colours, painting the part last touched like the tray's
  // colours. A priced colour wears the same price tag here; buying it on either button takes
  // the tag off both.
  auto* painter = holder->GetComponent<PaintColor>();
  const auto& colours = workshop::ColourButtons(dino);
  for (size_t i = 0; i < colours.size(); ++i) {
    const int b = dino == 1 && i == 5 ? 6 : static_cast<int>(i) + 1;
    engine::Button* swatch = Bound(&pages[4]->transform, "scol" + std::to_string(b), "UI/swatch", {0.5f, 0.5f},
                                   grid(static_cast<int>(i)), {160, 160}, painter, &PaintColor::choiceColor);
    if (const models::PaletteColour* c = models::FindPaletteColour(colours[i].solid))
      swatch->GetComponent<engine::Image>()->color = engine::Color(c->rgba.r, c->rgba.g, c->rgba.b, 1.0f);
    if (colours[i].shopItem >= 0) PriceTag(&swatch->transform(), PaintColor::kColourPrice, {50, -50});
    controller->colArr.emplace_back(&swatch->gameObject());
  }
  shop->SetActive(false);
  controller->_tab = shop;
  // The close button takes the shop button's place, on the shop's own canvas after the panel:
  // the panel covers that corner, so a close button under it would never get the tap.
  engine::Button* shopClose = Bound(root, "shopClose", "UI/btnClose", {1.0f, 0.5f}, {-95, -270}, {160, 160}, controller, &TabChance::closeTab);
  shopClose->gameObject().SetActive(false);
  controller->btn2 = &shopClose->gameObject();

  // The reward controller on "goldBan": the reward buttons down the right edge, the gift list,
  // the chest, the sign-in and the flying gold, wired to this workshop.
  if (engine::GameObject* rewards = Root(scene, "goldBan")) {
    GoldBanOptions options;
    options.adventureOnLeft = true;  // the shop and mini-game buttons carry on down the right edge
    options.waitOnRestPanel = true;
    if (engine::GameObject* hud = Root(scene, "WorkshopTopBar"))
      if (engine::GameObject* badge = hud->FindChild("SafeArea/goldBadge")) options.goldTarget = &badge->transform;
    options.pauseModel = [](bool paused) {
      if (engine::GameObject* model = engine::Find("机械恐龙模型"))
        if (auto* turn = model->GetComponent<TurnRotaion>()) turn->isCatch = paused;
    };
    engine::Ref<TabChance> shopRef(controller);
    options.hidePriceTag = [shopRef](int item) {
      if (shopRef) shopRef->HidePriceTag(item);
    };
    engine::Ref<TurnScene> screenRef(holder->GetComponent<TurnScene>());
    options.openMiniGames = [screenRef] {
      if (screenRef) screenRef->playLitGame();
    };
    BuildGoldBan(rewards, options);
  }
  (void)row;
}

template <int Dino>
std::vector<engine::SceneStage> Stages() {
  return {[](engine::Scene& s) { BuildBase(s, Dino); }, [](engine::Scene& s) { BuildModel(s, Dino); },
          [](engine::Scene& s) { BuildLooseParts(s, Dino); }, [](engine::Scene& s) { BuildHud(s, Dino); },
          [](engine::Scene& s) { BuildPanels(s, Dino); }, [](engine::Scene& s) { BuildShop(s, Dino); }};
}

}  // namespace

void RegisterWorkshopScenes() {
  RegisterRewardTemplates();
  engine::SceneManager::RegisterScene("Scene1", "Scenes/Scene1", Stages<1>());
  engine::SceneManager::RegisterScene("Scene2", "Scenes/Scene2", Stages<2>());
  engine::SceneManager::RegisterScene("Scene3", "Scenes/Scene3", Stages<3>());
  engine::SceneManager::RegisterScene("Scene4", "Scenes/Scene4", Stages<4>());
  engine::SceneManager::RegisterScene("Scene5", "Scenes/Scene5", Stages<5>());
}

}  // namespace content
