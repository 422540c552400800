// The ball game "Game3": a camera looking down on "playBox", where the level's maze is laid
// out, and the ball. The forty mazes "Map/map1" … "Map/map40" are templates made from the
// carved grids: one floor tile (tag "ban", a trigger over the tile) per floor cell, named
// "tile" + x + "_" + y, a wall block (tag "wall") per wall cell next to the floor, all walls
// drawn as one mesh, and the marker "start" where the ball begins.
#include <string>

#include "core/Resource.h"
#include "core/Scene.h"
#include "minigames/CameraShake.h"
#include "minigames/MazeLevel.h"
#include "minigames/game3_Roll.h"
#include "minigames/game3_play.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshFilter.h"
#include "render/MeshRenderer.h"
#include "scenes/MiniGameKit.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"
#include "state/App.h"
#include "ui/Text.h"

namespace content {
namespace {

using engine::Color;
using engine::Mesh;
using engine::PrimitiveType;
using engine::Vector3;

// Tiles are one unit; the ball's middle rides this high over them.
constexpr float kBallRadius = 0.4f;
constexpr float kTileTop = 0.0f;
constexpr float kWallHeight = 0.8f;
constexpr float kBallMass = 1.0f;
// Damping per second: with the push of 100 the ball reaches about 16 units a second at once.
constexpr float kBallDrag = 6.0f;

std::shared_ptr<engine::Material> RedTile() {
  // "red": what a painted tile wears (the game also loads it by this name).
  static std::shared_ptr<engine::Material> red = [] {
    auto m = minikit::Paint("red", Color(1.0f, 0.36f, 0.36f), 0.45f);
    engine::Resources::Add<engine::Material>("red", m);
    return m;
  }();
  return red;
}

// Grid cell → position in the maze, the maze centred on its root.
Vector3 CellPosition(const maze::MazeLevel& m, int x, int y, float height) {
  return {static_cast<float>(x) - static_cast<float>(m.width - 1) * 0.5f, height,
          static_cast<float>(y) - static_cast<float>(m.height - 1) * 0.5f};
}

// Every wall block as one mesh: the top and the sides that face open ground.
std::shared_ptr<Mesh> WallMesh(const maze::MazeLevel& m) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "walls";
  auto quad = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
    const auto base = static_cast<uint32_t>(mesh->positions.size());
    for (Vector3 v : {a, b, c, d}) {
      mesh->positions.push_back(v);
      mesh->normals.push_back(n);
    }
    mesh->uvs.insert(mesh->uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  };
  const float h = kTileTop + kWallHeight, lo = kTileTop - 0.2f;
  for (int y = 0; y < m.height; ++y) {
    for (int x = 0; x < m.width; ++x) {
      if (m.IsFloor(x, y)) continue;
      const Vector3 c = CellPosition(m, x, y, 0.0f);
      const float x0 = c.x - 0.5f, x1 = c.x + 0.5f, z0 = c.z - 0.5f, z1 = c.z + 0.5f;
      // Clockwise seen from outside (left-handed world).
      quad({x0, h, z0}, {x0, h, z1}, {x1, h, z1}, {x1, h, z0}, {0, 1, 0});
      if (y == 0 || m.IsFloor(x, y - 1)) quad({x0, lo, z0}, {x0, h, z0}, {x1, h, z0}, {x1, lo, z0}, {0, 0, -1});
      if (y == m.height - 1 || m.IsFloor(x, y + 1)) quad({x1, lo, z1}, {x1, h, z1}, {x0, h, z1}, {x0, lo, z1}, {0, 0, 1});
      if (x == 0 || m.IsFloor(x - 1, y)) quad({x0, lo, z1}, {x0, h, z1}, {x0, h, z0}, {x0, lo, z0}, {-1, 0, 0});
      if (x == m.width - 1 || m.IsFloor(x + 1, y)) quad({x1, lo, z0}, {x1, h, z0}, {x1, h, z1}, {x1, lo, z1}, {1, 0, 0});
    }
  }
  mesh->Apply();
  return mesh;
}

bool NextToFloor(const maze::MazeLevel& m, int x, int y) {
  for (int d = 0; d < 4; ++d)
    if (m.IsFloor(x + maze::kDx[d], y + maze::kDy[d])) return true;
  return false;
}

void BuildMaze(engine::GameObject& root, int level) {
  const maze::MazeLevel m = maze::MakeMazeLevel(level);
  engine::Transform* t = &root.transform;
  auto tileA = minikit::Paint("tileLight", Color(1.0f, 0.97f, 0.9f));
  auto tileB = minikit::Paint("tileWarm", Color(0.96f, 0.9f, 0.8f));
  auto wall = minikit::Paint("mazeWall", Color(0.22f, 0.45f, 0.9f), 0.4f);
  auto base = minikit::Paint("mazeBase", Color(0.14f, 0.24f, 0.5f));
  RedTile();

  minikit::Part(t, "base", Mesh::Primitive(PrimitiveType::Box), {0.0f, kTileTop - 0.45f, 0.0f},
                {static_cast<float>(m.width) + 0.4f, 0.5f, static_cast<float>(m.height) + 0.4f}, base);
  engine::GameObject* walls = engine::CreateObject("walls", t);
  walls->AddComponent<engine::MeshFilter>(WallMesh(m));
  walls->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(wall);

  for (int y = 0; y < m.height; ++y) {
    for (int x = 0; x < m.width; ++x) {
      const std::string cell = std::to_string(x) + "_" + std::to_string(y);
      if (m.IsFloor(x, y)) {
        // A slab a little smaller than its cell, with a trigger one unit across that the
        // ball's middle passes through.
        engine::GameObject* tile = minikit::Part(t, "tile" + cell, Mesh::Primitive(PrimitiveType::Box),
                                                 CellPosition(m, x, y, kTileTop - 0.1f), {0.94f, 0.2f, 0.94f},
                                                 (x + y) % 2 == 0 ? tileA : tileB);
        tile->tag = "ban";
        tile->GetComponent<engine::MeshRenderer>()->castShadows = false;
        auto* trigger = tile->AddComponent<engine::BoxCollider>();
        trigger->isTrigger = true;
        trigger->size = {1.0f / 0.94f, 6.0f, 1.0f / 0.94f};
        trigger->center = {0.0f, 2.5f, 0.0f};
      } else if (NextToFloor(m, x, y)) {
        engine::GameObject* block = engine::CreateObject("wall" + cell, t);
        block->tag = "wall";
        block->transform.localPosition = CellPosition(m, x, y, kTileTop + kWallHeight * 0.5f);
        block->AddComponent<engine::BoxCollider>()->size = {1.0f, kWallHeight * 2.0f, 1.0f};
      }
    }
  }
  engine::GameObject* start = engine::CreateObject("start", t);
  start->transform.localPosition = CellPosition(m, m.start.x, m.start.y, kTileTop + kBallRadius);
}

// "第 N 关" / "Level N" in the top bar.
class LevelLabel : public engine::Component {
 public:
  LevelLabel() = default;
  LevelLabel(const LevelLabel&) = default;
  engine::Ref<game3_play> game;
  engine::Ref<engine::Text> text;
  int shown = -1;
  void Update() override {
    if (!game || !text || game->lvlNum == shown) return;
    shown = game->lvlNum;
    text->text = App::language == "en" ? "Level " + std::to_string(shown) : "第 " + std::to_string(shown) + " 关";
  }
};

void BuildGame3(engine::Scene& scene) {
  engine::GameObject* camObj =
      minikit::BuildStage(scene, Color(0.6f, 0.6f, 0.66f, 1.0f), {0.0f, 19.5f, -5.0f}, {0.0f, 0.0f, 0.9f});
  camObj->AddComponent<CameraShake>()->SetEnabled(false);
  minikit::GameUi ui = minikit::BuildGameUi(false);

  engine::GameObject* playBox = engine::CreateObject("playBox");
  auto* play = playBox->AddComponent<game3_play>();
  play->_xing = ui.star;

  engine::GameObject* ball = engine::CreateObject("ball");
  ball->SetLayer(engine::Physics::IgnoreRaycastLayer);  // a tap looks past the ball at the maze
  ball->transform.localPosition = {0.0f, kTileTop + kBallRadius, 0.0f};
  auto* body = ball->AddComponent<engine::Rigidbody>();
  body->mass = kBallMass;
  body->drag = kBallDrag;
  body->useGravity = false;
  body->constraints = engine::RigidbodyConstraints::FreezeRotation | engine::RigidbodyConstraints::FreezePositionY;
  ball->AddComponent<engine::SphereCollider>()->radius = kBallRadius;
  engine::GameObject* look = engine::CreateObject("ballLook", &ball->transform);
  minikit::Part(&look->transform, "ballBody", Mesh::Primitive(PrimitiveType::Sphere), {0, 0, 0}, Vector3(kBallRadius * 2.0f),
                minikit::Paint("ballYellow", Color(1.0f, 0.8f, 0.15f), 0.7f));
  minikit::Part(&look->transform, "ballBand", Mesh::Primitive(PrimitiveType::Cylinder), {0, 0, 0},
                {kBallRadius * 2.04f, 0.14f, kBallRadius * 2.04f}, minikit::Paint("ballBand", Color(1.0f, 0.45f, 0.2f), 0.7f));
  auto* roll = ball->AddComponent<game3_Roll>();
  roll->ballLook = look;

  engine::Text* level = kit::MakeText(ui.hud, "levelText", "", 60, kit::kWhite, {0.5f, 1.0f}, {0, -250}, {600, 100});
  level->outline = true;
  auto* label = playBox->AddComponent<LevelLabel>();
  label->game = play;
  label->text = level;
}

}  // namespace

void RegisterGame3Scene() {
  engine::SceneManager::RegisterScene("Game3", "Scenes/Game3", {BuildGame3});
  // Each maze is made on its first load in a run and kept for the next games.
  for (int level = 1; level <= maze::kLevelCount; ++level)
    engine::Resources::RegisterTemplate("Map/map" + std::to_string(level),
                                        [level](engine::GameObject& root) { BuildMaze(root, level); });
}

}  // namespace content
