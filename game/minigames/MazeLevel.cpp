// Carving the ball game's mazes from rolls, and the solver that proves them.
//
// A maze is carved by rolling a ball through an unknown grid: each roll turns the tiles it
// crosses into floor and the tile after its stop into wall. Earlier rolls never change (their
// tiles stay floor, their stopping walls stay walls), so the carving rolls themselves paint
// every tile. A level is kept only if the ball can never be trapped: from every place the ball
// can come to rest, every floor tile can still be painted.
#include "minigames/MazeLevel.h"

#include <algorithm>
#include <deque>

namespace maze {
namespace {

enum State : uint8_t { kUnknown = 0, kWall = 1, kFloor = 2 };

// A small fixed random source, so a level is the same on every machine and in every run.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  uint32_t Next() {
    s_ += 0x9E3779B97F4A7C15ull;
    uint64_t z = s_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((z ^ (z >> 31)) >> 16);
  }
  int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint32_t>(n)); }

 private:
  uint64_t s_;
};

// Inner size (without the wall border) and how much of it becomes floor, by level. The last two
// levels are larger; the game shows them lower down so that the same camera takes them in.
struct Shape {
  int innerWidth, innerHeight;
  float floorShare;
  int minRolls;  // the solver must need at least this many rolls
};

Shape ShapeOf(int level) {
  if (level >= 39) return {11, 14, 0.62f, 22};
  const int t = level - 1;  // 0 … 37
  return {4 + t * 5 / 37, 5 + t * 7 / 37, 0.62f + 0.08f * static_cast<float>(t) / 37.0f, 3 + t * 16 / 37};
}

size_t Index(const MazeLevel& m, int x, int y) { return static_cast<size_t>(y * m.width + x); }

// Every place the ball can come to rest from `from` (itself included), in breadth-first order.
std::vector<Cell> Reachable(const MazeLevel& m, Cell from) {
  std::vector<uint8_t> seen(m.floor.size(), 0);
  std::vector<Cell> out{from};
  seen[Index(m, from.x, from.y)] = 1;
  for (size_t i = 0; i < out.size(); ++i) {
    for (int d = 0; d < 4; ++d) {
      Cell c = Roll(m, out[i], d);
      if (!seen[Index(m, c.x, c.y)]) {
        seen[Index(m, c.x, c.y)] = 1;
        out.push_back(c);
      }
    }
  }
  return out;
}

// True when, wherever the ball comes to rest, every floor tile can still be painted (the start
// tile is painted before the first roll).
bool CannotTrap(const MazeLevel& m) {
  const int total = m.FloorCount();
  std::vector<Cell> path;
  for (Cell u : Reachable(m, m.start)) {
    std::vector<uint8_t> painted(m.floor.size(), 0);
    painted[Index(m, m.start.x, m.start.y)] = 1;
    painted[Index(m, u.x, u.y)] = 1;
    int count = u == m.start ? 1 : 2;
    for (Cell v : Reachable(m, u)) {
      for (int d = 0; d < 4; ++d) {
        path.clear();
        Roll(m, v, d, &path);
        for (Cell c : path)
          if (!painted[Index(m, c.x, c.y)]) {
            painted[Index(m, c.x, c.y)] = 1;
            ++count;
          }
      }
    }
    if (count < total) return false;
  }
  return true;
}

// One carving attempt; nothing when it came out too small.
std::optional<MazeLevel> Carve(const Shape& shape, Rng& rng) {
  MazeLevel m;
  m.width = shape.innerWidth + 2;
  m.height = shape.innerHeight + 2;
  std::vector<uint8_t> state(static_cast<size_t>(m.width * m.height), kUnknown);
  auto at = [&](int x, int y) -> uint8_t& { return state[static_cast<size_t>(y * m.width + x)]; };
  for (int x = 0; x < m.width; ++x) at(x, 0) = at(x, m.height - 1) = kWall;
  for (int y = 0; y < m.height; ++y) at(0, y) = at(m.width - 1, y) = kWall;

  m.start = {1 + rng.Below(shape.innerWidth), 1 + rng.Below(shape.innerHeight)};
  at(m.start.x, m.start.y) = kFloor;
  int floorCount = 1;
  const int target = static_cast<int>(shape.floorShare * static_cast<float>(shape.innerWidth * shape.innerHeight));
  Cell pos = m.start;
  std::vector<int> fresh, any;
  for (int tries = 0; tries < 4000 && floorCount < target; ++tries) {
    const int d = rng.Below(4);
    fresh.clear();
    any.clear();
    int unknownSoFar = 0;
    for (int k = 1;; ++k) {
      const int x = pos.x + kDx[d] * k, y = pos.y + kDy[d] * k;
      if (at(x, y) == kWall) break;
      if (at(x, y) == kUnknown) ++unknownSoFar;
      // The ball may stop here only if the next tile is not already floor (it becomes a wall).
      if (at(x + kDx[d], y + kDy[d]) != kFloor) {
        any.push_back(k);
        if (unknownSoFar > 0) fresh.push_back(k);
      }
    }
    int k = 0;
    if (!fresh.empty()) {
      k = fresh[static_cast<size_t>(rng.Below(static_cast<int>(fresh.size())))];
    } else if (!any.empty() && rng.Below(3) == 0) {
      k = any[static_cast<size_t>(rng.Below(static_cast<int>(any.size())))];  // wander on to new ground
    }
    if (k == 0) continue;
    for (int i = 1; i <= k; ++i) {
      uint8_t& s = at(pos.x + kDx[d] * i, pos.y + kDy[d] * i);
      if (s == kUnknown) ++floorCount;
      s = kFloor;
    }
    pos = {pos.x + kDx[d] * k, pos.y + kDy[d] * k};
    at(pos.x + kDx[d], pos.y + kDy[d]) = kWall;
    m.rolls.push_back(d);
  }
  if (floorCount < target) return std::nullopt;
  m.floor.resize(state.size());
  for (size_t i = 0; i < state.size(); ++i) m.floor[i] = state[i] == kFloor ? 1 : 0;
  return m;
}

}  // namespace

