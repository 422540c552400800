// The ball game's automatic player.
#include "minigames/MazeAutoPlay.h"

#include "minigames/MazeLevel.h"
#include "minigames/game3_Roll.h"
#include "minigames/game3_play.h"
#include "render/Camera.h"

namespace {

// Solves the level once in Start, then plays the solution back one roll at a time through the
// ball's own TapAt, as a finger would. The ball and the game are looked up by object name on each
// use.
game3_play* Play() {
  engine::GameObject* box = engine::Find("playBox");
  return box ? box->GetComponent<game3_play>() : nullptr;
}

game3_Roll* Ball() {
  engine::GameObject* ball = engine::Find("ball");
  return ball ? ball->GetComponent<game3_Roll>() : nullptr;
}

}  // namespace

bool MazeAutoPlay::RollToward(int dir) {
  game3_Roll* ball = Ball();
  engine::Camera* cam = engine::Camera::main();
  if (!ball || !cam || !ball->putUp || dir < 0 || dir > 3) return false;
  // The neighbouring cell at floor height: a tile's trigger or a wall block.
  engine::Vector3 p = ball->transform().position();
  p += engine::Vector3(static_cast<float>(maze::kDx[dir]), -0.3f, static_cast<float>(maze::kDy[dir]));
  const engine::Vector3 screen = cam->WorldToScreenPoint(p);
  ball->TapAt({screen.x, screen.y});
  // The tap counts as taken when it cleared putUp; otherwise Update keeps next_ and tries the same
  // roll again.
  return !ball->putUp;
}

void MazeAutoPlay::Start() {
  if (game3_play* play = Play()) {
    // MakeMazeLevel gives the same grid for the same number, so these rolls fit the maze in play.
    if (auto solution = maze::SolveMaze(maze::MakeMazeLevel(play->lvlNum))) rolls = *solution;
  }
}

void MazeAutoPlay::Update() {
  game3_Roll* ball = Ball();
  if (!ball || !ball->putUp || ball->isOver || next_ >= rolls.size()) return;
  if (RollToward(rolls[next_])) ++next_;
}
