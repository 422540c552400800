// The five mechanical dinosaurs as plain data: every body part (numbered 1 … T in build order),
// the weapons "wuqi" + n, the accessories, the stage variants (backdrops) and the display stand
// "圆柱" with its three platform looks. Nothing here knows the engine; a scene builder turns these
// rows into objects, and the preview tool draws them. Depends on glm only.
//
// Space and units
// - World units. The model stands on the stand top at y = 0 and is centred over x = z = 0.
// - Left-handed, y up: the workshop camera looks along +z, so -z is toward the camera and +x is
//   to its right. Dinosaurs 1 … 4 face +x (their profile is what the player builds); the flyer,
//   dinosaur 5, faces the camera with its wings spread along x. `DinoSpec::forward` says which.
// - Euler angles are degrees applied z, then x, then y (rotation = Ry · Rx · Rz), the same rule
//   as the engine's transforms.
// - A complete model is about 8 units tall and at most about 12 long, so that it fits the
//   workshop view and the hub carousel, which shows the models 13 units apart.
//
// Shapes: each is the engine's unit primitive (fits a 1 × 1 × 1 box around the origin) scaled by
// `Primitive::scale`, so scale is the primitive's full size in x, y and z:
// - Box, RoundedBox: a cube; RoundedBox rounds edges by `rounding`, a fraction of each side
//   (0 … 0.5) before scaling, which gives plates the soft edges of a toy.
// - Cylinder: upright along y, diameter scale.x (depth scale.z), height scale.y, with caps.
// - Cone: base at the bottom (y = -0.5 before scaling), tip at the top.
// - Sphere: an ellipsoid of diameters scale.
// - Capsule: upright along y, diameter scale.x (depth scale.z), total length scale.y, with
//   round ends of radius scale.x / 2: the engine's capsule of height scale.y / scale.x, scaled by
//   (scale.x, scale.x, scale.z).
// - Wedge: a ramp with a full bottom face (y = -0.5) and a full back face (z = +0.5); the slope
//   runs from the front-bottom edge up to the back-top edge and faces up and toward -z.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace models {

enum class Shape { Box, RoundedBox, Cylinder, Cone, Sphere, Capsule, Wedge };

/// How a primitive is coloured. Plate takes the palette colour the player paints (on weapons the
/// weapon material); the other kinds keep their look whatever the paint.
enum class Paint {
  Plate,  ///< the palette colour (solid, ghost or weapon material)
  Joint,  ///< dark grey joints, axles and pistons
  Bolt,   ///< small bright metal bolts and rivets
  Eye,    ///< glowing eyes and lamps (emissive)
  Fixed,  ///< its own `colour` (accessories, backdrops, decals)
};

/// Default rounding of a RoundedBox, as a fraction of each side before scaling.
inline constexpr float kDefaultRounding = 0.22f;

/// One primitive of a part, placed relative to its part.
struct Primitive {
  Shape shape = Shape::Box;
  glm::vec3 position{0.0f};
  glm::vec3 eulerDeg{0.0f};
  glm::vec3 scale{1.0f};
  Paint paint = Paint::Plate;
  /// Display colour (0 … 1, alpha 1 = opaque), only for Paint::Fixed.
  glm::vec4 colour{0.0f};
  /// Edge rounding of a RoundedBox (fraction of each side, 0 … 0.5); ignored by other shapes.
  float rounding = kDefaultRounding;
};

/// One body part: the loose piece "mo" + number and its slot "mc" + number share this shape,
/// and the slot sits at `position` / `eulerDeg` under the model root "机械恐龙模型".
struct PartSpec {
  int number = 0;                ///< 1 … T, the order in which the player fits the parts
  const char* group = "";        ///< "core", "leg", "arm", "head", "neck", "tail", "plate", "fin", "wing", …
  const char* name = "";         ///< what the part is, for people reading the table ("near thigh")
  glm::vec3 position{0.0f};      ///< relative to the model root
  glm::vec3 eulerDeg{0.0f};
  std::vector<Primitive> prims;  ///< relative to the part
};