int MazeLevel::FloorCount() const {
  return static_cast<int>(std::count(floor.begin(), floor.end(), uint8_t{1}));
}

Cell Roll(const MazeLevel& level, Cell from, int dir, std::vector<Cell>* painted) {
  if (dir < 0 || dir > 3) return from;
  Cell c = from;
  while (level.IsFloor(c.x + kDx[dir], c.y + kDy[dir])) {
    c = {c.x + kDx[dir], c.y + kDy[dir]};
    if (painted) painted->push_back(c);
  }
  return c;
}

MazeLevel MakeMazeLevel(int level) {
  if (level < 1 || level > kLevelCount) level = 1;
  const Shape shape = ShapeOf(level);
  std::optional<MazeLevel> fallback;
  for (int attempt = 0; attempt < 400; ++attempt) {
    Rng rng(static_cast<uint64_t>(level) * 7919u + static_cast<uint64_t>(attempt));
    std::optional<MazeLevel> m = Carve(shape, rng);
    if (!m || !CannotTrap(*m)) continue;
    std::optional<std::vector<int>> solution = SolveMaze(*m);
    if (!solution) continue;
    if (static_cast<int>(solution->size()) >= shape.minRolls) return *m;
    if (!fallback || SolveMaze(*fallback)->size() < solution->size()) fallback = std::move(m);
  }
  if (fallback) return *fallback;
  // Never reached with the shapes above; a straight corridor keeps the game going regardless.
  MazeLevel m;
  m.width = 5;
  m.height = 3;
  m.floor = {0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0};
  m.start = {1, 1};
  m.rolls = {kPlusX};
  return m;
}

std::optional<std::vector<int>> SolveMaze(const MazeLevel& level) {
  if (!level.IsFloor(level.start.x, level.start.y)) return std::nullopt;
  std::vector<uint8_t> painted(level.floor.size(), 0);
  int left = level.FloorCount() - 1;
  painted[Index(level, level.start.x, level.start.y)] = 1;
  Cell pos = level.start;
  std::vector<int> rolls;
  std::vector<Cell> path;
  struct Step {
    Cell from;
    int dir;
    int parent;
  };
  std::vector<Step> steps;
  std::vector<int> seen(level.floor.size(), 0);
  int stamp = 0;
  while (left > 0) {
    // Breadth first over resting places; the first roll found that paints something new wins.
    ++stamp;
    steps.assign(1, Step{pos, -1, -1});
    seen[Index(level, pos.x, pos.y)] = stamp;
    int found = -1;
    for (size_t i = 0; i < steps.size() && found < 0; ++i) {
      const Cell from = i == 0 ? pos : Roll(level, steps[i].from, steps[i].dir);
      for (int d = 0; d < 4 && found < 0; ++d) {
        path.clear();
        const Cell to = Roll(level, from, d, &path);
        if (to == from) continue;
        bool paints = false;
        for (Cell c : path) paints = paints || !painted[Index(level, c.x, c.y)];
        if (paints) {
          steps.push_back(Step{from, d, static_cast<int>(i)});
          found = static_cast<int>(steps.size()) - 1;
        } else if (seen[Index(level, to.x, to.y)] != stamp) {
          seen[Index(level, to.x, to.y)] = stamp;
          steps.push_back(Step{from, d, static_cast<int>(i)});
        }
      }
    }
    if (found < 0) return std::nullopt;
    std::vector<int> leg;
    for (int s = found; s > 0; s = steps[static_cast<size_t>(s)].parent) leg.push_back(steps[static_cast<size_t>(s)].dir);
    std::reverse(leg.begin(), leg.end());
    for (int d : leg) {
      path.clear();
      pos = Roll(level, pos, d, &path);
      for (Cell c : path)
        if (!painted[Index(level, c.x, c.y)]) {
          painted[Index(level, c.x, c.y)] = 1;
          --left;
        }
      rolls.push_back(d);
    }
  }
  return rolls;
}

bool PaintsEverything(const MazeLevel& level, const std::vector<int>& rolls) {
  if (!level.IsFloor(level.start.x, level.start.y)) return false;
  std::vector<uint8_t> painted(level.floor.size(), 0);
  painted[Index(level, level.start.x, level.start.y)] = 1;
  Cell pos = level.start;
  std::vector<Cell> path;
  for (int d : rolls) {
    path.clear();
    pos = Roll(level, pos, d, &path);
    for (Cell c : path) painted[Index(level, c.x, c.y)] = 1;
  }
  for (size_t i = 0; i < painted.size(); ++i)
    if (level.floor[i] && !painted[i]) return false;
  return true;
}

}  // namespace maze
