// The adventure's dinosaurs: each of the five models, built by the same builder as the hub's
// (in the player's colours, weapons and decorations), merged into a few pieces that move (the
// body, up to four legs, the tail, the head with its neck, two wings) and posed procedurally
// from those pieces: the legs stride, the tail sways, the head lunges, the body topples.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>

// Every adventure component, complete: copying a component's handles needs their types.
#include "AdventureScene/AllComponents.h"
#include "AdventureScene/Dinosaur.h"
#include "AdventureScene/DinosaurAnimatorManager.h"
#include "AdventureScene/DinosaurBehaviour.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "core/Resource.h"
#include "core/Bounds.h"
#include "core/Engine.h"
#include "core/Object.h"
#include "core/Screen.h"
#include "models/ModelObjects.h"
#include "models/ModelSpec.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "render/Animator.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshFilter.h"
#include "render/MeshRenderer.h"
#include "scenes/AdventureBuild.h"

namespace content::adventure {
namespace {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

enum Piece { kBody, kHead, kTail, kLegFrontNear, kLegFrontFar, kLegBackNear, kLegBackFar, kWingNear, kWingFar, kPieceCount };

// Seconds of each state, and the attack's striking moments (seconds from its start).
constexpr float kIdleSeconds = 2.0f;
constexpr float kWalkSeconds = 0.55f;
constexpr float kAttackSeconds = 0.6f;
constexpr float kDeathSeconds = 1.2f;

// How far the pieces move, degrees.
constexpr float kStride = 28.0f;
constexpr float kTailSwayWalk = 14.0f;
constexpr float kTailSwayIdle = 7.0f;
constexpr float kHeadNodIdle = 4.0f;
constexpr float kHeadLunge = 34.0f;
constexpr float kBodyLean = 9.0f;
constexpr float kWingFlap = 24.0f;
constexpr float kTopple = 90.0f;

float Deg(float d) { return glm::radians(d); }

// The pose of a dinosaur: its pieces and the axes of its model (model space).
class DinosaurRig : public engine::Component {
 public:
  engine::Ref<engine::Transform> rig;  // the whole model (leans, topples)
  std::array<engine::Ref<engine::Transform>, kPieceCount> pieces;
  Vector3 forward{0, 0, 1};  // where the head points
  Vector3 pitchAxis{1, 0, 0};  // turning about it by a positive angle lifts the head end
  Vector3 rigRest{0.0f};
  float bob = 0.05f;           // model units the body rises at each step
  bool tailStrike = false;     // the attack is a tail swing rather than a bite

  void Rest() {
    for (auto& p : pieces)
      if (p) p->localRotation = Quaternion(1, 0, 0, 0);
    if (rig) {
      rig->localRotation = Quaternion(1, 0, 0, 0);
      rig->localPosition = rigRest;
    }
  }
  void Turn(Piece piece, Vector3 axis, float deg) {
    if (pieces[piece]) pieces[piece]->localRotation = glm::angleAxis(Deg(deg), axis);
  }
  void Legs(float swing) {
    Turn(kLegFrontNear, pitchAxis, swing);
    Turn(kLegBackFar, pitchAxis, swing);
    Turn(kLegFrontFar, pitchAxis, -swing);
    Turn(kLegBackNear, pitchAxis, -swing);
  }
  void Wings(float flap) {
    Turn(kWingNear, forward, flap);
    Turn(kWingFar, forward, -flap);
  }

