// The ad service against the simulated network: pacing on a driven clock, the caller actions'
// single slots and their order, the reward only after close and only when earned, audio silent
// while an ad is open, the two-second hold on app-open ads, the app-open expiry, reloads.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "audio/AudioListener.h"
#include "platform/AdNetwork.h"
#include "platform/PlatformScript.h"
#include "services/AdsManager.h"
#include "services/SdkAdsAdapter.h"

namespace {

using engine::AdNetwork;
using engine::AudioListener;
namespace Clock = engine::Clock;
using engine::PlatformScript::TakeAdLog;
using Lines = std::vector<std::string>;

class AdsManagerTest : public servicestest::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    ads = AdsManager::instance();
    net = &AdNetwork::Get();
  }

  /// Start-up and the first screen, with every ad loaded.
  void Ready() {
    // Init has to come first: it requests the app-open and rewarded ads, and OnSceneLoaded then
    // requests the interstitial. The 1.1 s let all three finish, and taking the log drops these
    // loads so that a test sees only its own lines.
    ads->Init();
    ads->OnSceneLoaded();
    Seconds(1.1);
    TakeAdLog();
  }
  /// A fresh engine for the next row of a table.
  void ResetEngine() {
    // The clock is set back too, so each row starts from the same time, and both pointers are
    // fetched again so that no row works with ones taken before the new Create.
    engine::Engine::Create();
    Clock::SetLocal(engine::DateTime{2024, 5, 1, 10, 0, 0});
    ads = AdsManager::instance();
    net = &AdNetwork::Get();
  }
  // The reference stays valid after the temporary pointer is gone because radArr still owns the
  // adapter. An empty list makes at(0) throw, so call this after Init.
  SdkAdsAdapter& adapter() { return *std::dynamic_pointer_cast<SdkAdsAdapter>(ads->radArr.at(0)); }
  double SecondsSinceAd() { return std::chrono::duration<double>(Clock::UtcNow() - ads->adTime).count(); }
  /// Runs a rewarded ad to its end or its early close, recording the caller actions.
  void WatchReward(const std::string& outcome, Lines& order) {
    ASSERT_TRUE(engine::PlatformScript::QueueAdOutcome(outcome));
    ads->ShowRewardAd([&] { order.push_back("show"); }, [&] { order.push_back("close"); },
                      [&] { order.push_back("reward"); });
    Frames(3);
  }

  AdsManager* ads = nullptr;
  AdNetwork* net = nullptr;
};

TEST_F(AdsManagerTest, StartUpLoadsAppOpenAndRewardedThenInterstitialsAfterTheFirstScreen) {
  ads->Init();
  EXPECT_EQ(TakeAdLog(), (Lines{"load app-open", "load rewarded"}));
  EXPECT_EQ(ads->sadArr.size(), 1u);
  EXPECT_EQ(ads->iadArr.size(), 1u);
  EXPECT_EQ(ads->radArr.size(), 1u);
  EXPECT_TRUE(ads->badArr.empty());
  // Init alone does not set isInit; the first OnSceneLoaded does, and app-open ads are held back
  // until then.
  EXPECT_FALSE(ads->isInit);
  ads->OnSceneLoaded();
  EXPECT_TRUE(ads->isInit);
  EXPECT_EQ(TakeAdLog(), (Lines{"load interstitial"}));
}

TEST_F(AdsManagerTest, FirstInterstitialPassesPacingButWaitsForItsLoad) {
  ads->Init();
  ads->OnSceneLoaded();
  TakeAdLog();
  // The reference is an hour back, so pacing lets it through; the ad is still loading.
  ads->ShowInterstitial(20);
  Frames(1);
  // Neither a show nor a second load: a request made while the ad is loading leaves that load
  // alone.
  EXPECT_EQ(TakeAdLog(), Lines{});
  EXPECT_FALSE(ads->isAdShowing);
  Seconds(1.1);
  ads->ShowInterstitial(20);
  Frames(1);
  EXPECT_EQ(TakeAdLog(), (Lines{"show interstitial"}));
  EXPECT_TRUE(ads->isAdShowing);
}

