// The record's small helpers: unique random lists and the language choice at start-up.
#include <algorithm>
#include <set>

#include "GameFixture.h"
#include "core/Random.h"
#include "platform/SystemLanguage.h"
#include "state/RandomUtil.h"

using testgame::GameRun;

namespace {

// Checks random lists at the limits of their range, and the language chosen at start-up. The upper
// bound is exclusive and the length is held between 1 and the size of the range: {0, 5, 9} gives
// five numbers, {2, 10, 0} gives one.
TEST(RandomUtil, ListsAreDistinctAndClamped) {
  engine::Random::InitState(7);
  struct Case {
    int min, max, length;
    size_t expected;
  } cases[] = {{0, 5, 9, 5}, {2, 10, 0, 1}, {0, 40, 10, 10}, {3, 4, 1, 1}};
  for (const Case& c : cases) {
    auto v = RandomUtil::GetRandomUniqueIntList(c.min, c.max, c.length);
    EXPECT_EQ(v.size(), c.expected);
    std::set<int> unique(v.begin(), v.end());
    EXPECT_EQ(unique.size(), v.size());
    for (int x : v) {
      EXPECT_GE(x, c.min);
      EXPECT_LT(x, c.max);
    }
  }
  // Sorted because the order is random; all five numbers must appear once.
  auto perm = RandomUtil::GetRandomUniqueIntList(0, 5, 9);
  std::sort(perm.begin(), perm.end());
  EXPECT_EQ(perm, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(GameRun, LanguageComesFromTheSystemUnlessChosen) {
  struct Case {
    const char* system;
    const char* expected;
  } cases[] = {{"zh_CN.UTF-8", "cn"}, {"zh_TW.UTF-8", "cn"}, {"ja_JP.UTF-8", "en"}, {"en_US.UTF-8", "en"}};
  for (const Case& c : cases) {
    engine::SystemLanguage::SetOverride(c.system);
    // The empty language leaves the choice to the system, whose override must be set before
    // start-up.
    Start("");
    Frames(1);
    EXPECT_EQ(App::language, c.expected) << c.system;
    Stop();
  }
  engine::SystemLanguage::SetOverride("zh_CN");
  Start("en");  // chosen before start-up: kept
  Frames(1);
  EXPECT_EQ(App::language, "en");
  Stop();
  engine::SystemLanguage::ClearOverride();
}

}  // namespace
