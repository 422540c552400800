// The hub screen on scripted input: what it sets up when it opens, buying dinosaurs, the go
// buttons, the settings menu and its switches, the mystery box, and the English pictures.
#include <algorithm>
#include <chrono>
#include <set>

#include "audio/AudioRecorder.h"
#include "audio/AudioSource.h"
#include "core/Resource.h"
#include "hub_fixture.h"
#include "platform/AdNetwork.h"
#include "render/Camera.h"
#include "render/Material.h"
#include "render/Sprite.h"
#include "services/AdsManager.h"
#include "rewards/OpenBox.h"
#include "state/AlwayAudio.h"
#include "state/Globe.h"
#include "state/Loading.h"
#include "ui/EventSystem.h"
#include "ui/Image.h"
#include "ui/Text.h"

using testhub::HubRun;

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Returns a reference with no null check, so call it only once the hub is open and "BackMusic"
// exists.
AlwayAudio& Music() { return *engine::Find("BackMusic")->GetComponent<AlwayAudio>(); }

// Adds ways to come back to the hub within one run, so tests can check what the record carries
// from one visit to the next.
class HubScreen : public HubRun {
 protected:
  /// Leaves the hub for dinosaur 1's workshop and comes back through its back button.
  void Revisit() {
    // Goes through the real scene change both ways, so the hub is torn down and built again. A
    // failed ASSERT here returns from this helper only, and the caller's loop carries on.
    Globe::ChangeScene("ChoiceDio", "Scene1");
    Seconds(3);
    ASSERT_TRUE(IsActiveScene("Scene1"));
    Tap("backHome");
    Seconds(3);
    ASSERT_TRUE(IsActiveScene("ChoiceDio"));
  }
  /// Opens the hub and revisits it until the mystery box is offered (one chance in two a visit).
  bool OpenUntilMystery(const std::string& lang = "cn", int maxVisits = 24) {
    // The opening itself is visit 1, so 24 visits mean at most 23 revisits. The loop stops at the
    // first offer and leaves the box open for the caller. At one chance in two a visit, no offer
    // in 24 visits comes about once in 16.8 million runs.
    OpenHub(lang, {}, false);
    for (int visit = 1; visit < maxVisits && !Active("mystery"); ++visit) Revisit();
    return Active("mystery");
  }
};

TEST_F(HubScreen, OpeningTheHubSetsTheSceneUpFromTheRecord) {
  int musicMark = 0;
  OpenHub("cn", [&](App& a) {
    a.recordNum = 3;  // as if back from workshop 3
    a.GoldStore = 1234;
    a.StarStore = 56;
    musicMark = engine::AudioRecorder::Mark();
  });
  // The hub puts the workshop number back to 0 as it opens; the 3 set above is what makes the
  // reset visible.
  EXPECT_EQ(app().recordNum, 0);
  EXPECT_EQ(TextOf("GoldCout"), "1234");
  EXPECT_EQ(TextOf("xingCout"), "56");
  auto* cam = engine::Find("Main Camera")->GetComponent<engine::Camera>();
  EXPECT_TRUE(cam->orthographic);
  // The view is 24 units wide whatever the screen's shape: 540 by 960 has an aspect of 0.5625, 24
  // / 0.5625 is 42.67 units of height, and half of that, 21.33, is the orthographic size.
  EXPECT_NEAR(cam->orthographicSize, 24.0f / (540.0f / 960.0f) * 0.5f, 1e-4f);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->skybox, Icon(0)->m_materialSkybox) << "dinosaur 1's own sky";
  bool music = false;
  // Path and loop flag must match on the same entry, so a single unlooped play of the track would
  // not count.
  for (auto& s : engine::AudioRecorder::PlayedSince(musicMark)) music = music || (s.path == "Music/hub" && s.loop);
  EXPECT_TRUE(music) << "the hub starts the music";

  // The music starts again from the top every time the hub opens.
  const int mark = engine::AudioRecorder::Mark();
  Globe::ChangeScene("ChoiceDio", "Scene2");
  Seconds(3);
  Tap("backHome");
  Seconds(3);
  EXPECT_TRUE(Contains(engine::AudioRecorder::PathsSince(mark), "Music/hub"));
  EXPECT_EQ(app().recordNum, 0) << "the workshop had set it to 2";
}

