// Grid layout of a rectangle's children.
#include "ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "ui/RectTransform.h"

namespace engine {

// Counts the usable children, derives one scale from the height their rows need, and writes each
// child's anchors, pivot, size and position. Those fields are overwritten on each run, so values
// set on a child elsewhere do not last.
void GridLayoutGroup::Arrange() {
  auto* own = GetComponent<RectTransform>();
  if (!own) return;
  std::vector<RectTransform*> items;
  for (auto& child : gameObject().children())
    if (child->activeSelf() && !child->isDestroyPending())
      if (auto* r = child->GetComponent<RectTransform>()) items.push_back(r);
  const int cols = std::max(1, columns);
  const int rows = (static_cast<int>(items.size()) + cols - 1) / cols;
  const Vector2 size = own->size();
  const float needed = static_cast<float>(rows) * (cellSize.y + spacing.y) - spacing.y;
  const float room = size.y - paddingTop;
  // Height alone decides the scale. With 7 children in 3 columns, cells of 200 and gaps of 20,
  // three rows need 640; a room of 500 gives 500 / 640 = 0.78. The floor of 0.05 keeps cells from
  // vanishing.
  cellScale_ = (rows > 0 && needed > room && needed > 0) ? std::max(0.05f, room / needed) : 1.0f;
  const Vector2 cell = cellSize * cellScale_;
  const Vector2 gap = spacing * cellScale_;
  const float rowWidth = static_cast<float>(cols) * (cell.x + gap.x) - gap.x;
  for (size_t i = 0; i < items.size(); ++i) {
    const int col = static_cast<int>(i) % cols;
    const int row = static_cast<int>(i) / cols;
    RectTransform* r = items[i];
    r->anchorMin = r->anchorMax = {0.5f, 1.0f};
    r->pivot = {0.5f, 0.5f};
    r->sizeDelta = cell;
    r->anchoredPosition = {-rowWidth * 0.5f + cell.x * 0.5f + static_cast<float>(col) * (cell.x + gap.x),
                           -paddingTop - cell.y * 0.5f - static_cast<float>(row) * (cell.y + gap.y)};
  }
}

}  // namespace engine
