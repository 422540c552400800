// The cake game "Game1" on scripted taps and cakes: the board of each level, the plate turning
// in whole sectors, cakes dropping into their own openings or knocked away by wrong ones, the
// hearts, and the win and lose endings.
#include <cmath>

#include "minigame_fixture.h"
#include "minigames/game1_cakeMove.h"
#include "minigames/game1_play.h"
#include "minigames/game1_turnBan.h"
#include "state/GameDataManager.h"

namespace {

class CakeGame : public testmini::MiniGameRun {
 protected:
  void OpenLevel(int level, const std::string& lang = "cn") {
    Open("Game1", [level](App& a) { a.game1Level = level; }, lang);
  }
  game1_play& play() { return *On<game1_play>("playBox"); }
  game1_turnBan& plate() { return *On<game1_turnBan>("ban"); }
  /// No cakes but the test's own: the timer stops and the cakes on their way go.
  void QuietPlate() {
    plate().delTime = 1e9f;
    for (game1_cakeMove* cake : engine::FindObjectsOfType<game1_cakeMove>()) engine::Destroy(&cake->gameObject());
    Frames(1);
    ASSERT_EQ(play().isLost, 3) << "no cake reached the plate yet";
  }
  /// Sends a cake and waits until it is gone (scored, or knocked away and fallen).
  void SendCake(int kind, int cave) {
    plate().SpawnCake(kind, cave);
    Frames(1);
    const bool gone = Until([] { return engine::FindObjectsOfType<game1_cakeMove>().empty(); }, 12);
    for (game1_cakeMove* c : engine::FindObjectsOfType<game1_cakeMove>()) {
      const engine::Vector3 p = c->transform().position();
      ADD_FAILURE() << c->gameObject().name << " stayed at " << p.x << "," << p.y << "," << p.z << " from cave " << c->plantNum;
    }
    ASSERT_TRUE(gone) << "the cake stayed";
  }
  /// One tap on the play area, then frames until the plate has stopped.
  void TurnOnce() {
    TapWorld({0.0f, 0.0f, 0.0f});
    ASSERT_TRUE(Until([&] { return !plate().isTurn; }, 2));
  }
  bool HeartBlack(int n) { return Shows("heart" + std::to_string(n), "heartBlack"); }
};

struct BoardCase {
  int level;
  int board;
  int minTarget, maxTarget;
};

class CakeBoards : public CakeGame, public ::testing::WithParamInterface<BoardCase> {};

TEST_P(CakeBoards, TheLevelPicksTheBoardItsCakesAndTheTarget) {
  OpenLevel(GetParam().level);
  const int b = GetParam().board;
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(Active("gameBox" + std::to_string(n)), n == b) << "board " << n;
  EXPECT_EQ(app().cakePlayNum, b);
  EXPECT_EQ(Store()["cakePlayNum"], std::to_string(b));
  EXPECT_GE(play().hitScore, GetParam().minTarget);
  EXPECT_LE(play().hitScore, GetParam().maxTarget);
  EXPECT_EQ(play().isLost, 3);
  EXPECT_EQ(plate().hitRo, 360 / (b + 1));
  // Caves and openings of the board only: b + 1 of each.
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(Active("cave" + std::to_string(k)), k <= b + 1) << "cave " << k;
    EXPECT_EQ(Active("boo" + std::to_string(k)), k <= b + 1) << "opening " << k;
    EXPECT_EQ(Active("dong" + std::to_string(k)), k <= b + 1) << "hole " << k;
  }
  // About a cake a second, of the board's kinds only.
  Seconds(3.2);
  std::vector<game1_cakeMove*> cakes = engine::FindObjectsOfType<game1_cakeMove>();
  EXPECT_GE(cakes.size() + static_cast<size_t>(3 - play().isLost) + static_cast<size_t>(GetParam().maxTarget - play().hitScore), 2u);
  for (game1_cakeMove* cake : cakes) {
    const int kind = std::stoi(cake->Kind());
    EXPECT_GE(kind, 1);
    EXPECT_LE(kind, b + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, CakeBoards,
                         ::testing::Values(BoardCase{1, 1, 3, 5}, BoardCase{5, 1, 3, 5}, BoardCase{6, 2, 6, 9},
                                           BoardCase{16, 3, 10, 15}, BoardCase{30, 3, 10, 15}, BoardCase{31, 4, 6, 9},
                                           BoardCase{40, 4, 6, 9}),
                         [](const auto& info) { return "level" + std::to_string(info.param.level); });

TEST_F(CakeGame, PastTheLastLevelARandomBoardIsPlayedAndTheSavedLevelStays) {
  Open("Game1", [](App& a) {
    a.game1Level = 45;
    GameDataManager::SetInt("game1Level", 45);
  });
  EXPECT_GE(play().lvlNum, 1);
  EXPECT_LE(play().lvlNum, 40);
  EXPECT_EQ(play().board, CakeLevel(play().lvlNum).board);
  EXPECT_EQ(app().game1Level, 45);
  EXPECT_EQ(Store()["game1Level"], "45");
}

TEST_F(CakeGame, EachTapTurnsThePlateOneSectorAndAFullCircleComesBackToTheStart) {
  OpenLevel(35);  // board 4: five sectors of 72 degrees
  QuietPlate();
  const std::vector<int> yaws = {72, 144, 216, 288, 0, 72};
  for (int expected : yaws) {
    TurnOnce();
    EXPECT_EQ(static_cast<int>(std::lround(plate().Yaw())) % 360, expected);
  }
  EXPECT_EQ(plate().turnRo, 144) << "the next stop";
  // It turns at most 20 degrees a frame.
  TapWorld({0.0f, 0.0f, 0.0f});
  EXPECT_TRUE(plate().isTurn);
  EXPECT_LE(std::fabs(plate().Yaw() - 72.0f), 40.0f);
}

TEST_F(CakeGame, AFingerTurnsThePlateAndAPressOnAButtonDoesNot) {
  OpenLevel(7);  // board 2: thirds
  QuietPlate();
  Tap("menuBtn");
  ASSERT_TRUE(Active("menuObj"));
  Tap("anniu33");
  Frames(10);
  EXPECT_FALSE(plate().isTurn);
  EXPECT_EQ(static_cast<int>(std::lround(plate().Yaw())), 0);
  TouchWorld({0.0f, 0.0f, 0.0f});
  ASSERT_TRUE(Until([&] { return !plate().isTurn; }, 2));
  EXPECT_EQ(static_cast<int>(std::lround(plate().Yaw())), 120);
}

TEST_F(CakeGame, WhileThePauseMenuIsOpenNoCakeComesOrMovesAndThePlateStays) {
  OpenLevel(12);
  QuietPlate();
  plate().SpawnCake(2, 2);
  Frames(20);
  plate().delTime = 0.5f;  // a cake would be due soon
  Tap("menuBtn");
  ASSERT_TRUE(Active("menuObj"));
  std::vector<game1_cakeMove*> cakes = engine::FindObjectsOfType<game1_cakeMove>();
  ASSERT_EQ(cakes.size(), 1u);
  const engine::Vector3 at = cakes[0]->transform().position();
  Seconds(3);
  EXPECT_EQ(engine::FindObjectsOfType<game1_cakeMove>().size(), 1u) << "no new cake";
  EXPECT_FLOAT_EQ(cakes[0]->transform().position().z, at.z);
  EXPECT_EQ(play().isLost, 3);
  EXPECT_EQ(static_cast<int>(std::lround(plate().Yaw())), 0);
  Tap("anniu33");
  EXPECT_FALSE(Active("menuObj"));
  plate().delTime = 1e9f;
  SendCake(3, 3);  // and the game goes on: both cakes drop into their own openings
  EXPECT_EQ(play().isLost, 3);
}

TEST_F(CakeGame, TheRightOpeningScoresAndAWrongOneCostsALifeAndTurnsAHeartBlack) {
  OpenLevel(3);  // board 1: kinds 1 and 2; at rest the opening of kind c faces cave c
  QuietPlate();
  const int target = play().hitScore;
  SendCake(1, 1);
  EXPECT_EQ(play().hitScore, target - 1);
  EXPECT_EQ(play().isLost, 3);
  EXPECT_FALSE(HeartBlack(1));

  SendCake(2, 1);
  EXPECT_EQ(play().hitScore, target - 1);
  EXPECT_EQ(play().isLost, 2);
  EXPECT_TRUE(HeartBlack(1));
  EXPECT_FALSE(HeartBlack(2));

  // Half a turn: now kind 2's opening faces cave 1.
  TurnOnce();
  SendCake(2, 1);
  EXPECT_EQ(play().hitScore, target - 2);
  EXPECT_EQ(play().isLost, 2);
}

TEST_F(CakeGame, CakesFromEveryCaveReachTheOpeningInFrontOfThem) {
  OpenLevel(20);  // board 3: four lanes, cakes move left, forward, right and backward
  QuietPlate();
  const int target = play().hitScore;
  for (int cave = 1; cave <= 4; ++cave) SendCake(cave, cave);
  EXPECT_EQ(play().hitScore, target - 4);
  EXPECT_EQ(play().isLost, 3);
}

class CakeLanes : public CakeGame, public ::testing::WithParamInterface<int> {};

TEST_P(CakeLanes, EveryCakeFromEveryCaveEitherScoresOrCostsALifeAndNeverStays) {
  const int level = GetParam();
  OpenLevel(level);
  QuietPlate();
  const int b = play().board;
  for (int turn = 0; turn < 2; ++turn) {
    for (int cave = 1; cave <= b + 1; ++cave) {
      for (int kind = 1; kind <= b + 1; ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind) + " from cave " + std::to_string(cave) + " after " +
                     std::to_string(turn) + " turns");
        play().isLost = 3;
        play().hitScore = 99;
        SendCake(kind, cave);
        // The opening in front of cave c is the kind c - turns (round the plate).
        const int facing = (cave - 1 - turn + (b + 1)) % (b + 1) + 1;
        EXPECT_EQ(play().hitScore, kind == facing ? 98 : 99);
        EXPECT_EQ(play().isLost, kind == facing ? 3 : 2);
      }
    }
    TurnOnce();
  }
}