  void PoseIdle(float p) {
    Rest();
    const float s = std::sin(p * glm::two_pi<float>());
    Turn(kTail, Vector3(0, 1, 0), kTailSwayIdle * s);
    Turn(kHead, pitchAxis, kHeadNodIdle * s);
    Wings(kWingFlap * 0.3f * s);
    if (rig) rig->localPosition = rigRest + Vector3(0, bob * 0.5f * (s + 1.0f), 0);
  }
  void PoseWalk(float p) {
    Rest();
    const float s = std::sin(p * glm::two_pi<float>());
    Legs(kStride * s);
    Turn(kTail, Vector3(0, 1, 0), kTailSwayWalk * s);
    Turn(kHead, pitchAxis, -kHeadNodIdle * std::sin(p * 2.0f * glm::two_pi<float>()));
    Wings(kWingFlap * s);
    if (rig) rig->localPosition = rigRest + Vector3(0, bob * std::fabs(std::sin(p * glm::two_pi<float>())), 0);
  }
  void PoseAttack(float p) {
    Rest();
    // Wind up (0 … 0.25), strike (0.25 … 0.45), hold and recover.
    const float lunge = p < 0.25f ? -0.3f * (p / 0.25f) : (p < 0.45f ? -0.3f + 1.3f * ((p - 0.25f) / 0.2f) : 1.0f - (p - 0.45f) / 0.55f);
    if (tailStrike) {
      Turn(kTail, Vector3(0, 1, 0), 60.0f * std::sin(p * glm::two_pi<float>()));
    } else {
      Turn(kHead, pitchAxis, -kHeadLunge * lunge);
    }
    Wings(kWingFlap * 1.5f * lunge);
    Legs(-kStride * 0.3f * lunge);
    if (rig) rig->localRotation = glm::angleAxis(Deg(-kBodyLean * lunge), pitchAxis);
  }
  void PoseDeath(float p) {
    Rest();
    const float t = p * p * (3.0f - 2.0f * p);
    Legs(kStride * 0.8f * t);
    Turn(kHead, pitchAxis, -20.0f * t);
    Wings(-kWingFlap * t);
    if (rig) rig->localRotation = glm::angleAxis(Deg(kTopple * t), forward);
  }
};

struct Geometry {
  std::vector<Vector3> positions, normals;
  std::vector<Vector2> uvs;
  std::vector<uint32_t> indices;
};

// What a piece is made of, material by material, in model space.
struct PieceBuild {
  std::map<engine::Material*, std::pair<std::shared_ptr<engine::Material>, Geometry>> byMaterial;
  engine::Bounds bounds = engine::Bounds::Empty();
};

void Append(Geometry& g, const engine::Mesh& mesh, const engine::Matrix4& m) {
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
  const uint32_t base = static_cast<uint32_t>(g.positions.size());
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    g.positions.push_back(Vector3(m * engine::Vector4(mesh.positions[i], 1.0f)));
    g.normals.push_back(i < mesh.normals.size() ? glm::normalize(normalMatrix * mesh.normals[i]) : Vector3(0, 1, 0));
    g.uvs.push_back(i < mesh.uvs.size() ? mesh.uvs[i] : Vector2(0.0f));
  }
  // A mirrored primitive turns its triangles inside out: flip them back.
  const bool flip = glm::determinant(glm::mat3(m)) < 0.0f;
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    g.indices.push_back(base + mesh.indices[i]);
    g.indices.push_back(base + mesh.indices[flip ? i + 2 : i + 1]);
    g.indices.push_back(base + mesh.indices[flip ? i + 1 : i + 2]);
  }
}

std::shared_ptr<engine::Mesh> MergedMesh(PieceBuild& build, Vector3 pivot, std::vector<std::shared_ptr<engine::Material>>& materials) {
  auto mesh = std::make_shared<engine::Mesh>();
  for (auto& [key, entry] : build.byMaterial) {
    Geometry& g = entry.second;
    engine::SubMesh sub;
    sub.firstIndex = static_cast<int>(mesh->indices.size());
    const uint32_t base = static_cast<uint32_t>(mesh->positions.size());
    for (size_t i = 0; i < g.positions.size(); ++i) {
      mesh->positions.push_back(g.positions[i] - pivot);
      mesh->normals.push_back(g.normals[i]);
      mesh->uvs.push_back(g.uvs[i]);
    }
    for (uint32_t idx : g.indices) mesh->indices.push_back(base + idx);
    sub.indexCount = static_cast<int>(mesh->indices.size()) - sub.firstIndex;
    mesh->subMeshes.push_back(sub);
    materials.push_back(entry.first);
  }
  mesh->name = "AdventureDinosaurPiece";
  mesh->Apply();
  return mesh;
}

