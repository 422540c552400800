// The colours of every material the workshops load by name: the painted plates of each
// dinosaur (solid), the pale see-through slots (ghost), the weapon paints, and the stand tops
// ("地台" + p, "pic5/地台" + p); plus the fixed colours of joints, bolts and eyes. The scene
// builder makes its materials from this table; the preview tool paints with it. Depends on glm
// and ModelSpec.h.
#pragma once

#include <glm/glm.hpp>
#include <string_view>
#include <vector>

#include "models/ModelSpec.h"

namespace models {

enum class MaterialKind {
  Solid,     ///< a fitted part (on dinosaurs 3 … 5 also the weapon paint)
  Ghost,     ///< an empty slot: pale and see-through
  Weapon,    ///< weapon paint of dinosaurs 1 and 2
  Platform,  ///< the stand top
};

struct PaletteColour {
  const char* name;     ///< the material name the game loads, character for character
  glm::vec4 rgba;       ///< display colour 0 … 1; alpha < 1 only for see-through materials
  bool seeThrough;      ///< drawn blended (ghost slots)
  MaterialKind kind;
  int dino;             ///< 1 … 5, or 0 for stand tops that dinosaurs 1 … 4 share
};

/// Every named colour. Per dinosaur, in colour-button order (b = 1 first), each button gives its
/// solid, then its ghost, then (dinosaurs 1 and 2) its weapon paint; the six stand tops come last.
const std::vector<PaletteColour>& PaletteColours();

/// The colour of that material name, or null when the game has no such material (the caller
/// then shows its own fallback instead of crashing).
const PaletteColour* FindPaletteColour(std::string_view name);

/// Dark grey of joints, axles and pistons.
inline constexpr glm::vec4 kJointColour{0.294f, 0.322f, 0.376f, 1.0f};
/// Bright metal of bolts and rivets.
inline constexpr glm::vec4 kBoltColour{0.902f, 0.922f, 0.949f, 1.0f};
/// The cyan glow of eyes and lamps; drawn unlit (emissive).
inline constexpr glm::vec4 kEyeColour{0.435f, 0.969f, 1.0f, 1.0f};

/// The colour a primitive is drawn in when its plates wear `plate`.
glm::vec4 PrimitiveColour(const Primitive& prim, glm::vec4 plate);

}  // namespace models