TEST_F(AdsManagerTest, IsTimeToAdIsStrictlyMoreThanTheSeconds) {
  struct Case {
    double since;
    double seconds;
    bool expected;
  };
  const Case cases[] = {
      {0.0, 20, false}, {19.5, 20, false}, {20.0, 20, false}, {20.001, 20, true},
      {20.5, 20, true}, {25.0, 25, false}, {25.5, 25, true},  {3600, 20, true},
  };
  for (const Case& c : cases) {
    // Each row sets the reference anew, otherwise the advances of earlier rows would add up.
    ads->adTime = Clock::UtcNow();
    Clock::Advance(c.since);
    EXPECT_EQ(ads->IsTimeToAd(c.seconds), c.expected) << c.since << " s after, pacing " << c.seconds;
  }
}

TEST_F(AdsManagerTest, InterstitialCloseResetsPacing) {
  Ready();
  ads->ShowInterstitial(20);
  Frames(3);  // opens, then closes (headless ads complete at once)
  EXPECT_EQ(TakeAdLog(), (Lines{"show interstitial", "load interstitial"}));
  EXPECT_LT(SecondsSinceAd(), 0.1);
  // The ad must be ready before the clock jumps, or the empty log below could come from a missing
  // ad instead of from pacing.
  Seconds(1.5);  // the next interstitial loads meanwhile
  // Advances by the remainder only: with some 1.5 s gone since the close, about 18.4 s more make
  // 19.9.
  Clock::Advance(19.9 - SecondsSinceAd());
  ads->ShowInterstitial(20);
  Frames(1);
  EXPECT_EQ(TakeAdLog(), Lines{}) << "within 20 s of the last close";
  // The frame just run has moved the clock as well, so the remainder is worked out afresh, a
  // little under 0.6 s.
  Clock::Advance(20.5 - SecondsSinceAd());
  ads->ShowInterstitial(20);
  Frames(1);
  EXPECT_EQ(TakeAdLog(), (Lines{"show interstitial"}));
}

TEST_F(AdsManagerTest, RewardedCloseAlsoResetsPacing) {
  Ready();
  Lines order;
  WatchReward("complete", order);
  // Before this ad the reference was an hour back and pacing would have let one through; the
  // rewarded close moved it to now.
  EXPECT_FALSE(ads->IsTimeToAd(20));
  EXPECT_LT(SecondsSinceAd(), 0.1);
}

TEST_F(AdsManagerTest, PacedOutInterstitialDropsItsActions) {
  Ready();
  // Zero seconds since the last ad, so a pacing of 20 refuses the request below.
  ads->adTime = Clock::UtcNow();
  int calls = 0;
  ads->ShowInterstitial([&] { ++calls; }, [&] { ++calls; }, 20);
  // The refused request empties both slots at once; actions left there would run with the next ad
  // that opens.
  EXPECT_FALSE(ads->onShowAction);
  EXPECT_FALSE(ads->onCloseAction);
  // A later ad that opens and closes does not run them either.
  Lines order;
  WatchReward("complete", order);
  EXPECT_EQ(calls, 0);
  // No interstitial line: the refusal came before the network was asked for anything.
  EXPECT_EQ(TakeAdLog(), (Lines{"show rewarded", "load rewarded"}));
}

TEST_F(AdsManagerTest, RewardedOutcomesRunTheActionsInOrder) {
  struct Case {
    const char* outcome;
    Lines expected;
  };
  const Case cases[] = {
      {"complete", {"show", "close", "reward"}},
      {"skip", {"show", "close"}},
      {"fail-show", {}},
  };
  // "fail-show" never opens, so it runs no action at all, not even close, yet it still leads to a
  // new load like the other two.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outcome);
    ResetEngine();
    Ready();
    Lines order;
    WatchReward(c.outcome, order);
    EXPECT_EQ(order, c.expected);
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    // Every ending loads the next rewarded ad.
    EXPECT_EQ(TakeAdLog(), (Lines{"show rewarded", "load rewarded"}));
  }
}