// Which piece a primitive of part `part` belongs to.
Piece PieceOf(const models::DinoSpec& spec, const std::string& group, Vector3 centre, Vector3 modelCentre,
              float legSplit, bool quadruped) {
  const Vector3 f = spec.forward;
  const Vector3 side = glm::cross(Vector3(0, 1, 0), f);
  const bool near = glm::dot(centre - modelCentre, side) >= 0.0f;
  if (group == "head" || group == "neck" || group == "horn" || group == "crest") return kHead;
  if (group == "tail") return kTail;
  if (group == "wing") return near ? kWingNear : kWingFar;
  if (group == "leg" || group == "arm") {
    const bool front = group == "arm" || (quadruped && glm::dot(centre, f) > legSplit);
    if (front) return near ? kLegFrontNear : kLegFrontFar;
    return near ? kLegBackNear : kLegBackFar;
  }
  return kBody;
}

}  // namespace

// The same shape in fewer triangles, for the enemies (a dozen of them, seen from afar).
std::shared_ptr<engine::Mesh> LowDetail(const std::shared_ptr<engine::Mesh>& mesh) {
  static constexpr int kSegments = 8;
  // Held per engine, like the models' own shared meshes.
  struct Cache {
    std::shared_ptr<engine::Mesh> box, cylinder, cone, sphere;
  };
  Cache& cache = engine::Engine::Get().Service<Cache>();
  if (!cache.box) {
    cache.box = engine::Mesh::Box();
    cache.cylinder = engine::Mesh::Cylinder(kSegments);
    cache.cone = engine::Mesh::Cone(kSegments);
    cache.sphere = engine::Mesh::Sphere(kSegments, 5);
  }
  if (mesh->name == "RoundedBox") return cache.box;
  if (mesh->name == "Cylinder") return cache.cylinder;
  if (mesh->name == "Cone") return cache.cone;
  if (mesh->name == "Sphere") return cache.sphere;
  return mesh;
}

