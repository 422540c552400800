// The simulated ad network: load timing, the script queue, the ad log, the card's countdown,
// its close rules, the input it keeps from the game, and events reaching the main thread only.
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ServicesFixture.h"
#include "core/Object.h"
#include "platform/AdNetwork.h"
#include "platform/MainThread.h"
#include "platform/PlatformScript.h"

namespace {

using engine::AdError;
using engine::AdFormat;
using engine::AdNetwork;
using engine::AdState;
using engine::NetworkAd;
using Lines = std::vector<std::string>;

// Drives the simulated ad network through the engine's frame loop and compares the exact order of
// the events it raises. A test loads an ad, subscribes to it, advances time with Seconds or
// Frames, and then checks the names gathered in the shared events list. Delivery waits for a later
// frame, so handlers attached just after Load miss nothing, and each expectation needs frames to
// run first. Ads shown without a card finish by themselves, while tests that select the Card
// presentation must also close it.
class AdNetworkTest : public servicestest::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    net = &AdNetwork::Get();
  }
  /// Subscribes to every event of `ad`, writing their names into `events`.
  void Record(const std::shared_ptr<NetworkAd>& ad) {
    ad->onLoaded.Subscribe([this] { events.push_back("loaded"); });
    // The error code becomes part of the recorded name, so comparing the list checks the reason
    // for a failure as well as its place in the order.
    ad->onFailedToLoad.Subscribe([this](const AdError& e) { events.push_back("failed to load " + std::to_string(e.code)); });
    ad->onOpening.Subscribe([this] { events.push_back("opening"); });
    ad->onPresented.Subscribe([this] { events.push_back("presented"); });
    ad->onImpressionRecorded.Subscribe([this] { events.push_back("impression"); });
    ad->onPaid.Subscribe([this] { events.push_back("paid"); });
    ad->onEarnedReward.Subscribe([this] { events.push_back("earned reward"); });
    ad->onClosed.Subscribe([this] { events.push_back("closed"); });
    ad->onDismissed.Subscribe([this] { events.push_back("dismissed"); });
    ad->onFailedToShow.Subscribe([this](const AdError& e) { events.push_back("failed to show " + std::to_string(e.code)); });
  }
  // Waits 1.1 seconds, just past the one-second fill, then clears the list so that a test sees
  // only what follows the load. It does not check the result: with a load failure queued, the ad
  // comes back in the Failed state.
  std::shared_ptr<NetworkAd> Loaded(AdFormat format) {
    auto ad = net->Load(format, "unit");
    Record(ad);
    Seconds(1.1);
    events.clear();
    return ad;
  }
  engine::Vector2 Centre(const engine::Rect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

  AdNetwork* net = nullptr;
  Lines events;
};

TEST_F(AdNetworkTest, LoadFillsAfterAboutOneSecondWithCompletionFirst) {
  std::shared_ptr<NetworkAd> completed;
  // The callback receives the same object that Load returned, which the pointer comparison below
  // checks. It writes to locals by reference, so they must live until the load finishes.
  auto ad = net->Load(AdFormat::Rewarded, "unit", [&](std::shared_ptr<NetworkAd> a, const AdError& e) {
    events.push_back(e ? "completion error" : "completion");
    completed = a;
  });
  Record(ad);
  // 0.9 and then 0.2 seconds bracket the fill: still loading at 0.9, loaded by 1.1.
  Seconds(0.9);
  EXPECT_EQ(ad->state(), AdState::Loading);
  EXPECT_TRUE(events.empty());
  Seconds(0.2);
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_EQ(completed, ad);
  EXPECT_EQ(events, (Lines{"completion", "loaded"}));
  EXPECT_FALSE(ad->product().name.empty());
}

