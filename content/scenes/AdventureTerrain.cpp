// The adventure's landscape: a square height field with gentle hills inside the field and a
// ring of high hills around it, so the edge a dinosaur cannot cross looks like the foot of the
// hills; trees and rocks that belong to the terrain (their colliders sit under the terrain
// object), the edge markers and the ground points. The ground is one mesh, all trees one mesh
// (trunks and crowns) and all rocks another, so the landscape costs three draws.
#include <algorithm>
#include <array>
#include <cmath>

// Every adventure component, complete: copying a component's handles needs their types.
#include "AdventureScene/AllComponents.h"
#include "AdventureScene/TerrainObject.h"
#include "core/Object.h"
#include <random>
#include "physics/Collider.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshFilter.h"
#include "render/MeshRenderer.h"
#include "scenes/AdventureBuild.h"

namespace content::adventure {
namespace {

using engine::Vector3;

constexpr float kCell = 2.0f;
constexpr int kSamples = static_cast<int>(2.0f * kHalfSize / kCell) + 1;  // 81 a side
constexpr int kGroundPoints = 44;
// Ground markers stand this high; the ground under them is far below the rays' start at 100.
constexpr float kMarkerHeight = 40.0f;

struct Corner {
  float angleDeg, radius;
};
// Clockwise seen from above (the angle falls): a rounded field about 50 units across the middle.
constexpr std::array<Corner, 12> kCorners{{{90, 52}, {60, 56}, {30, 50}, {0, 55}, {-30, 58}, {-60, 50},
                                           {-90, 54}, {-120, 57}, {-150, 49}, {180, 55}, {150, 58}, {120, 51}}};

engine::Color Rgb(unsigned rgb) {
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1.0f};
}

std::shared_ptr<engine::Material> Mat(const char* name, unsigned rgb, float smooth = 0.15f) {
  auto m = std::make_shared<engine::Material>(name, Rgb(rgb));
  m->smoothness = smooth;
  return m;
}

// The radius of the field's edge toward angle a (radians), between the corners.
float EdgeRadius(float a) {
  float deg = glm::degrees(a);
  for (size_t i = 0; i < kCorners.size(); ++i) {
    const Corner c0 = kCorners[i], c1 = kCorners[(i + 1) % kCorners.size()];
    float a0 = c0.angleDeg, a1 = c1.angleDeg;
    if (a1 > a0) a1 -= 360.0f;  // clockwise: the next corner has the smaller angle
    float d = deg;
    while (d > a0) d -= 360.0f;
    while (d < a0 - 360.0f) d += 360.0f;
    if (d >= a1) {
      const float t = (a0 - d) / (a0 - a1);
      return c0.radius + (c1.radius - c0.radius) * t;
    }
  }
  return 52.0f;
}

void AddBox(engine::Mesh& mesh, const engine::Mesh& part, const engine::Matrix4& m, int sub,
            std::vector<std::vector<uint32_t>>& subIndices) {
  const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(m)));
  const uint32_t base = static_cast<uint32_t>(mesh.positions.size());
  for (size_t i = 0; i < part.positions.size(); ++i) {
    mesh.positions.push_back(Vector3(m * engine::Vector4(part.positions[i], 1.0f)));
    mesh.normals.push_back(glm::normalize(n * part.normals[i]));
    mesh.uvs.push_back(part.uvs[i]);
  }
  for (uint32_t idx : part.indices) subIndices[static_cast<size_t>(sub)].push_back(base + idx);
}

void FinishMerged(engine::Mesh& mesh, std::vector<std::vector<uint32_t>>& subIndices) {
  for (auto& list : subIndices) {
    engine::SubMesh s;
    s.firstIndex = static_cast<int>(mesh.indices.size());
    mesh.indices.insert(mesh.indices.end(), list.begin(), list.end());
    s.indexCount = static_cast<int>(list.size());
    mesh.subMeshes.push_back(s);
  }
  mesh.Apply();
}

