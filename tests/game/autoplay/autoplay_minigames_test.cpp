// The autoplayer in the mini-games, through the taps a child makes: it wins a game on every cake
// board, and it goes on winning mazes past the fortieth, where each play is a level drawn at
// random and the same level can come twice in a row.
#include <cstdlib>

#include "bot_fixture.h"
#include "core/Random.h"
#include "minigames/game1_play.h"
#include "minigames/game3_play.h"

namespace testbot {
namespace {

using app::autoplay::Course;

class AutoplayMiniGames : public BotRun {};

struct CakeCase {
  int level;  // first level of a board
  int board;
  uint32_t seed;  // for the bot and the cakes
};

class AutoplayCakeBoards : public BotRun, public ::testing::WithParamInterface<CakeCase> {};

// Each board from its first level: the bot plays until it has won one game there, and the win
// it claimed is saved as the next level.
TEST_P(AutoplayCakeBoards, TheBotWinsAGameOnTheBoard) {
  const CakeCase c = GetParam();
  Open("Game1", [&](App& a) {
    a.game1Level = c.level;
    a.StarStore = 100;
  });
  engine::Random::InitState(c.seed);  // the kinds and caves of the cakes to come
  ASSERT_EQ(engine::FindObjectOfType<game1_play>()->board, c.board);
  MakeBot(c.seed);
  const std::string want = std::to_string(c.level + 1);
  ASSERT_TRUE(PlayUntil([&] { return Store()["game1Level"] == want; }, 180))
      << "board " << c.board << ": " << bot->tally().cakesWon << " won, " << bot->tally().cakesLost << " lost";
  EXPECT_EQ(bot->tally().cakesWon, 1);
  EXPECT_TRUE(bot->tally().cakeBoardsWon.count(c.board));
}

INSTANTIATE_TEST_SUITE_P(Boards, AutoplayCakeBoards,
                         ::testing::Values(CakeCase{1, 1, 3}, CakeCase{6, 2, 3}, CakeCase{16, 3, 3}, CakeCase{31, 4, 3},
                                           CakeCase{6, 2, 21}, CakeCase{16, 3, 21}, CakeCase{31, 4, 21}));

// Past level 40 every play is a random maze; here the draw is made the same each time, so the
// bot meets the level it has just solved again and must work it out afresh.
TEST_F(AutoplayMiniGames, TheSameRandomMazeTwiceInARowIsPlayedAgain) {
  Open("Game3", [](App& a) { a.game3Level = 45; });
  app::autoplay::Bot& b = MakeBot(5);
  b.goldNeeded = 1000000;  // short of gold: it plays on after every win
  const auto sameDraw = [] {
    if (engine::SceneManager::GetSceneByName("Loading")) engine::Random::InitState(77);
  };
  ASSERT_TRUE(PlayUntil([&] { return Store()["game3Level"] == "48"; }, 400, sameDraw))
      << "mazes won " << b.tally().mazesWon << ", saved level " << Store()["game3Level"];
  EXPECT_GE(b.tally().mazesWon, 3);
}

}  // namespace
}  // namespace testbot
