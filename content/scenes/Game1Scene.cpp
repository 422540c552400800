// The cake game "Game1": four boards floating in the sky, each with its own turning plate, caves
// and lanes; only the board of the level is shown. The plate has one coloured sector per cake
// kind, each with a pocket at its rim: the opening "boo" + kind (a trigger) over the hole's
// bottom "dong" + kind (solid). The cakes "cake1" … "cake5" are templates.
//
// Geometry, world units: the plate's rim is 2.6 from its middle, the caves 7. Cave c and the
// pocket of kind c sit at the yaw 180 + (c - 2) × step (step = 360 / (b + 1)), so with the plate
// at rest every lane ends at a pocket; each tap moves the next kind's pocket in front of a lane.
#include <array>
#include <string>

#include "core/Resource.h"
#include "core/Scene.h"
#include "core/Screen.h"
#include "minigames/game1_cakeMove.h"
#include "minigames/game1_play.h"
#include "minigames/game1_turnBan.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshRenderer.h"
#include "scenes/MiniGameKit.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"
#include "state/App.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace content {
namespace {

using engine::Color;
using engine::Mesh;
using engine::PrimitiveType;
using engine::Vector3;

constexpr int kBoards = 4;
constexpr float kPlateRadius = 2.6f;
constexpr float kCaveRadius = 7.0f;
constexpr float kLaneWidth = 1.5f;
constexpr float kCakeSize = 0.8f;
// The pocket: the opening from 0.8 to 2.2 from the middle and wholly below the lanes' top, so
// a cake meets it only once it has left its lane and is dropping in; its bottom 1.5 down.
constexpr float kOpeningInner = 0.8f, kOpeningOuter = 2.2f;
constexpr float kOpeningTop = -0.1f, kOpeningBottom = -1.4f;
constexpr float kPocketDepth = 1.5f;

// The five cakes, told apart by colour and by what sits on top.
constexpr std::array<Color, 5> kCakeColors = {Color(1.0f, 0.52f, 0.68f), Color(0.55f, 0.33f, 0.2f),
                                              Color(0.45f, 0.85f, 0.55f), Color(1.0f, 0.85f, 0.25f),
                                              Color(0.4f, 0.6f, 1.0f)};

std::shared_ptr<Mesh> Prim(PrimitiveType t) { return Mesh::Primitive(t); }

float StepOf(int board) { return static_cast<float>(game1_turnBan::StepOf(board)); }
float YawOf(int n, int board) { return 180.0f + static_cast<float>(n - 2) * StepOf(board); }
Vector3 Around(float yawDeg, float r, float y) {
  const float a = glm::radians(yawDeg);
  return {std::sin(a) * r, y, std::cos(a) * r};
}

std::shared_ptr<engine::Material> CakeColor(int kind) {
  return minikit::Paint("cakeKind" + std::to_string(kind), kCakeColors[static_cast<size_t>(kind - 1)]);
}

// ---- the cake templates ----

void BuildCake(engine::GameObject& root, int kind) {
  auto* body = root.AddComponent<engine::Rigidbody>();
  body->mass = 1.0f;
  body->constraints = engine::RigidbodyConstraints::FreezeRotation;
  root.AddComponent<engine::BoxCollider>()->size = Vector3(kCakeSize);
  root.AddComponent<game1_cakeMove>();
  engine::Transform* t = &root.transform;
  auto cream = minikit::Paint("cakeCream", Color(1.0f, 0.97f, 0.9f));
  minikit::Part(t, "sponge", Prim(PrimitiveType::Cylinder), {0, -0.12f, 0}, {0.8f, 0.5f, 0.8f}, CakeColor(kind));
  minikit::Part(t, "icing", Prim(PrimitiveType::Cylinder), {0, 0.18f, 0}, {0.84f, 0.12f, 0.84f}, cream);
  switch (kind) {
    case 1:  // a cherry
      minikit::Part(t, "cherry", Prim(PrimitiveType::Sphere), {0, 0.36f, 0}, Vector3(0.26f),
                    minikit::Paint("cherry", Color(0.9f, 0.1f, 0.15f), 0.7f));
      break;
    case 2:  // a swirl of cream
      minikit::Part(t, "swirl", Prim(PrimitiveType::Cone), {0, 0.4f, 0}, {0.4f, 0.34f, 0.4f}, cream);
      break;
    case 3:  // a chocolate square
      minikit::Part(t, "square", Prim(PrimitiveType::Box), {0, 0.33f, 0}, {0.3f, 0.18f, 0.3f},
                    minikit::Paint("chocolate", Color(0.35f, 0.2f, 0.12f)), {0, 45, 0});
      break;
    case 4:  // a candle
      minikit::Part(t, "candle", Prim(PrimitiveType::Cylinder), {0, 0.42f, 0}, {0.1f, 0.36f, 0.1f},
                    minikit::Paint("candle", Color(0.95f, 0.3f, 0.55f)));
      minikit::Part(t, "flame", Prim(PrimitiveType::Sphere), {0, 0.66f, 0}, {0.12f, 0.18f, 0.12f},
                    minikit::Paint("flame", Color(1.0f, 0.75f, 0.2f)));
      break;
    default:  // three berries
      for (int i = 0; i < 3; ++i)
        minikit::Part(t, "berry" + std::to_string(i), Prim(PrimitiveType::Sphere),
                      Around(120.0f * static_cast<float>(i), 0.17f, 0.31f), Vector3(0.18f),
                      minikit::Paint("berry", Color(0.25f, 0.2f, 0.7f), 0.6f));
      break;
  }
}

// ---- one board ----

// A slice of the plate's top, `degrees` wide and centred on local +z, lying in y = 0.
std::shared_ptr<Mesh> PieSlice(float degrees, float radius) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "slice" + std::to_string(static_cast<int>(degrees));
  constexpr int kSegments = 12;
  mesh->positions.push_back({0, 0, 0});
  for (int i = 0; i <= kSegments; ++i) {
    const float a = glm::radians(-degrees * 0.5f + degrees * static_cast<float>(i) / kSegments);
    mesh->positions.push_back({std::sin(a) * radius, 0, std::cos(a) * radius});
  }
  for (size_t i = 0; i < mesh->positions.size(); ++i) mesh->normals.push_back({0, 1, 0});
  // Clockwise seen from above (left-handed world): the centre, then the rim from the far side.
  for (uint32_t i = 1; i <= kSegments; ++i) mesh->indices.insert(mesh->indices.end(), {0, i, i + 1});
  mesh->Apply();
  return mesh;
}

