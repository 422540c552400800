// The things a child smashes and collects: wooden crates, barrels, rock piles and fence pieces,
// each made of fragments that fly apart, and the gold coin that bursts out of them.
#include <array>
#include <cmath>

// Every adventure component, complete: copying a component's handles needs their types.
#include "AdventureScene/AllComponents.h"
#include "AdventureScene/BreakableObject.h"
#include "AdventureScene/Fragment.h"
#include "AdventureScene/Gold.h"
#include "core/Object.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshFilter.h"
#include "render/MeshRenderer.h"
#include "scenes/AdventureBuild.h"

namespace content::adventure {
namespace {

using engine::Vector3;

// The order counts: BuildBreakables uses the value as an index into kNames. A new kind needs a
// name at the same position there and a case in the switch.
enum class Kind { Crate, Barrel, RockPile, Fence };

// A place on the land, without a height: BuildBreakables takes that from LandHeight. The yaw turns
// the whole prop about the vertical axis.
struct Spot {
  Kind kind;
  float x, z, yawDeg;
};
// Around the start, at walking distances, so a child meets one soon in every direction.
constexpr std::array<Spot, 12> kSpots{{
    {Kind::Crate, 8, 10, 10},      {Kind::Barrel, -10, 7, 0},     {Kind::Fence, 3, -12, 80},
    {Kind::RockPile, 16, -6, 0},   {Kind::Crate, -18, -10, 35},   {Kind::Barrel, 22, 16, 0},
    {Kind::Fence, -6, 24, 20},     {Kind::Crate, 30, -20, 60},    {Kind::RockPile, -28, 14, 0},
    {Kind::Barrel, -14, -30, 0},   {Kind::Crate, 12, 32, 15},     {Kind::Fence, 34, 4, -30},
}};
// BuildTerrain asks IsKeptClear before it places a tree or rock, so this is the distance from a
// prop's centre to the centre of the scenery, not a gap between their surfaces.
constexpr float kClearRadius = 3.5f;
constexpr float kStartClearRadius = 7.0f;

std::shared_ptr<engine::Material> Mat(const char* name, engine::Color c, float smooth = 0.2f) {
  auto m = std::make_shared<engine::Material>(name, c);
  m->smoothness = smooth;
  return m;
}

struct Materials {
  std::shared_ptr<engine::Material> wood, woodDark, stone, metal;
};

// Position, scale and rotation are relative to the owner, so a prop is moved or turned through its
// owner alone. Callers pass one mesh for several pieces, and the move consumes only this call's
// own shared pointer.
void Piece(engine::GameObject* owner, std::shared_ptr<engine::Mesh> mesh, const std::shared_ptr<engine::Material>& material,
           Vector3 position, Vector3 scale, Vector3 eulerDeg = Vector3(0.0f), bool round = false) {
  engine::GameObject* g = engine::CreateObject("fragment", &owner->transform);
  g->transform.localPosition = position;
  g->transform.localRotation = engine::EulerToQuat(eulerDeg);
  g->transform.localScale = scale;
  g->AddComponent<engine::MeshFilter>(std::move(mesh));
  g->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
  if (round) g->AddComponent<engine::SphereCollider>();
  else g->AddComponent<engine::BoxCollider>();
  g->AddComponent<engine::Rigidbody>()->mass = 1.0f;
  g->AddComponent<AdventureScene::Fragment>();
}

void Crate(engine::GameObject* o, const Materials& m) {
  auto box = engine::Mesh::Primitive(engine::PrimitiveType::Box);
  // Eight cubes at x and z of -0.45 and 0.45 and heights of 0.5 and 1.4. Centres 0.9 apart with a
  // scale of 0.88 leave a thin seam. Neighbours differ by one in x + y + z, so the two woods
  // alternate in all three directions.
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x)
      for (int z = 0; z < 2; ++z)
        Piece(o, box, (x + y + z) % 2 ? m.wood : m.woodDark, Vector3(x - 0.5f, y + 0.5f, z - 0.5f) * 0.9f + Vector3(0, 0.05f, 0),
              Vector3(0.88f));
}

void Barrel(engine::GameObject* o, const Materials& m) {
  auto cyl = engine::Mesh::Primitive(engine::PrimitiveType::Cylinder);
  for (int i = 0; i < 5; ++i) {
    // Sampled at the middle of each slice, so the barrel is widest halfway up: slice 0 gets about
    // 1.04 and slice 2 gets 1.12, a width of about 1.46 against 1.35.
    const float bulge = 1.0f + 0.12f * std::sin((i + 0.5f) / 5.0f * glm::pi<float>());
    Piece(o, cyl, i % 2 ? m.wood : m.metal, Vector3(0, 0.2f + i * 0.4f, 0), Vector3(1.3f * bulge, 0.4f, 1.3f * bulge));
  }
  // The lid rests on the stack: the last slice is centred at 1.8 and is 0.4 high, so it ends at
  // 2.0, where the lid begins.
  Piece(o, cyl, m.woodDark, Vector3(0, 2.05f, 0), Vector3(1.2f, 0.1f, 1.2f));
}

void RockPile(engine::GameObject* o, const Materials& m) {
  auto sphere = engine::Mesh::Primitive(engine::PrimitiveType::Sphere);
  // Four stones at the bottom, two resting on them and one on top.
  const std::array<Vector3, 7> at{{{0, 0.5f, 0}, {0.9f, 0.4f, 0.3f}, {-0.8f, 0.4f, 0.4f}, {0.2f, 0.35f, -0.9f},
                                   {-0.3f, 1.2f, 0.1f}, {0.5f, 1.1f, -0.3f}, {0.1f, 1.8f, 0.1f}}};
  // The sizes repeat in threes, 1.0, 0.92 and 0.84, so the stones are not all alike.
  for (size_t i = 0; i < at.size(); ++i)
    Piece(o, sphere, m.stone, at[i], Vector3(1.0f - 0.08f * static_cast<float>(i % 3)), Vector3(0.0f), true);
}

void Fence(engine::GameObject* o, const Materials& m) {
  auto box = engine::Mesh::Primitive(engine::PrimitiveType::Box);
  // Posts at -1.6, 0 and 1.6; a centre at half the height of 1.5 puts their feet at the prop's
  // origin.
  for (int i = 0; i < 3; ++i) Piece(o, box, m.woodDark, Vector3(-1.6f + i * 1.6f, 0.75f, 0), Vector3(0.25f, 1.5f, 0.25f));
  // Two rails, one above the other, each in two halves centred between neighbouring posts, so that
  // a fence breaks into seven pieces.
  for (int i = 0; i < 2; ++i)
    for (int k = 0; k < 2; ++k)
      Piece(o, box, m.wood, Vector3(-0.8f + k * 1.6f, 0.5f + i * 0.6f, 0.12f), Vector3(1.55f, 0.28f, 0.1f));
}

}  // namespace

