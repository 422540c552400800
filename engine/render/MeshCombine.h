// Static batching: many meshes, each with its own placement, merged into one mesh. A model that
// is shown whole (the hub's carousel) draws with one call per material instead of one per
// primitive, which is what a software renderer needs.
#pragma once
#include <memory>
#include <vector>

#include "render/Mesh.h"

namespace engine {

struct MeshPlacement {
  std::shared_ptr<Mesh> mesh;
  /// From the mesh's space into the space of the merged mesh.
  Matrix4 transform{1.0f};
};

/// One mesh holding every placed mesh's triangles (normals turned with the placement, mirrored
/// placements keep their faces outward). Empty input gives an empty mesh.
std::shared_ptr<Mesh> CombineMeshes(const std::vector<MeshPlacement>& parts);

}  // namespace engine