TEST_F(AdsManagerTest, RewardArrivesOnlyAfterCloseAndOnlyWhenEarned) {
  // Headless ads complete at once. A card stays up until CloseCard, which lets the test look at
  // the state between earning and closing.
  net->SetPresentation(AdNetwork::Presentation::Card);
  Ready();
  Lines order;
  ads->ShowRewardAd([&] { order.push_back("show"); }, [&] { order.push_back("close"); }, [&] { order.push_back("reward"); });
  Frames(1);
  ASSERT_TRUE(net->cardUp());
  EXPECT_EQ(order, (Lines{"show"}));
  // A little past the countdown, so the reward is surely earned.
  Seconds(AdNetwork::kRewardCountdownSeconds + 0.2);
  // Earned, but the card is still up: nothing is granted yet.
  EXPECT_TRUE(adapter().canReward);
  EXPECT_EQ(order, (Lines{"show"}));
  ASSERT_TRUE(net->CloseCard());
  Frames(1);
  EXPECT_EQ(order, (Lines{"show", "close", "reward"}));
  // The close uses up the earned flag, so it cannot carry over to a later ad.
  EXPECT_FALSE(adapter().canReward);
}

TEST_F(AdsManagerTest, RewardedClosedEarlyGivesNoReward) {
  net->SetPresentation(AdNetwork::Presentation::Card);
  Ready();
  Lines order;
  ads->ShowRewardAd([&] { order.push_back("show"); }, [&] { order.push_back("close"); }, [&] { order.push_back("reward"); });
  // One second short of earning the reward.
  Seconds(AdNetwork::kRewardCountdownSeconds - 1);
  ASSERT_TRUE(net->CloseCard());
  // Runs a full countdown more after the close, so a reward granted late by a timer still running
  // would be caught.
  Seconds(AdNetwork::kRewardCountdownSeconds);
  EXPECT_EQ(order, (Lines{"show", "close"}));
}

TEST_F(AdsManagerTest, RewardActionStaysStoredForTheNextEarnedAd) {
  Ready();
  int rewards = 0;
  ads->ShowRewardAd([&] { ++rewards; });
  Frames(3);
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(ads->onRewardedAction) << "the reward action is not cleared after it runs";
  EXPECT_FALSE(ads->onCloseAction);
}

TEST_F(AdsManagerTest, SecondRequestBeforeOpeningReplacesTheFirstActions) {
  Ready();
  Lines order;
  ads->ShowRewardAd([&] { order.push_back("reward A"); });
  // No frame has run since the first request, so its ad has not opened yet. Each kind of action
  // has one slot, and this call overwrites all three; the nullptr leaves the close slot empty.
  ads->ShowRewardAd([&] { order.push_back("show B"); }, nullptr, [&] { order.push_back("reward B"); });
  Frames(3);
  EXPECT_EQ(order, (Lines{"show B", "reward B"}));
  EXPECT_EQ(TakeAdLog(), (Lines{"show rewarded", "load rewarded"})) << "one ad shown for the two requests";
}

