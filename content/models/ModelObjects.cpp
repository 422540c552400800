// Model materials, skies and the complete-model builder.
#include "models/ModelObjects.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/Resource.h"
#include "models/ModelSpec.h"
#include "models/Palettes.h"
#include "render/Material.h"
#include "render/Mesh.h"
#include "render/MeshFilter.h"
#include "render/MeshRenderer.h"
#include "render/Texture.h"
#include "state/App.h"

namespace models {
namespace {

// Rounded edges of the model plates: two segments a corner read as round at carousel size and
// keep hundreds of plates cheap to draw.
constexpr int kRoundedBoxSegments = 2;

// Soft diffuse with a little highlight: toy plastic.
constexpr float kPlateSmoothness = 0.35f;
constexpr float kJointSmoothness = 0.45f;
constexpr float kJointMetallic = 0.25f;
constexpr float kBoltSmoothness = 0.7f;
constexpr float kBoltMetallic = 0.6f;

// Names of the materials the game never loads by path; kept apart from the palette's Chinese
// names so that no palette fit can mistake one for a colour.
constexpr const char* kJointName = "ModelJoint";
constexpr const char* kBoltName = "ModelBolt";
constexpr const char* kEyeName = "ModelEye";

// toolArr holds, after one entry per accessory, the platform number (1 … 3).
constexpr int kAccessoryShown = 2;

engine::Color ToColor(glm::vec4 c) { return {c.r, c.g, c.b, c.a}; }

// The colour's alpha alone doesn't choose the rendering mode; `seeThrough` does. Smoothness starts
// at the plate value, so callers wanting another finish overwrite it on the returned material.
std::shared_ptr<engine::Material> MakeMaterial(const std::string& name, glm::vec4 rgba, bool seeThrough) {
  auto m = std::make_shared<engine::Material>(name, ToColor(rgba));
  m->smoothness = kPlateSmoothness;
  if (seeThrough) m->SetRenderingMode(engine::RenderingMode::Fade);
  return m;
}

// Everything the models wear, held for the engine's life (a service, so each test's engine
// starts afresh and the cache never outlives the resources it registered).
struct ModelMaterialStore {
  bool registered = false;
  // The transparent comparator `std::less<>` lets PaletteMaterial search with a string_view
  // without building a string first.
  std::map<std::string, std::shared_ptr<engine::Material>, std::less<>> palette;
  std::shared_ptr<engine::Material> joint, bolt, eye;
  std::map<uint32_t, std::shared_ptr<engine::Material>> fixed;  // by packed RGBA
  std::map<int, std::shared_ptr<engine::Material>> skies;
  std::map<int, std::shared_ptr<engine::Mesh>> roundedBoxes;  // by rounding in thousandths
  std::map<int, std::shared_ptr<engine::Mesh>> capsules;      // by height/diameter in thousandths
};

// Gives the store without filling the palette. The mesh and sky caches use it directly because
// they need no registered material; anything that reads palette, joint, bolt or eye must go
// through RegisteredStore.
ModelMaterialStore& Store() { return engine::Engine::Get().Service<ModelMaterialStore>(); }

// Fills the store on the first call and returns it untouched afterwards, so the material getters
// can be called in any order, with or without RegisterModelMaterials before them.
ModelMaterialStore& RegisteredStore() {
  ModelMaterialStore& s = Store();
  if (s.registered) return s;
  // Set before the work begins, so a call that came back here during registration would return at
  // once instead of starting over.
  s.registered = true;
  for (const PaletteColour& c : PaletteColours()) {
    // The first row of a repeated name wins, which keeps the map and the resource cache holding
    // the same material.
    if (s.palette.count(c.name)) continue;
    auto m = MakeMaterial(c.name, c.rgba, c.seeThrough);
    // Must come before the emplace below, which moves `m` away and leaves it null.
    engine::Resources::Add<engine::Material>(c.name, m);
    s.palette.emplace(c.name, std::move(m));
  }
  s.joint = MakeMaterial(kJointName, kJointColour, false);
  // Replaces the plate smoothness that MakeMaterial has just set; bolts do the same below.
  s.joint->smoothness = kJointSmoothness;
  s.joint->metallic = kJointMetallic;
  s.bolt = MakeMaterial(kBoltName, kBoltColour, false);
  s.bolt->smoothness = kBoltSmoothness;
  s.bolt->metallic = kBoltMetallic;
  s.eye = MakeMaterial(kEyeName, kEyeColour, false);
  s.eye->emission = ToColor(kEyeColour);
  s.eye->unlit = true;
  for (auto* m : {&s.joint, &s.bolt, &s.eye}) engine::Resources::Add<engine::Material>((*m)->name, *m);
  return s;
}

// Packs red into the top byte and alpha into the lowest. Clamping first keeps out-of-range
// channels from spilling into their neighbours. For example (1, 0.5, 0, 1) gives bytes 255, 128,
// 0, 255, so the key is 0xFF8000FF.
uint32_t Pack(glm::vec4 c) {
  auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
}

// Primitives whose colours round to the same four bytes share one material, which keeps the exact
// colour and rendering mode of the first request.
std::shared_ptr<engine::Material> FixedMaterial(glm::vec4 rgba) {
  ModelMaterialStore& s = RegisteredStore();
  const uint32_t key = Pack(rgba);
  auto it = s.fixed.find(key);
  if (it != s.fixed.end()) return it->second;
  char name[32];
  // The 11-character prefix, eight hex digits and the terminator take 20 bytes, so the name fits
  // the buffer.
  std::snprintf(name, sizeof name, "ModelFixed#%08X", key);
  auto m = MakeMaterial(name, rgba, rgba.a < 1.0f);
  s.fixed.emplace(key, m);
  return m;
}

// The solid colour to paint with: the chosen one when the palette knows it as a solid or weapon
// paint, else the dinosaur's default (a ghost name would paint a fitted part see-through).
std::shared_ptr<engine::Material> PaintFor(const std::vector<std::string>* chosen, size_t index,
                                           const std::string& fallback) {
  // `chosen` may be null or shorter than the part list; either case drops through to the default
  // colour. A part number of 0 also ends there, since the caller's cast turns -1 into a huge
  // index.
  if (chosen && index < chosen->size()) {
    const std::string& name = (*chosen)[index];
    const PaletteColour* c = FindPaletteColour(name);
    if (c && c->kind != MaterialKind::Ghost && c->kind != MaterialKind::Platform) return PaletteMaterial(name);
  }
  // A default name that the palette lacks ends in joint grey, so the result is not null even then.
  auto m = PaletteMaterial(fallback);
  return m ? m : JointMaterial();
}

std::shared_ptr<engine::Mesh> MeshFor(const Primitive& prim) {
  using engine::Mesh;
  using engine::PrimitiveType;
  switch (prim.shape) {
    case Shape::Box: return Mesh::Primitive(PrimitiveType::Box);
    case Shape::Cylinder: return Mesh::Primitive(PrimitiveType::Cylinder);
    case Shape::Cone: return Mesh::Primitive(PrimitiveType::Cone);
    case Shape::Sphere: return Mesh::Primitive(PrimitiveType::Sphere);
    case Shape::Wedge: return Mesh::Primitive(PrimitiveType::Wedge);
    case Shape::RoundedBox: {
      const float r = std::clamp(prim.rounding, 0.0f, 0.5f);
      // The mesh is built from the rounded key, not from `r`, so its shape doesn't depend on which
      // primitive asked first: 0.2204 and 0.22 both give key 220 and a rounding of 0.22.
      const int key = static_cast<int>(std::lround(r * 1000.0f));
      auto& slot = Store().roundedBoxes[key];
      if (!slot) slot = Mesh::RoundedBox(key / 1000.0f, kRoundedBoxSegments);
      return slot;
    }
    case Shape::Capsule: {
      // Round ends of radius scale.x / 2: a capsule as tall as scale.y / scale.x diameters.
      const float ratio = prim.scale.x > 0 ? std::max(1.0f, prim.scale.y / prim.scale.x) : 1.0f;
      const int key = static_cast<int>(std::lround(ratio * 1000.0f));
      auto& slot = Store().capsules[key];
      if (!slot) slot = Mesh::Capsule(key / 1000.0f);
      return slot;
    }
  }
  // Reached only by a shape value outside the enum.
  return Mesh::Primitive(PrimitiveType::Box);
}

// Sets position and rotation but no scale, so the primitives added below the group keep the sizes
// given in their rows.
engine::GameObject* AddGroup(const std::string& name, glm::vec3 position, glm::vec3 eulerDeg, engine::Transform* parent) {
  engine::GameObject* g = engine::CreateObject(name, parent);
  g->transform.localPosition = position;
  g->transform.localRotation = engine::EulerToQuat(eulerDeg);
  return g;
}

}  // namespace

// `plate` is returned as given, even when null. The other paints ignore it, which is how one call
// can dress a whole part while joints and eyes keep their look.
std::shared_ptr<engine::Material> PrimitiveMaterial(const Primitive& prim, const std::shared_ptr<engine::Material>& plate) {
  switch (prim.paint) {
    case Paint::Plate: return plate;
    case Paint::Joint: return JointMaterial();
    case Paint::Bolt: return BoltMaterial();
    case Paint::Eye: return EyeMaterial();
    case Paint::Fixed: return FixedMaterial(prim.colour);
  }
  return plate;
}

engine::MeshRenderer* AddPrimitive(const Primitive& prim, engine::Transform* owner, const std::shared_ptr<engine::Material>& plate) {
  engine::GameObject* g = engine::CreateObject(prim.paint == Paint::Plate ? "plate" : "prim", owner);
  g->transform.localPosition = prim.position;
  g->transform.localRotation = engine::EulerToQuat(prim.eulerDeg);
  // A capsule's height is already in its mesh, so y is scaled by the diameter. With scale (0.5, 2,
  // 0.5) the mesh is 4 tall and 4 × 0.5 = 2; using scale.y here would make it 8.
  g->transform.localScale = prim.shape == Shape::Capsule ? glm::vec3(prim.scale.x, prim.scale.x, prim.scale.z) : prim.scale;
  g->AddComponent<engine::MeshFilter>(MeshFor(prim));
  auto* r = g->AddComponent<engine::MeshRenderer>();
  // The material object is shared with other primitives, so changing its properties through one
  // renderer changes them all; to recolour one object, give it another material.
  r->SetSharedMaterial(PrimitiveMaterial(prim, plate));
  // Small glowing bits throw no useful shadow.
  if (prim.paint == Paint::Eye) r->castShadows = false;
  return r;
}

void RegisterModelMaterials() { RegisteredStore(); }

std::shared_ptr<engine::Material> PaletteMaterial(std::string_view name) {
  ModelMaterialStore& s = RegisteredStore();
  auto it = s.palette.find(name);
  return it == s.palette.end() ? nullptr : it->second;
}

std::shared_ptr<engine::Material> JointMaterial() { return RegisteredStore().joint; }
std::shared_ptr<engine::Material> BoltMaterial() { return RegisteredStore().bolt; }
std::shared_ptr<engine::Material> EyeMaterial() { return RegisteredStore().eye; }

// Materials are cached per dinosaur after clamping odd numbers to 1, so once a slot is filled
// later calls neither load the picture nor build a material.
std::shared_ptr<engine::Material> DinoSkyMaterial(int dino) {
  if (dino < 1 || dino > 5) dino = 1;
  ModelMaterialStore& s = Store();
  auto& slot = s.skies[dino];
  if (!slot) {
    const std::string path = "Skies/sky" + std::to_string(dino);
    std::shared_ptr<engine::Texture> picture = engine::Resources::Load<engine::Texture>(path);
    // Only ever stretched over the whole view, never drawn smaller.
    if (picture) picture->mipmaps = false;
    slot = engine::Material::CreateSkyTexture(path, picture);
  }
  return slot;
}

// Unlike the dinosaur skies this is not kept in the store: each call asks Resources again, and the
// result is null if the load gives nothing.
std::shared_ptr<engine::Material> StartSkyMaterial() {
  std::shared_ptr<engine::Material> sky = engine::Resources::Load<engine::Material>("bgPic/bgMap1");
  // Only ever stretched over the whole view, never drawn smaller.
  if (sky && sky->mainTexture) sky->mainTexture->mipmaps = false;
  return sky;
}

// Reads the player's record once, while building. Later changes to colours, weapons or decorations
// don't reach the finished tree through this function.
engine::GameObject* BuildCompleteModel(int dino, engine::Transform* parent) {
  const DinoSpec& spec = DinoModel(dino);
  engine::GameObject* root = engine::CreateObject("机械恐龙模型", parent);
  if (spec.id == 0) {
    engine::Log::Warning("BuildCompleteModel: there is no dinosaur " + std::to_string(dino));
    return root;
  }
  App* app = App::instance();
  // Without an App these fields stay empty, and the model is built with default colours, platform
  // 1 and its weapons and accessories hidden.
  App::DinoFields fields{};
  if (app) fields = app->Dino(dino);
  const std::vector<int>* tools = fields.toolArr;
  const size_t accessoryCount = spec.accessories.size();

  // The stand: one cylinder whose top is the model's floor, in the chosen platform look.
  {
    int platform = 1;
    // The platform number sits just past the accessory entries: with four accessories it is
    // element 4. A shorter array leaves platform 1.
    if (tools && accessoryCount < tools->size()) platform = (*tools)[accessoryCount];
    if (platform < 1 || platform > static_cast<int>(spec.stand.platforms.size())) platform = 1;
    // Looked up directly rather than through PaintFor, which refuses Platform colours. The empty
    // check is needed because `platform` is 1 even when there are no looks to index.
    std::shared_ptr<engine::Material> look =
        spec.stand.platforms.empty() ? nullptr : PaletteMaterial(spec.stand.platforms[static_cast<size_t>(platform - 1)].material);
    engine::GameObject* stand = engine::CreateObject(spec.stand.name, &root->transform);
    // The unit cylinder is centred on its origin, so it is lowered by half its height: height 1
    // puts the centre at -0.5 and the top at 0.
    stand->transform.localPosition = {0.0f, -spec.stand.height * 0.5f, 0.0f};
    stand->transform.localScale = {spec.stand.radius * 2.0f, spec.stand.height, spec.stand.radius * 2.0f};
    stand->AddComponent<engine::MeshFilter>(engine::Mesh::Primitive(engine::PrimitiveType::Cylinder));
    stand->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(look ? look : JointMaterial());
  }

  for (const PartSpec& part : spec.parts) {
    // Part numbers start at 1 and array elements at 0, so part 1 wears dioArr[0].
    auto paint = PaintFor(fields.dioArr, static_cast<size_t>(part.number - 1), spec.defaultMaterial);
    engine::GameObject* g = AddGroup(SlotObjectName(part), part.position, part.eulerDeg, &root->transform);
    for (const Primitive& prim : part.prims) AddPrimitive(prim, &g->transform, paint);
  }

  for (const WeaponSpec& weapon : spec.weapons) {
    const size_t i = static_cast<size_t>(weapon.number - 1);
    auto paint = PaintFor(fields.gunColorArr, i, spec.defaultWeaponMaterial);
    engine::GameObject* g = AddGroup(WeaponObjectName(weapon), weapon.position, weapon.eulerDeg, &root->transform);
    for (const Primitive& prim : weapon.prims) AddPrimitive(prim, &g->transform, paint);
    // Unmounted weapons are built too and merely switched off, so showing one later needs only
    // SetActive. Any nonzero entry counts as mounted; a missing array or entry counts as not
    // mounted.
    const bool mounted = fields.gunsArr && i < fields.gunsArr->size() && (*fields.gunsArr)[i] != 0;
    g->SetActive(mounted);
  }

  for (const AccessorySpec& acc : spec.accessories) {
    const size_t i = static_cast<size_t>(acc.number - 1);
    // Accessories have no colour entry of their own, so any Plate primitive in them takes the
    // colour of part 1.
    auto paint = PaintFor(fields.dioArr, 0, spec.defaultMaterial);
    engine::GameObject* g = AddGroup("tool" + std::to_string(acc.number), acc.position, acc.eulerDeg, &root->transform);
    for (const Primitive& prim : acc.prims) AddPrimitive(prim, &g->transform, paint);
    // Only the exact value 2 shows an accessory; other values, or an entry beyond the array's end,
    // leave it built but hidden.
    g->SetActive(tools && i < tools->size() && (*tools)[i] == kAccessoryShown);
  }
  return root;
}

}  // namespace models
