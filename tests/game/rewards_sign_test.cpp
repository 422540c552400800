// The daily sign-in on the hub across days, month and year ends, skipped days, a run of seven,
// a wall clock moved back and a saved date that cannot be read.
#include <gtest/gtest.h>

#include "core/Time.h"
#include "platform/Settings.h"
#include "rewards/SignView.h"
#include "rewards_fixture.h"
#include "state/GameDataManager.h"

using testrewards::RewardRun;

namespace {

struct Visit {
  const char* clock;  // local time the sign-in panel is opened at
  bool offered;       // a claim is offered
  bool claim;         // the child claims it (rewarded ad)
  int card;           // the tick card shown afterwards ("En/regi" + card)
};

struct SignCase {
  const char* name;
  std::vector<Visit> visits;
  const char* savedLastDay = nullptr;  // a "lastDay" already in the save
};

class SignDays : public RewardRun, public ::testing::WithParamInterface<SignCase> {
 protected:
  void OpenAt(const char* clock) {
    engine::DateTime t;
    ASSERT_TRUE(engine::DateTime::Parse(clock, t)) << clock;
    engine::Clock::SetLocal(t);
    rewards().openSign();
    Frames(1);
  }
};

TEST_P(SignDays, OneClaimACalendarDayAndTheCardFollowsTheRun) {
  const SignCase& c = GetParam();
  OpenHub("cn", [&](App&) {
    if (c.savedLastDay) engine::Settings::SetString("lastDay", c.savedLastDay);
  });
  int claims = 0;
  for (const Visit& v : c.visits) {
    SCOPED_TRACE(v.clock);
    OpenAt(v.clock);
    ASSERT_TRUE(rewards().signBan->activeSelf());
    EXPECT_EQ(rewards().signOn->activeSelf(), v.offered);
    EXPECT_EQ(rewards().signDown->activeSelf(), !v.offered);
    const int gold = app().GoldStore;
    if (v.claim) {
      engine::AdNetwork::Get().QueueOutcome(engine::AdOutcome::Complete);
      Tap("signBtn");
      Frames(6);
      Land();
      ++claims;
      EXPECT_EQ(app().GoldStore, gold + SignView::kReward);
      EXPECT_EQ(app().signArr[1], 1);
      EXPECT_EQ(engine::Settings::GetString("lastDay").substr(0, 10), std::string(v.clock).substr(0, 10));
    }
    EXPECT_TRUE(Shows(rewards().tickMode.get(), "En/regi" + std::to_string(v.card)));
    EXPECT_TRUE(box().isPauseScroll()) << "the carousel stays still under the open panel";
    rewards().closeSign();
    Frames(1);
  }
  EXPECT_EQ(app().signArr[0], claims);
  EXPECT_EQ(GameDataManager::GetIntList("signArr")[0], claims);
}

INSTANTIATE_TEST_SUITE_P(
    Days, SignDays,
    ::testing::Values(
        SignCase{"MidnightStartsANewDay",
                 {{"2026-03-04T23:59:00", true, true, 1},
                  {"2026-03-04T23:59:40", false, false, 1},
                  {"2026-03-05T00:01:00", true, true, 2}}},
        SignCase{"MonthAndYearEnds",
                 {{"2026-01-31T20:00:00", true, true, 1},
                  {"2026-02-01T07:00:00", true, true, 2},
                  {"2026-12-31T23:00:00", true, true, 3},
                  {"2027-01-01T00:30:00", true, true, 4}}},
        SignCase{"SkippedDaysKeepTheRun",
                 {{"2026-05-01T10:00:00", true, true, 1}, {"2026-05-04T10:00:00", true, true, 2}}},
        SignCase{"AfterSevenANewRun",
                 {{"2026-06-01T09:00:00", true, true, 1},
                  {"2026-06-02T09:00:00", true, true, 2},
                  {"2026-06-03T09:00:00", true, true, 3},
                  {"2026-06-04T09:00:00", true, true, 4},
                  {"2026-06-05T09:00:00", true, true, 5},
                  {"2026-06-06T09:00:00", true, true, 6},
                  {"2026-06-07T09:00:00", true, true, 7},
                  {"2026-06-07T18:00:00", false, false, 7},
                  {"2026-06-08T09:00:00", true, false, 0},
                  {"2026-06-08T09:05:00", true, true, 1}}},
        // Back one day after a claim: the moved clock's next day is the claimed day itself, which
        // gives no second claim; the day after it does.
        SignCase{"ClockMovedBackGivesNoSecondClaim",
                 {{"2026-03-10T12:00:00", true, true, 1},
                  {"2026-03-09T12:00:00", false, false, 1},
                  {"2026-03-10T13:00:00", false, false, 1},
                  {"2026-03-11T08:00:00", true, true, 2}}},
        // A claim made while the clock was a year ahead does not lock the sign-in for a year.
        SignCase{"ClockBackFromFarAheadWaitsOneDay",
                 {{"2027-05-01T12:00:00", true, true, 1},
                  {"2026-05-01T12:00:00", false, false, 1},
                  {"2026-05-01T20:00:00", false, false, 1},
                  {"2026-05-02T08:00:00", true, true, 2},
                  {"2026-05-02T09:00:00", false, false, 2}}},
        SignCase{"AnUnreadableDateCountsAsTheEarliest",
                 {{"2026-01-01T08:00:00", true, true, 1}},
                 "last tuesday"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardRun, AShownButUnrewardedAdOffersTheClaimAgainNextOpening) {
  OpenHub();
  engine::Clock::SetLocal({2026, 8, 1, 10, 0, 0, 0});
  rewards().openSign();
  Frames(1);
  const int gold = app().GoldStore;
  engine::AdNetwork::Get().QueueOutcome(engine::AdOutcome::Skip);
  Tap("signBtn");
  Frames(6);
  Land();
  EXPECT_EQ(app().GoldStore, gold);
  EXPECT_FALSE(engine::Settings::HasKey("lastDay"));
  rewards().closeSign();
  rewards().openSign();
  Frames(1);
  EXPECT_TRUE(rewards().signOn->activeSelf());
}

TEST_F(RewardRun, TheHubShowsTodaysClaimAfterARestart) {
  OpenHub();
  engine::Clock::SetLocal({2026, 8, 1, 10, 0, 0, 0});
  rewards().openSign();
  Frames(1);
  engine::AdNetwork::Get().QueueOutcome(engine::AdOutcome::Complete);
  Tap("signBtn");
  Frames(6);
  Land();
  const std::string lastDay = engine::Settings::GetString("lastDay");
  EXPECT_EQ(lastDay, "2026-08-01T10:00:00");
  Stop();
  OpenHub();
  EXPECT_FALSE(rewards().signOn->activeSelf());
  EXPECT_TRUE(rewards().signDown->activeSelf());
  EXPECT_TRUE(Shows(rewards().signBan->FindChild("signBox"), "signYes"));
  engine::Clock::SetLocal({2026, 8, 1, 21, 0, 0, 0});
  rewards().openSign();
  Frames(1);
  EXPECT_FALSE(rewards().signOn->activeSelf()) << "the saved date reads back as the same day";
}

}  // namespace
