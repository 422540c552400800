// Turns the primitives of the model tables into triangles for the preview rasteriser: each
// unit shape is cut into triangles with smooth normals, scaled, and placed in model space by
// the same placement maths as the game (models/ModelTransforms.h). Depends on glm and the
// model tables.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "models/ModelSpec.h"

namespace preview {

/// One triangle ready to draw: corners and normals in model space, its colour, whether it glows
/// (eyes and lamps are drawn unlit), whether it is see-through, and the id of the object it
/// belongs to (outlines are drawn where ids meet at a depth step).
struct Triangle {
  glm::vec3 p[3];
  glm::vec3 n[3];
  glm::vec4 colour;
  bool emissive = false;
  bool castsShadow = true;
  /// A painted plate (takes the paint; RenderPaints swaps it).
  bool plate = false;
  int id = 0;
};

/// Appends the triangles of one primitive, placed by `owner` (a part, weapon or accessory
/// placement; identity for model-space primitives). Plates take `plate`.
void Tessellate(const models::Primitive& prim, const glm::mat4& owner, glm::vec4 plate, int id,
                std::vector<Triangle>& out);

/// Appends an upright cylinder of the given radius and height whose top centre is `top`.
void TessellateStand(glm::vec3 top, float radius, float height, glm::vec4 colour, int id,
                     std::vector<Triangle>& out);

}  // namespace preview
