// The base of everything that draws a mesh: its materials (shared, or its own copies), shadows,
// its layer and its world bounds. A renderer draws while it is enabled and its object is active.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Object.h"
#include "core/Bounds.h"
#include "render/Material.h"
#include "render/Mesh.h"

namespace engine {

class Renderer : public Component {
 public:
  Renderer() = default;
  /// A copy (Instantiate) shares the original's materials, including its own copies; the first
  /// material() call on the copy makes the copy's own.
  Renderer(const Renderer& o);

  bool castShadows = true;
  bool receiveShadows = true;
  /// Casts only while within this many world units of the camera (0: wherever the shadow
  /// distance reaches). Small things that move about a big field need no shadow far off.
  float shadowCastDistance = 0.0f;

  /// The layer of its object (cameras' culling masks select by it).
  int layer() const { return gameObject().layer(); }

  /// The first material, shared with every renderer that uses it.
  std::shared_ptr<Material> sharedMaterial() const;
  /// Uses m for the first slot (shared: changing it changes every user).
  void SetSharedMaterial(std::shared_ptr<Material> m);
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> ms);

  /// This renderer's own first material: on first use a copy of the shared one named
  /// "<name> (Instance)" replaces it here, so changes stay on this renderer.
  std::shared_ptr<Material> material();
  /// Uses m as this renderer's own first material (no copy is made of it later).
  void SetMaterial(std::shared_ptr<Material> m);
  /// Own copies of every material (made as material() does).
  std::vector<std::shared_ptr<Material>> materials();
  void SetMaterials(std::vector<std::shared_ptr<Material>> ms);

  /// The mesh drawn (nullptr draws nothing).
  virtual std::shared_ptr<Mesh> mesh() const { return nullptr; }
  /// World-space box around the mesh; a zero-size box at the object's position without one.
  Bounds bounds() const;
  /// The mesh's own box (mesh space).
  Bounds localBounds() const;

  /// Enable order, for stable draw order among equals.
  uint64_t serial() const { return serial_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<Material> OwnCopy(size_t slot);

  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> owned_;  // slot holds this renderer's own copy
  uint64_t serial_ = 0;
};

}  // namespace engine
