// The adventure's entry on the hub: the wait and its text, the video that ends it, the offer
// and the launch with 60 seconds of play.
#include <gtest/gtest.h>

#include "adventure_fixture.h"
#include "platform/PlatformScript.h"
#include "rewards/OpenBox.h"

namespace {

using testadventure::AdventureRun;

OpenBox& Box() { return *engine::Find("goldBan")->GetComponent<OpenBox>(); }

TEST_F(AdventureRun, TheHubOffersTheAdventureAndLaunchesItForSixtySeconds) {
  Start();
  Seconds(3);
  ASSERT_TRUE(IsActiveScene("ChoiceDio"));
  app().dinoChance = 1;
  app().recordNum = 0;
  Box().openAdventure();
  Frames(1);
  ASSERT_NE(engine::Find("playRiskBan"), nullptr);
  EXPECT_EQ(engine::Find("longTimeText"), nullptr);  // nothing to wait for
  Box().gotoPlayRisk();
  Box().gotoPlayRisk();  // a second tap while leaving changes nothing
  for (int i = 0; i < 240 && !(main() && main()->isGameing()); ++i) Frames(1);
  ASSERT_NE(main(), nullptr);
  EXPECT_TRUE(IsActiveScene("Adventure"));
  EXPECT_EQ(main()->timeSpan(), 60);
  EXPECT_EQ(main()->m_dinosaurIndex, 0);
  EXPECT_EQ(main()->config().dinosaurIndex, -1);
  auto store = Store();
  EXPECT_EQ(store["dinoChance"], "1");
  EXPECT_EQ(store["dinoPlayTime"], "60");
  EXPECT_EQ(store["dinoTotalTime"], "0");
}

TEST_F(AdventureRun, TheWaitShowsOnTheHubAndAVideoEndsIt) {
  Start();
  Frames(1);
  app().dinoChance = 0;
  app().dinoTotalTime = 120;
  Seconds(3);
  ASSERT_TRUE(IsActiveScene("ChoiceDio"));
  ASSERT_NE(engine::Find("longTimeText"), nullptr);
  EXPECT_NE(engine::Find("payTimeImage"), nullptr);
  const int left = app().dinoTotalTime;
  EXPECT_LT(left, 120);  // it counts down while the hub is here
  EXPECT_EQ(engine::Find("longTimeText")->GetComponent<engine::Text>()->text, app().dinoTimeText);
  Box().openAdventure();
  Frames(1);
  ASSERT_NE(engine::Find("getTimeBan"), nullptr);
  EXPECT_EQ(engine::Find("playRiskBan"), nullptr);
  ASSERT_TRUE(engine::PlatformScript::QueueAdOutcome("complete"));
  Box().addTime();
  Seconds(8.0);
  EXPECT_EQ(engine::Find("getTimeBan"), nullptr);
  EXPECT_EQ(engine::Find("longTimeText"), nullptr);
  auto store = Store();
  EXPECT_EQ(store["dinoChance"], "1");
  EXPECT_EQ(store["dinoPlayTime"], "60");
  EXPECT_EQ(store["dinoTotalTime"], "0");
}

}  // namespace

namespace {

// Every hub and workshop starts the wait's countdown; a second start replaces the first rather
// than running beside it at double speed.
TEST_F(AdventureRun, TheWaitCountsOnceWhenStartedTwice) {
  Start();
  Seconds(3);
  app().dinoChance = 0;
  app().dinoTotalTime = 100;
  app().StartCoroutine(app().dinoTime());
  Seconds(0.5);
  app().StartCoroutine(app().dinoTime());
  Seconds(3.0);
  EXPECT_EQ(app().dinoTotalTime, 97);
}

}  // namespace
