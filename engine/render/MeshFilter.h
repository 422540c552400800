// Holds the mesh that the object's MeshRenderer draws.
#pragma once
#include <memory>

#include "core/Object.h"
#include "render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
 public:
  MeshFilter() = default;
  explicit MeshFilter(std::shared_ptr<Mesh> m) : mesh(std::move(m)) {}
  MeshFilter(const MeshFilter&) = default;

  std::shared_ptr<Mesh> mesh;
};

}  // namespace engine