void BuildPlate(engine::Transform* board, int b) {
  engine::GameObject* plate = engine::CreateObject("ban", board);
  plate->AddComponent<game1_turnBan>();
  engine::Transform* p = &plate->transform;
  const float d = kPlateRadius * 2.0f;
  minikit::Part(p, "plateBase", Prim(PrimitiveType::Cylinder), {0, -0.45f, 0}, {d + 0.3f, 0.3f, d + 0.3f},
                minikit::Paint("plateRim", Color(0.95f, 0.6f, 0.25f)));
  minikit::Part(p, "plateTop", Prim(PrimitiveType::Cylinder), {0, -0.2f, 0}, {d, 0.3f, d},
                minikit::Paint("plateTop", Color(1.0f, 0.96f, 0.86f)));
  minikit::Part(p, "knob", Prim(PrimitiveType::Cylinder), {0, 0.05f, 0}, {0.9f, 0.3f, 0.9f},
                minikit::Paint("plateRim", Color(0.95f, 0.6f, 0.25f)));
  auto line = minikit::Paint("plateLine", Color(0.8f, 0.5f, 0.25f));
  auto hole = minikit::Paint("pocketHole", Color(0.12f, 0.08f, 0.1f), 0.05f);
  const int kinds = b + 1;
  const float step = StepOf(b);
  for (int k = 1; k <= kinds; ++k) {
    const float yaw = YawOf(k, b);
    // The sector border half a step round.
    const float border = yaw + step * 0.5f;
    minikit::Part(p, "line" + std::to_string(k), Prim(PrimitiveType::Box), Around(border, kPlateRadius * 0.5f, -0.04f),
                  {0.08f, 0.02f, kPlateRadius}, line, {0, border, 0});
    // The sector in the kind's colour, with its pocket: a dark hole at the rim.
    engine::GameObject* slice = minikit::Part(p, "sector" + std::to_string(k), PieSlice(step, kPlateRadius - 0.05f),
                                              {0.0f, -0.045f, 0.0f}, Vector3(1.0f), CakeColor(k), {0, yaw, 0});
    slice->GetComponent<engine::MeshRenderer>()->castShadows = false;
    const float mid = (kOpeningInner + kPlateRadius) * 0.5f;
    minikit::Part(p, "hole" + std::to_string(k), Prim(PrimitiveType::Box), Around(yaw, mid, -0.03f),
                  {1.0f, 0.03f, kPlateRadius - kOpeningInner - 0.1f}, hole, {0, yaw, 0});
    // A flag of the kind's colour marks the sector from afar.
    minikit::Part(p, "flag" + std::to_string(k), Prim(PrimitiveType::Sphere), Around(yaw, 0.62f, 0.25f), Vector3(0.32f),
                  CakeColor(k));

    engine::GameObject* opening = engine::CreateObject("boo" + std::to_string(k), p);
    opening->transform.localPosition =
        Around(yaw, (kOpeningInner + kOpeningOuter) * 0.5f, (kOpeningTop + kOpeningBottom) * 0.5f);
    opening->transform.localRotation = engine::EulerToQuat({0, yaw, 0});
    auto* trigger = opening->AddComponent<engine::BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {1.2f, kOpeningTop - kOpeningBottom, kOpeningOuter - kOpeningInner};

    engine::GameObject* bottom = engine::CreateObject("dong" + std::to_string(k), p);
    bottom->transform.localPosition = Around(yaw, 1.3f, -kPocketDepth);
    bottom->transform.localRotation = engine::EulerToQuat({0, yaw, 0});
    bottom->AddComponent<engine::BoxCollider>()->size = {1.4f, 0.3f, 1.8f};
  }
}