namespace {

// The renderers of a part of the model that would be shown (itself and its parents up to the
// part switched on), whether or not the model itself is.
void ShownRenderers(const engine::GameObject& g, std::vector<engine::MeshRenderer*>& out) {
  if (!g.activeSelf()) return;
  for (const auto& c : g.components())
    if (auto* r = dynamic_cast<engine::MeshRenderer*>(c.get())) out.push_back(r);
  for (const auto& child : g.children()) ShownRenderers(*child, out);
}

// What the model of dinosaur `dino` is made of, piece by piece (see Pieces): with `geometry`
// the triangles too, else only where each piece is (all a rig needs).
struct ModelPieces {
  std::array<PieceBuild, kPieceCount> builds;
  // The enemies' pieces also come in the coarsest shapes, drawn when the enemy is far off.
  std::array<PieceBuild, kPieceCount> farBuilds;
  Vector3 modelCentre{0.0f};
  float height = 1.0f;
};

ModelPieces Pieces(int dino, bool lowDetail, bool geometry) {
  const models::DinoSpec& spec = models::DinoModel(dino);
  ModelPieces out;
  // Build the complete model once at the origin, out of sight, read its primitives, and merge
  // them.
  engine::GameObject* scratch = engine::CreateObject("scratch");
  scratch->SetActive(false);
  engine::GameObject* model = models::BuildCompleteModel(dino, &scratch->transform);
  out.modelCentre = (spec.minPoint + spec.maxPoint) * 0.5f;

  // Legs: where the front legs end and the back ones begin along the body (quadrupeds).
  float legMin = 1e30f, legMax = -1e30f;
  for (const auto& part : spec.parts)
    if (std::string(part.group) == "leg") {
      const float along = glm::dot(part.position, spec.forward);
      legMin = std::min(legMin, along);
      legMax = std::max(legMax, along);
    }
  const float length = glm::dot(spec.maxPoint - spec.minPoint, glm::abs(spec.forward));
  const bool quadruped = legMax > legMin && (legMax - legMin) > 0.25f * length;
  const float legSplit = (legMin + legMax) * 0.5f;

  const engine::Matrix4 toModel = model->transform.worldToLocalMatrix();
  // The player's dinosaur is merged into pieces, which the renderer draws whole: each primitive
  // is taken in the shape the renderer itself would draw it in at the size it has on this
  // screen with the follow camera at its nearest (rounded edges a pixel or two across are cut
  // corners). The enemies, a dozen seen from afar, are simpler still.
  out.height = std::max(1.0f, spec.maxPoint.y - spec.minPoint.y);
  const float scale = kDinosaurHeight / out.height;
  const float pixelsPerUnit = static_cast<float>(engine::Screen::height()) /
                              (2.0f * kNearestCameraDistance * std::tan(glm::radians(kCameraFieldOfView) * 0.5f));
  std::vector<engine::MeshRenderer*> renderers;
  for (auto& child : model->children()) {
    if (!child->activeSelf() || child->name == spec.stand.name) continue;
    std::string group = "core";
    if (child->name.rfind("mc", 0) == 0) {
      const int n = std::atoi(child->name.c_str() + 2);
      if (n >= 1 && n <= static_cast<int>(spec.parts.size())) group = spec.parts[static_cast<size_t>(n - 1)].group;
    }
    const Vector3 partCentre = child->transform.localPosition;
    const Piece piece = PieceOf(spec, group, partCentre, out.modelCentre, legSplit, quadruped);
    renderers.clear();
    ShownRenderers(*child, renderers);
    for (engine::MeshRenderer* r : renderers) {
      auto mesh = r->mesh();
      auto material = r->sharedMaterial();
      if (!mesh || !material) continue;
      const engine::Matrix4 m = toModel * r->transform().localToWorldMatrix();
      if (lowDetail)
        mesh = LowDetail(mesh);
      else
        mesh = engine::Mesh::ForPixels(mesh, 2.0f * glm::length(mesh->bounds().Transformed(m).extents) * scale * pixelsPerUnit);
      out.builds[piece].bounds.Encapsulate(mesh->bounds().Transformed(m));
      if (!geometry) continue;
      // Bolts are a few pixels at the adventure's distance: drawn with the joints, one draw less
      // for every piece.
      if (material == models::BoltMaterial()) material = models::JointMaterial();
      auto& slot = out.builds[piece].byMaterial[material.get()];
      slot.first = material;
      Append(slot.second, *mesh, m);
      if (lowDetail) {
        auto& far = out.farBuilds[piece].byMaterial[material.get()];
        far.first = material;
        Append(far.second, mesh->lods.empty() ? *mesh : *mesh->lods.back().mesh, m);
      }
    }
  }
  engine::Destroy(scratch);
  return out;
}

// Puts the merged meshes and their materials on a rig's pieces.
void Dress(DinosaurRig& rig, ModelPieces& model, bool lowDetail) {
  for (int i = 0; i < kPieceCount; ++i) {
    engine::Transform* piece = rig.pieces[static_cast<size_t>(i)].get();
    if (!piece) continue;
    PieceBuild& b = model.builds[static_cast<size_t>(i)];
    std::vector<std::shared_ptr<engine::Material>> materials;
    auto mesh = MergedMesh(b, piece->localPosition, materials);
    if (lowDetail) {
      // Same materials in the same order (both builds are keyed alike): the renderer may draw
      // the stand-in for the whole piece.
      std::vector<std::shared_ptr<engine::Material>> same;
      mesh->lods.push_back({MergedMesh(model.farBuilds[static_cast<size_t>(i)], piece->localPosition, same), kEnemyFarPixels});
    }
    piece->gameObject().GetComponent<engine::MeshFilter>()->mesh = mesh;
    piece->gameObject().GetComponent<engine::MeshRenderer>()->SetSharedMaterials(std::move(materials));
  }
}

// A player's dinosaur gets its meshes when it first wakes: the scene holds all five and plays
// one, and the merged meshes of each are half a megabyte.
class DinosaurDress : public engine::Component {
 public:
  int dino = 1;
  void Awake() override {
    auto* rig = GetComponent<DinosaurRig>();
    if (!rig) return;
    ModelPieces model = Pieces(dino, false, true);
    Dress(*rig, model, false);
  }
};

}  // namespace