// Tests a single point, without the size of what will stand there. For example, (8, 12) is 2 from
// the first crate and is refused, while (12, 12) is about 4.5 away and is allowed.
bool IsKeptClear(float x, float z) {
  if (std::sqrt(x * x + z * z) < kStartClearRadius) return true;
  for (const Spot& s : kSpots)
    if (std::hypot(x - s.x, z - s.z) < kClearRadius) return true;
  return false;
}

void BuildBreakables() {
  Materials m{Mat("AdventureCrate", {0.84f, 0.58f, 0.3f, 1}), Mat("AdventureCrateDark", {0.62f, 0.38f, 0.18f, 1}),
              Mat("AdventureStone", {0.62f, 0.64f, 0.7f, 1}, 0.3f), Mat("AdventureHoop", {0.35f, 0.38f, 0.45f, 1}, 0.5f)};
  engine::GameObject* holder = engine::CreateObject("Breakables");
  // Counts across all kinds, so the names run crate0, barrel1, fence2, rocks3.
  int n = 0;
  for (const Spot& s : kSpots) {
    static constexpr std::array<const char*, 4> kNames{"crate", "barrel", "rocks", "fence"};
    engine::GameObject* o = engine::CreateObject(std::string(kNames[static_cast<size_t>(s.kind)]) + std::to_string(n++), &holder->transform);
    // The height is read at the prop's centre only, and the prop is sunk slightly into the ground.
    o->transform.localPosition = Vector3(s.x, LandHeight(s.x, s.z) - 0.05f, s.z);
    o->transform.localRotation = engine::EulerToQuat({0, s.yawDeg, 0});
    switch (s.kind) {
      case Kind::Crate: Crate(o, m); break;
      case Kind::Barrel: Barrel(o, m); break;
      case Kind::RockPile: RockPile(o, m); break;
      case Kind::Fence: Fence(o, m); break;
    }
    // Added after the switch, so the fragments are already children of the object when this
    // component arrives.
    o->AddComponent<AdventureScene::BreakableObject>();
  }
}

// Returns the coin unfinished: BuildWorld still gives its Gold the camera, and BuildInterface the
// flying icon. The terrain keeps the coin as its template.
engine::GameObject* BuildCoinTemplate() {
  engine::GameObject* holder = engine::CreateObject("Golds");
  engine::GameObject* coin = engine::CreateObject("Gold", &holder->transform);
  coin->transform.localScale = Vector3(0.7f, 0.12f, 0.7f);
  coin->AddComponent<engine::MeshFilter>(engine::Mesh::Cylinder(14));
  auto gold = std::make_shared<engine::Material>("AdventureCoin", engine::Color(1.0f, 0.79f, 0.16f, 1));
  gold->smoothness = 0.8f;
  gold->metallic = 0.6f;
  gold->emission = engine::Color(0.25f, 0.17f, 0.0f, 1);
  auto* r = coin->AddComponent<engine::MeshRenderer>();
  r->SetSharedMaterial(gold);
  r->castShadows = false;
  // Thicker than the coin looks, so that a fast coin cannot pass through the ground in one step.
  auto* collider = coin->AddComponent<engine::BoxCollider>();
  // The size is multiplied by the coin's scale: 3.0 × 0.12 gives a box 0.36 high around a coin
  // 0.12 thick.
  collider->size = Vector3(1.0f, 3.0f, 1.0f);
  auto* body = coin->AddComponent<engine::Rigidbody>();
  body->mass = 1.0f;
  body->angularDrag = 0.5f;
  auto* g = coin->AddComponent<AdventureScene::Gold>();
  g->m_meshCollider = collider;
  // Inactive, so the template itself is neither drawn nor falls.
  coin->SetActive(false);
  return coin;
}

}  // namespace content::adventure
