// The hub's mini-game chooser as a child reaches it: the settings menu's play button and the
// not-enough-gold panel's open it, its games start "Game3" and "Game1", and a game's way back
// returns to the hub with the chooser open again over a carousel that waits until it is closed.
#include <string>

#include "hub_fixture.h"
#include "minigames/litBtnChance.h"
#include "services/AnalyticsManager.h"
#include "state/Globe.h"
#include "ui/Text.h"
#include "workshop/TurnScene.h"

using testhub::HubRun;

namespace {

class HubGames : public HubRun {
 protected:
  TurnScene& screen() { return *engine::Find("goldBan")->GetComponent<TurnScene>(); }
  static std::string TextOf(const std::string& name) {
    engine::GameObject* g = engine::Find(name);
    auto* t = g ? g->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "(none)";
  }
  /// Opens the chooser the way the menu offers it.
  void OpenChooserFromMenu() {
    Tap("menuBtn");
    ASSERT_TRUE(Active("menu"));
    Tap("anniu44");
    ASSERT_FALSE(Active("menu"));
    ASSERT_TRUE(Active("litGameBan"));
  }
  /// Taps a chooser game and runs until that game's screen is the active one.
  void StartGame(const std::string& button, const std::string& game) {
    Tap(button);
    Seconds(2);
    ASSERT_TRUE(IsActiveScene(game)) << button << " did not open " << game;
    EXPECT_EQ(engine::SceneManager::GetSceneByName("ChoiceDio"), nullptr) << "the hub was left";
  }
  /// Wins the game on screen and takes its way back.
  void WinAndGoBack() {
    auto* panel = engine::Find("goldBan")->GetComponent<litBtnChance>();
    ASSERT_NE(panel, nullptr);
    panel->_winBan->SetActive(true);
    Frames(1);
    Tap("winBack");
    Seconds(3);
    ASSERT_TRUE(IsActiveScene("ChoiceDio"));
    if (Active("mystery")) {
      // The mystery box may greet the child too; closing it leaves the chooser waiting.
      Tap("noNeedBtn");
      EXPECT_TRUE(box().isPauseScroll());
    }
  }
};

TEST_F(HubGames, BothGamesArePlayedFromTheHubAndLeadBackToItsChooser) {
  OpenHub("cn", [](App& a) { a.StarStore = 25; });
  ASSERT_TRUE(screen().starLock->activeSelf()) << "the cake game is locked on a new save";

  OpenChooserFromMenu();
  EXPECT_TRUE(box().isPauseScroll()) << "the carousel waits under the chooser";
  StartGame("lit1", "Game3");
  WinAndGoBack();
  EXPECT_TRUE(Active("litGameBan")) << "the chooser greets the child on the way back";
  EXPECT_FALSE(app().isShow);
  EXPECT_TRUE(box().isPauseScroll());

  // The first press on the cake game spends 20 stars and opens it; the second starts it.
  Tap("lit2");
  EXPECT_FALSE(Active("starLock"));
  EXPECT_EQ(app().StarStore, 5);
  EXPECT_EQ(TextOf("xingCout"), "5");
  EXPECT_EQ(Store()["game3Lock"], "1");
  EXPECT_EQ(Store()["StarStore"], "5");
  EXPECT_TRUE(IsActiveScene("ChoiceDio"));
  StartGame("lit2", "Game1");
  WinAndGoBack();
  EXPECT_TRUE(Active("litGameBan"));
  EXPECT_FALSE(Active("starLock")) << "the cake game stays open";

  Tap("closeGames");
  EXPECT_FALSE(Active("litGameBan"));
  EXPECT_FALSE(box().isPauseScroll()) << "closing the chooser lets the carousel go again";
}

TEST_F(HubGames, ThePlayButtonOfTheNotEnoughGoldPanelOffersTheGames) {
  SliderBox::focusIconID = 1;  // dinosaur 2, for sale, and no gold to buy it
  OpenHub();
  Tap("lock1");
  ASSERT_TRUE(Active("notGoldBan"));
  EXPECT_EQ(screen().playBan.get(), engine::Find("notGoldBan")) << "the hub has one not-enough-gold panel";
  Tap("playBtn");
  EXPECT_FALSE(Active("notGoldBan"));
  ASSERT_TRUE(Active("litGameBan"));
  StartGame("lit1", "Game3");
}

struct StarCase {
  const char* name;
  const char* closeButton;
  bool chooserAfter;  // the chooser is still open behind the dialog
};

class TooFewStars : public HubGames, public ::testing::WithParamInterface<StarCase> {};

TEST_P(TooFewStars, TheDialogClosesAndTheCarouselMovesOnceNothingCoversIt) {
  OpenHub("cn", [](App& a) { a.StarStore = 19; });
  OpenChooserFromMenu();
  Tap("lit2");
  ASSERT_TRUE(Active("noStarBan"));
  EXPECT_EQ(app().StarStore, 19) << "nothing is spent";
  EXPECT_TRUE(IsActiveScene("ChoiceDio"));
  Tap(GetParam().closeButton);
  EXPECT_FALSE(Active("noStarBan"));
  EXPECT_EQ(Active("litGameBan"), GetParam().chooserAfter);
  EXPECT_EQ(box().isPauseScroll(), GetParam().chooserAfter);
}

INSTANTIATE_TEST_SUITE_P(Buttons, TooFewStars,
                         ::testing::Values(StarCase{"NoThanks", "noStarClose", true}, StarCase{"LongButton", "noStarBtn", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
