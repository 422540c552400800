// How a body part looks: the renderers of its plates (which wear the paint) and of its joints,
// bolts and eyes (which keep their own materials). A slot "mc" + n shows the whole part in its
// see-through ghost material until the part is fitted, then solid: plates in the paint, the rest
// in their own looks. The loose part "mo" + n is always solid.
#pragma once
#include <memory>
#include <vector>

#include "core/Object.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

class PartLook : public engine::Component {
 public:
  /// Set by the scene: the plate renderers, and the other renderers with their own materials.
  std::vector<engine::Ref<engine::MeshRenderer>> plates;
  std::vector<engine::Ref<engine::MeshRenderer>> others;
  std::vector<std::shared_ptr<engine::Material>> otherMaterials;

  /// Every renderer wears the ghost.
  void ShowGhost(const std::shared_ptr<engine::Material>& ghost);
  /// Plates in `paint`, the rest in their own materials. A null paint changes nothing.
  void ShowSolid(const std::shared_ptr<engine::Material>& paint);
  /// The paint the part shows now (the ghost while it is a ghost); null before either was shown.
  /// A part with no plates (an axle) still has its paint: it is the colour the part is fitted in.
  std::shared_ptr<engine::Material> material() const { return solid_ ? paint_ : ghost_; }
  /// True once the part is shown solid in an opaque paint (colour alpha exactly 1).
  bool isSolid() const;

 private:
  std::shared_ptr<engine::Material> paint_, ghost_;
  bool solid_ = false;
};
