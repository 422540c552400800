// The dinosaur models as engine objects: the materials every model wears (the palette colours the
// game loads by name, plus the joint, bolt and eye materials and the accessories' own colours),
// the five skies, and a builder that turns a dinosaur's table into a tree of primitive objects
// dressed in the colours the player chose. Depends on the engine (render), the model tables and
// the game-state record (the chosen colours, weapons and decorations).
#pragma once
#include <memory>
#include <string_view>

namespace engine {
class GameObject;
class Material;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace models {

struct Primitive;

/// Puts every palette material (solid, ghost, weapon paints and stand tops) into the resource
/// cache under its name, so Resources::Load<Material>("恐龙红色") finds it. Once per engine; the
/// materials stay held for the engine's life, so releasing unused assets never drops one. Safe
/// to call from every scene builder.
void RegisterModelMaterials();

/// The palette material of that name (registering the palette first if needed), or nullptr
/// when the game has no such material.
std::shared_ptr<engine::Material> PaletteMaterial(std::string_view name);

/// The dark grey of joints and pistons, the bright metal of bolts, the glowing cyan of eyes.
std::shared_ptr<engine::Material> JointMaterial();
std::shared_ptr<engine::Material> BoltMaterial();
std::shared_ptr<engine::Material> EyeMaterial();

/// The material a primitive wears when the plates wear `plate` (joints, bolts, eyes and fixed
/// colours keep their own).
std::shared_ptr<engine::Material> PrimitiveMaterial(const Primitive& prim, const std::shared_ptr<engine::Material>& plate);

/// One primitive as a child object of `owner` ("plate" for a painted plate, "prim" otherwise)
/// with its mesh and renderer; returns the renderer.
engine::MeshRenderer* AddPrimitive(const Primitive& prim, engine::Transform* owner, const std::shared_ptr<engine::Material>& plate);

/// Dinosaur `dino`'s own sky (the picture "Skies/sky" + dino drawn over the whole view); the
/// first dinosaur's for a number outside 1 … 5.
std::shared_ptr<engine::Material> DinoSkyMaterial(int dino);
/// The sky of the loading screen and of the hub before an entry's own sky takes over
/// ("bgPic/bgMap1", drawn over the whole view).
std::shared_ptr<engine::Material> StartSkyMaterial();

/// Builds dinosaur `dino` (1 … 5) complete under `parent`: the root "机械恐龙模型" with the
/// stand "圆柱" (top at y = 0, wearing the chosen platform look), every body part "mc" + n solid
/// in its colour from the record's dioArr, the weapons "wuqi" + n in their gunColorArr colours
/// (shown where gunsArr says mounted) and the accessories "tool" + n (shown where toolArr says
/// 2). Each primitive is a child object with a MeshFilter and a MeshRenderer. A colour the
/// palette does not know falls back to the dinosaur's default, so a damaged save still shows a
/// whole model. Returns the root; an unknown dinosaur gives an empty root.
engine::GameObject* BuildCompleteModel(int dino, engine::Transform* parent);

}  // namespace models