engine::Matrix4 Placement(Vector3 position, Vector3 eulerDeg, Vector3 scale) {
  return glm::translate(engine::Matrix4(1.0f), position) * glm::mat4_cast(engine::EulerToQuat(eulerDeg)) *
         glm::scale(engine::Matrix4(1.0f), scale);
}

}  // namespace

float LandHeight(float x, float z) {
  const float r = std::sqrt(x * x + z * z);
  const float edge = EdgeRadius(std::atan2(z, x));
  // Rolling ground inside; it climbs into hills from a few units inside the edge outward.
  float h = 1.1f * std::sin(x * 0.11f) * std::cos(z * 0.09f) + 0.7f * std::sin(x * 0.05f + z * 0.07f + 1.3f);
  const float beyond = r - (edge - 4.0f);
  if (beyond > 0.0f) h += beyond * beyond * 0.09f + 2.5f * std::sin(std::atan2(z, x) * 5.0f) * std::min(1.0f, beyond / 10.0f);
  return h;
}

std::vector<Vector3> EdgeCorners() {
  std::vector<Vector3> out;
  for (const Corner& c : kCorners) {
    const float a = glm::radians(c.angleDeg);
    out.emplace_back(std::cos(a) * c.radius, 0.0f, std::sin(a) * c.radius);
  }
  return out;
}

