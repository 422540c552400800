// Mesh renderers: the mesh comes from the object's MeshFilter.
#include "render/MeshRenderer.h"

namespace engine {

std::shared_ptr<Mesh> MeshRenderer::mesh() const {
  MeshFilter* f = filter_.get();
  if (!f || &f->gameObject() != &gameObject()) {
    f = GetComponent<MeshFilter>();
    filter_ = f;
  }
  return f ? f->mesh : nullptr;
}

}  // namespace engine
