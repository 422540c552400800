// The ball game's own player for automation and benchmarks: taps the cell next to the ball in a
// grid direction, and (as a component on "ball") plays the level to the end with the solver's
// rolls, one tap each time the ball has come to rest.
#pragma once
#include <vector>

#include "core/Object.h"

class MazeAutoPlay : public engine::Component {
 public:
  /// Taps the maze cell next to the ball along `dir` (maze::Dir); false when there is no ball,
  /// maze or camera, or the ball is rolling.
  static bool RollToward(int dir);

  void Start() override;
  void Update() override;

  /// Rolls still to come.
  std::vector<int> rolls;

 private:
  size_t next_ = 0;
};