INSTANTIATE_TEST_SUITE_P(Boards, CakeLanes, ::testing::Values(2, 10, 20, 35),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

TEST_F(CakeGame, ThreeLostLivesShowTheLosePanelASecondLater) {
  OpenLevel(2, "en");
  QuietPlate();
  const size_t ads = engine::AdNetwork::Get().Mark();
  for (int i = 0; i < 2; ++i) SendCake(2, 1);
  EXPECT_TRUE(HeartBlack(2));
  EXPECT_FALSE(Active("endObj"));
  plate().SpawnCake(2, 1);
  ASSERT_TRUE(Until([&] { return play().isLost == 0; }, 5));
  Frames(1);
  EXPECT_TRUE(HeartBlack(3));
  EXPECT_TRUE(play().isEnd);
  EXPECT_TRUE(Active("endObj")) << "the cakes stand still";
  EXPECT_FALSE(Active("loseBan"));
  Seconds(0.9);
  EXPECT_FALSE(Active("loseBan"));
  Seconds(0.2);
  EXPECT_TRUE(Active("loseBan"));
  EXPECT_TRUE(Shows("lostImage", "En/gameOverEn"));
  EXPECT_TRUE(Shows("lostBtn", "En/tryEn"));
  EXPECT_TRUE(Contains(engine::AdNetwork::Get().Since(ads), "show interstitial"));
  EXPECT_FALSE(Active("winBan"));
}

TEST_F(CakeGame, ScoringTheTargetShowsTheStarThenTheWinPanelOnce) {
  OpenLevel(1);
  QuietPlate();
  play().hitScore = 1;
  const int sounds = engine::AudioRecorder::Mark();
  SendCake(1, 1);
  EXPECT_EQ(play().hitScore, 0);
  EXPECT_TRUE(Active("xingxing") || Active("winBan"));
  ASSERT_TRUE(Until([&] { return Active("winBan"); }, 3));
  EXPECT_EQ(Count(engine::AudioRecorder::PathsSince(sounds), "Sounds/boom"), 1);
  EXPECT_TRUE(Shows("goodImage", "UI/sogood"));
  // The game is decided: a wrong cake now costs nothing and no lose panel follows.
  plate().SpawnCake(2, 1);
  Seconds(4);
  EXPECT_FALSE(Active("loseBan"));
  EXPECT_TRUE(Active("winBan"));
  EXPECT_FALSE(HeartBlack(1));
}

TEST_F(CakeGame, TheLastLifeAndTheLastCakeTogetherEndTheGameOnceByTheFirstToArrive) {
  OpenLevel(1);
  QuietPlate();
  play().hitScore = 1;
  play().isLost = 1;
  // The wrong cake is lost first; the right one arriving later cannot turn it into a win.
  play().LoseLife();
  play().Score();
  Seconds(2);
  EXPECT_TRUE(Active("loseBan"));
  EXPECT_FALSE(Active("winBan"));
  EXPECT_EQ(play().hitScore, 1);
}

}  // namespace
