// The workshop's shop as a child opens and closes it with taps: the close button sits where the
// shop button was, over the open panel, and brings the shop button back.
#include <gtest/gtest.h>

#include "workshop_fixture.h"

namespace testworkshop {
namespace {

class ShopPanel : public WorkshopRun {};

TEST_F(ShopPanel, OpensWithItsButtonAndClosesWithTheCloseButton) {
  OpenWorkshop(1);
  ASSERT_FALSE(Active("shopPanel"));
  Tap("shopBtn");
  Seconds(3);  // the interstitial the shop asks for comes and goes
  ASSERT_TRUE(Active("shopPanel"));
  ASSERT_TRUE(Active("shopClose"));
  Tap("shopClose");
  Frames(2);
  EXPECT_FALSE(Active("shopPanel"));
  EXPECT_FALSE(Active("shopClose"));
  EXPECT_TRUE(Active("shopBtn"));
}

// The stage variant a child puts up in the shop is there again when the game is started anew on
// the same save, the free first one as much as a bought one.
struct StageCase {
  int dino;
  int accessories;  // the stage buttons come after the accessories and the three platforms
  int variant;
};

class StageAfterRestart : public ShopPanel, public ::testing::WithParamInterface<StageCase> {
 protected:
  void ChooseStage(const StageCase& c) {
    Tap("shopBtn");
    Seconds(3);
    Tap("tage4");
    Frames(1);
    Tap("too" + std::to_string(c.accessories + 3 + c.variant));
    Frames(2);
    ASSERT_TRUE(Active("stage" + std::to_string(c.variant)));
  }
  void ExpectStage(int variants, int shown) {
    for (int k = 1; k <= variants; ++k)
      EXPECT_EQ(Active("stage" + std::to_string(k)), k == shown) << "stage" << k;
  }
};

TEST_P(StageAfterRestart, TheChosenStageShowsAgainAfterARestart) {
  const StageCase c = GetParam();
  OpenWorkshop(c.dino, [](App& a) { a.GoldStore = 5000; });
  ExpectStage(3, 0);
  ChooseStage(c);
  Frames(2);
  Stop();
  OpenWorkshop(c.dino);
  ExpectStage(3, c.variant);
}

INSTANTIATE_TEST_SUITE_P(Variants, StageAfterRestart,
                         ::testing::Values(StageCase{1, 5, 1}, StageCase{1, 5, 2}, StageCase{3, 4, 1}, StageCase{3, 4, 3}),
                         [](const auto& info) {
                           return "dino" + std::to_string(info.param.dino) + "_variant" + std::to_string(info.param.variant);
                         });

TEST_F(StageAfterRestart, RestartingTheDinosaurTakesTheStageDownForGood) {
  OpenWorkshop(1);
  ChooseStage({1, 5, 1});
  Tap("shopClose");
  Tap("menuBtn");
  Tap("refreshBtn");
  Tap("yesBtn");
  Seconds(3);
  ASSERT_TRUE(IsActiveScene("Scene1"));
  ExpectStage(2, 0);
  Stop();
  OpenWorkshop(1);
  ExpectStage(2, 0);
}

}  // namespace
}  // namespace testworkshop
