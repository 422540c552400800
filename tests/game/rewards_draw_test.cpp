// The chest draw on the hub: the prize table, one draw per chest opening, the hand-over to the
// gold and item offers, the 300-second countdown with its badge, and a restart.
#include <gtest/gtest.h>

#include "render/Animator.h"
#include "rewards/PriezDraw.h"
#include "rewards_fixture.h"
#include "state/GameDataManager.h"

using testrewards::RewardRun;

namespace {

// Checks the prize table directly, then plays draws on the hub: put a draw in hand, open the
// lottery, tap the table and let time pass. The tap spends the draw and clears isStop; once the
// chest has finished, isStop is true again and a gold or item offer is showing. closeTableBan must
// put that offer away before the next round. The countdown from 300 brings the next draw when it
// reaches zero.
TEST(PrizeTable, EachRollGivesItsPrize) {
  struct Case {
    int r, id, gold;
  };
  // Each prize is tried at its first and last roll, so a shifted limit fails: 40 still gives prize
  // 0, 41 gives prize 1. Prizes 1, 3 and 5 have no gold, which is how the chest test recognises an
  // item.
  const Case cases[] = {{0, 0, 200},  {40, 0, 200},  {41, 1, 0},  {45, 1, 0},   {46, 2, 500}, {85, 2, 500},
                        {86, 3, 0},   {90, 3, 0},    {91, 4, 1000}, {95, 4, 1000}, {96, 5, 0},   {99, 5, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(PriezDraw::RollIdOf(c.r), c.id) << "r = " << c.r;
    EXPECT_EQ(PriezDraw::GoldOf(c.id), c.gold) << "r = " << c.r;
  }
}

class ChestRun : public RewardRun {
 protected:
  PriezDraw& draw() { return *rewards().lotteryBan->FindChild("lottery")->GetComponent<PriezDraw>(); }
  engine::Animator& chest() { return *draw().goldBox->GetComponent<engine::Animator>(); }
};

TEST_F(ChestRun, OpeningTheChestDrawsOnceAndHandsThePrizeToAnOffer) {
  OpenHub();
  ASSERT_EQ(app().drawTime, 1) << "a draw one second after start-up";
  EXPECT_TRUE(rewards().red1->activeSelf());
  EXPECT_EQ(app().redArr[0], 1);
  bool sawGold = false, sawItem = false;
  // The roll is random, so rounds repeat until both kinds have been seen. Only 14 of the 100 rolls
  // give an item, hence the generous limit of 40.
  for (int round = 0; round < 40 && !(sawGold && sawItem); ++round) {
    app().drawTime = 1;
    rewards().openLottery();
    Frames(1);
    Tap("table");
    EXPECT_EQ(app().drawTime, 0);
    EXPECT_FALSE(draw().isStop);
    Tap("table");  // a second press while it opens starts nothing
    EXPECT_EQ(app().drawTime, 0);
    rewards().closeLottery();
    EXPECT_TRUE(rewards().lotteryBan->activeSelf()) << "no closing while the chest opens";
    EXPECT_FALSE(rewards().red1->activeSelf());
    EXPECT_GT(chest().GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
    Seconds(1.5);
    EXPECT_TRUE(draw().isStop);
    EXPECT_EQ(chest().GetCurrentAnimatorStateInfo().normalizedTime, 0.0f) << "closed again for the next draw";
    const int gold = PriezDraw::GoldOf(draw().rollID);
    if (gold > 0) {
      sawGold = true;
      EXPECT_TRUE(rewards().gainGold->activeSelf());
      EXPECT_EQ(app().goldAmount, gold);
      EXPECT_EQ(Store()["goldAmount"], std::to_string(gold));
      const char* picture = gold == 200 ? "getThing/200金币" : gold == 500 ? "getThing/500金币" : "getThing/1k金币";
      EXPECT_TRUE(Shows(engine::Find("goldGif"), picture));
    } else {
      sawItem = true;
      EXPECT_TRUE(rewards().gainTool->activeSelf());
      EXPECT_TRUE(rewards().toolObj->activeSelf());
    }
    // Still 300 after a second and a half: the draw saves the full time, not the seconds left.
    EXPECT_EQ(Store()["TotalTime"], "300");
    EXPECT_EQ(Store()["drawCount"], "300");
    rewards().closeTableBan();
    Frames(1);
    EXPECT_FALSE(rewards().gainGold->activeSelf());
    EXPECT_FALSE(rewards().gainTool->activeSelf());
  }
  EXPECT_TRUE(sawGold);
  EXPECT_TRUE(sawItem);
}

TEST_F(ChestRun, WithNoDrawInHandThePressDoesNothing) {
  OpenHub();
  app().drawTime = 0;
  // Far enough from zero that the countdown cannot bring a draw during the wait.
  app().TotalTime = 120;
  rewards().openLottery();
  Frames(1);
  Tap("table");
  Seconds(1.5);
  EXPECT_TRUE(draw().isStop);
  EXPECT_FALSE(rewards().gainGold->activeSelf());
  EXPECT_FALSE(rewards().gainTool->activeSelf());
  EXPECT_EQ(chest().GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
}

TEST_F(ChestRun, TheNextDrawComesThreeHundredSecondsLaterAndTheCountNeverGoesBelowZero) {
  OpenHub();
  rewards().openLottery();
  Frames(1);
  Tap("table");
  Seconds(1);
  EXPECT_EQ(app().TimeText, "04:59");
  // A draw put in hand from outside while the countdown runs, used at once: the countdown
  // starts again and still counts one second a second.
  Seconds(1.5);
  rewards().closeTableBan();  // the first prize goes to the gift list, uncovering the chest
  Frames(1);
  app().drawTime = 1;
  Tap("table");
  // From 300, half the time leaves 150 seconds, shown as 02:30. If the first countdown were still
  // running beside the new one, the time would fall faster.
  Seconds(150);
  EXPECT_EQ(app().TimeText, "02:30");
  EXPECT_EQ(app().drawTime, 0);
  Seconds(150);
  EXPECT_EQ(app().TimeText, "00:00");
  EXPECT_EQ(app().drawTime, 1);
  Seconds(5);
  EXPECT_EQ(app().TotalTime, 0);
  EXPECT_EQ(app().TimeText, "00:00");
  EXPECT_EQ(engine::Find("timeText2")->GetComponent<engine::Text>()->text, "00:00");
  EXPECT_TRUE(rewards().red1->activeSelf());
  EXPECT_EQ(app().redArr[0], 1);
}

TEST_F(ChestRun, AfterARestartTheNextDrawIsOneSecondAway) {
  OpenHub();
  rewards().openLottery();
  Frames(1);
  Tap("table");
  Seconds(10);
  ASSERT_EQ(app().drawTime, 0);
  Stop();
  Start();
  Frames(1);
  EXPECT_EQ(app().TotalTime, 1);
  // A little over the one second left, so the draw has surely arrived.
  Seconds(1.2);
  EXPECT_EQ(app().drawTime, 1);
  EXPECT_EQ(app().TimeText, "00:00");
  EXPECT_EQ(Store()["TotalTime"], "300") << "written, never read back";
}

}  // namespace
