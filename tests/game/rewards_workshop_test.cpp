// The reward controller built into a workshop-like screen (any screen but the hub): its panels
// block the model instead of the carousel, and an item of this workshop's dinosaur won from the
// gift list loses its price tag here.
#include <gtest/gtest.h>

#include <vector>

#include "core/Scene.h"
#include "render/Camera.h"
#include "rewards_fixture.h"
#include "scenes/RewardKit.h"
#include "scenes/UiKit.h"
#include "state/GameDataManager.h"
#include "state/Globe.h"

using testrewards::RewardRun;

namespace {

std::vector<int>* g_pauses = nullptr;
std::vector<int>* g_tags = nullptr;

void BuildTestWorkshop(engine::Scene&) {
  engine::GameObject* cam = engine::CreateObject("Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<engine::Camera>();
  engine::GameObject* hud = kit::MakeCanvas("HudCanvas", 10);
  kit::MakeText(&hud->transform, "GoldCout", "0", 50, kit::kWhite, {0, 1}, {200, -100}, {200, 80});
  content::GoldBanOptions o;
  o.goldTarget = &hud->transform.GetChild(0)->gameObject().transform;
  o.pauseModel = [](bool paused) {
    if (g_pauses) g_pauses->push_back(paused ? 1 : 0);
  };
  o.hidePriceTag = [](int item) {
    if (g_tags) g_tags->push_back(item);
  };
  content::BuildGoldBan(engine::CreateObject("goldBan"), o);
}

class WorkshopRewards : public RewardRun {
 protected:
  void SetUp() override {
    RewardRun::SetUp();
    g_pauses = &pauses;
    g_tags = &tags;
  }
  void TearDown() override {
    RewardRun::TearDown();
    g_pauses = nullptr;
    g_tags = nullptr;
  }
  std::vector<int> pauses, tags;
};

TEST_F(WorkshopRewards, PanelsBlockTheModelAndAWonItemLosesItsPriceTagInItsOwnWorkshop) {
  OpenHub();
  engine::SceneManager::RegisterScene("RewardWorkshop", "Scenes/RewardWorkshop", {BuildTestWorkshop});
  Globe::ChangeScene("ChoiceDio", "RewardWorkshop");
  Seconds(3);
  ASSERT_NE(engine::SceneManager::GetSceneByName("RewardWorkshop"), nullptr);
  ASSERT_EQ(engine::SceneManager::GetSceneByName("ChoiceDio"), nullptr);
  app().recordNum = 3;
  rewards().openArt();
  rewards().closeBan();
  EXPECT_EQ(pauses, (std::vector<int>{1, 0}));
  Seconds(3);  // closing showed an interstitial; the ad service is free again two seconds after it
  // One gift of this workshop's dinosaur and one of another's.
  rewards().ParkGift(3, 2);
  rewards().ParkGift(4, 1);
  Frames(1);
  Claim(0);
  Land();
  Claim(0);
  Land();
  EXPECT_EQ(tags, (std::vector<int>{2})) << "only dinosaur 3's price tag is in this workshop";
  EXPECT_EQ(GameDataManager::GetIntArray("payArr3")[2], 1);
  EXPECT_EQ(GameDataManager::GetIntArray("payArr4")[1], 1);
  EXPECT_TRUE(app().giftChar1.empty());
  EXPECT_EQ(pauses.back(), 0) << "the model is free again once the item has flown";
}

}  // namespace