void BuildLanes(engine::Transform* board, int b) {
  auto belt = minikit::Paint("lane", Color(0.55f, 0.8f, 1.0f));
  auto edge = minikit::Paint("laneEdge", Color(0.25f, 0.5f, 0.9f));
  auto cave = minikit::Paint("cave", Color(0.6f, 0.42f, 0.3f));
  auto dark = minikit::Paint("caveMouth", Color(0.15f, 0.1f, 0.1f), 0.05f);
  const float length = kCaveRadius + 1.0f - kPlateRadius;
  for (int c = 1; c <= b + 1; ++c) {
    const float yaw = YawOf(c, b);
    const std::string n = std::to_string(c);
    // The lane: a solid strip from the cave to the plate's rim, its top at 0.
    engine::GameObject* lane = minikit::Part(board, "lane" + n, Prim(PrimitiveType::Box),
                                             Around(yaw, kPlateRadius + length * 0.5f, -0.15f),
                                             {kLaneWidth, 0.3f, length}, belt, {0, yaw, 0});
    lane->AddComponent<engine::BoxCollider>();
    for (float side : {-1.0f, 1.0f})
      minikit::Part(board, "laneEdge" + n + (side < 0 ? "a" : "b"), Prim(PrimitiveType::Box),
                    Around(yaw, kPlateRadius + length * 0.5f, 0.0f) +
                        Around(yaw + 90.0f, side * (kLaneWidth * 0.5f + 0.06f), 0.0f),
                    {0.12f, 0.3f, length}, edge, {0, yaw, 0});
    // The cave the cakes come out of, and where they appear.
    minikit::Part(board, "caveRock" + n, Prim(PrimitiveType::RoundedBox), Around(yaw, kCaveRadius + 1.1f, 0.6f),
                  {2.2f, 1.8f, 1.4f}, cave, {0, yaw, 0});
    minikit::Part(board, "caveMouth" + n, Prim(PrimitiveType::Box), Around(yaw, kCaveRadius + 0.42f, 0.5f),
                  {1.2f, 1.0f, 0.05f}, dark, {0, yaw, 0});
    engine::GameObject* marker = engine::CreateObject("cave" + n, board);
    marker->transform.localPosition = Around(yaw, kCaveRadius, kCakeSize * 0.5f + 0.02f);
  }
}

