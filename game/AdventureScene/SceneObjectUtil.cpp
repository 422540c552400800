// Renderer bounds of an object tree.
#include "AdventureScene/SceneObjectUtil.h"

#include "core/Object.h"
#include "render/Renderer.h"

namespace AdventureScene {

namespace {
// Walks the object tree depth first, growing one shared box by each enabled renderer; an inactive
// object ends its branch, children included.
void Widen(const engine::GameObject& g, engine::Bounds& box) {
  if (!g.activeInHierarchy()) return;
  for (auto& c : g.components())
    if (auto* r = dynamic_cast<engine::Renderer*>(c.get()); r && r->enabled()) box.Encapsulate(r->bounds());
  for (auto& child : g.children()) Widen(*child, box);
}
}  // namespace

engine::Bounds SceneObjectUtil::GetRenderersBounds(const engine::GameObject& object) {
  // A zero box here would pull the world origin into the union.
  engine::Bounds box = engine::Bounds::Empty();
  Widen(object, box);
  return box;
}

}  // namespace AdventureScene