void RigDinosaur(int dino, engine::GameObject* root, bool lowDetail) {
  const models::DinoSpec& spec = models::DinoModel(dino);
  // The enemies' template is copied for every enemy: its meshes are made now and shared. A
  // player's dinosaur has only where its pieces are until it wakes (DinosaurDress).
  ModelPieces model = Pieces(dino, lowDetail, lowDetail);
  const Vector3 modelCentre = model.modelCentre;
  const float height = model.height;
  const float scale = kDinosaurHeight / height;

  // visual: turns the model's forward onto +z and scales it to the adventure's size.
  engine::GameObject* visual = engine::CreateObject("visual", &root->transform);
  visual->transform.localRotation = glm::rotation(glm::normalize(spec.forward), Vector3(0, 0, 1));
  visual->transform.localScale = Vector3(scale);
  engine::GameObject* rigObj = engine::CreateObject("rig", &visual->transform);
  auto* rig = root->AddComponent<DinosaurRig>();
  rig->rig = &rigObj->transform;
  rig->forward = glm::normalize(spec.forward);
  rig->pitchAxis = glm::normalize(glm::cross(rig->forward, Vector3(0, 1, 0)));
  rig->bob = 0.02f * height;
  rig->tailStrike = dino == 3;

  static constexpr std::array<const char*, kPieceCount> kNames = {"body", "head", "tail", "legFrontNear", "legFrontFar",
                                                                  "legBackNear", "legBackFar", "wingNear", "wingFar"};
  for (int i = 0; i < kPieceCount; ++i) {
    PieceBuild& b = model.builds[static_cast<size_t>(i)];
    if (b.bounds.isEmpty()) continue;
    const Vector3 mn = b.bounds.min(), mx = b.bounds.max(), c = b.bounds.center;
    Vector3 pivot = c;
    const Vector3 f = rig->forward;
    switch (static_cast<Piece>(i)) {
      case kBody: pivot = Vector3(0.0f); break;
      case kHead:
      case kTail: {
        // The end of the piece nearest the body's middle, a little below its middle height.
        const float a0 = glm::dot(mn, f), a1 = glm::dot(mx, f), mid = glm::dot(modelCentre, f);
        const float end = std::fabs(a0 - mid) < std::fabs(a1 - mid) ? a0 : a1;
        pivot = c + f * (end - glm::dot(c, f));
        pivot.y = mn.y + (mx.y - mn.y) * 0.4f;
        break;
      }
      case kWingNear:
      case kWingFar: pivot = Vector3(c.x, c.y, c.z) - glm::cross(Vector3(0, 1, 0), f) * (glm::dot(c - modelCentre, glm::cross(Vector3(0, 1, 0), f)) * 0.9f); break;
      default: pivot = Vector3(c.x, mx.y, c.z); break;  // legs hang from their top
    }
    engine::GameObject* g = engine::CreateObject(kNames[static_cast<size_t>(i)], &rigObj->transform);
    g->transform.localPosition = pivot;
    g->AddComponent<engine::MeshFilter>(nullptr);
    auto* renderer = g->AddComponent<engine::MeshRenderer>();
    if (lowDetail) renderer->shadowCastDistance = kEnemyShadowReach;
    rig->pieces[static_cast<size_t>(i)] = &g->transform;
  }
  if (lowDetail) {
    Dress(*rig, model, true);
  } else {
    root->AddComponent<DinosaurDress>()->dino = dino;
  }

  auto* anim = root->AddComponent<engine::Animator>();
  auto pose = [](void (DinosaurRig::*fn)(float)) {
    return [fn](engine::Animator& a, float p) {
      if (auto* r = a.GetComponent<DinosaurRig>()) (r->*fn)(p);
    };
  };
  anim->AddState("idle", kIdleSeconds, true).pose = pose(&DinosaurRig::PoseIdle);
  anim->AddState("walk", kWalkSeconds, true).pose = pose(&DinosaurRig::PoseWalk);
  const float attackSeconds = dino == 3 ? kAttackSeconds * 1.4f : kAttackSeconds;
  anim->AddState("attack", attackSeconds, false).pose = pose(&DinosaurRig::PoseAttack);
  anim->AddState("death", kDeathSeconds, false).pose = pose(&DinosaurRig::PoseDeath);
  engine::AnimatorTransition back;
  back.from = "attack";
  back.to = "idle";
  back.hasExitTime = true;
  back.exitTime = 1.0f;
  anim->AddTransition(back);

  auto* manager = root->AddComponent<AdventureScene::DinosaurAnimatorManager>();
  // The stegosaurus swings its spiked tail through two strikes; the others bite once.
  manager->m_timesOnAttackPowerful = dino == 3 ? std::vector<float>{0.3f * 1.4f, 0.5f * 1.4f} : std::vector<float>{0.3f};
}