TEST_F(AdNetworkTest, ScriptedLoadFailures) {
  struct Case {
    const char* word;
    std::string unit;
    Lines expected;
  };
  // A null word queues no outcome, so the third row fails purely because of its empty unit id.
  // Each cause has its own code: 2, 3 and 1.
  const Case cases[] = {
      {"fail-load", "unit", {"completion without ad", "failed to load 2"}},
      {"no-fill", "unit", {"completion without ad", "failed to load 3"}},
      {nullptr, "", {"completion without ad", "failed to load 1"}},  // an empty unit id
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word ? c.word : "empty unit id");
    events.clear();
    if (c.word) {
      ASSERT_TRUE(engine::PlatformScript::QueueAdOutcome(c.word));
    }
    // On failure the callback gets a null ad, yet the pointer returned by Load stays valid and
    // moves to Failed.
    auto ad = net->Load(AdFormat::Interstitial, c.unit, [&](std::shared_ptr<NetworkAd> a, const AdError& e) {
      events.push_back(!a && e ? "completion without ad" : "completion");
    });
    Record(ad);
    Seconds(1.1);
    EXPECT_EQ(events, c.expected);
    EXPECT_EQ(ad->state(), AdState::Failed);
  }
}

TEST_F(AdNetworkTest, ShowOutcomesWaitForAShowAndLoadOutcomesForALoad) {
  ASSERT_TRUE(engine::PlatformScript::QueueAdOutcome("skip"));
  ASSERT_TRUE(engine::PlatformScript::QueueAdOutcome("no-fill"));
  // The first load takes the no-fill although the skip was queued before it.
  auto first = Loaded(AdFormat::Rewarded);
  EXPECT_EQ(first->state(), AdState::Failed);
  // Loading again clears the first ad's failure events. The skip is still queued, because neither
  // load consumes it.
  auto second = Loaded(AdFormat::Rewarded);
  ASSERT_TRUE(second->IsLoaded());
  net->Show(second);
  Frames(3);
  EXPECT_EQ(events, (Lines{"opening", "closed"})) << "the queued skip gives no reward";
}

