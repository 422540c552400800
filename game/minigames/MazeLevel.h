// The ball game's mazes as grids: floor tiles and walls, the tile the ball starts on and the
// rolls the maze was carved with. A ball on a floor tile rolls one way until the next tile is a
// wall, painting every tile it crosses. Pure data and logic: the level templates are built from
// these grids, and the tests and benchmarks prove them.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

namespace maze {

/// The four roll directions: +x, -x, +z, -z (grid x along world x, grid y along world z).
enum Dir : int { kPlusX = 0, kMinusX = 1, kPlusZ = 2, kMinusZ = 3 };
inline constexpr int kDx[4] = {1, -1, 0, 0};
inline constexpr int kDy[4] = {0, 0, 1, -1};

/// Number of levels of the ball game.
inline constexpr int kLevelCount = 40;

struct Cell {
  int x = 0, y = 0;
  bool operator==(const Cell&) const = default;
};

struct MazeLevel {
  /// Grid size, the wall border included.
  int width = 0, height = 0;
  /// 1 = floor tile, 0 = wall; row by row (index y * width + x).
  std::vector<uint8_t> floor;
  Cell start;
  /// The rolls the maze was carved with: from `start` they paint every floor tile.
  std::vector<int> rolls;

  bool IsFloor(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && floor[static_cast<size_t>(y * width + x)] != 0;
  }
  int FloorCount() const;
};

/// Where a ball at `from` comes to rest rolling along `dir`; `painted` (when given) receives every
/// tile it crosses, the last one included. The ball stays put when a wall is next to it.
Cell Roll(const MazeLevel& level, Cell from, int dir, std::vector<Cell>* painted = nullptr);

/// Level 1 … 40, carved from a sequence of rolls (the same level every time). Small and open at
/// first, larger and with more stops later. Any other number gives level 1.
MazeLevel MakeMazeLevel(int level);

/// Finds rolls that paint every floor tile from the start, going each time to the nearest roll
/// that paints something new; nothing when some tile cannot be painted or the ball could be
/// trapped where unpainted tiles are out of reach.
std::optional<std::vector<int>> SolveMaze(const MazeLevel& level);

/// True when rolling `rolls` from the start paints every floor tile.
bool PaintsEverything(const MazeLevel& level, const std::vector<int>& rolls);

}  // namespace maze