AdventureScene::TerrainObject* BuildTerrain() {
  engine::GameObject* terrain = engine::CreateObject("Terrain");
  // The height field's first sample sits at the object's origin: the landscape's corner.
  engine::GameObject* ground = engine::CreateObject("ground", &terrain->transform);
  ground->transform.localPosition = Vector3(-kHalfSize, 0.0f, -kHalfSize);
  std::vector<float> heights(static_cast<size_t>(kSamples * kSamples));
  for (int j = 0; j < kSamples; ++j)
    for (int i = 0; i < kSamples; ++i)
      heights[static_cast<size_t>(j * kSamples + i)] = LandHeight(-kHalfSize + i * kCell, -kHalfSize + j * kCell);
  ground->AddComponent<engine::TerrainCollider>()->SetHeights(kSamples, kSamples, heights, kCell);
  ground->AddComponent<engine::MeshFilter>(engine::Mesh::Heightfield(kSamples, kSamples, heights, kCell));
  auto* groundRenderer = ground->AddComponent<engine::MeshRenderer>();
  groundRenderer->SetSharedMaterial(Mat("AdventureGrass", 0x7CCB5A, 0.05f));
  groundRenderer->castShadows = false;

  // Trees and rocks: drawn from two merged meshes, each with a collider of its own under the
  // terrain object.
  auto trees = std::make_shared<engine::Mesh>();
  trees->name = "AdventureTrees";
  std::vector<std::vector<uint32_t>> treeSubs(2);
  auto rocks = std::make_shared<engine::Mesh>();
  rocks->name = "AdventureRocks";
  std::vector<std::vector<uint32_t>> rockSubs(1);
  auto cylinder = engine::Mesh::Cylinder(10);
  auto cone = engine::Mesh::Cone(10);
  auto rockShape = engine::Mesh::Sphere(8, 6);

  // The same landscape every time, without touching the game's own random sequence.
  std::mt19937 layout(20261224u);
  auto range = [&layout](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(layout); };
  int placedTrees = 0, placedRocks = 0;
  std::vector<AdventureScene::TerrainObject::Crown> crownList;
  for (int attempt = 0; attempt < 400 && (placedTrees < 34 || placedRocks < 22); ++attempt) {
    const float a = range(0.0f, glm::two_pi<float>());
    const bool inside = attempt % 3 != 0;
    const float edge = EdgeRadius(a);
    const float r = inside ? range(8.0f, edge - 6.0f) : range(edge + 3.0f, kHalfSize - 4.0f);
    const float x = std::cos(a) * r, z = std::sin(a) * r;
    if (IsKeptClear(x, z)) continue;
    const float y = LandHeight(x, z);
    const bool tree = placedTrees < 34 && (placedRocks >= 22 || attempt % 2 == 0);
    if (tree) {
      const float s = range(0.8f, 1.3f);
      AddBox(*trees, *cylinder, Placement({x, y + 1.2f * s, z}, {0, 0, 0}, Vector3(0.5f, 2.4f, 0.5f) * s), 0, treeSubs);
      // Two cones of leaves (the unit cone: radius 0.5 on a height of 1 about its middle).
      const std::array<std::pair<float, Vector3>, 2> crowns{{{3.6f, Vector3(2.8f, 3.0f, 2.8f)}, {5.2f, Vector3(2.0f, 2.4f, 2.0f)}}};
      for (const auto& [middle, size] : crowns) {
        AddBox(*trees, *cone, Placement({x, y + middle * s, z}, {0, 0, 0}, size * s), 1, treeSubs);
        crownList.push_back({Vector3(x, y + (middle - 0.5f * size.y) * s, z), 0.5f * size.x * s, size.y * s});
      }
      engine::GameObject* col = engine::CreateObject("tree", &terrain->transform);
      col->transform.localPosition = Vector3(x, y, z);
      auto* c = col->AddComponent<engine::CapsuleCollider>();
      c->radius = 0.45f * s;
      c->height = 6.0f * s;
      c->center = Vector3(0.0f, 3.0f * s, 0.0f);
      ++placedTrees;
    } else {
      const Vector3 size(range(1.4f, 2.6f), range(0.9f, 1.6f), range(1.3f, 2.4f));
      const float yaw = range(0.0f, 360.0f);
      AddBox(*rocks, *rockShape, Placement({x, y + size.y * 0.3f, z}, {0, yaw, 0}, size), 0, rockSubs);
      engine::GameObject* col = engine::CreateObject("rock", &terrain->transform);
      col->transform.localPosition = Vector3(x, y + size.y * 0.3f, z);
      col->transform.localRotation = engine::EulerToQuat({0, yaw, 0});
      col->AddComponent<engine::BoxCollider>()->size = size * 0.8f;
      ++placedRocks;
    }
  }
  FinishMerged(*trees, treeSubs);
  FinishMerged(*rocks, rockSubs);
  engine::GameObject* treeView = engine::CreateObject("trees", &terrain->transform);
  treeView->AddComponent<engine::MeshFilter>(trees);
  treeView->AddComponent<engine::MeshRenderer>()->SetSharedMaterials({Mat("AdventureBark", 0x8A5A2E), Mat("AdventureLeaves", 0x2FA34A)});
  engine::GameObject* rockView = engine::CreateObject("rocks", &terrain->transform);
  rockView->AddComponent<engine::MeshFilter>(rocks);
  rockView->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(Mat("AdventureRock", 0x9AA3AF, 0.25f));

  auto* field = terrain->AddComponent<AdventureScene::TerrainObject>();
  field->m_crowns = std::move(crownList);
  engine::GameObject* edges = engine::CreateObject("edgePoints", &terrain->transform);
  int n = 0;
  for (const Vector3& c : EdgeCorners()) {
    engine::GameObject* marker = engine::CreateObject("edge" + std::to_string(n++), &edges->transform);
    marker->transform.localPosition = Vector3(c.x, LandHeight(c.x, c.z), c.z);
    field->m_edgePoints.emplace_back(&marker->transform);
  }
  engine::GameObject* points = engine::CreateObject("randomPoints", &terrain->transform);
  for (int i = 0; i < kGroundPoints; ++i) {
    // Rings of points over the field, clear of the middle where the player starts.
    const float a = glm::two_pi<float>() * static_cast<float>(i) / kGroundPoints * 3.0f + static_cast<float>(i % 3) * 0.7f;
    const float t = 0.3f + 0.55f * static_cast<float>(i % 11) / 10.0f;
    const float r = EdgeRadius(a) * t;
    engine::GameObject* marker = engine::CreateObject("point" + std::to_string(i), &points->transform);
    marker->transform.localPosition = Vector3(std::cos(a) * r, kMarkerHeight, std::sin(a) * r);
    field->m_randomPoints.emplace_back(&marker->transform);
  }
  return field;
}

}  // namespace content::adventure
