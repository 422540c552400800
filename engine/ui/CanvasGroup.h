// Group opacity and input switches for a whole user-interface subtree. Values multiply (alpha)
// or combine with "and" (interactable, blocksRaycasts) down the tree, unless a group ignores
// the groups above it. A disabled CanvasGroup component has no effect.
#pragma once
#include "core/Object.h"

namespace engine {

class CanvasGroup : public Component {
 public:
  /// 0 … 1; multiplies the alpha of everything drawn below this object.
  float alpha = 1.0f;
  /// When false, no element below gets pointer events (they still block the pointer).
  bool interactable = true;
  /// When false, the pointer passes through everything below to what lies behind.
  bool blocksRaycasts = true;
  /// Start afresh here instead of combining with the groups above.
  bool ignoreParentGroups = false;
};

}  // namespace engine