TEST_F(AdsManagerTest, AudioIsSilentWhileAnAdIsOpen) {
  net->SetPresentation(AdNetwork::Presentation::Card);
  Ready();
  EXPECT_EQ(AudioListener::volume(), 1.0f);
  ads->ShowInterstitial(20);
  Frames(1);
  ASSERT_TRUE(net->cardUp());
  EXPECT_EQ(AudioListener::volume(), 0.0f);
  Seconds(1);
  EXPECT_EQ(AudioListener::volume(), 0.0f);
  EXPECT_FALSE(net->CloseCard()) << "an interstitial may be closed only after two seconds";
  // With the first frame and the one second before it this makes about 2.1 s, just past the
  // two-second wait.
  Seconds(1.1);
  ASSERT_TRUE(net->CloseCard());
  Frames(1);
  EXPECT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(AdsManagerTest, AppOpenAdSilencesAudioUntilDismissed) {
  net->SetPresentation(AdNetwork::Presentation::Card);
  Ready();
  // Works only after OnSceneLoaded, which Ready has called.
  ads->OnAppActive();
  Frames(1);
  EXPECT_EQ(TakeAdLog(), (Lines{"show app-open"}));
  EXPECT_TRUE(ads->isAdShowing);
  EXPECT_TRUE(adapter().isSplashShowing);
  EXPECT_EQ(AudioListener::volume(), 0.0f);
  Seconds(2.1);
  ASSERT_TRUE(net->CloseCard());
  Frames(1);
  EXPECT_EQ(AudioListener::volume(), 1.0f);
  // Interstitial and rewarded ads keep isAdShowing for two seconds after their close; this kind
  // does not.
  EXPECT_FALSE(ads->isAdShowing) << "an app-open ad releases at once";
  EXPECT_FALSE(adapter().isSplashShowing);
  EXPECT_EQ(TakeAdLog(), (Lines{"load app-open"}));
}

TEST_F(AdsManagerTest, NoAppOpenAdWithinTwoSecondsOfAClose) {
  Ready();
  Lines order;
  WatchReward("complete", order);
  TakeAdLog();
  // The app resume that follows the ad's close comes a second later: no app-open ad.
  Seconds(1);
  EXPECT_TRUE(ads->isAdShowing);
  ads->OnAppActive();
  Frames(1);
  EXPECT_EQ(TakeAdLog(), Lines{});
  // The logged flag gives the reason for the refusal: the cover of the closed ad is still held,
  // rather than an ad being missing.
  EXPECT_EQ(logs.back(), "======OnAppActive isAdShowing:True");
  // Together with the second before it this passes the two-second hold, so the same call now shows
  // the ad.
  Seconds(1.1);
  EXPECT_FALSE(ads->isAdShowing);
  ads->OnAppActive();
  Frames(1);
  EXPECT_EQ(TakeAdLog(), (Lines{"show app-open"}));
}

// The cover stays exactly two seconds of real time after an ad closes: released on the frame that
// reaches 2 s (120 frames of 1/60 s), not one frame earlier or later.
TEST_F(AdsManagerTest, CoverIsReleasedTwoSecondsAfterTheClose) {
  Ready();
  ads->ShowInterstitial(20);
  // The limit ends the loop if the ad never closes, and the assertion after it then fails instead
  // of the test hanging.
  int frames = 0;
  while (!ads->releasePending() && frames < 10) Frames(1), ++frames;
  ASSERT_TRUE(ads->releasePending()) << "the interstitial closed";
  // Counting starts on the frame where the release is already pending: 2 s at 60 frames a second
  // are 120. The limit of 200 leaves room to see a late release without looping forever.
  int held = 0;
  while (ads->isAdShowing && held < 200) Frames(1), ++held;
  EXPECT_EQ(held, 120);
}

TEST_F(AdsManagerTest, ReleaseWaitsForTheLatestAd) {
  Ready();
  ads->ShowInterstitial(20);
  Frames(3);
  ASSERT_TRUE(ads->releasePending());
  // A rewarded ad opened inside the first ad's two seconds keeps the cover until its own close.
  Lines order;
  // Switched only now, so the interstitial above still closed by itself while the rewarded ad
  // stays up as a card.
  net->SetPresentation(AdNetwork::Presentation::Card);
  ads->ShowRewardAd([&] { order.push_back("reward"); });
  // The first ad's release would fall due about two seconds after its close, well inside these
  // three, and it must not uncover the ad now open.
  Seconds(3);
  ASSERT_TRUE(net->cardUp());
  EXPECT_TRUE(ads->isAdShowing);
}

TEST_F(AdsManagerTest, NoAppOpenAdBeforeTheFirstScreen) {
  ads->Init();
  // Lets the app-open ad finish loading, so the refusal below is not for want of an ad.
  Seconds(1.1);
  TakeAdLog();
  ads->OnAppActive();
  Frames(1);
  EXPECT_EQ(TakeAdLog(), Lines{});
  // False here means no ad was in the way; what is missing is the first OnSceneLoaded.
  EXPECT_EQ(logs.back(), "======OnAppActive isAdShowing:False");
}

TEST_F(AdsManagerTest, AppOpenAdExpiresAfterFourHours) {
  struct Case {
    double age;
    bool shown;
  };
  // Four hours are 14400 s: at 14399 the ad is still shown, at exactly 14400 it has expired.
  const Case cases[] = {{60, true}, {4 * 3600 - 1, true}, {4 * 3600, false}, {4 * 3600 + 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    ResetEngine();
    Ready();
    // Ready took some time after the load, so the load time is moved to now and each age is exact.
    adapter().loadSplashTime = Clock::UtcNow();
    Clock::Advance(c.age);
    ads->OnAppActive();
    Frames(1);
    // An expired ad is not shown; the same call requests a new one instead, and no cover goes up.
    EXPECT_EQ(TakeAdLog(), c.shown ? Lines{"show app-open"} : Lines{"load app-open"});
    EXPECT_EQ(ads->isAdShowing, c.shown);
  }
}

TEST_F(AdsManagerTest, ExpiredAppOpenAdIsReplacedByTheNewLoad) {
  Ready();
  Clock::Advance(5 * 3600);
  ads->OnAppActive();
  // The first call found the ad expired and began a load. It needs this time to finish before the
  // second call can show the new ad.
  Seconds(1.1);
  ads->OnAppActive();
  Frames(1);
  EXPECT_EQ(TakeAdLog(), (Lines{"load app-open", "show app-open"}));
}

TEST_F(AdsManagerTest, LoadFailuresClearTheSlotAndTheNextRequestReloads) {
  for (const char* failure : {"fail-load", "no-fill"}) {
    SCOPED_TRACE(failure);
    ResetEngine();
    ASSERT_TRUE(engine::PlatformScript::QueueAdOutcome(failure));  // used by the first load: app-open
    ASSERT_TRUE(engine::PlatformScript::QueueAdOutcome(failure));  // and the rewarded one
    // Init loads app-open first and rewarded second, so these two take the two queued failures.
    // Without OnSceneLoaded no interstitial load takes part.
    ads->Init();
    Seconds(1.1);
    EXPECT_FALSE(adapter().splashAd);
    EXPECT_FALSE(adapter().rewardedAd);
    TakeAdLog();
    int rewards = 0;
    ads->ShowRewardAd([&] { ++rewards; });
    Frames(1);
    EXPECT_EQ(TakeAdLog(), (Lines{"load rewarded"})) << "nothing shown; a new load starts";
    Seconds(1.1);
    // This request replaces the action stored by the failed one, so the earned ad counts one
    // reward and not two.
    ads->ShowRewardAd([&] { ++rewards; });
    Frames(3);
    EXPECT_EQ(TakeAdLog(), (Lines{"show rewarded", "load rewarded"}));
    EXPECT_EQ(rewards, 1);
  }
}

TEST_F(AdsManagerTest, FailedShowOfAnInterstitialReloadsIt) {
  Ready();
  // Ready has finished the loads, so the queued failure falls to the show.
  ASSERT_TRUE(engine::PlatformScript::QueueAdOutcome("fail-show"));
  ads->ShowInterstitial(20);
  Frames(2);
  EXPECT_FALSE(ads->isAdShowing);
  EXPECT_EQ(TakeAdLog(), (Lines{"show interstitial", "load interstitial"}));
  Seconds(1.1);
  // Little more than a second has passed and pacing still lets this through: a failed show does
  // not move the reference as a close does.
  ads->ShowInterstitial(20);
  Frames(1);
  EXPECT_EQ(TakeAdLog(), (Lines{"show interstitial"}));
}

TEST_F(AdsManagerTest, FailedPresentOfAnAppOpenAdReloadsWithoutCover) {
  Ready();
  ASSERT_TRUE(engine::PlatformScript::QueueAdOutcome("fail-show"));
  ads->OnAppActive();
  Frames(2);
  EXPECT_FALSE(ads->isAdShowing);
  // The failed ad has left its slot, and two frames are too few for the new load to fill it.
  EXPECT_FALSE(adapter().splashAd);
  EXPECT_EQ(TakeAdLog(), (Lines{"show app-open", "load app-open"}));
  EXPECT_EQ(AudioListener::volume(), 1.0f);
}

// An adapter that shows what it is told to, and counts its calls.
class FakeAdapter : public IAdsAdapter {
 public:
  explicit FakeAdapter(bool shows) : shows_(shows) {}
  bool ShowSplashAd() override { return Count(); }
  bool ShowInterstitial() override { return Count(); }
  bool ShowRewardedVideo() override { return Count(); }
  void CacheInterstitial() override { ++caches; }
  void CacheRewardedVideo() override { ++caches; }
  // Returns nothing, so the manager cannot learn from it whether a banner appeared.
  void ShowBanner() override { ++banners; }
  int calls = 0, caches = 0, banners = 0;

 private:
  // One counter serves the three kinds of show, so a test that asks for each kind once expects 3.
  bool Count() {
    ++calls;
    return shows_;
  }
  bool shows_;
};

TEST_F(AdsManagerTest, AdaptersAreTriedInOrderUntilOneShows) {
  auto refuses = std::make_shared<FakeAdapter>(false);
  auto shows = std::make_shared<FakeAdapter>(true);
  auto last = std::make_shared<FakeAdapter>(true);
  // Init is not called here, so the two gates are opened by hand: isInit for app-open ads and an
  // hour-old reference for pacing.
  ads->isInit = true;
  ads->adTime = Clock::UtcNow() - std::chrono::hours(1);
  // The null entry checks that an empty place in a list is skipped rather than called.
  for (auto* list : {&ads->sadArr, &ads->iadArr, &ads->radArr}) *list = {nullptr, refuses, shows, last};
  ads->ShowInterstitial(20);
  ads->ShowRewardAd([] {});
  // The fakes report success without opening an ad, so isAdShowing stays false and does not block
  // this call.
  ads->OnAppActive();
  EXPECT_EQ(refuses->calls, 3);
  EXPECT_EQ(shows->calls, 3);
  // The search ends at the first adapter that reports a show.
  EXPECT_EQ(last->calls, 0);
  ads->OnSceneLoaded();
  // Unlike showing, caching goes to each adapter in the list, even those after one that shows. The
  // count of 1 also tells that only the interstitial was requested, since `caches` counts both
  // kinds.
  EXPECT_EQ(refuses->caches, 1);
  EXPECT_EQ(last->caches, 1);
}

TEST_F(AdsManagerTest, BannersAreTriedOnceEachAndTheDefaultListIsEmpty) {
  Ready();
  ads->ShowBanner();
  EXPECT_EQ(ads->bannerNo, 0) << "no banner adapter is registered";
  auto first = std::make_shared<FakeAdapter>(false);
  auto second = std::make_shared<FakeAdapter>(false);
  ads->badArr = {first, second};
  ads->ShowBanner();
  ads->ShowBanner();
  // By now bannerNo has reached 2, the length of the list, so this call finds no adapter left and
  // does not start over.
  ads->ShowBanner();
  EXPECT_EQ(first->banners, 1);
  EXPECT_EQ(second->banners, 1);
  EXPECT_EQ(ads->bannerNo, 2);
}

}  // namespace
