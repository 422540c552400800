// A renderer that carries its own mesh instead of using a MeshFilter. Our animated models are
// built from rigid parts posed by the Animator, so there is no skinning: the name is the one the
// game looks for when it tints a creature's body.
#pragma once
#include "render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
 public:
  SkinnedMeshRenderer() = default;
  SkinnedMeshRenderer(const SkinnedMeshRenderer&) = default;

  std::shared_ptr<Mesh> sharedMesh;
  std::shared_ptr<Mesh> mesh() const override { return sharedMesh; }
};

}  // namespace engine
