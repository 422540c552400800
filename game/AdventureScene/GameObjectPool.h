// Copies of one inactive template, made ahead and used again. A copy is in use while it is
// shown and free again once hidden: whoever takes one shows it, and it hides itself when its
// part is over. The adventure's coins and collected-coin icons come from pools, so that a burst
// of fifty coins in the middle of play makes no new objects (and no new physics bodies' room).
#pragma once
#include <vector>

#include "core/Object.h"
#include "core/Ref.h"

namespace AdventureScene {

class GameObjectPool {
 public:
  /// Starts over with `original` (kept inactive) as the template; copies already made are kept
  /// only if they are of the same template.
  void SetTemplate(engine::GameObject* original);
  /// Makes copies until the pool holds `count` of them.
  void Prewarm(int count);
  /// A free copy under the template's parent, still hidden, for the caller to place and show
  /// before taking the next one; a new copy when every copy is in use. Null without a template.
  engine::GameObject* Take();
  /// Copies made (in use or free).
  int size() const { return static_cast<int>(m_copies.size()); }
  /// Copies shown now.
  int inUse() const;

 private:
  engine::GameObject* MakeCopy();

  engine::Ref<engine::GameObject> m_template;
  std::vector<engine::Ref<engine::GameObject>> m_copies;
  size_t m_next = 0;  // where the search for a free copy starts
};

}  // namespace AdventureScene