engine::GameObject* BuildPlayerDinosaur(int dino, Vector3 position, float yawDeg) {
  engine::GameObject* root = engine::CreateObject("Dinosaur" + std::to_string(dino));
  root->transform.localPosition = position;
  root->transform.localRotation = engine::EulerToQuat({0.0f, yawDeg, 0.0f});
  auto* body = root->AddComponent<engine::Rigidbody>();
  body->mass = 10.0f;
  body->constraints = engine::RigidbodyConstraints::FreezeRotation;
  auto* capsule = root->AddComponent<engine::CapsuleCollider>();
  capsule->radius = kCapsuleRadius;
  capsule->height = kCapsuleHeight;
  capsule->center = Vector3(0.0f, kCapsuleHeight * 0.5f, 0.0f);
  RigDinosaur(dino, root, false);
  auto* behaviour = root->AddComponent<AdventureScene::DinosaurBehaviour>();
  behaviour->m_dinosaurAnimatorManager = root->GetComponent<AdventureScene::DinosaurAnimatorManager>();
  auto* player = root->AddComponent<AdventureScene::Dinosaur>();
  engine::GameObject* focus = engine::CreateObject("cameraFocusPoint", &root->transform);
  focus->transform.localPosition = Vector3(0.0f, kDinosaurHeight + 0.4f, 0.0f);
  player->m_cameraFocusPoint = &focus->transform;
  auto* source = root->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  player->audioSource = source;
  root->SetActive(false);
  return root;
}

engine::GameObject* BuildEnemyTemplate(AdventureScene::TerrainObject* terrain) {
  engine::GameObject* holder = engine::CreateObject("Enemies");
  engine::GameObject* root = engine::CreateObject("EnemyDinosaur", &holder->transform);
  auto* body = root->AddComponent<engine::Rigidbody>();
  body->mass = 10.0f;
  body->constraints = engine::RigidbodyConstraints::FreezeRotation;
  auto* capsule = root->AddComponent<engine::CapsuleCollider>();
  capsule->radius = kCapsuleRadius;
  capsule->height = kCapsuleHeight;
  capsule->center = Vector3(0.0f, kCapsuleHeight * 0.5f, 0.0f);
  RigDinosaur(kEnemyModel, root, true);
  auto* behaviour = root->AddComponent<AdventureScene::DinosaurBehaviour>();
  behaviour->m_dinosaurAnimatorManager = root->GetComponent<AdventureScene::DinosaurAnimatorManager>();
  behaviour->m_terrainObject = terrain;
  auto* enemy = root->AddComponent<AdventureScene::EnemyDinosaur>();
  enemy->m_terrainObject = terrain;
  for (const char* roar : {"Sounds/roar1", "Sounds/roar3", "Sounds/roar4"})
    enemy->m_roarClips.push_back(engine::Resources::Load<engine::AudioClip>(roar));
  root->SetActive(false);
  return root;
}

}  // namespace content::adventure