TEST_F(AdNetworkTest, HeadlessShowCompletesOneFrameAfterOpening) {
  struct Case {
    AdFormat format;
    Lines expected;
  };
  // App-open ads report through a different set of events, so they expect presented and dismissed
  // where the other formats expect opening and closed.
  const Case cases[] = {
      {AdFormat::Rewarded, {"opening", "earned reward", "closed"}},
      {AdFormat::Interstitial, {"opening", "closed"}},
      {AdFormat::AppOpen, {"presented", "impression", "paid", "dismissed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::AdFormatName(c.format));
    auto ad = Loaded(c.format);
    net->Show(ad);
    EXPECT_TRUE(events.empty()) << "events never arrive inside the call";
    // The first frame puts the ad up and the second finishes it, so adShowing is true only between
    // the two.
    Frames(1);
    EXPECT_TRUE(net->adShowing());
    Frames(1);
    EXPECT_EQ(events, c.expected);
    EXPECT_EQ(ad->state(), AdState::Used);
    EXPECT_FALSE(net->adShowing());
  }
}

TEST_F(AdNetworkTest, ShowingAnAdThatIsNotReadyFails) {
  auto loading = net->Load(AdFormat::Rewarded, "unit");
  Record(loading);
  net->Show(loading);
  Frames(1);
  EXPECT_EQ(events, (Lines{"failed to show 4"}));
  // The refused show does not spoil the load: the same ad still fills and can be shown afterwards.
  Seconds(1.1);
  events.clear();
  net->Show(loading);
  // Both calls come before a frame runs. The refusal is reported after opening, and the first show
  // still runs on to its reward and close.
  net->Show(loading);  // twice: the second is refused
  Frames(3);
  EXPECT_EQ(events, (Lines{"opening", "failed to show 4", "earned reward", "closed"}));
}

TEST_F(AdNetworkTest, AdLogListsRequestsAndShowsSinceAMark) {
  auto a = net->Load(AdFormat::AppOpen, "unit");
  // Taken after the first load, so that request is left out of Since(mark) but still counts in the
  // four entries of TakeAdLog: two loads and two shows.
  size_t mark = net->Mark();
  auto b = net->Load(AdFormat::Rewarded, "unit");
  Seconds(1.1);
  net->Show(b);
  net->Show(a);
  EXPECT_EQ(net->Since(mark), (Lines{"load rewarded", "show rewarded", "show app-open"}));
  EXPECT_EQ(net->Since(net->Mark()), Lines{});
  // The automation's own mark moves on with every take.
  EXPECT_EQ(engine::PlatformScript::TakeAdLog().size(), 4u);
  EXPECT_EQ(engine::PlatformScript::TakeAdLog(), Lines{});
}

TEST_F(AdNetworkTest, ScriptRejectsUnknownOutcomes) {
  std::string error;
  EXPECT_FALSE(engine::PlatformScript::QueueAdOutcome("win", &error));
  EXPECT_NE(error.find("complete, skip, fail-load, fail-show or no-fill"), std::string::npos);
  // A refused word must leave nothing behind in either queue, or it would alter a later load or
  // show.
  EXPECT_EQ(net->queuedLoadOutcomes() + net->queuedShowOutcomes(), 0);
}

TEST_F(AdNetworkTest, RewardedCardCountsDownToTheReward) {
  net->SetPresentation(AdNetwork::Presentation::Card);
  auto ad = Loaded(AdFormat::Rewarded);
  net->Show(ad);
  Frames(1);
  ASSERT_TRUE(net->cardUp());
  EXPECT_EQ(net->card()->product.name, ad->product().name);
  // The full countdown is still left on the frame that brings the card up.
  EXPECT_FLOAT_EQ(net->card()->secondsLeft, AdNetwork::kRewardCountdownSeconds);
  EXPECT_TRUE(net->card()->canClose) << "a rewarded ad may be closed early";
  // Stops 0.5 seconds short of the reward; the next 0.6 seconds carry the countdown about 0.1 past
  // zero.
  Seconds(AdNetwork::kRewardCountdownSeconds - 0.5);
  EXPECT_EQ(events, (Lines{"opening"}));
  Seconds(0.6);
  EXPECT_EQ(events, (Lines{"opening", "earned reward"}));
  EXPECT_TRUE(net->card()->rewardEarned);
  EXPECT_TRUE(net->cardUp()) << "the player closes it";
  ASSERT_TRUE(net->CloseCard());
  EXPECT_FALSE(net->cardUp());
  // CloseCard takes the card down at once, but the closed event needs another frame to arrive.
  Frames(1);
  EXPECT_EQ(events, (Lines{"opening", "earned reward", "closed"}));
}

TEST_F(AdNetworkTest, InterstitialAndAppOpenCardsCloseAfterTwoSeconds) {
  net->SetPresentation(AdNetwork::Presentation::Card);
  for (AdFormat format : {AdFormat::Interstitial, AdFormat::AppOpen}) {
    SCOPED_TRACE(engine::AdFormatName(format));
    auto ad = Loaded(format);
    net->Show(ad);
    Frames(1);
    ASSERT_TRUE(net->cardUp());
    Seconds(AdNetwork::kCloseDelaySeconds - 0.2);
    EXPECT_FALSE(net->card()->canClose);
    // A refused close returns false and leaves the card up, so its state can still be read below.
    EXPECT_FALSE(net->CloseCard());
    Seconds(0.3);
    EXPECT_TRUE(net->card()->canClose);
    EXPECT_TRUE(net->CloseCard());
    Frames(1);
    EXPECT_EQ(events.back(), format == AdFormat::AppOpen ? "dismissed" : "closed");
  }
}

// Counts what the game sees of the input.
class InputProbe : public engine::Component {
 public:
  void Update() override {
    if (engine::Input::GetMouseButtonDown(0)) ++clicks;
    // Counts frames with a finger down, not just the first contact, so a held touch that leaked
    // through later would also show.
    if (engine::Input::touchCount() > 0) ++touchFrames;
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) ++keys;
  }
  int clicks = 0, touchFrames = 0, keys = 0;
};

TEST_F(AdNetworkTest, CardKeepsAllInputFromTheGameAndTakesItsOwnClosePress) {
  net->SetPresentation(AdNetwork::Presentation::Card);
  InputProbe* probe = engine::CreateObject("probe")->AddComponent<InputProbe>();
  // Press and release are queued together, so a whole click falls within one frame.
  auto press = [](engine::Vector2 p) {
    engine::Input::QueueMouseMove(p);
    engine::Input::QueueMouseButton(0, true);
    engine::Input::QueueMouseButton(0, false);
  };
  const engine::AdCardLayout layout = engine::LayoutAdCard(engine::Screen::width(), engine::Screen::height());
  // The minimum scales with screen width: 120 pixels at 1080 wide, 60 at 540.
  EXPECT_GE(layout.closeButton.width, 120.0f * engine::Screen::width() / 1080.0f) << "a touch target for small thumbs";

  auto ad = Loaded(AdFormat::Interstitial);
  net->Show(ad);
  Frames(1);
  ASSERT_TRUE(net->cardUp());
  press(Centre(layout.card));
  engine::Input::QueueTouch(3, engine::TouchPhase::Began, Centre(layout.card));
  engine::Input::QueueKey(engine::KeyCode::Space, true);
  Frames(2);
  // The finger and key are released while the card is still up, so neither is left held when the
  // game gets its input back.
  engine::Input::QueueTouch(3, engine::TouchPhase::Ended, Centre(layout.card));
  engine::Input::QueueKey(engine::KeyCode::Space, false);
  press(Centre(layout.closeButton));  // too early for an interstitial
  Frames(1);
  EXPECT_TRUE(net->cardUp());
  Seconds(AdNetwork::kCloseDelaySeconds);
  // The press that closes the card must not reach the game either, which is why the click count is
  // still zero afterwards.
  press(Centre(layout.closeButton));
  Frames(1);
  EXPECT_FALSE(net->cardUp());
  EXPECT_EQ(probe->clicks, 0);
  EXPECT_EQ(probe->touchFrames, 0);
  EXPECT_EQ(probe->keys, 0);
  Frames(1);
  EXPECT_EQ(events, (Lines{"opening", "closed"}));
  // With the card gone the game hears the player again.
  press(Centre(layout.card));
  Frames(1);
  EXPECT_EQ(probe->clicks, 1);
}

TEST_F(AdNetworkTest, BackKeyClosesTheCardWhenAllowed) {
  net->SetPresentation(AdNetwork::Presentation::Card);
  auto ad = Loaded(AdFormat::Rewarded);
  net->Show(ad);
  Frames(1);
  // A rewarded card may be closed at once, so no wait is needed. Closing before the countdown ends
  // gives no reward, hence its absence from the events.
  engine::Input::QueueKey(engine::KeyCode::Escape, true);
  Frames(1);
  EXPECT_FALSE(net->cardUp());
  engine::Input::QueueKey(engine::KeyCode::Escape, false);
  Frames(1);
  EXPECT_FALSE(engine::Input::backKeyUp()) << "the release that follows does not reach the game";
  EXPECT_EQ(events, (Lines{"opening", "closed"}));
}

TEST_F(AdNetworkTest, CallsFromOtherThreadsRunOnTheMainThreadAtTheNextFrame) {
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<std::thread::id> ranOn;
  std::thread sdkThread([&] {
    for (int i = 0; i < 3; ++i) engine::MainThread::Post([&] { ranOn.push_back(std::this_thread::get_id()); });
  });
  // Joining first guarantees that all three posts are queued before the checks, and that an empty
  // list means none ran on the posting thread.
  sdkThread.join();
  EXPECT_TRUE(ranOn.empty());
  EXPECT_EQ(engine::MainThread::pendingCount(), 3);
  Frames(1);
  ASSERT_EQ(ranOn.size(), 3u);
  for (auto id : ranOn) EXPECT_EQ(id, mainThread);
}

}  // namespace
