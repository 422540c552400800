// The workshop's mini-game chooser as a child uses it: the ball game starts at once, the cake
// game first costs 20 stars (too few opens the dialog) and starts on the next press.
#include <gtest/gtest.h>

#include "workshop/TurnScene.h"
#include "workshop_fixture.h"

namespace testworkshop {
namespace {

class Chooser : public WorkshopRun {
 protected:
  void OpenChooser(int stars, int unlocked = 0) {
    OpenWorkshop(2, [&](App& a) {
      a.StarStore = stars;
      a.game3Lock = unlocked;
    });
    engine::Find("sumCount")->GetComponent<TurnScene>()->playLitGame();
    Frames(1);
    ASSERT_TRUE(Active("litGameBan"));
  }
};

TEST_F(Chooser, TheBallGameButtonStartsTheBallGame) {
  OpenChooser(0);
  Tap("lit1");
  Seconds(3);
  EXPECT_TRUE(IsActiveScene("Game3"));
}

struct CakeCase {
  int stars;
  int unlocked;
  bool starts;         // the cake game opens on this press
  int starsAfter;
  int lockAfter;
  bool noStarDialog;
};
class CakeButton : public Chooser, public ::testing::WithParamInterface<CakeCase> {};

TEST_P(CakeButton, PaysTwentyStarsOnceThenStartsTheCakeGame) {
  const CakeCase c = GetParam();
  OpenChooser(c.stars, c.unlocked);
  Tap("lit2");
  Seconds(3);
  EXPECT_EQ(IsActiveScene("Game1"), c.starts);
  EXPECT_EQ(app().StarStore, c.starsAfter);
  EXPECT_EQ(app().game3Lock, c.lockAfter);
  if (c.lockAfter && !c.unlocked) {
    EXPECT_EQ(Saved("game3Lock"), "1");
    EXPECT_EQ(Saved("StarStore"), std::to_string(c.starsAfter));
  }
  if (!c.starts) {
    EXPECT_EQ(Active("noStarBan"), c.noStarDialog);
  }
}

INSTANTIATE_TEST_SUITE_P(Stars, CakeButton,
                         ::testing::Values(CakeCase{20, 0, false, 0, 1, false}, CakeCase{19, 0, false, 19, 0, true},
                                           CakeCase{0, 1, true, 0, 1, false}));

}  // namespace
}  // namespace testworkshop
