// Draws the mesh of the object's MeshFilter with the renderer's materials (one per sub-mesh).
#pragma once
#include "core/Ref.h"
#include "render/MeshFilter.h"
#include "render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  MeshRenderer(const MeshRenderer& o) : Renderer(o) {}

  std::shared_ptr<Mesh> mesh() const override;

 private:
  mutable Ref<MeshFilter> filter_;  // found on first use, looked up again if it goes
};

}  // namespace engine
