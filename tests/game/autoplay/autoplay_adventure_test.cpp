// The autoplayer in the adventure: it steers to what it can smash and collect, and the gold the
// summary counts is the gold the adventure brought back into the saved record.
#include "bot_fixture.h"

namespace testbot {
namespace {

class AutoplayAdventure : public BotRun {};

TEST_F(AutoplayAdventure, TheGoldItBringsBackIsCountedAndSaved) {
  Open("ChoiceDio", [](App& a) { a.GoldStore = 1000; });
  const int before = app().GoldStore;
  app::autoplay::Bot& b = MakeBot(4, app::autoplay::Course::Short);
  std::string error;
  ASSERT_TRUE(script.Push("adventure 1 60", error)) << error;
  ASSERT_TRUE(PlayUntil([&] { return b.tally().adventures >= 1 && IsActiveScene("ChoiceDio") && b.tally().adventureGold != 0; }, 90))
      << "adventures " << b.tally().adventures << ", gold " << b.tally().adventureGold;
  EXPECT_GT(b.tally().adventureGold, 0);
  EXPECT_EQ(Store()["GoldStore"], std::to_string(before + b.tally().adventureGold));
}

}  // namespace
}  // namespace testbot
