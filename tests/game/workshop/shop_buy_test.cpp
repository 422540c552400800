// Buying and applying in the decoration shop of each workshop, as a child taps it: weapons,
// accessories, platforms and stage variants at their prices and with their price tags, refused
// with the too-little-gold dialog when the gold is short, saved with the gold in the same commit
// and all back after the game is started again.
#include <gtest/gtest.h>

#include "render/MeshRenderer.h"
#include "render/Material.h"
#include "render/Sprite.h"
#include "ui/Image.h"
#include "state/GameDataManager.h"
#include "workshop/WorkshopLookup.h"
#include "workshop_fixture.h"

namespace testworkshop {
namespace {

// Each dinosaur's shop layout, as its price tags and saved decoration state lay it out.
struct ShopCase {
  int dino;
  int weaponTag;        // shop item of weapon 1
  int accessoryTag;     // shop item of accessory 1
  int freePlatform;     // button of the free first platform
  int dearPlatform;     // button of platform 3 (500 gold)
  int dearPlatformTag;
  int platformIndex;    // where the platform number is kept
  int lastStage;        // button of the last stage variant (1000 gold)
  int lastStageTag;
  int lastVariant;
  int stageIndex;       // where the variant number is kept
  const char* stand3;   // the stand's material for platform 3
};

std::string Suffix(int dino) { return dino == 1 ? "" : std::to_string(dino); }

class ShopBuy : public WorkshopRun, public ::testing::WithParamInterface<ShopCase> {
 protected:
  App::DinoFields dino() { return app().Dino(GetParam().dino); }
  void GiveGold(int gold) {
    app().GoldStore = gold;
    workshop::SetText("GoldCout", std::to_string(gold));
  }
  void OpenShop() {
    Tap("shopBtn");
    Seconds(3);  // the interstitial the shop asks for comes and goes
    ASSERT_TRUE(Active("shopPanel"));
  }
  void Page(int n) {
    Tap("tage" + std::to_string(n));
    ASSERT_TRUE(Active("tag" + std::to_string(n)));
  }
  // A shop button still shows its price tag.
  static bool Tagged(const std::string& button) {
    engine::GameObject* b = engine::Find(button);
    return b && b->transform.childCount() > 0 && b->transform.GetChild(0)->gameObject().activeSelf();
  }
  static std::string StandMaterial() {
    auto* r = engine::Find("圆柱")->GetComponent<engine::MeshRenderer>();
    return r && r->sharedMaterial() ? r->sharedMaterial()->name : "";
  }
  bool TooLittleGold() {
    const bool shown = Active("playBan");
    if (engine::GameObject* d = engine::Find("playBan")) d->SetActive(false);
    return shown;
  }
};

TEST_P(ShopBuy, EachItemIsPaidOnceAppliedAndBackAfterARestart) {
  const ShopCase c = GetParam();
  const std::string tools = "toolArr" + Suffix(c.dino), guns = "gunsArr" + Suffix(c.dino), owned = "payArr" + std::to_string(c.dino);
  OpenWorkshop(c.dino);
  GiveGold(2000 + 499);
  OpenShop();

  // A weapon for 2000, mounted; the second touch unmounts it for nothing; the third mounts it again.
  Tap("wuq1");
  EXPECT_EQ(app().GoldStore, 499);
  EXPECT_TRUE(Active("wuqi1"));
  EXPECT_FALSE(Tagged("wuq1"));
  EXPECT_EQ((*dino().payArr)[static_cast<size_t>(c.weaponTag)], 1);
  // The gold and the owned flag reach the file in the same commit.
  auto store = Store();
  EXPECT_EQ(store["GoldStore"], "499");
  EXPECT_EQ(GameDataManager::GetIntArray(owned)[static_cast<size_t>(c.weaponTag)], 1);
  EXPECT_EQ(GameDataManager::GetIntList(guns)[0], 1);
  Tap("wuq1");
  EXPECT_FALSE(Active("wuqi1"));
  EXPECT_EQ(app().GoldStore, 499);
  Tap("wuq1");
  EXPECT_TRUE(Active("wuqi1"));
  EXPECT_EQ(app().GoldStore, 499);

  // 499 gold buys neither an accessory nor a platform: the dialog, and nothing else changes.
  Page(2);
  Tap("too1");
  EXPECT_TRUE(TooLittleGold());
  EXPECT_FALSE(Active("tool1"));
  EXPECT_EQ((*dino().toolArr)[0], 1);
  Page(3);
  Tap("too" + std::to_string(c.dearPlatform));
  EXPECT_TRUE(TooLittleGold());
  EXPECT_EQ((*dino().toolArr)[static_cast<size_t>(c.platformIndex)], 1);
  EXPECT_EQ((*dino().payArr)[static_cast<size_t>(c.dearPlatformTag)], 0);
  EXPECT_EQ(app().GoldStore, 499);
  EXPECT_EQ(Store()["GoldStore"], "499");

  // The first platform is free whatever the gold.
  Tap("too" + std::to_string(c.freePlatform));
  EXPECT_FALSE(TooLittleGold());
  EXPECT_EQ((*dino().toolArr)[static_cast<size_t>(c.platformIndex)], 1);

  GiveGold(1500 + 500 + 1000);
  Page(2);
  Tap("too1");
  EXPECT_TRUE(Active("tool1"));
  EXPECT_EQ((*dino().toolArr)[0], 2);
  EXPECT_EQ((*dino().payArr)[static_cast<size_t>(c.accessoryTag)], 1);
  EXPECT_EQ(app().GoldStore, 1500);
  Page(3);
  Tap("too" + std::to_string(c.dearPlatform));
  EXPECT_EQ(StandMaterial(), c.stand3);
  EXPECT_EQ((*dino().toolArr)[static_cast<size_t>(c.platformIndex)], 3);
  EXPECT_EQ((*dino().payArr)[static_cast<size_t>(c.dearPlatformTag)], 1);
  EXPECT_EQ(app().GoldStore, 1000);
  Page(4);
  Tap("too" + std::to_string(c.lastStage));
  EXPECT_EQ(app().GoldStore, 0);
  for (int v = 1; v <= c.lastVariant; ++v) EXPECT_EQ(Active("stage" + std::to_string(v)), v == c.lastVariant) << "variant " << v;
  EXPECT_EQ((*dino().toolArr)[static_cast<size_t>(c.stageIndex)], c.lastVariant);
  EXPECT_EQ((*dino().payArr)[static_cast<size_t>(c.lastStageTag)], 1);
  EXPECT_EQ(Store()["GoldStore"], "0");
  // Owned now: touching it again costs nothing, even with no gold.
  Tap("too" + std::to_string(c.lastStage));
  EXPECT_FALSE(TooLittleGold());

  Stop();
  OpenWorkshop(c.dino);
  EXPECT_EQ(app().GoldStore, 0);
  EXPECT_TRUE(Active("wuqi1"));
  EXPECT_TRUE(Active("tool1"));
  EXPECT_EQ(StandMaterial(), c.stand3);
  EXPECT_TRUE(Active("stage" + std::to_string(c.lastVariant)));
  OpenShop();
  EXPECT_FALSE(Tagged("wuq1"));
  EXPECT_TRUE(Tagged("wuq2"));
  Page(2);
  EXPECT_FALSE(Tagged("too1"));
  EXPECT_TRUE(Tagged("too2"));
}

INSTANTIATE_TEST_SUITE_P(Dinosaurs, ShopBuy,
                         ::testing::Values(ShopCase{1, 4, 13, 6, 8, 19, 5, 10, 20, 2, 6, "地台3"},
                                           ShopCase{2, 3, 10, 7, 9, 17, 6, 11, 18, 2, 7, "地台3"},
                                           ShopCase{3, 4, 10, 5, 7, 15, 4, 10, 17, 3, 5, "地台3"},
                                           ShopCase{4, 4, 15, 7, 9, 22, 6, 11, 23, 2, 7, "地台3"},
                                           ShopCase{5, 4, 17, 6, 8, 23, 5, 10, 24, 2, 6, "pic5/地台3"}),
                         [](const auto& info) { return "Dino" + std::to_string(info.param.dino); });

class ShopTabs : public WorkshopRun {
 protected:
  // The picture an image shows, with a stand-in's path marked as missing.
  static std::string Picture(const std::string& name) {
    auto* image = engine::Find(name)->GetComponent<engine::Image>();
    const auto& sprite = image ? image->activeSprite() : nullptr;
    if (!sprite) return "(none)";
    return sprite->isEmpty ? "(missing) " + sprite->path : sprite->path;
  }
};

// The page tabs light the open page in the player's language; during dinosaur 1's painting
// lesson they do not react.
TEST_F(ShopTabs, TheOpenPageIsLitAndTheLessonHoldsThePages) {
  for (const char* lang : {"cn", "en"}) {
    SCOPED_TRACE(lang);
    const std::string prefix = std::string(lang) == "en" ? "En/" : "";
    OpenWorkshop(3, {}, lang);
    Tap("shopBtn");
    Seconds(3);
    Tap("tage5");
    EXPECT_TRUE(Active("tag5"));
    EXPECT_FALSE(Active("tag1"));
    EXPECT_EQ(Picture("tage5"), prefix + "道具发光5");
    EXPECT_EQ(Picture("tage1"), prefix + "道具普通1");
    Stop();
  }
  OpenWorkshop(1, [](App& a) { a.isTeach = 1; });
  Tap("shopBtn");
  Seconds(3);
  Tap("tage2");
  EXPECT_TRUE(Active("tag1"));
  EXPECT_FALSE(Active("tag2"));
}

}  // namespace
}  // namespace testworkshop
