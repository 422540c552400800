// Mesh bookkeeping: bounds, normals, validation, sub-meshes.
#include "render/Mesh.h"

#include <cmath>

namespace engine {

const std::shared_ptr<Mesh>& Mesh::ForPixels(const std::shared_ptr<Mesh>& mesh, float pixels) {
  if (!mesh) return mesh;
  const std::shared_ptr<Mesh>* best = &mesh;
  for (const MeshLod& l : mesh->lods)
    if (l.mesh && pixels < l.belowPixels) best = &l.mesh;
  return *best;
}

bool Mesh::HasStandIns() const {
  if (lods.empty()) return false;
  if (subMeshCount() == 1) return true;
  for (const MeshLod& l : lods)
    if (!l.mesh || l.mesh->subMeshCount() != subMeshCount()) return false;
  return true;
}

SubMesh Mesh::GetSubMesh(int index) const {
  if (subMeshes.empty()) return SubMesh{0, static_cast<int>(indices.size())};
  // A bad index gives an empty run.
  if (index < 0 || index >= static_cast<int>(subMeshes.size())) return SubMesh{};
  return subMeshes[index];
}

void Mesh::RecalculateBounds() {
  bounds_ = Bounds::Empty();
  for (const Vector3& p : positions) bounds_.Encapsulate(p);
}

void Mesh::RecalculateNormals() {
  normals.assign(positions.size(), Vector3(0.0f));
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
    // Triangles with an index out of range are skipped, so this can run before IsValid.
    if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
    // Not normalised: larger triangles weigh more.
    Vector3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vector3& n : normals) {
    float len = glm::length(n);
    // Vertices in no triangle, or whose face normals cancel out, point up instead of dividing by
    // zero.
    n = len > 1e-12f ? n / len : Vector3(0, 1, 0);
  }
}

void Mesh::ReleaseVertices() const {
  if (!drawOnly) return;
  Mesh& self = const_cast<Mesh&>(*this);
  // Swapping with a temporary frees the memory; clear() would keep the capacity.
  std::vector<Vector3>().swap(self.positions);
  std::vector<Vector3>().swap(self.normals);
  std::vector<Vector2>().swap(self.uvs);
}

void Mesh::Apply() {
  // Only the counts are compared: after moving vertices, call RecalculateNormals yourself.
  if (normals.size() != positions.size()) RecalculateNormals();
  if (uvs.size() != positions.size()) uvs.resize(positions.size(), Vector2(0.0f));
  RecalculateBounds();
  ++version;
}

bool Mesh::IsValid(std::string* why) const {
  auto fail = [&](const char* w) {
    if (why) *why = w;
    return false;
  };
  if (normals.size() != positions.size()) return fail("normals and positions differ in count");
  if (uvs.size() != positions.size()) return fail("uvs and positions differ in count");
  if (indices.size() % 3 != 0) return fail("index count is not a multiple of 3");
  for (uint32_t i : indices)
    if (i >= positions.size()) return fail("index out of range");
  // Negatives are ruled out first, and the sum is taken as size_t so it cannot overflow int.
  for (const SubMesh& s : subMeshes)
    if (s.firstIndex < 0 || s.indexCount < 0 || static_cast<size_t>(s.firstIndex) + s.indexCount > indices.size())
      return fail("sub-mesh outside the index list");
  return true;
}

}  // namespace engine
