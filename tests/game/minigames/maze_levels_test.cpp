// The forty mazes of the ball game as grids: each one is carved so that its own rolls paint
// every floor tile, the solver finds a way to paint them all from the start, the ball can never
// be trapped, and the levels grow.
#include <gtest/gtest.h>

#include "minigames/MazeLevel.h"

namespace {

using maze::MazeLevel;

MazeLevel Grid(int width, int height, const char* rows, maze::Cell start) {
  // Rows from the top of the picture (highest y) down; '.' floor, '#' wall.
  MazeLevel m;
  m.width = width;
  m.height = height;
  m.floor.assign(static_cast<size_t>(width * height), 0);
  for (int r = 0; r < height; ++r)
    for (int x = 0; x < width; ++x)
      m.floor[static_cast<size_t>((height - 1 - r) * width + x)] = rows[r * width + x] == '.' ? 1 : 0;
  m.start = start;
  return m;
}

TEST(MazeLevels, EveryLevelIsPaintedWholeByItsRollsAndByTheSolver) {
  int previousArea = 0;
  for (int level = 1; level <= maze::kLevelCount; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const MazeLevel m = maze::MakeMazeLevel(level);
    ASSERT_TRUE(m.IsFloor(m.start.x, m.start.y));
    // A closed maze: the border is all wall, so the ball always meets a wall.
    for (int x = 0; x < m.width; ++x) EXPECT_FALSE(m.IsFloor(x, 0) || m.IsFloor(x, m.height - 1));
    for (int y = 0; y < m.height; ++y) EXPECT_FALSE(m.IsFloor(0, y) || m.IsFloor(m.width - 1, y));
    EXPECT_TRUE(maze::PaintsEverything(m, m.rolls)) << "the carving rolls";
    const auto solution = maze::SolveMaze(m);
    ASSERT_TRUE(solution.has_value());
    EXPECT_TRUE(maze::PaintsEverything(m, *solution)) << "the solver's rolls";
    EXPECT_GE(m.width * m.height, previousArea) << "mazes do not shrink";
    previousArea = m.width * m.height;
  }
  EXPECT_LT(maze::MakeMazeLevel(1).FloorCount() * 5, maze::MakeMazeLevel(40).FloorCount()) << "small first, large last";
  EXPECT_GT(maze::SolveMaze(maze::MakeMazeLevel(40))->size(), maze::SolveMaze(maze::MakeMazeLevel(1))->size());
}

TEST(MazeLevels, TheBallCanNeverBeTrappedAwayFromUnpaintedTiles) {
  // From every place the ball can come to rest, the solver still paints everything.
  for (int level : {1, 13, 27, 40}) {
    SCOPED_TRACE("level " + std::to_string(level));
    const MazeLevel m = maze::MakeMazeLevel(level);
    std::vector<maze::Cell> stops{m.start};
    for (size_t i = 0; i < stops.size(); ++i)
      for (int d = 0; d < 4; ++d) {
        maze::Cell c = maze::Roll(m, stops[i], d);
        if (std::find(stops.begin(), stops.end(), c) == stops.end()) stops.push_back(c);
      }
    for (maze::Cell s : stops) {
      MazeLevel from = m;
      from.start = s;
      // Tiles painted before getting here count as painted: the start tile is one of them.
      auto rolls = maze::SolveMaze(from);
      ASSERT_TRUE(rolls.has_value()) << "stuck at " << s.x << "," << s.y;
    }
  }
}

TEST(MazeLevels, ALevelIsTheSameEveryTimeAndUnknownNumbersGiveTheFirst) {
  const MazeLevel a = maze::MakeMazeLevel(17), b = maze::MakeMazeLevel(17);
  EXPECT_EQ(a.floor, b.floor);
  EXPECT_EQ(a.start, b.start);
  EXPECT_EQ(maze::MakeMazeLevel(0).floor, maze::MakeMazeLevel(1).floor);
  EXPECT_EQ(maze::MakeMazeLevel(41).floor, maze::MakeMazeLevel(1).floor);
}

TEST(MazeLevels, TheSolverRefusesMazesThatCannotBeFinished) {
  // The side branch under the corridor is never entered: the ball always rolls past it.
  const MazeLevel rolledPast = Grid(7, 4,
                                    "#######"
                                    "#.....#"
                                    "###.###"
                                    "#######",
                                    {1, 2});
  EXPECT_FALSE(maze::SolveMaze(rolledPast).has_value());
  EXPECT_FALSE(maze::PaintsEverything(rolledPast, {maze::kPlusX, maze::kMinusX}));
  // A tile shut in by walls can never be reached.
  const MazeLevel walledOff = Grid(7, 3,
                                   "#######"
                                   "#..#..#"
                                   "#######",
                                   {1, 1});
  EXPECT_FALSE(maze::SolveMaze(walledOff).has_value());
  // A start on a wall is no level.
  EXPECT_FALSE(maze::SolveMaze(Grid(3, 3, "#########", {1, 1})).has_value());
}

TEST(MazeLevels, ARollStopsAtTheWallAndPaintsWhatItCrosses) {
  const MazeLevel m = Grid(6, 3,
                           "######"
                           "#....#"
                           "######",
                           {1, 1});
  std::vector<maze::Cell> painted;
  EXPECT_EQ(maze::Roll(m, {1, 1}, maze::kPlusX, &painted), (maze::Cell{4, 1}));
  EXPECT_EQ(painted, (std::vector<maze::Cell>{{2, 1}, {3, 1}, {4, 1}}));
  EXPECT_EQ(maze::Roll(m, {1, 1}, maze::kPlusZ), (maze::Cell{1, 1})) << "a wall next to the ball: it stays";
  EXPECT_TRUE(maze::PaintsEverything(m, {maze::kPlusX}));
  EXPECT_FALSE(maze::PaintsEverything(m, {maze::kMinusX}));
}

}  // namespace
