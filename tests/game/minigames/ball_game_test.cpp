// The ball game "Game3" on scripted taps: the level's maze, rolling, painting, stopping at walls
// with a shake and a knock, the win, and what the pause menu and the panels hold back.
#include <cmath>

#include "minigame_fixture.h"
#include "minigames/CameraShake.h"
#include "minigames/MazeAutoPlay.h"
#include "minigames/MazeLevel.h"
#include "minigames/game3_Roll.h"
#include "minigames/game3_play.h"
#include "render/Material.h"
#include "render/Renderer.h"

namespace {

// Opens the ball game at a saved level and compares the scene with the same maze computed as a
// grid. The tests predict a stop with maze::Roll, make the real roll, then read back the ball's
// cell and the red tiles.
class BallGame : public testmini::MiniGameRun {
 protected:
  void OpenLevel(int level, const std::string& lang = "cn") {
    Open("Game3", [level](App& a) { a.game3Level = level; }, lang);
  }
  game3_play& play() { return *On<game3_play>("playBox"); }
  game3_Roll& ball() { return *On<game3_Roll>("ball"); }
  // Built from the level being played, not the saved one, because a saved level past 40 plays
  // another maze. The same number gives the same maze each time, so it can be rebuilt at will.
  maze::MazeLevel Level() { return maze::MakeMazeLevel(play().lvlNum); }
  /// Rolls the ball one way with a tap next to it, and waits until it rests again.
  void Roll(int dir) {
    // putUp is true while the ball rests and accepts a tap. A failed ASSERT leaves only this
    // helper, so the calling test still runs on to its own checks.
    ASSERT_TRUE(ball().putUp);
    ASSERT_TRUE(MazeAutoPlay::RollToward(dir));
    ASSERT_TRUE(Until([&] { return ball().putUp; }, 5)) << "the ball never came to rest";
    Frames(2);
  }
  /// The grid cell the ball is on.
  maze::Cell BallCell() {
    // The maze is centred on _obj with tiles one unit apart, so half of the width less one shifts
    // the offset to a column: with width 7, x = -2 becomes -2 + 3 = 1. World z gives the row in
    // the same way. Rounding absorbs small errors in the resting position.
    const maze::MazeLevel m = Level();
    const engine::Vector3 local = ball().transform().position() - play()._obj->transform.position();
    return {static_cast<int>(std::lround(local.x + (m.width - 1) * 0.5f)),
            static_cast<int>(std::lround(local.z + (m.height - 1) * 0.5f))};
  }
  // Counts from the tiles' materials rather than from the ball's own counter, so that the tests
  // can hold the two against each other.
  int RedTiles() {
    int red = 0;
    for (engine::GameObject* tile : engine::FindGameObjectsWithTag("ban"))
      red += tile->GetComponent<engine::Renderer>()->sharedMaterial()->name == "red" ? 1 : 0;
    return red;
  }
  /// The first roll from the start that moves the ball.
  int FirstMovingRoll() {
    // A roll against a neighbouring wall returns the start cell itself, which marks that direction
    // as blocked. The result is -1 if all four are blocked, so it must be checked before it is
    // used as a direction.
    const maze::MazeLevel m = Level();
    for (int d = 0; d < 4; ++d)
      if (!(maze::Roll(m, m.start, d) == m.start)) return d;
    return -1;
  }
};

// A height of 0 stands for the height of playBox, while a negative one is the absolute y of the
// maze.
struct LevelCase {
  int saved;
  float height;  // of the maze
};

class BallLevels : public BallGame, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(BallLevels, TheSavedLevelPicksTheMazeAndWhereItLies) {
  OpenLevel(GetParam().saved);
  const int played = play().lvlNum;
  if (GetParam().saved <= 40) {
    EXPECT_EQ(played, GetParam().saved);
  }
  EXPECT_GE(played, 1);
  EXPECT_LE(played, 40);
  engine::GameObject* map = engine::Find("map" + std::to_string(played));
  ASSERT_NE(map, nullptr);
  const engine::Vector3 box = On<game3_play>("playBox")->transform().position();
  EXPECT_FLOAT_EQ(map->transform.position().x, box.x);
  EXPECT_FLOAT_EQ(map->transform.position().z, box.z);
  EXPECT_FLOAT_EQ(map->transform.position().y, GetParam().height >= 0 ? box.y : GetParam().height);
  const maze::MazeLevel m = Level();
  EXPECT_EQ(play().banCount, m.FloorCount());
  EXPECT_EQ(BallCell(), m.start) << "the ball starts on the maze's start tile";
  EXPECT_EQ(ball()._count, 1) << "the start tile is painted at once";
  EXPECT_EQ(RedTiles(), 1);
  EXPECT_EQ(app().game3Level, GetParam().saved) << "the saved level is never changed by playing it";
}

// Levels 38 and 39 lie on either side of the change in height; 1 and 40 are the ends of the range.
INSTANTIATE_TEST_SUITE_P(Saved, BallLevels,
                         ::testing::Values(LevelCase{1, 0}, LevelCase{38, 0}, LevelCase{39, -7}, LevelCase{40, -7}),
                         [](const auto& info) { return "level" + std::to_string(info.param.saved); });

TEST_F(BallGame, PastTheLastLevelARandomMazeIsPlayedAndTheSavedLevelStays) {
  OpenLevel(45);
  EXPECT_GE(play().lvlNum, 1);
  EXPECT_LE(play().lvlNum, 40);
  EXPECT_EQ(app().game3Level, 45);
  const float y = play()._obj->transform.position().y;
  // The random pick may fall on either side of level 39, so the expected height follows from the
  // level actually played.
  EXPECT_FLOAT_EQ(y, play().lvlNum >= 39 ? -7.0f : 0.0f);
}

TEST_F(BallGame, ARollPaintsEachTileItCrossesOnceAndStopsWithAShakeAndAKnock) {
  OpenLevel(12);
  const maze::MazeLevel m = Level();
  const int d = FirstMovingRoll();
  ASSERT_GE(d, 0);
  std::vector<maze::Cell> crossed;
  // The crossed cells leave out the starting cell and include the stop. As the start is painted on
  // opening, a roll over three tiles must bring the count to 1 + 3 = 4.
  const maze::Cell stop = maze::Roll(m, m.start, d, &crossed);
  const int sounds = engine::AudioRecorder::Mark();
  Roll(d);
  EXPECT_EQ(BallCell(), stop);
  EXPECT_EQ(ball()._count, 1 + static_cast<int>(crossed.size()));
  EXPECT_EQ(RedTiles(), ball()._count);
  EXPECT_EQ(Count(engine::AudioRecorder::PathsSince(sounds), "Sounds/ballHit"), 1);
  // Back the same way: nothing new is painted.
  const int back = d ^ 1;
  // Directions are numbered in opposite pairs, 0 with 1 and 2 with 3, so flipping the lowest bit
  // turns the roll round.
  Roll(back);
  EXPECT_EQ(BallCell(), maze::Roll(m, stop, back));
  std::vector<maze::Cell> again;
  maze::Roll(m, stop, back, &again);
  int fresh = 0;
  // The way back can run past the start if no wall stands behind it. Only cells that are neither
  // the start nor on the first roll add to the count.
  for (maze::Cell c : again) fresh += (c == m.start || std::find(crossed.begin(), crossed.end(), c) != crossed.end()) ? 0 : 1;
  EXPECT_EQ(ball()._count, 1 + static_cast<int>(crossed.size()) + fresh);
  EXPECT_EQ(RedTiles(), ball()._count);
}

TEST_F(BallGame, TheShakeMovesThePictureBrieflyAndPutsItBack) {
  OpenLevel(3);
  auto* cam = engine::Camera::main();
  auto* shake = On<CameraShake>("Main Camera");
  ASSERT_TRUE(cam && shake);
  EXPECT_FALSE(shake->enabled());
  // Taps directly instead of using Roll, which would run frames past the impact and miss part of
  // the shake.
  ASSERT_TRUE(MazeAutoPlay::RollToward(FirstMovingRoll()));
  ASSERT_TRUE(Until([&] { return shake->enabled(); }, 5));
  bool moved = false;
  for (int i = 0; i < 12 && shake->enabled(); ++i) {
    Frames(1);
    moved = moved || cam->rect.x != 0 || cam->rect.y != 0;
    // The shake shifts the camera's viewport by at most 0.01 of the screen each way; the extra
    // 0.0001 allows for float rounding.
    EXPECT_LE(std::fabs(cam->rect.x), 0.0101f);
    EXPECT_LE(std::fabs(cam->rect.y), 0.0101f);
  }
  EXPECT_TRUE(moved);
  EXPECT_FALSE(shake->enabled()) << "a tenth of a second";
  EXPECT_EQ(cam->rect, (engine::Rect{0, 0, 1, 1}));
}

TEST_F(BallGame, TapsWhileRollingOrWithTheMenuOpenAreIgnored) {
  OpenLevel(20);
  const maze::MazeLevel m = Level();
  const int d = FirstMovingRoll();
  ASSERT_TRUE(MazeAutoPlay::RollToward(d));
  Frames(2);
  ASSERT_FALSE(ball().putUp);
  EXPECT_FALSE(MazeAutoPlay::RollToward(d ^ 1)) << "the ball is rolling";
  ASSERT_TRUE(Until([&] { return ball().putUp; }, 5));
  // The refused tap must not be remembered either: the ball ends where the first roll alone takes
  // it.
  EXPECT_EQ(BallCell(), maze::Roll(m, m.start, d));

  // With the pause menu open a tap on the maze does nothing.
  Tap("menuBtn");
  ASSERT_TRUE(Active("menuObj"));
  const maze::Cell before = BallCell();
  const engine::Vector3 p = ball().transform().position();
  engine::Input::QueueMouseMove({0, 0});
  // Taps all four neighbours, since walls may block some of them; at least one would move the ball
  // if the menu did not hold it back. The grid's y runs along world z.
  for (int dir = 0; dir < 4; ++dir) TapWorld(p + engine::Vector3(maze::kDx[dir] * 1.0f, -0.3f, maze::kDy[dir] * 1.0f));
  Frames(30);
  EXPECT_EQ(BallCell(), before);
  EXPECT_TRUE(ball().putUp);
  Tap("anniu33");
  EXPECT_FALSE(Active("menuObj"));
}

TEST_F(BallGame, ATapNextToTheBallRollsItThatWayAndADiagonalGoesAlongZ) {
  OpenLevel(30);
  const maze::MazeLevel m = Level();
  // A floor tile or wall exactly diagonal from the ball: x and z offsets equal.
  const engine::Vector3 p = ball().transform().position();
  int dz = 0;
  for (int sz : {1, -1}) {
    const maze::Cell along = maze::Roll(m, m.start, sz > 0 ? maze::kPlusZ : maze::kMinusZ);
    // Looks for a way along z that is open, because a roll into a wall would look the same as an
    // ignored tap. If both are open, the last one tried, minus z, is used.
    if (!(along == m.start)) dz = sz;
  }
  if (dz == 0) GTEST_SKIP() << "the start has no way along z";
  TapWorld(p + engine::Vector3(1.0f, -0.3f, static_cast<float>(dz)));
  ASSERT_TRUE(Until([&] { return ball().putUp; }, 5));
  EXPECT_EQ(BallCell(), maze::Roll(m, m.start, dz > 0 ? maze::kPlusZ : maze::kMinusZ));
}

TEST_F(BallGame, AFingerOnTheMazeRollsTheBallAndAFingerOnAButtonDoesNot) {
  OpenLevel(8);
  const maze::MazeLevel m = Level();
  const int d = FirstMovingRoll();
  const engine::Vector3 p = ball().transform().position();
  // The menu button sits over the top of the screen: pressing it opens the menu, the ball stays.
  Tap("menuBtn");
  Tap("anniu33");
  EXPECT_TRUE(ball().putUp);
  // Neither opening nor closing the menu may count as a tap on the maze, so the ball must still be
  // on its start before the touch is tried.
  EXPECT_EQ(BallCell(), m.start);
  TouchWorld(p + engine::Vector3(static_cast<float>(maze::kDx[d]), -0.3f, static_cast<float>(maze::kDy[d])));
  ASSERT_TRUE(Until([&] { return ball().putUp; }, 5));
  EXPECT_EQ(BallCell(), maze::Roll(m, m.start, d));
}

struct WinCase {
  int level;
  const char* lang;
};

class BallWins : public BallGame, public ::testing::WithParamInterface<WinCase> {};

// MazeAutoPlay rolls the ball until every tile is painted, then the ending is followed in order:
// the star one frame later, and within three seconds the win panel in its place. The sound and ad
// marks are taken before play, so only events of this run count.
TEST_P(BallWins, PaintingEveryTileShowsTheStarThenTheWinPanel) {
  OpenLevel(GetParam().level, GetParam().lang);
  const int sounds = engine::AudioRecorder::Mark();
  const size_t ads = engine::AdNetwork::Get().Mark();
  ball().gameObject().AddComponent<MazeAutoPlay>();
  ASSERT_TRUE(Until([&] { return ball()._count >= play().banCount; }, 120)) << ball()._count << " of " << play().banCount;
  EXPECT_EQ(RedTiles(), play().banCount);
  Frames(1);
  EXPECT_TRUE(Active("xingxing"));
  EXPECT_FALSE(Active("winBan")) << "the star plays first";
  ASSERT_TRUE(Until([&] { return Active("winBan"); }, 3));
  EXPECT_FALSE(Active("xingxing"));
  EXPECT_TRUE(play().isEnd);
  EXPECT_EQ(Count(engine::AudioRecorder::PathsSince(sounds), "Sounds/boom"), 1);
  EXPECT_TRUE(Contains(engine::AdNetwork::Get().Since(ads), "show interstitial"));
  const bool en = std::string(GetParam().lang) == "en";
  EXPECT_TRUE(Shows("goodImage", en ? "En/sogoodEn" : "UI/sogood"));
  EXPECT_TRUE(Shows("winBtn1", en ? "En/get3En" : "UI/get3"));
  EXPECT_EQ(TextOf("winText"), en ? "no thanks" : "不用了");
  EXPECT_FALSE(Active("loseBan")) << "the ball game cannot be lost";
}

// The first and the last maze, each in a different language, so both sets of pictures and texts
// are checked.
INSTANTIATE_TEST_SUITE_P(Levels, BallWins, ::testing::Values(WinCase{1, "cn"}, WinCase{40, "en"}),
                         [](const auto& info) { return "level" + std::to_string(info.param.level) + "_" + info.param.lang; });

}  // namespace
