// The mini-games' result panel: 400 gold for free or 1200 for a rewarded ad, the level raised and
// saved at once, the gold credited when the coins land, the next game by reloading, and the way
// back by where the player came from.
#include "minigame_fixture.h"
#include "minigames/game1_play.h"
#include "minigames/game3_play.h"
#include "render/Quality.h"

namespace {

// Shows the win or lose panel of a mini-game, taps its buttons and checks the record in memory,
// the saved store and the scene that follows. OpenWon sets level 5 and 1000 gold before the game
// opens, so later checks count from those numbers. Level and Key choose the field and its saved
// key by game name, which lets one test body serve both games. A paid tap raises the level at once
// but leaves the gold until isMove clears, so UntilReloaded has to run before the gold is read.
class ResultPanel : public testmini::MiniGameRun {
 protected:
  /// Opens `game` at level 5 with 1000 gold, as if arriving from `recordNum`, and shows the win
  /// panel as a finished game does.
  void OpenWon(const std::string& game, int recordNum = 0) {
    Open(game, [](App& a) {
      a.game1Level = a.game3Level = 5;
      a.GoldStore = 1000;
    });
    app().recordNum = recordNum;  // the hub sets 0 when it opens; a workshop sets its own number
    // The panel is switched on directly, so no round has to be played. The frame that follows lets
    // the panel become live before a test taps it.
    panel()._winBan->SetActive(true);
    Frames(1);
  }
  int& Level(const std::string& game) { return game == "Game1" ? app().game1Level : app().game3Level; }
  const char* Key(const std::string& game) { return game == "Game1" ? "game1Level" : "game3Level"; }
  /// Runs until the coins have landed and the game has been loaded again.
  void UntilReloaded(const std::string& game) {
    // A missing panel also ends the wait, because the reload takes the old object away and isMove
    // must not be read through null. The limit of 3 seconds is 180 frames.
    ASSERT_TRUE(Until([&] {
      auto* p = On<litBtnChance>("goldBan");
      return !p || !p->isMove;
    }, 3)) << "the coins never landed";
    Seconds(1.5);
    ASSERT_TRUE(IsActiveScene(game));
  }
};

class BothGames : public ResultPanel, public ::testing::WithParamInterface<const char*> {};

TEST_P(BothGames, TheFreeRewardRaisesTheLevelAtOnceAndPaysWhenTheCoinsLand) {
  const std::string game = GetParam();
  OpenWon(game);
  // Marked before the tap, so that only sounds started by the tap are searched.
  const int sounds = engine::AudioRecorder::Mark();
  Tap("winFree");
  EXPECT_EQ(Level(game), 6);
  EXPECT_EQ(Store()[Key(game)], "6") << "saved at once";
  EXPECT_TRUE(Active("goldFly"));
  EXPECT_EQ(app().GoldStore, 1000) << "the gold waits for the coins";
  EXPECT_TRUE(Contains(engine::AudioRecorder::PathsSince(sounds), "Sounds/goldBling"));
  // Pressing again while the coins fly grants nothing more.
  Tap("winFree");
  // Both reward buttons are tried while isMove holds. A second grant would show as level 7 here,
  // or as more than 1400 gold after the landing.
  Tap("winBtn1");
  EXPECT_EQ(Level(game), 6);
  UntilReloaded(game);
  EXPECT_EQ(app().GoldStore, 1400);
  EXPECT_EQ(Store()["GoldStore"], "1400");
  EXPECT_EQ(Level(game), 6);
  EXPECT_EQ(TextOf("GoldCout"), "1400");
  EXPECT_FALSE(Active("winBan")) << "a fresh game";
  // The reloaded game has to pick up the raised level by itself. Each game keeps its own component
  // type on playBox, so the lookup depends on the name.
  if (game == "Game1") {
    EXPECT_EQ(On<game1_play>("playBox")->lvlNum, 6);
  }
  if (game == "Game3") {
    EXPECT_EQ(On<game3_play>("playBox")->lvlNum, 6);
  }
}

INSTANTIATE_TEST_SUITE_P(Games, BothGames, ::testing::Values("Game1", "Game3"));

struct AdCase {
  const char* name;
  engine::AdOutcome outcome;
  bool rewarded;
};

class AdReward : public ResultPanel, public ::testing::WithParamInterface<AdCase> {};

TEST_P(AdReward, TheBigRewardIsPaidOnlyForAWatchedAd) {
  OpenWon("Game3");
  // The outcome is queued before the tap, so it is waiting when the ad is shown.
  engine::AdNetwork::Get().QueueOutcome(GetParam().outcome);
  const size_t ads = engine::AdNetwork::Get().Mark();
  Tap("winBtn1");
  Frames(10);
  EXPECT_TRUE(Contains(engine::AdNetwork::Get().Since(ads), "show rewarded"));
  if (!GetParam().rewarded) {
    // The wait is as long as the limit in UntilReloaded, so a payment that came late would still
    // be caught.
    Seconds(3);
    EXPECT_EQ(app().game3Level, 5);
    EXPECT_EQ(app().GoldStore, 1000);
    EXPECT_TRUE(Active("winBan")) << "the panel stays with its buttons";
    EXPECT_FALSE(panel().isMove);
    return;
  }
  EXPECT_EQ(app().game3Level, 6);
  // goldNum holds the amount on its way while GoldStore still lacks it; after the landing 1000 +
  // 1200 gives 2200.
  EXPECT_EQ(app().goldNum, 1200);
  UntilReloaded("Game3");
  EXPECT_EQ(app().GoldStore, 2200);
  EXPECT_EQ(Store()["GoldStore"], "2200");
}

INSTANTIATE_TEST_SUITE_P(Ads, AdReward,
                         ::testing::Values(AdCase{"Watched", engine::AdOutcome::Complete, true},
                                           AdCase{"Skipped", engine::AdOutcome::Skip, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BackCase {
  const char* game;
  int recordNum;
  const char* target;
};

class WayBack : public ResultPanel, public ::testing::WithParamInterface<BackCase> {};

TEST_P(WayBack, GoingBackFromTheWinRaisesTheLevelAndRestoresTheShadows) {
  const std::string game = GetParam().game;
  OpenWon(game, GetParam().recordNum);
  // Any value other than 290 would do here; it makes the restored distance visible.
  engine::Quality::SetShadowDistance(30);
  Tap("winBack");
  EXPECT_EQ(Globe::nextSceneName, GetParam().target);
  EXPECT_TRUE(app().isShow) << "the workshop opens its chooser again";
  EXPECT_EQ(Level(game), 6);
  EXPECT_EQ(Store()[Key(game)], "6");
  EXPECT_FLOAT_EQ(engine::Quality::shadowDistance(), 290.0f) << "the ball game's short shadows end with it";
  Seconds(3);
  EXPECT_EQ(engine::SceneManager::GetSceneByName(game), nullptr);
  EXPECT_TRUE(IsActiveScene(GetParam().target));
}

// Numbers 3 and 5 lead to Scene3 and Scene5, while 0 and 9 both lead back to the hub.
INSTANTIATE_TEST_SUITE_P(From, WayBack,
                         ::testing::Values(BackCase{"Game3", 0, "ChoiceDio"}, BackCase{"Game3", 3, "Scene3"},
                                           BackCase{"Game1", 5, "Scene5"}, BackCase{"Game1", 9, "ChoiceDio"}),
                         [](const auto& info) {
                           // The number is part of the name because a game appears in two rows and
                           // GoogleTest needs unique names, such as Game3_from0 and Game3_from3.
                           return std::string(info.param.game) + "_from" + std::to_string(info.param.recordNum);
                         });

TEST_F(ResultPanel, GoingBackFromTheLossRestoresTheShadowsAndAsksForAnInterstitial) {
  Open("Game1");
  app().recordNum = 2;
  engine::Quality::SetShadowDistance(30);
  panel()._loseBan->SetActive(true);
  Frames(1);
  const size_t ads = engine::AdNetwork::Get().Mark();
  Tap("loseBack");
  EXPECT_FLOAT_EQ(engine::Quality::shadowDistance(), 290.0f);
  EXPECT_TRUE(app().isShow);
  EXPECT_EQ(app().game1Level, 1) << "a lost game leaves the level";
  EXPECT_TRUE(Contains(engine::AdNetwork::Get().Since(ads), "show interstitial"));
  Seconds(3);
  EXPECT_TRUE(IsActiveScene("Scene2"));
}

TEST_F(ResultPanel, TryAgainPlaysTheSameLevelAfresh) {
  // Level 7 differs from the starting level 1, so a reload that lost the level would fail.
  Open("Game1", [](App& a) { a.game1Level = 7; });
  panel()._loseBan->SetActive(true);
  Frames(1);
  Tap("lostBtn");
  Seconds(1.5);
  ASSERT_TRUE(IsActiveScene("Game1"));
  EXPECT_EQ(On<game1_play>("playBox")->lvlNum, 7);
  EXPECT_EQ(On<game1_play>("playBox")->isLost, 3);
  EXPECT_FALSE(Active("loseBan"));
}

TEST_F(ResultPanel, LeavingWhileTheCoinsFlyStillPaysTheGold) {
  OpenWon("Game3");
  Tap("winFree");
  // Without coins in flight the rest would not test leaving early, so the test stops here.
  ASSERT_TRUE(panel().isMove);
  // The way back of the lose panel is not held back by the flying coins.
  panel().reBackScene();
  Seconds(3);
  EXPECT_TRUE(IsActiveScene("ChoiceDio"));
  EXPECT_EQ(app().GoldStore, 1400);
  EXPECT_EQ(Store()["GoldStore"], "1400");
  EXPECT_EQ(app().game3Level, 6);
}

}  // namespace