/// A weapon model "wuqi" + number, hidden until the player mounts it; its plates wear the weapon
/// material of the palette.
struct WeaponSpec {
  int number = 0;                ///< 1 … W
  const char* kind = "";         ///< "cannon", "blade", "rocket", "shield", "spikes", …
  glm::vec3 position{0.0f};      ///< mount point, relative to the model root
  glm::vec3 eulerDeg{0.0f};
  std::vector<Primitive> prims;  ///< relative to the mount
};

/// A decoration bought in the shop (hat, wings, lamp, flag, crown …); element number − 1 of the
/// scene's decoration models. Uses Fixed colours and glowing lamps, so it looks the same whatever
/// the paint. Any set of accessories and weapons can be shown together without one poking into
/// another.
struct AccessorySpec {
  int number = 0;  ///< 1 … A
  const char* kind = "";
  glm::vec3 position{0.0f};  ///< relative to the model root
  glm::vec3 eulerDeg{0.0f};
  std::vector<Primitive> prims;
  /// Its shop and reward picture: turned this much more about the upright axis and looked down
  /// on this steeply (degrees; 0 = the workshop's view), where its pose on the model would show
  /// it edge-on or from behind.
  float pictureYawDeg = 0.0f;
  float picturePitchDeg = 0.0f;
};

/// A stage variant: a backdrop and floor dressing behind and around the stand. Exactly one
/// variant shows at a time; variant 1 is free.
struct StageVariantSpec {
  int variant = 0;               ///< 1 … V
  const char* look = "";         ///< "gear arch", "volcano", …
  std::vector<Primitive> prims;  ///< relative to the model root (the stand top centre)
};

/// One of the three looks of the stand top: the material the shop puts on "圆柱".
struct PlatformLook {
  int number = 0;        ///< 1 … 3; 1 is free
  std::string material;  ///< "地台" + number; dinosaur 5: "pic5/地台" + number
};

/// The display stand "圆柱": one cylinder under the model whose top is at y = 0. It has one
/// renderer, so a platform look is a material on the whole cylinder.
struct StandSpec {
  std::string name = "圆柱";
  float radius = 4.5f;  ///< world units
  float height = 1.0f;  ///< from y = -height up to y = 0
  std::vector<PlatformLook> platforms;
};

struct DinoSpec {
  int id = 0;        ///< 1 … 5; 0 for "no such dinosaur"
  std::string name;  ///< the dinosaur's Chinese name as children see it
  glm::vec3 forward{1.0f, 0.0f, 0.0f};  ///< the way the head points (+x, or -z for the flyer)
  std::string defaultMaterial;          ///< the first-run part colour, e.g. "恐龙红色"
  std::string defaultWeaponMaterial;    ///< the first-run weapon colour, e.g. "武器红色"
  std::vector<PartSpec> parts;          ///< in build order, part i at index i − 1
  std::vector<WeaponSpec> weapons;
  std::vector<AccessorySpec> accessories;
  std::vector<StageVariantSpec> stageVariants;
  StandSpec stand;
  /// Lowest and highest point of the complete model (all parts, no weapons or decorations), model
  /// space. minPoint.y is 0: the feet rest on the stand.
  glm::vec3 minPoint{0.0f};
  glm::vec3 maxPoint{0.0f};
};

/// The table of dinosaur `dino` (1 … 5). Any other number gives an empty spec with id 0 and no
/// parts, so a bad number shows nothing instead of crashing.
const DinoSpec& DinoModel(int dino);

/// The weapon's object name, "wuqi" + number.
std::string WeaponObjectName(const WeaponSpec& weapon);
/// The loose part's object name, "mo" + number.
std::string LoosePartObjectName(const PartSpec& part);
/// The slot's object name, "mc" + number.
std::string SlotObjectName(const PartSpec& part);

}  // namespace models
