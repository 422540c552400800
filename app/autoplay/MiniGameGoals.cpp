// The two mini-games as a child plays them: the ball maze (the bot works the way out with the
// maze solver and taps the cell next to the ball, one roll at a time) and the cake game (it turns
// the plate until the opening of the nearest cake's kind faces it); and the result panel: the
// win claimed through a video or for free, or the way back once the course has enough.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <vector>

#include "autoplay/Bot.h"
#include "core/Scene.h"
#include "core/Time.h"
#include "minigames/MazeLevel.h"
#include "minigames/game1_cakeMove.h"
#include "minigames/game1_play.h"
#include "minigames/game1_turnBan.h"
#include "minigames/game3_Roll.h"
#include "minigames/game3_play.h"
#include "render/Camera.h"
#include "state/App.h"

namespace app::autoplay {
namespace {


template <class T>
T* On(const std::string& name) {
  engine::GameObject* g = engine::Find(name);
  return g ? g->GetComponent<T>() : nullptr;
}

// The result panel of either game. `wanted`: the course wants more of this game.
bool ResultPanel(Bot& bot, bool wanted, const std::string& game) {
  App* a = Record();
  if (Shown("winBan")) {
    bot.Shoot(game + "_win");
    int& games = bot.note("sessionGames");
    ++games;
    const bool gold = a && bot.goldNeeded > a->GoldStore;
    if ((wanted || gold) && games < 40) {
      if (bot.Chance(75)) bot.WatchAdFor("winBtn1", 2.5);
      else bot.Tap("winFree", 2.5);
    } else {
      bot.Tap("winBack", 3);
    }
    return true;
  }
  if (Shown("loseBan")) {
    bot.Shoot(game + "_lose");
    if (bot.note("losses")++ % 20 != 19 && !bot.note("cakeGaveUp")) bot.Tap("lostBtn", 2.5);
    else bot.Tap("loseBack", 2.5);
    return true;
  }
  return false;
}

// The rolls that solve the maze being played, and how far the bot is in them.
struct MazeRun {
  int scene = -1;  ///< the handle of the screen it was worked out on: a level played again starts afresh
  int level = -1;
  std::vector<int> rolls;
  size_t next = 0;
  engine::Vector3 tappedFrom{std::numeric_limits<float>::max()};
};
MazeRun g_maze;

}  // namespace

bool BallGameStep(Bot& bot) {
  bot.Shoot("ballgame");
  game3_play* play = On<game3_play>("playBox");
  // A level won or lost, counted once as its panel appears.
  if (Shown("winBan") && play && bot.note("ballWon") != play->lvlNum + 1000 * bot.note("ballVisit")) {
    bot.note("ballWon") = play->lvlNum + 1000 * bot.note("ballVisit");
    ++bot.tally().mazesWon;
    if (bot.tally().mazesWon % 10 == 0 || !bot.full()) bot.Milestone("mazes won: " + std::to_string(bot.tally().mazesWon));
    ++bot.note("ballVisit");
  }
  if (Shown("loseBan") && !bot.note("ballLostSeen")) {
    bot.note("ballLostSeen") = 1;
    ++bot.tally().mazesLost;
  }
  if (!Shown("loseBan")) bot.note("ballLostSeen") = 0;
  if (ResultPanel(bot, bot.WantsMaze(), "ballgame")) return true;

  game3_Roll* ball = On<game3_Roll>("ball");
  engine::Camera* cam = engine::Camera::main();
  if (!play || !ball || !cam || ball->isOver || !ball->putUp) {
    bot.Frames(4);
    return true;
  }
  const int scene = engine::SceneManager::GetActiveScene() ? engine::SceneManager::GetActiveScene()->handle() : -1;
  if (g_maze.level != play->lvlNum || g_maze.scene != scene || bot.note("mazeRestart")) {
    bot.note("mazeRestart") = 0;
    g_maze = MazeRun{};
    g_maze.scene = scene;
    g_maze.level = play->lvlNum;
    if (auto solution = maze::SolveMaze(maze::MakeMazeLevel(play->lvlNum))) g_maze.rolls = *solution;
  }
  const engine::Vector3 at = ball->transform().position();
  // The last tap rolled the ball: on to the next roll.
  if (g_maze.tappedFrom.x != std::numeric_limits<float>::max() && glm::length(at - g_maze.tappedFrom) > 0.5f) {
    ++g_maze.next;
    g_maze.tappedFrom = engine::Vector3(std::numeric_limits<float>::max());
  }
  if (g_maze.next >= g_maze.rolls.size()) {
    bot.Frames(10);
    return true;
  }
  const int dir = g_maze.rolls[g_maze.next];
  engine::Vector3 cell = at + engine::Vector3(static_cast<float>(maze::kDx[dir]), -0.3f, static_cast<float>(maze::kDy[dir]));
  const engine::Vector3 point = cam->WorldToScreenPoint(cell);
  bot.TapAt(point.x, point.y);
  g_maze.tappedFrom = at;
  bot.Frames(3);
  return true;
}

namespace {

float AngleOf(engine::Vector3 v) { return glm::degrees(std::atan2(v.x, v.z)); }
float Wrap(float deg) {
  deg = std::fmod(deg + 540.0f, 360.0f);
  return deg - 180.0f;
}

// Where a cake stops being on its lane and meets the pocket in front of it, from the plate's
// middle; and how long after it stopped over its own pocket it has dropped to the bottom (the
// plate must hold still so long, or the next pocket sweeps into it).
constexpr float kEntryRadius = 2.2f;
constexpr double kDropSeconds = 0.6;
// The turn must be over this long before the cake arrives.
constexpr double kTurnMargin = 3.0 / 60.0;

// One cake on its way: when it reaches the plate and how many taps from now bring its pocket
// in front of it.
struct Arrival {
  double seconds;
  int taps;
};

// The cakes that have stopped over their own pocket and since when (game time), so the plate
// holds still while they drop.
struct CakeDrops {
  int scene = -1;
  std::map<const game1_cakeMove*, double> stoppedAt;
};
CakeDrops g_drops;

}  // namespace

// The cake game as a careful child plays it: the plate stays still while a cake drops into its
// pocket, and otherwise turns, tap by tap, so that the next cake to arrive finds the pocket of
// its kind in front of its lane; a cake that cannot be served in time is let go for the next.
bool CakeGameStep(Bot& bot) {
  bot.Shoot("cakegame");
  game1_play* play = On<game1_play>("playBox");
  if (Shown("winBan") && play && bot.note("cakeWon") != play->lvlNum + 1000 * bot.note("cakeVisit")) {
    bot.note("cakeWon") = play->lvlNum + 1000 * bot.note("cakeVisit");
    ++bot.note("cakeVisit");
    ++bot.tally().cakesWon;
    bot.tally().cakeBoardsWon.insert(play->board);
    bot.note("cakeLossesInARow") = 0;
    bot.Milestone("won the cake game, board " + std::to_string(play->board) + " (level " + std::to_string(play->lvlNum) + ")");
  }
  if (Shown("loseBan") && !bot.note("cakeLostSeen")) {
    bot.note("cakeLostSeen") = 1;
    ++bot.tally().cakesLost;
    bot.Milestone("lost a cake game, board " + std::to_string(play ? play->board : 0));
    if (++bot.note("cakeLossesInARow") >= 8 && play) {
      bot.note("cakeGaveUp") = 1;
      bot.Defect("cake board " + std::to_string(play->board) + ": lost eight times in a row");
    }
  }
  if (!Shown("loseBan")) bot.note("cakeLostSeen") = 0;
  if (ResultPanel(bot, bot.WantsCake(), "cakegame")) return true;
  if (!play || play->isEnd || Shown("xingxing")) {
    bot.Frames(6);
    return true;
  }
  game1_turnBan* plate = On<game1_turnBan>("ban");
  if (!plate || plate->isTurn || plate->hitRo <= 0) {
    bot.Frames(1);
    return true;
  }
  const double now = engine::Time::timeAsDouble();
  const int scene = engine::SceneManager::GetActiveScene() ? engine::SceneManager::GetActiveScene()->handle() : -1;
  if (g_drops.scene != scene) g_drops = CakeDrops{scene, {}};

  const engine::Vector3 centre = plate->transform().position();
  const int step = plate->hitRo;
  const int kinds = 360 / step;
  // Which way a tap turns the pockets round the middle.
  const float turnSign = AngleOf(engine::EulerToQuat({0.0f, static_cast<float>(step), 0.0f}) * engine::Vector3(0, 0, 1)) > 0 ? 1.0f : -1.0f;
  std::vector<float> pocketAngle(static_cast<size_t>(kinds + 1), 0.0f);
  for (int k = 1; k <= kinds; ++k)
    if (engine::GameObject* opening = plate->gameObject().FindChild("boo" + std::to_string(k)))
      pocketAngle[static_cast<size_t>(k)] = AngleOf(opening->transform.position() - centre);

  std::vector<Arrival> arrivals;
  bool dropping = false;
  std::map<const game1_cakeMove*, double> stillStopped;
  for (game1_cakeMove* cake : engine::FindObjectsOfType<game1_cakeMove>()) {
    if (cake->isWrong) continue;
    engine::Vector3 off = cake->transform().position() - centre;
    off.y = 0;
    if (cake->speed == 0) {
      // Dropping into its own pocket: hold still until it is down (or has been long enough).
      auto it = g_drops.stoppedAt.find(cake);
      const double since = it == g_drops.stoppedAt.end() ? now : it->second;
      stillStopped[cake] = since;
      if (now - since < kDropSeconds) dropping = true;
      continue;
    }
    const int kind = std::atoi(cake->Kind().c_str());
    if (kind < 1 || kind > kinds) continue;
    const float r = glm::length(off);
    const float speed = static_cast<float>(std::abs(cake->speed));
    // The lanes that aim at the plate slow down as they near it; the others keep their speed.
    const bool approach = (cake->_lvl == 2 || cake->_lvl == 4) && cake->plantNum != 2;
    double seconds = 0;
    if (r > kEntryRadius && speed > 0)
      seconds = approach ? std::log(r / kEntryRadius) / (speed / 3.0f) : (r - kEntryRadius) / speed;
    const float lane = AngleOf(off);
    int taps = 0;
    float best = 1e9f;
    for (int j = 0; j < kinds; ++j) {
      const float miss = std::fabs(Wrap(pocketAngle[static_cast<size_t>(kind)] + turnSign * static_cast<float>(j * step) - lane));
      if (miss < best) {
        best = miss;
        taps = j;
      }
    }
    arrivals.push_back({seconds, taps});
  }
  g_drops.stoppedAt = std::move(stillStopped);
  if (dropping || arrivals.empty()) {
    bot.Frames(2);
    return true;
  }
  std::sort(arrivals.begin(), arrivals.end(), [](const Arrival& a, const Arrival& b) { return a.seconds < b.seconds; });
  // One tap: the press frame starts the turn, 20 degrees a frame, and the release frame.
  const double tapSeconds = (std::ceil(static_cast<double>(step) / game1_turnBan::kTurnPerFrame) + 1.0) / 60.0;
  for (const Arrival& a : arrivals) {
    if (a.taps == 0) break;  // the next cake finds its pocket: wait for it
    if (a.taps * tapSeconds + kTurnMargin <= a.seconds) {
      bot.Tap("ban");
      return true;
    }
    // Too late for this one whatever the plate does: on to the next.
  }
  bot.Frames(1);
  return true;
}

}  // namespace app::autoplay
