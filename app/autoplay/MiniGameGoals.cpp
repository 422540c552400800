// The two mini-games as a child plays them: the ball maze (the bot works the way out with the
// maze solver and taps the cell next to the ball, one roll at a time) and the cake game (it turns
// the plate until the opening of the nearest cake's kind faces it); and the result panel: the
// win claimed through a video or for free, or the way back once the course has enough.
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "autoplay/Bot.h"
#include "core/Scene.h"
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

void TapPoint(Bot& bot, engine::Vector3 screen) {
  char line[96];
  std::snprintf(line, sizeof line, "tap %.1f %.1f", screen.x, screen.y);
  bot.Do(line);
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
      if (bot.Chance(75)) bot.WatchAdFor("winBtn1");
      else bot.Tap("winFree");
      bot.Wait(2.5);
    } else {
      bot.Tap("winBack");
      bot.Wait(3);
    }
    return true;
  }
  if (Shown("loseBan")) {
    bot.Shoot(game + "_lose");
    if (bot.note("losses")++ % 20 != 19 && !bot.note("cakeGaveUp")) bot.Tap("lostBtn");
    else bot.Tap("loseBack");
    bot.Wait(2.5);
    return true;
  }
  return false;
}

// The rolls that solve the maze being played, and how far the bot is in them.
struct MazeRun {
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
    bot.Do("frames 4");
    return true;
  }
  if (g_maze.level != play->lvlNum || bot.note("mazeRestart")) {
    bot.note("mazeRestart") = 0;
    g_maze = MazeRun{};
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
    bot.Do("frames 10");
    return true;
  }
  const int dir = g_maze.rolls[g_maze.next];
  engine::Vector3 cell = at + engine::Vector3(static_cast<float>(maze::kDx[dir]), -0.3f, static_cast<float>(maze::kDy[dir]));
  TapPoint(bot, cam->WorldToScreenPoint(cell));
  g_maze.tappedFrom = at;
  bot.Do("frames 3");
  return true;
}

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
    bot.Milestone("lost a cake game");
    if (++bot.note("cakeLossesInARow") >= 8 && play) {
      bot.note("cakeGaveUp") = 1;
      bot.Skip("cake board " + std::to_string(play->board), "the bot lost it eight times in a row and gave up on the boards left");
    }
  }
  if (!Shown("loseBan")) bot.note("cakeLostSeen") = 0;
  if (ResultPanel(bot, bot.WantsCake(), "cakegame")) return true;
  if (!play || play->isEnd || Shown("xingxing")) {
    bot.Do("frames 6");
    return true;
  }
  // The plate "ban" of the board in play.
  game1_turnBan* plate = On<game1_turnBan>("ban");
  if (!plate || plate->isTurn) {
    bot.Do("frames 2");
    return true;
  }
  const engine::Vector3 centre = plate->transform().position();
  // The cake on its way that is nearest to the plate.
  game1_cakeMove* next = nullptr;
  float best = std::numeric_limits<float>::max();
  for (game1_cakeMove* cake : engine::FindObjectsOfType<game1_cakeMove>()) {
    if (cake->isWrong || cake->speed == 0) continue;
    engine::Vector3 d = cake->transform().position() - centre;
    d.y = 0;
    const float dist = glm::length(d);
    if (dist < best) {
      best = dist;
      next = cake;
    }
  }
  if (!next || best < 1e-3f) {
    bot.Do("frames 3");
    return true;
  }
  engine::Vector3 towards = next->transform().position() - centre;
  towards.y = 0;
  towards = glm::normalize(towards);
  // Which opening faces the cake now.
  int facing = 0;
  float bestDot = -2;
  for (int k = 1; k <= 5; ++k) {
    engine::GameObject* opening = plate->gameObject().FindChild("boo" + std::to_string(k));
    if (!opening) break;
    engine::Vector3 o = opening->transform.position() - centre;
    o.y = 0;
    if (glm::length(o) < 1e-4f) continue;
    const float dot = glm::dot(glm::normalize(o), towards);
    if (dot > bestDot) {
      bestDot = dot;
      facing = k;
    }
  }
  if (facing != 0 && next->Kind() != std::to_string(facing)) {
    bot.Tap("ban");
    bot.Do("frames 2");
  } else {
    bot.Do("frames 3");
  }
  return true;
}

}  // namespace app::autoplay
