// The adventure's panels: the info panel's hearts, gold and time, its sound menu; the game-over
// panel's bonus video (granted once only) and the way back; the time-end panel's extra minute.
#include <gtest/gtest.h>

#include "adventure_fixture.h"
#include "platform/PlatformScript.h"
#include "render/Sprite.h"
#include "state/AlwayAudio.h"
#include "ui/EventSystem.h"

namespace {

using testadventure::AdventureRun;

TEST(AdventureInfoText, GoldAndTimeFormats) {
  using AdventureScene::PanelInfo;
  EXPECT_EQ(PanelInfo::FormatGold(36), "00036");
  EXPECT_EQ(PanelInfo::FormatGold(0), "00000");
  EXPECT_EQ(PanelInfo::FormatGold(123456), "123456");  // five digits at least, not at most
  EXPECT_EQ(PanelInfo::FormatTime(65), "01:05");
  EXPECT_EQ(PanelInfo::FormatTime(0), "00:00");
  EXPECT_EQ(PanelInfo::FormatTime(-3), "00:00");
  EXPECT_EQ(PanelInfo::FormatTime(600), "10:00");
}

TEST_F(AdventureRun, TheInfoPanelShowsHeartsGoldAndTime) {
  OpenAdventure(0, 65);
  QuietEnemies();
  Frames(2);
  auto text = [](const char* name) { return engine::Find(name)->GetComponent<engine::Text>()->text; };
  EXPECT_EQ(text("timeText"), "01:05");
  main()->SetGoldCount(36, false);
  Frames(1);
  EXPECT_EQ(text("goldText"), "00036");
  // Hit points 2 of 3: the last heart turns.
  for (int i = 0; i < 5; ++i) player().OnEnemyAttack();
  Frames(1);
  auto look = [](int n) {
    return engine::Find("heart" + std::to_string(n))->GetComponent<AdventureScene::ImageSwitcher>()->current();
  };
  EXPECT_EQ(look(1), 0);
  EXPECT_EQ(look(2), 0);
  EXPECT_EQ(look(3), 1);
}

TEST_F(AdventureRun, TheSoundMenuSwitchesMusicAndEffects) {
  OpenAdventure(0, 60);
  QuietEnemies();
  auto* info = engine::Find("PanelInfo")->GetComponent<AdventureScene::PanelInfo>();
  AlwayAudio* music = engine::Find("BackMusic")->GetComponent<AlwayAudio>();
  info->OnClickSettings();
  ASSERT_NE(engine::Find("menuObj"), nullptr);
  struct Case {
    const char* button;
    bool music, effects, menuOpen;
  };
  for (const Case& c : {Case{"anniu11", false, true, true}, Case{"anniu22", false, false, true}, Case{"anniu11", true, false, true},
                        Case{"anniu33", true, false, false}}) {
    engine::EventSystem::SetSelectedGameObject(engine::Find(c.button) ? engine::Find(c.button) : engine::Find("menuObj"));
    info->anniuMode();
    EXPECT_EQ(music->bgMusicBool, c.music) << c.button;
    EXPECT_EQ(music->effSoundBool, c.effects) << c.button;
    EXPECT_EQ(engine::Find("menuObj") != nullptr, c.menuOpen) << c.button;
  }
  EXPECT_FALSE(music->source()->mute());
  // Play goes on with the menu open: the clock was not stopped.
  EXPECT_TRUE(main()->isGameing());
}

TEST_F(AdventureRun, TheBonusVideoDoublesTheGoldOnceAndTheBackButtonSavesIt) {
  OpenAdventure(0, 2);
  QuietEnemies();
  const int start = app().GoldStore;
  main()->SetGoldCount(start + 60, false);  // five coins
  Seconds(2.1);                             // time up: the offer of a minute more
  main()->m_panelTimeEnd->OnClickNoThanks();
  Seconds(3.5);                             // the countdown, the panel
  auto* panel = engine::Find("PanelGameOver")->GetComponent<AdventureScene::PanelGameOver>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(engine::Find("goldCount")->GetComponent<engine::Text>()->text, "60");
  ASSERT_TRUE(engine::PlatformScript::QueueAdOutcome("complete"));
  panel->OnClickRestart();
  Seconds(8.0);  // the video plays to its end and the bonus coin flies
  EXPECT_TRUE(panel->bonusGranted());
  EXPECT_EQ(engine::Find("yesBtn"), nullptr);
  EXPECT_EQ(engine::Find("yesText"), nullptr) << "the x2 goes with its button";
  EXPECT_EQ(main()->goldCount(), start + 120);
  // Another video grants nothing more.
  ASSERT_TRUE(engine::PlatformScript::QueueAdOutcome("complete"));
  panel->OnClickRestart();
  Seconds(8.0);
  EXPECT_EQ(main()->goldCount(), start + 120);
  panel->OnClickBack();
  Seconds(3);
  EXPECT_TRUE(IsActiveScene("ChoiceDio"));
  EXPECT_EQ(Store()["GoldStore"], std::to_string(start + 120));
  EXPECT_EQ(Store()["dinoChance"], "0");
}

// Back tapped while the bonus coin is still flying to the counter: the bonus is saved all the same.
TEST_F(AdventureRun, LeavingWhileTheBonusCoinFliesKeepsTheBonus) {
  OpenAdventure(0, 2);
  QuietEnemies();
  const int start = app().GoldStore;
  main()->SetGoldCount(start + 36, false);  // three coins
  Seconds(2.1);
  main()->m_panelTimeEnd->OnClickNoThanks();
  Seconds(3.5);
  auto* panel = engine::Find("PanelGameOver")->GetComponent<AdventureScene::PanelGameOver>();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(engine::PlatformScript::QueueAdOutcome("complete"));
  panel->OnClickRestart();
  for (int i = 0; i < 60 * 10 && !panel->bonusGranted(); ++i) Frames(1);
  ASSERT_TRUE(panel->bonusGranted());
  Frames(2);  // the coin has only just set off
  ASSERT_EQ(main()->goldCount(), start + 36);
  panel->OnClickBack();
  Seconds(3);
  EXPECT_TRUE(IsActiveScene("ChoiceDio"));
  EXPECT_EQ(app().GoldStore, start + 72);
  EXPECT_EQ(Store()["GoldStore"], std::to_string(start + 72));
}

TEST_F(AdventureRun, TheTimeEndPanelGivesAMinuteForAVideoOrLeavesWithoutTheGold) {
  OpenAdventure(0, 2);
  QuietEnemies();
  Seconds(2.1);
  ASSERT_TRUE(main()->isTimeEnd());
  auto* te = main()->m_panelTimeEnd.get();
  ASSERT_NE(te, nullptr);
  te->gameObject().SetActive(true);
  ASSERT_TRUE(engine::PlatformScript::QueueAdOutcome("complete"));
  te->OnClickGetTimes();
  Seconds(8.0);
  EXPECT_GT(main()->timeSpan(), 40);
  EXPECT_LE(main()->timeSpan(), 60);
  EXPECT_FALSE(te->gameObject().activeSelf());
  EXPECT_EQ(Store()["dinoPlayTime"], "60");
  EXPECT_EQ(Store()["dinoChance"], "1");
}

// The minute more is offered once a play: the second time the clock runs out play ends. Gold
// that comes in while the offer is open is saved at once.
TEST_F(AdventureRun, TheMinuteMoreIsOfferedOnceAndNoGoldIsLostMeanwhile) {
  OpenAdventure(0, 2);
  QuietEnemies();
  const int start = app().GoldStore;
  main()->SetGoldCount(start + 36, false);  // three coins
  Seconds(2.1);
  ASSERT_TRUE(main()->isTimeEnd());
  auto* offer = main()->m_panelTimeEnd.get();
  ASSERT_NE(engine::Find("PanelTimeEnd"), nullptr);
  EXPECT_EQ(Store()["GoldStore"], std::to_string(start + 36)) << "what a kill now would leave";
  main()->SetGoldCount(main()->goldCount() + 12, false);  // the last coin reaches the counter
  Frames(1);
  EXPECT_EQ(Store()["GoldStore"], std::to_string(start + 48));
  for (int hit = 0; hit < 15; ++hit) player().OnEnemyAttack();
  EXPECT_EQ(player().hp(), 3) << "no harm while the offer waits";
  ASSERT_TRUE(engine::PlatformScript::QueueAdOutcome("complete"));
  offer->OnClickGetTimes();
  Seconds(8.0);
  EXPECT_EQ(engine::Find("PanelTimeEnd"), nullptr);
  EXPECT_GT(main()->timeSpan(), 40);
  EXPECT_EQ(engine::Find("TimeText"), nullptr);
  // The extra minute runs out (shortened here): no second offer, the end countdown instead.
  main()->AddTime(1);
  Seconds(1.1);
  EXPECT_EQ(engine::Find("PanelTimeEnd"), nullptr);
  ASSERT_NE(engine::Find("TimeText"), nullptr);
  Seconds(3.5);
  ASSERT_NE(engine::Find("PanelGameOver"), nullptr);
  EXPECT_EQ(engine::Find("goldCount")->GetComponent<engine::Text>()->text, "48");
  EXPECT_EQ(Store()["GoldStore"], std::to_string(start + 48));
}

// A game played in Chinese counts down in Chinese and titles its sound menu in Chinese, one in
// English in English, whatever the machine's own language.
TEST_F(AdventureRun, TheEndCountdownAndTheMenuTitleSpeakTheGamesLanguage) {
  struct Case {
    const char* lang;
    const char* timeUp;
    const char* menuTitle;
  };
  for (const Case& c : {Case{"cn", "时间到", "UI/menuTitle"}, Case{"en", "Time is Up", "En/musicEn"}}) {
    OpenAdventure(0, 2, c.lang);
    QuietEnemies();
    engine::Find("PanelInfo")->GetComponent<AdventureScene::PanelInfo>()->OnClickSettings();
    Frames(2);
    const engine::Image* title = engine::Find("menuImage")->GetComponent<engine::Image>();
    ASSERT_NE(title->activeSprite(), nullptr);
    EXPECT_EQ(title->activeSprite()->path, c.menuTitle) << c.lang;
    Seconds(2.1);
    main()->m_panelTimeEnd->OnClickNoThanks();
    Frames(2);
    ASSERT_NE(engine::Find("timeUpText"), nullptr) << c.lang;
    EXPECT_EQ(engine::Find("timeUpText")->GetComponent<engine::Text>()->text, c.timeUp) << c.lang;
    Stop();
  }
}

// Declined, the offer grants nothing afterwards, even for a video that completes later.
TEST_F(AdventureRun, ADeclinedOfferGivesNoMinuteLater) {
  OpenAdventure(0, 2, "en");
  QuietEnemies();
  Seconds(2.1);
  auto* offer = main()->m_panelTimeEnd.get();
  offer->OnClickNoThanks();
  ASSERT_TRUE(engine::PlatformScript::QueueAdOutcome("complete"));
  offer->OnClickGetTimes();
  Seconds(2.0);
  EXPECT_EQ(main()->timeSpan(), 0);
  ASSERT_NE(engine::Find("timeUpText"), nullptr);
  EXPECT_EQ(engine::Find("timeUpText")->GetComponent<engine::Text>()->text, "Time is Up");
}

}  // namespace