// Comes back from a workshop, because only a loading screen with the percentage text has steps to
// collect. The set keeps each different text once, however many frames it stays up.
TEST_F(HubScreen, TheLoadingBarClimbsWhileTheHubIsBuilt) {
  OpenHub();
  Globe::ChangeScene("ChoiceDio", "Scene1");
  Seconds(3);
  Tap("backHome");
  std::set<std::string> shown;
  // The text object is looked up on every rendered frame, since the loading screen comes and goes
  // while the hook is in place. The hook writes to a local set, so it has to be removed before the
  // test ends.
  int hook = engine::Engine::Get().AddHook(engine::Hook::Render, [&] {
    if (engine::GameObject* g = engine::Find("loadingText")) shown.insert(g->GetComponent<engine::Text>()->text);
  });
  Seconds(3);
  engine::Engine::Get().RemoveHook(hook);
  EXPECT_GE(shown.size(), 5u) << "one step per builder stage: " << ::testing::PrintToString(shown);
}

// The id counts from 0, so id 2 is dinosaur 3 with "lock2", "goto2" and the key "lockArrIntList2".
// Where the purchase is refused, goldAfter equals gold.
struct PurchaseCase {
  const char* name;
  int id;
  int gold;
  bool unlocks;
  int goldAfter;
};

class PurchaseTest : public HubScreen, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(PurchaseTest, ALockButtonBuysTheDinosaurWhenTheShownGoldSuffices) {
  const PurchaseCase& c = GetParam();
  // Set before the hub opens, so that the carousel starts with this dinosaur in the middle and its
  // lock button can be tapped.
  SliderBox::focusIconID = c.id;
  OpenHub("cn", [&](App& a) { a.GoldStore = c.gold; });
  ASSERT_TRUE(Active("lock" + std::to_string(c.id)));
  ASSERT_FALSE(Active("goto" + std::to_string(c.id)));
  Tap("lock" + std::to_string(c.id));
  const std::string lockKey = "lockArrIntList" + std::to_string(c.id);
  EXPECT_EQ(app().GoldStore, c.goldAfter);
  EXPECT_EQ(TextOf("GoldCout"), std::to_string(c.goldAfter));
  EXPECT_EQ(app().lockArr[static_cast<size_t>(c.id)], c.unlocks ? 1 : 0);
  EXPECT_EQ(Active("goto" + std::to_string(c.id)), c.unlocks);
  EXPECT_EQ(Active("lock" + std::to_string(c.id)), !c.unlocks);
  EXPECT_EQ(Active("notGoldBan"), !c.unlocks);
  // The carousel is held only while the not-enough-gold panel is up; a purchase leaves it free.
  EXPECT_EQ(box().isPauseScroll(), !c.unlocks);
  auto store = Store();
  if (c.unlocks) {
    EXPECT_EQ(store["GoldStore"], std::to_string(c.goldAfter)) << "saved at once";
    EXPECT_EQ(store[lockKey], "1") << "saved at once";
  } else {
    // The gold given in the set-up lives in the running record only, so the store still holds "0".
    // Any write by the refused purchase would show here as the full amount, such as "4999".
    EXPECT_EQ(store["GoldStore"], "0") << "nothing paid, nothing saved";
    EXPECT_EQ(store[lockKey], "0");
    Tap("closeGold");
    EXPECT_FALSE(Active("notGoldBan"));
    EXPECT_FALSE(box().isPauseScroll());
  }
}

