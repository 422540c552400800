// Lays the active children of a rectangle out in a grid: left to right, then top to bottom,
// `columns` to a row, each child centred in its cell of cellSize with spacing between cells.
// When the rows would run past the bottom of the rectangle, the cells shrink (keeping their
// shape) until all of them fit, so a long list never spills out of its panel. Runs in late
// update, before the frame's layout and drawing.
#pragma once
#include "core/Object.h"

namespace engine {

class GridLayoutGroup : public Component {
 public:
  int columns = 3;
  /// Canvas units.
  Vector2 cellSize{200.0f};
  Vector2 spacing{20.0f};
  /// Space kept free along the top of the rectangle, canvas units.
  float paddingTop = 0.0f;

  /// Places the children now (late update does it every frame).
  void Arrange();
  /// The scale the cells were given at the last arrangement (1 = cellSize).
  float cellScale() const { return cellScale_; }

  void LateUpdate() override { Arrange(); }

 private:
  float cellScale_ = 1.0f;
};

}  // namespace engine
