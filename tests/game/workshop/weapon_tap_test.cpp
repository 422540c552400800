// A weapon on the finished model is painted by tapping it, then a colour, wherever it is mounted:
// a tap lands on what of the weapon shows (not on its mount point inside the body), and a weapon
// on the far side is reached once the model is turned towards the player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TapPoint.h"
#include "state/App.h"
#include "workshop_fixture.h"

namespace testworkshop {
namespace {

struct WeaponCase {
  int weapon;     // dinosaur 1's weapon, mounted alone
  bool inSight;   // some of it shows at the opening view
};

class WeaponTap : public WorkshopRun, public ::testing::WithParamInterface<WeaponCase> {};

TEST_P(WeaponTap, TheTappedWeaponTakesTheColour) {
  const WeaponCase c = GetParam();
  const std::string weapon = "wuqi" + std::to_string(c.weapon);
  OpenWorkshop(1, [&](App& a) {
    a.puzCount = 41;  // the model is complete
    a.GoldStore = 5000;
    a.gunsArr.assign(a.gunsArr.size(), 0);
    a.gunsArr[static_cast<size_t>(c.weapon - 1)] = 1;
  });
  Seconds(3);
  ASSERT_TRUE(Active(weapon));
  EXPECT_EQ(app::TapReaches(weapon), c.inSight);
  // Turned a little at a time until some of it shows, as a child would.
  for (int turns = 0; turns < 6 && !app::TapReaches(weapon); ++turns) {
    Drag({100, 480}, {440, 480}, 30);
    Frames(30);
  }
  ASSERT_TRUE(app::TapReaches(weapon)) << "the weapon never comes into reach";
  const std::vector<std::string> before = app().gunColorArr;
  TapAt(*app::TapPointOf(weapon));
  Tap("colr2");
  EXPECT_NE(app().gunColorArr, before) << weapon << " took no colour";
}

// The cannon on the near side, its twin on the far side, the horn whose mount sits inside the
// head, the twin of the arm blade on the far side, the tail mace.
INSTANTIATE_TEST_SUITE_P(Dino1, WeaponTap,
                         ::testing::Values(WeaponCase{1, true}, WeaponCase{2, false}, WeaponCase{5, true}, WeaponCase{7, true},
                                           WeaponCase{9, true}));

}  // namespace
}  // namespace testworkshop
