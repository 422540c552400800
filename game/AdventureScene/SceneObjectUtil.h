// Renderer bounds of a whole object tree, for centres and hit volumes.
#pragma once
#include "core/Bounds.h"

namespace engine {
class GameObject;
}

namespace AdventureScene {

class SceneObjectUtil {
 public:
  /// Union of the world bounds of every active renderer on the object and below it; the empty
  /// box (minimum corner at the largest float, maximum at its negation) when there is none.
  static engine::Bounds GetRenderersBounds(const engine::GameObject& object);
};

}  // namespace AdventureScene
