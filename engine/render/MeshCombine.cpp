// Merging placed meshes into one.
#include "render/MeshCombine.h"

namespace engine {

std::shared_ptr<Mesh> CombineMeshes(const std::vector<MeshPlacement>& parts) {
  auto out = std::make_shared<Mesh>();
  size_t vertices = 0, indices = 0;
  for (const auto& p : parts)
    if (p.mesh) {
      vertices += p.mesh->positions.size();
      indices += p.mesh->indices.size();
    }
  out->positions.reserve(vertices);
  out->normals.reserve(vertices);
  out->uvs.reserve(vertices);
  out->indices.reserve(indices);
  for (const auto& p : parts) {
    if (!p.mesh) continue;
    const Mesh& m = *p.mesh;
    // Taken before this part's vertices go in: after a part of 24 vertices, the next part's index
    // 0 becomes 24.
    const uint32_t base = static_cast<uint32_t>(out->positions.size());
    // The inverse transpose keeps normals perpendicular under uneven scale: with x doubled, (1, 1,
    // 0) becomes (0.5, 1, 0) before normalising.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(p.transform)));
    // A placement with a negative determinant mirrors the mesh: swap the winding back.
    const bool mirrored = glm::determinant(glm::mat3(p.transform)) < 0;
    for (size_t i = 0; i < m.positions.size(); ++i) {
      out->positions.push_back(Vector3(p.transform * Vector4(m.positions[i], 1.0f)));
      Vector3 n = i < m.normals.size() ? normalMatrix * m.normals[i] : Vector3(0, 1, 0);
      float len = glm::length(n);
      out->normals.push_back(len > 0 ? n / len : Vector3(0, 1, 0));
      out->uvs.push_back(i < m.uvs.size() ? m.uvs[i] : Vector2(0.0f));
    }
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
      uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
      if (mirrored) std::swap(b, c);
      out->indices.push_back(base + a);
      out->indices.push_back(base + b);
      out->indices.push_back(base + c);
    }
  }
  out->RecalculateBounds();
  out->Apply();
  return out;
}

}  // namespace engine