// Covers a price with change left over (4999 - 4000 = 999), one paid to the last coin (3000 - 3000
// = 0), and two missed by a single coin (4999 of 5000, 5999 of 6000).
INSTANTIATE_TEST_SUITE_P(Prices, PurchaseTest,
                         ::testing::Values(PurchaseCase{"Dino3For4000", 2, 4999, true, 999},
                                           PurchaseCase{"Dino4Costs5000", 3, 4999, false, 4999},
                                           PurchaseCase{"Dino2ForExactly3000", 1, 3000, true, 0},
                                           PurchaseCase{"Dino5Costs6000", 4, 5999, false, 5999}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second run gets no set-up values, so the lock and the gold it shows can come only from what
// the purchase saved.
TEST_F(HubScreen, AnUnlockedDinosaurStaysUnlockedOnTheNextRun) {
  SliderBox::focusIconID = 2;
  OpenHub("cn", [](App& a) { a.GoldStore = 4000; });
  Tap("lock2");
  ASSERT_EQ(app().lockArr[2], 1);
  Stop();
  // The focus is static and outlives the run, so it is set again rather than relying on what the
  // first run left in it.
  SliderBox::focusIconID = 2;
  OpenHub();
  EXPECT_EQ(app().lockArr, (std::vector<int>{1, 0, 1, 0, 0}));
  EXPECT_EQ(app().GoldStore, 0);
  EXPECT_TRUE(Active("goto2"));
  EXPECT_FALSE(Active("lock2"));
}

// Counts the button's own clicks beside the game's reaction. This shows that the click did arrive
// and that the game turned it down, rather than the tap having missed.
TEST_F(HubScreen, AGoButtonPressAfterADragOrDuringAGlideDoesNothing) {
  OpenHub();
  int clicks = 0;
  Group(0)->buttonGotoLevel()->GetComponent<engine::Button>()->onClick.Subscribe([&] { ++clicks; });
  // A drag that starts and ends on the go button: the button is clicked, the press is not taken.
  const engine::Vector2 c = ScreenOf("goto0");
  // The pointer goes 30 pixels away and returns before it is released, so press and release both
  // fall on the button, while the movement in between makes it a drag.
  Down(c);
  Frames(1);
  Move(c + engine::Vector2(0, 30));
  Frames(3);
  Move(c);
  Frames(3);
  Up(c);
  Frames(1);
  EXPECT_EQ(clicks, 1);
  Frames(2);
  ASSERT_FALSE(LeavingHub()) << "the drag opened a workshop";
  // While the carousel glides back onto dinosaur 1, a press from code (as the automation's
  // clicks are) is refused too.
  Settle();
  // The carousel is paused while the entry is moved 3 units off its place and the glide flag is
  // set by hand, so no update can move or settle it halfway through. Releasing the pause starts
  // the glide.
  box().SetPauseScroll(true);
  PlaceEntry(0, 3.0f);
  box().m_onTouchEndedSignY = 0;
  box().m_isMagneticCling = true;
  box().SetPauseScroll(false);
  Frames(3);
  // Both conditions are needed for the check below to mean anything: the glide is still running
  // and dinosaur 1 already counts as in the middle, so only the glide can be the reason for the
  // refusal.
  ASSERT_TRUE(box().m_isMagneticCling);
  ASSERT_TRUE(Icon(0)->inMiddle());
  Group(0)->buttonGotoLevel()->GetComponent<engine::Button>()->Click();
  EXPECT_EQ(clicks, 2);
  Frames(2);
  EXPECT_FALSE(LeavingHub()) << "the press during the glide opened a workshop";
  EXPECT_TRUE(IsActiveScene("ChoiceDio"));
}

// The id counts from 0 while scenes and recordNum count from 1: id 4 opens "Scene5" and leaves
// recordNum at 5.
struct GoCase {
  int id;
  const char* scene;
};

class GoTest : public HubScreen, public ::testing::WithParamInterface<GoCase> {};

TEST_P(GoTest, TheGoButtonOpensTheWorkshopThroughTheLoadingScreenAndAnInterstitial) {
  SliderBox::focusIconID = GetParam().id;
  // All five are unlocked, since a locked dinosaur shows its lock button in place of the go
  // button.
  OpenHub("cn", [](App& a) { a.lockArr = {1, 1, 1, 1, 1}; });
  const size_t ads = engine::AdNetwork::Get().Mark();
  Tap("goto" + std::to_string(GetParam().id));
  // Checked straight after the tap, while the loading screen is still up; three seconds later both
  // it and the hub must be gone.
  EXPECT_NE(engine::SceneManager::GetSceneByName("Loading"), nullptr);
  EXPECT_EQ(Globe::nextSceneName, GetParam().scene);
  Seconds(3);
  EXPECT_TRUE(IsActiveScene(GetParam().scene));
  EXPECT_EQ(engine::SceneManager::GetSceneByName("ChoiceDio"), nullptr);
  EXPECT_EQ(engine::SceneManager::GetSceneByName("Loading"), nullptr);
  EXPECT_EQ(app().recordNum, GetParam().id + 1);
  EXPECT_TRUE(Contains(engine::AdNetwork::Get().Since(ads), "show interstitial"));
}

// The go button asks for its interstitial with 20 seconds' spacing: none while the last ad closed
// under 20 seconds ago, one just after.
TEST_F(HubScreen, TheGoButtonsInterstitialWaitsTwentySecondsAfterTheLastAd) {
  struct Case {
    double secondsSinceAd;  // when the go button is pressed (the press itself takes a frame or two)
    bool interstitial;
  };
  // Each case is a whole run of its own, ended by Stop, so the second starts from a fresh hub and
  // not from one that is already leaving.
  for (const Case& c : {Case{19.9, false}, Case{20.1, true}}) {
    SCOPED_TRACE(c.secondsSinceAd);
    OpenHub("cn", [](App& a) { a.lockArr = {1, 1, 1, 1, 1}; });
    // Moves the last ad's time back from now instead of waiting for it. It is set after the hub
    // has opened and just before the press, so the opening does not use up the tenth of a second
    // that keeps 19.9 under the limit.
    AdsManager::instance()->adTime =
        engine::Clock::UtcNow() - std::chrono::duration_cast<engine::Clock::TimePoint::duration>(
                                      std::chrono::duration<double>(c.secondsSinceAd));
    const size_t ads = engine::AdNetwork::Get().Mark();
    Tap("goto0");
    Frames(2);
    EXPECT_TRUE(LeavingHub());
    EXPECT_EQ(Contains(engine::AdNetwork::Get().Since(ads), "show interstitial"), c.interstitial);
    Stop();
  }
}

INSTANTIATE_TEST_SUITE_P(Dinosaurs, GoTest, ::testing::Values(GoCase{0, "Scene1"}, GoCase{4, "Scene5"}),
                         [](const auto& info) { return std::string(info.param.scene); });

// The loop goes on after the offer, so the remaining visits check that it does not come again.
// Visit 0 is the opening itself, followed by eleven revisits.
TEST_F(HubScreen, TheMysteryBoxIsOfferedAtMostOncePerRun) {
  OpenHub("cn", {}, false);
  int offered = 0;
  for (int visit = 0; visit < 12; ++visit) {
    if (visit > 0) Revisit();
    if (Active("mystery")) {
      ++offered;
      EXPECT_TRUE(app().mysteryOnce);
      EXPECT_TRUE(box().isPauseScroll());
      Tap("closeMystery");
      EXPECT_FALSE(Active("mystery"));
      EXPECT_FALSE(box().isPauseScroll());
    }
  }
  EXPECT_EQ(offered, 1) << "one chance in two a visit, and never again once offered";
}

struct RewardCase {
  const char* name;
  engine::AdOutcome outcome;
  bool rewarded;
};

class MysteryRewardTest : public HubScreen, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(MysteryRewardTest, TheMysteryBoxPaysThroughARewardedAd) {
  ASSERT_TRUE(OpenUntilMystery());
  const bool rewarded = GetParam().rewarded;
  // The reward controller's flying gold, which credits goldNum when it lands.
  engine::GameObject* goldFly = engine::Find("goldBan")->GetComponent<OpenBox>()->_goldFly.get();
  ASSERT_NE(goldFly, nullptr);
  const int gold = app().GoldStore;
  // The outcome is queued before the tap, because the tap shows the ad that uses it.
  engine::AdNetwork::Get().QueueOutcome(GetParam().outcome);
  const int sounds = engine::AudioRecorder::Mark();
  Tap("myButton");
  // Six frames are enough for the ad to end but not for the gold to land. A watched ad therefore
  // shows 1000 waiting in goldNum with GoldStore unchanged, and only after the two seconds below
  // is it added and saved.
  Frames(6);
  EXPECT_EQ(app().goldNum, rewarded ? 1000 : 0);
  EXPECT_EQ(app().GoldStore, gold) << "the flying gold credits it, not the box";
  EXPECT_EQ(goldFly->activeSelf(), rewarded);
  EXPECT_EQ(Active("mystery"), !rewarded);
  // A skipped ad leaves the box open and the carousel held, so the child can still try again or
  // close it.
  EXPECT_EQ(box().isPauseScroll(), !rewarded);
  EXPECT_EQ(Contains(engine::AudioRecorder::PathsSince(sounds), "Sounds/goldBling"), rewarded);
  Seconds(2);
  EXPECT_FALSE(goldFly->activeSelf());
  EXPECT_EQ(app().GoldStore, gold + (rewarded ? 1000 : 0));
  EXPECT_EQ(Store()["GoldStore"], std::to_string(gold + (rewarded ? 1000 : 0)));
  EXPECT_EQ(TextOf("GoldCout"), std::to_string(gold + (rewarded ? 1000 : 0)));
}

INSTANTIATE_TEST_SUITE_P(Ads, MysteryRewardTest,
                         ::testing::Values(RewardCase{"Watched", engine::AdOutcome::Complete, true},
                                           RewardCase{"Skipped", engine::AdOutcome::Skip, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HubScreen, TheMusicSwitchMutesAtOnceAndTheSoundSwitchSilencesLaterEffects) {
  OpenHub();
  Tap("menuBtn");
  ASSERT_TRUE(Active("menu"));
  EXPECT_TRUE(box().isPauseScroll());
  // Both switches start on, so the first tap on each one turns it off.
  EXPECT_TRUE(Shows("anniu11", "soundOpen"));
  EXPECT_TRUE(Shows("anniu22", "soundOpen"));

  Tap("anniu11");
  EXPECT_TRUE(Music().source()->mute()) << "muted in the frame of the press";
  EXPECT_FALSE(Music().bgMusicBool);
  EXPECT_TRUE(Shows("anniu11", "soundClose"));
  Tap("anniu11");
  EXPECT_FALSE(Music().source()->mute());
  EXPECT_TRUE(Music().bgMusicBool);
  EXPECT_TRUE(Shows("anniu11", "soundOpen"));

  int mark = engine::AudioRecorder::Mark();
  Tap("anniu22");
  EXPECT_FALSE(Music().effSoundBool);
  EXPECT_TRUE(Shows("anniu22", "soundClose"));
  EXPECT_FALSE(Music().source()->mute()) << "the sound switch mutes nothing";
  EXPECT_TRUE(Contains(engine::AudioRecorder::PathsSince(mark), "Sounds/click")) << "the press itself still clicks";

  // A fresh mark, because the press that turned the effects off was itself heard; only presses
  // after this point have to be silent.
  mark = engine::AudioRecorder::Mark();
  Tap("anniu33");
  EXPECT_FALSE(Active("menu"));
  EXPECT_FALSE(box().isPauseScroll());
  Tap("menuBtn");
  EXPECT_FALSE(Contains(engine::AudioRecorder::PathsSince(mark), "Sounds/click")) << "later presses are silent";
  EXPECT_TRUE(Shows("anniu22", "soundClose")) << "the menu shows the switch as it is";
}

// Two ways in, each with and without a chooser to hand over to. Both have to close their own
// panel, and they must agree on whether the carousel stays held.
struct ChooserCase {
  const char* name;
  bool fromMenu;  // menu button 4, else the not-enough-gold panel's play button
  bool withChooser;
};

class ChooserTest : public HubScreen, public ::testing::WithParamInterface<ChooserCase> {};

TEST_P(ChooserTest, MenuButtonFourAndThePlayButtonHandOverToTheMiniGameChooser) {
  const ChooserCase& c = GetParam();
  SliderBox::focusIconID = 1;  // dinosaur 2, for sale, and no gold to buy it
  OpenHub();
  // The hub's own mini-game chooser (on the screen controller of "goldBan"), or a hub built
  // without one.
  engine::GameObject* chooser = c.withChooser ? game().litGameBan.get() : nullptr;
  // The pointer is taken from the controller before the reference is cleared. Clearing it is
  // enough to make the hub behave as one without a chooser.
  if (c.withChooser)
    ASSERT_NE(chooser, nullptr);
  else
    game().litGameBan = nullptr;
  if (c.fromMenu) {
    Tap("menuBtn");
    Tap("anniu44");
  } else {
    // The new record has no gold, so the lock of dinosaur 2 opens the panel that holds the play
    // button.
    Tap("lock1");
    ASSERT_TRUE(Active("notGoldBan"));
    Tap("playBtn");
  }
  EXPECT_FALSE(Active("menu"));
  EXPECT_FALSE(Active("notGoldBan"));
  if (chooser) {
    EXPECT_TRUE(chooser->activeSelf());
    EXPECT_TRUE(box().isPauseScroll()) << "the carousel stays paused under the chooser";
  } else {
    // The panel that paused the carousel has closed and no chooser will release it later, so the
    // pause must end here or the carousel would stay stuck.
    EXPECT_FALSE(box().isPauseScroll()) << "with nothing to hand over to, the carousel moves again";
  }
}

INSTANTIATE_TEST_SUITE_P(Routes, ChooserTest,
                         ::testing::Values(ChooserCase{"MenuWithChooser", true, true},
                                           ChooserCase{"MenuWithoutChooser", true, false},
                                           ChooserCase{"NotGoldWithChooser", false, true},
                                           ChooserCase{"NotGoldWithoutChooser", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct LockTabCase {
  const char* name;
  int gold;
  int goldAfter;
  bool panel;
};

class LockTabTest : public HubScreen, public ::testing::WithParamInterface<LockTabCase> {};

// Calls openLockTab directly, without a button. It takes 3000 from the gold: 3500 leaves 500,
// exactly 3000 leaves 0, and 2999 is left alone and opens the panel.
TEST_P(LockTabTest, TheLockTabPaysThreeThousandFromTheShownGold) {
  const LockTabCase& c = GetParam();
  OpenHub("cn", [&](App& a) { a.GoldStore = c.gold; });
  game().openLockTab();
  EXPECT_EQ(app().GoldStore, c.goldAfter);
  EXPECT_EQ(TextOf("GoldCout"), std::to_string(c.goldAfter));
  EXPECT_EQ(Active("notGoldBan"), c.panel);
  // Holds in all three cases, so openLockTab leaves the carousel paused whether or not it was
  // paid.
  EXPECT_TRUE(box().isPauseScroll());
  EXPECT_EQ(Store()["GoldStore"], "0") << "this payment is not saved here";
}

INSTANTIATE_TEST_SUITE_P(Gold, LockTabTest,
                         ::testing::Values(LockTabCase{"Enough", 3500, 500, false}, LockTabCase{"Exactly", 3000, 0, false},
                                           LockTabCase{"Short", 2999, 2999, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HubScreen, MenuButtonFourAloneLeavesTheCarouselPaused) {
  OpenHub();
  Tap("menuBtn");
  engine::GameObject* four = engine::Find("anniu44");
  ASSERT_NE(four, nullptr);
  // The direct call below skips the tap that would normally select the button, so the selection is
  // made by hand first.
  engine::EventSystem::SetSelectedGameObject(four);
  game().anniuMode();
  EXPECT_FALSE(Active("menu"));
  // In the chooser test a real tap on this button, with no chooser, ends with the carousel moving.
  // The release therefore does not come from anniuMode but from something else the tap sets off.
  EXPECT_TRUE(box().isPauseScroll());
}

struct LanguageCase {
  const char* lang;
  const char* gift;
  const char* claim;
  const char* noNeed;
  const char* menuTitle;
  const char* notGold;
  const char* playButton;
  const char* noGold;
};

class LanguageTest : public HubScreen, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageTest, PanelsShowTheirPicturesAndWordsInTheLanguage) {
  const LanguageCase& c = GetParam();
  SliderBox::focusIconID = 1;  // dinosaur 2, for sale, and no gold to buy it
  // The box may take several visits to appear, and dinosaur 2 must still be in the middle after
  // them, because its lock button is tapped further down.
  ASSERT_TRUE(OpenUntilMystery(c.lang));
  EXPECT_TRUE(Shows("myImage", c.gift));
  EXPECT_TRUE(Shows("myButton", c.claim));
  EXPECT_EQ(TextOf("noNeedText"), c.noNeed);
  // Each panel is closed and the carousel left to settle before the next tap, since closing a
  // panel lets it move again.
  Tap("noNeedBtn");
  Settle();

  Tap("menuBtn");
  EXPECT_TRUE(Shows("menuImage", c.menuTitle));
  Tap("anniu33");
  Settle();

  Tap("lock1");
  ASSERT_TRUE(Active("notGoldBan"));
  EXPECT_TRUE(Shows("gameToImage", c.notGold));
  EXPECT_TRUE(Shows("playBtn", c.playButton));
  EXPECT_EQ(TextOf("gameToText"), c.noGold);
}

// "cn" takes its pictures from "UI/" and "en" from "En/". Within a language the mystery box and
// the not-enough-gold panel use the same words to decline.
INSTANTIATE_TEST_SUITE_P(Languages, LanguageTest,
                         ::testing::Values(LanguageCase{"cn", "UI/gift", "UI/claim", "不用了", "UI/menuTitle", "UI/notGold",
                                                        "UI/playBtn", "不用了"},
                                           LanguageCase{"en", "En/gift", "En/claim", "no thanks", "En/musicEn",
                                                        "En/notGoldEn", "En/playEn", "no thanks"}),
                         [](const auto& info) { return std::string(info.param.lang); });

}  // namespace