// Shows how many cakes are still to come in the top bar.
class CakeCounter : public engine::Component {
 public:
  CakeCounter() = default;
  CakeCounter(const CakeCounter&) = default;
  engine::Ref<game1_play> game;
  engine::Ref<engine::Text> text;
  void Update() override {
    if (game && text) text->text = std::to_string(std::max(0, game->hitScore));
  }
};

void BuildGame1(engine::Scene& scene) {
  minikit::BuildStage(scene, Color(0.58f, 0.58f, 0.64f, 1.0f), {0.0f, 22.0f, -14.5f}, {0.0f, -0.2f, 1.2f});
  minikit::GameUi ui = minikit::BuildGameUi(true);

  engine::GameObject* playBox = engine::CreateObject("playBox");
  // The end object: a see-through cover that, while shown, freezes the cakes.
  engine::GameObject* end = kit::MakeGroup(ui.hud, "endObj");
  end->SetActive(false);

  std::array<engine::GameObject*, kBoards> boards{};
  for (int b = 1; b <= kBoards; ++b) {
    engine::GameObject* board = engine::CreateObject("gameBox" + std::to_string(b));
    BuildPlate(&board->transform, b);
    BuildLanes(&board->transform, b);
    board->SetActive(false);  // the game shows the level's board
    boards[static_cast<size_t>(b - 1)] = board;
  }

  // Lives and the cakes still to come, in the top bar under the counters.
  std::array<engine::Image*, 3> hearts{};
  for (int i = 0; i < 3; ++i)
    hearts[static_cast<size_t>(i)] = kit::MakeImage(ui.hud, "heart" + std::to_string(i + 1), "UI/heart", {0.0f, 1.0f},
                                                    {110.0f + 125.0f * static_cast<float>(i), -250.0f}, {115, 115});
  kit::MakeImage(ui.hud, "cakeBadge", "UI/cakeBadge", {1.0f, 1.0f}, {-215, -250}, {370, 115});
  engine::Text* left = kit::MakeText(ui.hud, "cakeLeft", "0", 58, kit::kWhite, {1.0f, 1.0f}, {-168, -248}, {230, 95});
  left->outline = true;

  auto* play = playBox->AddComponent<game1_play>();
  play->gameBox1 = boards[0];
  play->gameBox2 = boards[1];
  play->gameBox3 = boards[2];
  play->gameBox4 = boards[3];
  play->_heart1 = hearts[0];
  play->_heart2 = hearts[1];
  play->_heart3 = hearts[2];
  play->endObj = end;
  play->_xing = ui.star;
  auto* counter = playBox->AddComponent<CakeCounter>();
  counter->game = play;
  counter->text = left;
}

}  // namespace

void RegisterGame1Scene() {
  engine::SceneManager::RegisterScene("Game1", "Scenes/Game1", {BuildGame1});
  for (int k = 1; k <= 5; ++k)
    engine::Resources::RegisterTemplate("cake" + std::to_string(k), [k](engine::GameObject& root) { BuildCake(root, k); });
}

}  // namespace content
