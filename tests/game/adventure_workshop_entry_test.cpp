// The adventure's entry in each of the five workshops: the rest and its two countdown texts,
// the video that ends it, the offer and the launch with the workshop's own dinosaur, and the
// way back to that workshop with the gold saved and the rest running again.
#include <gtest/gtest.h>

#include <string>

#include "adventure_fixture.h"
#include "platform/PlatformScript.h"
#include "render/Animator.h"
#include "rewards/OpenBox.h"
#include "state/Globe.h"

namespace {

class WorkshopEntry : public testadventure::AdventureRun, public ::testing::WithParamInterface<int> {
 protected:
  static OpenBox& Box() { return *engine::FindObjectsOfType<OpenBox>().at(0); }
  static std::string TextOf(const char* name) {
    engine::GameObject* g = engine::Find(name);
    auto* t = g ? g->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "(none)";
  }
  static bool Wobbles() { return engine::Find("longGameBtn")->GetComponent<engine::Animator>()->enabled(); }
};

TEST_P(WorkshopEntry, TheRestTheVideoTheLaunchAndTheWayBack) {
  const int dino = GetParam();
  const std::string workshop = "Scene" + std::to_string(dino);
  Start();
  Frames(1);
  app().isTeach = 2;
  app().dinoChance = 0;
  app().dinoTotalTime = 100;
  Seconds(2.5);
  Globe::ChangeScene("ChoiceDio", workshop);
  Seconds(2);
  ASSERT_TRUE(IsActiveScene(workshop));

  // Resting: the countdown under the button and the clock; the button keeps still.
  EXPECT_EQ(TextOf("longTimeText"), app().dinoTimeText);
  EXPECT_NE(engine::Find("payTimeImage"), nullptr);
  EXPECT_FALSE(Wobbles());
  Box().openAdventure();
  Frames(1);
  ASSERT_NE(engine::Find("getTimeBan"), nullptr);
  EXPECT_EQ(engine::Find("playRiskBan"), nullptr);
  EXPECT_EQ(TextOf("longTimeText2"), app().dinoTimeText) << "the rest panel shows it too";
  EXPECT_EQ(TextOf("longTimeText2"), TextOf("longTimeText"));

  // A video ends the rest: no countdown, no clock, the button wobbles.
  ASSERT_TRUE(engine::PlatformScript::QueueAdOutcome("complete"));
  Box().addTime();
  Seconds(8.0);
  EXPECT_EQ(engine::Find("getTimeBan"), nullptr);
  EXPECT_EQ(engine::Find("longTimeText"), nullptr);
  EXPECT_EQ(engine::Find("longTimeText2"), nullptr);
  EXPECT_EQ(engine::Find("payTimeImage"), nullptr);
  EXPECT_TRUE(Wobbles());

  // The offer, and the launch with this workshop's dinosaur.
  Box().openAdventure();
  Frames(1);
  ASSERT_NE(engine::Find("playRiskBan"), nullptr);
  Box().gotoPlayRisk();
  for (int i = 0; i < 240 && !(main() && main()->isGameing()); ++i) Frames(1);
  ASSERT_NE(main(), nullptr);
  EXPECT_EQ(main()->m_dinosaurIndex, dino - 1);
  EXPECT_EQ(main()->timeSpan(), 60);
  QuietEnemies();
  const int start = app().GoldStore;
  main()->SetGoldCount(start + 24, false);  // two coins
  main()->AddTime(1);                        // the minute, cut short
  Seconds(1.1);
  main()->m_panelTimeEnd->OnClickNoThanks();
  Seconds(3.5);
  ASSERT_NE(engine::Find("PanelGameOver"), nullptr);
  engine::Find("PanelGameOver")->GetComponent<AdventureScene::PanelGameOver>()->OnClickBack();
  Seconds(3);

  // Back in the same workshop, the gold saved, the rest running again.
  ASSERT_TRUE(IsActiveScene(workshop));
  auto store = Store();
  EXPECT_EQ(store["GoldStore"], std::to_string(start + 24));
  EXPECT_EQ(store["dinoChance"], "0");
  EXPECT_EQ(store["dinoTotalTime"], "300");
  Seconds(2.0);
  EXPECT_LT(app().dinoTotalTime, 300);
  EXPECT_GT(app().dinoTotalTime, 295);
  EXPECT_EQ(TextOf("longTimeText"), app().dinoTimeText);
  EXPECT_FALSE(Wobbles());
}

INSTANTIATE_TEST_SUITE_P(AllFive, WorkshopEntry, ::testing::Range(1, 6),
                         [](const ::testing::TestParamInfo<int>& info) { return "workshop" + std::to_string(info.param); });

}  // namespace
