// A pool of copies of one template.
#include "AdventureScene/GameObjectPool.h"

#include <algorithm>

namespace AdventureScene {

namespace {
// Take searches the copies in a ring from m_next and calls MakeCopy when none is free. A copy's
// own active state is the only record of use, so a caller that takes two without showing the first
// can be given the same one twice.
bool IsFree(const engine::GameObject* g) { return g && !g->activeSelf() && !g->isDestroyPending(); }
}  // namespace

void GameObjectPool::SetTemplate(engine::GameObject* original) {
  if (m_template.get() != original) m_copies.clear();
  m_template = original;
  m_next = 0;
}

engine::GameObject* GameObjectPool::MakeCopy() {
  engine::GameObject* original = m_template.get();
  if (!original) return nullptr;
  engine::GameObject* copy = engine::Instantiate(*original, original->transform.parent(), true);
  copy->SetActive(false);
  m_copies.emplace_back(copy);
  return copy;
}

void GameObjectPool::Prewarm(int count) {
  m_copies.reserve(static_cast<size_t>(std::max(count, 0)));
  // Without a template MakeCopy returns null, which ends the loop.
  while (size() < count && MakeCopy()) {
  }
}

engine::GameObject* GameObjectPool::Take() {
  if (!m_template) return nullptr;
  // Copies destroyed by someone else (a scene going) are forgotten.
  std::erase_if(m_copies, [](const engine::Ref<engine::GameObject>& c) { return !c || c->isDestroyPending(); });
  const size_t n = m_copies.size();
  for (size_t k = 0; k < n; ++k) {
    // With 4 copies and m_next at 3 the order is 3, 0, 1, 2. An empty pool skips the loop, so
    // there is no modulo by zero.
    const size_t i = (m_next + k) % n;
    engine::GameObject* g = m_copies[i].get();
    if (!IsFree(g)) continue;
    m_next = (i + 1) % n;
    return g;
  }
  engine::GameObject* copy = MakeCopy();
  // The new copy is last in the list, so the ring continues at 0.
  m_next = 0;
  return copy;
}

int GameObjectPool::inUse() const {
  int n = 0;
  for (auto& c : m_copies)
    if (c && c->activeSelf() && !c->isDestroyPending()) ++n;
  return n;
}

}  // namespace AdventureScene
