// A play of the adventure from the development entry and from the loading screen's hand-over:
// the settings it switches to and back, the countdown, the endings and the way back.
#include <gtest/gtest.h>

#include "adventure_fixture.h"
#include "physics/Physics.h"
#include "render/Mesh.h"
#include "render/MeshRenderer.h"
#include "render/Quality.h"
#include "state/AdventureHandOver.h"
#include "state/GameDataManager.h"
#include "state/Globe.h"

namespace {

using testadventure::AdventureRun;

TEST_F(AdventureRun, PlaySettingsHoldDuringPlayAndGoBackAfter) {
  OpenAdventure(2, 60);
  QuietEnemies();
  EXPECT_EQ(main()->m_dinosaurIndex, 2);
  EXPECT_TRUE(player().gameObject().activeSelf());
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(main()->m_dinosaurs[static_cast<size_t>(i)]->gameObject().activeSelf(), i == 2) << i;
  EXPECT_EQ(engine::Physics::gravity(), engine::Vector3(0, -20, 0));
  EXPECT_EQ(engine::Quality::level(), 2);
  EXPECT_EQ(engine::Quality::shadowDistance(), 200.0f);
  EXPECT_EQ(main()->timeSpan(), 60);
  EXPECT_EQ(main()->goldCount(), app().GoldStore);
  // The back button of the info panel: the gold is kept, the adventure budget is used up.
  app().GoldStore = 777;
  main()->SetGoldCount(777 + 24, false);
  engine::Find("PanelInfo")->GetComponent<AdventureScene::PanelInfo>()->OnClickBack();
  Seconds(3);
  EXPECT_TRUE(IsActiveScene("ChoiceDio"));
  EXPECT_EQ(engine::SceneManager::GetSceneByName("Adventure"), nullptr);
  EXPECT_EQ(engine::Physics::gravity(), engine::Vector3(0, -9.81f, 0));
  EXPECT_EQ(engine::Quality::shadowDistance(), 290.0f);
  auto store = Store();
  EXPECT_EQ(store["GoldStore"], "801");
  EXPECT_EQ(store["dinoChance"], "0");
  EXPECT_EQ(store["dinoPlayTime"], "0");
  EXPECT_EQ(store["dinoTotalTime"], "300");
  EXPECT_EQ(GameDataManager::GetString("waitTime"), "2026/01/01 08:00:03");  // the full date and time
}

TEST_F(AdventureRun, TheFirstFrameItShowsIsAlreadyInItsRenderSettings) {
  Start("cn");
  Seconds(3);
  const int hubLevel = engine::Quality::level();
  ASSERT_NE(hubLevel, 2);
  AdventureScene::TestLoad::Open(0, 60, "ChoiceDio");
  // The frame at whose end the adventure is first there to be drawn, before its play starts.
  for (int i = 0; i < 120 && !main(); ++i) Frames(1);
  ASSERT_NE(main(), nullptr);
  EXPECT_TRUE(IsActiveScene("Adventure"));
  EXPECT_EQ(engine::Quality::level(), 2);
  EXPECT_EQ(engine::Quality::shadowDistance(), 200.0f);
  Seconds(1);
  ASSERT_TRUE(main()->isGameing());
  EXPECT_EQ(engine::Quality::level(), 2);
  // Left: the level the hub had.
  engine::Find("PanelInfo")->GetComponent<AdventureScene::PanelInfo>()->OnClickBack();
  Seconds(3);
  EXPECT_TRUE(IsActiveScene("ChoiceDio"));
  EXPECT_EQ(engine::Quality::level(), hubLevel);
}

TEST_F(AdventureRun, OnlyTheDinosaurPlayedHoldsItsMergedModel) {
  OpenAdventure(3, 60);
  for (int i = 0; i < 5; ++i) {
    engine::GameObject& dino = main()->m_dinosaurs[static_cast<size_t>(i)]->gameObject();
    const auto renderers = dino.GetComponentsInChildren<engine::MeshRenderer>(true);
    // Body, head, tail and legs at least, whether dressed or not.
    ASSERT_GE(renderers.size(), 6u) << i;
    size_t triangles = 0, withMesh = 0;
    for (engine::MeshRenderer* r : renderers) {
      if (!r->mesh()) continue;
      ++withMesh;
      triangles += r->mesh()->indices.size() / 3;
      EXPECT_EQ(r->sharedMaterials().size(), r->mesh()->subMeshes.size()) << i;
    }
    if (i == 3) {
      EXPECT_EQ(withMesh, renderers.size());
      EXPECT_GT(triangles, 1000u);
    } else {
      EXPECT_EQ(withMesh, 0u) << "dinosaur index " << i << " is never shown";
    }
  }
}

TEST_F(AdventureRun, TimeRunsOutThenTheOfferThenTheCountdownThenTheGameOverPanelAndBack) {
  OpenAdventure(0, 4);
  QuietEnemies();
  const int startGold = app().GoldStore;
  Seconds(2.05);
  EXPECT_EQ(main()->timeSpan(), 2);
  EXPECT_EQ(engine::Find("TimeText"), nullptr);
  // Two coins collected during play.
  main()->SetGoldCount(main()->goldCount() + 24, false);
  Seconds(2.0);
  EXPECT_EQ(main()->timeSpan(), 0);
  // First the offer of a minute more; the gold is kept even if the app dies now.
  ASSERT_NE(engine::Find("PanelTimeEnd"), nullptr);
  EXPECT_EQ(engine::Find("TimeText"), nullptr);
  EXPECT_EQ(Store()["GoldStore"], std::to_string(startGold + 24));
  auto* offer = main()->m_panelTimeEnd.get();
  offer->OnClickNoThanks();
  offer->OnClickNoThanks();  // a second tap changes nothing
  Frames(1);
  EXPECT_EQ(engine::Find("PanelTimeEnd"), nullptr);
  ASSERT_NE(engine::Find("TimeText"), nullptr);
  EXPECT_NE(engine::Find("timeUpText"), nullptr);
  EXPECT_EQ(engine::Find("gameOverText"), nullptr);
  EXPECT_EQ(Store()["GoldStore"], std::to_string(startGold + 24));
  Seconds(3.05);
  EXPECT_EQ(engine::Find("TimeText"), nullptr);
  ASSERT_NE(engine::Find("PanelGameOver"), nullptr);
  EXPECT_EQ(main()->getGold, 24);
  // Time stays up: no second ending, no more countdown.
  Seconds(2.0);
  EXPECT_EQ(main()->timeSpan(), 0);
  engine::Find("PanelGameOver")->GetComponent<AdventureScene::PanelGameOver>()->OnClickBack();
  Seconds(3);
  EXPECT_TRUE(IsActiveScene("ChoiceDio"));
  auto store = Store();
  EXPECT_EQ(store["GoldStore"], std::to_string(startGold + 24));
  EXPECT_EQ(store["dinoChance"], "0");
  EXPECT_EQ(store["dinoPlayTime"], "0");
  EXPECT_EQ(store["dinoTotalTime"], "300");
  EXPECT_FALSE(main()) << "the adventure has gone";
}

TEST_F(AdventureRun, TheDefeatedGetNoOfferOfMoreTime) {
  OpenAdventure(0, 30);
  QuietEnemies();
  for (int hit = 0; hit < 15; ++hit) player().OnEnemyAttack();
  Seconds(1.0);
  EXPECT_NE(engine::Find("gameOverText"), nullptr);
  EXPECT_EQ(engine::Find("PanelTimeEnd"), nullptr);
  EXPECT_FALSE(main()->timeEndOffered());
}

TEST_F(AdventureRun, DefeatStopsTheClockAndLaterHitsCostNothing) {
  OpenAdventure(1, 30);
  QuietEnemies();
  Seconds(2.05);
  // One hit point per five enemy hits; the fifteenth hit ends the game.
  for (int hit = 1; hit <= 14; ++hit) player().OnEnemyAttack();
  EXPECT_EQ(player().hp(), 1);
  EXPECT_TRUE(main()->isGameing());
  player().OnEnemyAttack();
  EXPECT_EQ(player().hp(), 0);
  EXPECT_FALSE(main()->isGameing());
  const int shown = main()->timeSpan();
  ASSERT_NE(engine::Find("gameOverText"), nullptr);
  Seconds(2.0);
  EXPECT_EQ(main()->timeSpan(), shown);
}

TEST_F(AdventureRun, HitsAfterTimeUpCostNothing) {
  OpenAdventure(1, 2);
  QuietEnemies();
  Seconds(2.1);
  ASSERT_TRUE(main()->isTimeEnd());
  for (int hit = 0; hit < 15; ++hit) player().OnEnemyAttack();
  EXPECT_EQ(player().hp(), 3);
  EXPECT_TRUE(main()->isGameing());  // time-up keeps the flag; play simply ignores input
}

TEST_F(AdventureRun, ARestartedCountdownRunsOnceNotTwice) {
  OpenAdventure(0, 60);
  QuietEnemies();
  main()->StartDownTimer(false);
  main()->StartDownTimer(false);
  const int before = main()->timeSpan();
  Seconds(3.0);
  EXPECT_EQ(main()->timeSpan(), before - 3);
  // More time after time-up: exactly the seconds given, and the clock runs again.
  main()->AddTime(60);
  EXPECT_EQ(main()->timeSpan(), 60);
}

TEST_F(AdventureRun, TheLoadingScreenHandsOverTheRecordsPlay) {
  struct Case {
    int recordNum, index;
  };
  Start();
  Seconds(3);
  ASSERT_TRUE(IsActiveScene("ChoiceDio"));
  app().recordNum = 0;  // from the hub: dinosaur index -1 is clamped to 0
  app().dinoPlayTime = 45;
  app().GoldStore = 1234;
  Globe::ChangeScene("ChoiceDio", "AdventureScene/Adventure");
  for (int i = 0; i < 240 && !(main() && main()->isGameing()); ++i) Frames(1);
  ASSERT_NE(main(), nullptr);
  EXPECT_EQ(main()->m_dinosaurIndex, 0);
  EXPECT_EQ(main()->config().dinosaurIndex, -1);
  EXPECT_EQ(main()->timeSpan(), 45);
  EXPECT_EQ(main()->goldCount(), 1234);
  // The last configuration before the first frame wins; the index is clamped.
  main()->InitConfig(10, 9, 5);
  EXPECT_EQ(main()->m_dinosaurIndex, 4);
  EXPECT_EQ(main()->config().dinosaurIndex, 9);
}

}  // namespace
