// Painting in each workshop as a child does it: touch a fitted part or a mounted weapon, then a
// colour of the dinosaur's set. A priced colour is bought once for 500 (on the tray's colours or
// on the shop's colour page, whose tags go together); too little gold opens the dialog and
// paints nothing; the colours are saved and come back after the game is started again.
#include <gtest/gtest.h>

#include "platform/AdNetwork.h"
#include "render/Highlighter.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "state/GameDataManager.h"
#include "rewards/OpenBox.h"
#include "render/Sprite.h"
#include "ui/Image.h"
#include "workshop/PartLook.h"
#include "workshop/TabChance.h"
#include "workshop/WorkshopLookup.h"
#include "workshop_fixture.h"

namespace testworkshop {
namespace {

struct PaintCase {
  int dino;
  int priced;              // a priced colour button (shop item 0)
  const char* pricedSolid; // what it paints a part
  int dearer;              // another priced colour, refused with no gold
  int weaponColour;        // a free (or the bought) colour for the weapon
  const char* weaponPaint;
  int partA, partB;        // two fitted parts in plain view from the front
};

std::string Key(const char* base, int dino) { return dino == 1 ? base : base + std::to_string(dino); }

class Paint : public WorkshopRun, public ::testing::WithParamInterface<PaintCase> {
 protected:
  // A returning player's save: parts 1 to 10 fitted, weapon 1 mounted, 500 gold.
  void Prepare(App& a) {
    const int dino = GetParam().dino;
    *workshop::PartCounter(dino) = 11;
    GameDataManager::SetInt(workshop::PartCounterKey(dino), 11);
    auto d = a.Dino(dino);
    (*d.gunsArr)[0] = 1;
    GameDataManager::SetIntList(Key("gunsArr", dino), *d.gunsArr);
    a.GoldStore = 500;
  }
  static std::string SlotPaint(int n) {
    auto m = engine::Find("mc" + std::to_string(n))->GetComponent<PartLook>()->material();
    return m ? m->name : "";
  }
  static std::string WeaponPaint(int n) {
    for (auto* r : engine::Find("wuqi" + std::to_string(n))->GetComponentsInChildren<engine::MeshRenderer>(true))
      if (r->gameObject().name == "plate") return r->sharedMaterial() ? r->sharedMaterial()->name : "";
    return "";
  }
  // The tag of a colour button, found on its panel whether or not the panel is open.
  engine::GameObject* TagOf(const std::string& button) {
    engine::GameObject* b = workshop::FindBelow(controller()._tab.get(), button);
    if (!b) b = engine::Find(button);
    return b && b->transform.childCount() > 0 ? &b->transform.GetChild(0)->gameObject() : nullptr;
  }
};

TEST_P(Paint, APartAndAWeaponArePaintedFromTheSetAndComeBack) {
  const PaintCase c = GetParam();
  const std::string priced = std::to_string(c.priced);
  const std::string a = "mc" + std::to_string(c.partA), b = "mc" + std::to_string(c.partB);
  const size_t ia = static_cast<size_t>(c.partA - 1);
  OpenWorkshop(c.dino, [&](App& a) { Prepare(a); });
  Seconds(2);  // the camera settles on the model
  ASSERT_TRUE(Active("wuqi1"));
  ASSERT_TRUE(TagOf("colr" + priced)->activeSelf());
  ASSERT_TRUE(TagOf("scol" + priced)->activeSelf()) << "the shop's colour page shows the same price";

  Tap(a);
  EXPECT_TRUE(engine::Find(a)->GetComponent<engine::Highlighter>()->isGlowing()) << "the touched part glows";
  Tap("colr" + priced);
  EXPECT_EQ(app().GoldStore, 0);
  EXPECT_EQ((*app().Dino(c.dino).payArr)[0], 1);
  EXPECT_FALSE(TagOf("colr" + priced)->activeSelf());
  EXPECT_FALSE(TagOf("scol" + priced)->activeSelf()) << "bought once, free on both buttons";
  EXPECT_EQ(SlotPaint(c.partA), c.pricedSolid);
  EXPECT_EQ((*app().Dino(c.dino).dioArr)[ia], c.pricedSolid);
  auto store = Store();
  EXPECT_EQ(store["GoldStore"], "0") << "the gold and the colour are saved together";
  EXPECT_EQ(GameDataManager::GetStringList(Key("dioArr", c.dino))[ia], c.pricedSolid);
  EXPECT_EQ(GameDataManager::GetIntArray("payArr" + std::to_string(c.dino))[0], 1);

  // With no gold left, another priced colour is refused: the dialog, and the part keeps its paint.
  Tap("colr" + std::to_string(c.dearer));
  EXPECT_TRUE(Active("playBan"));
  engine::Find("playBan")->SetActive(false);
  EXPECT_EQ(SlotPaint(c.partA), c.pricedSolid);
  EXPECT_EQ((*app().Dino(c.dino).dioArr)[ia], c.pricedSolid);
  // The bought colour costs nothing any more.
  Tap(b);
  Tap("colr" + priced);
  EXPECT_FALSE(Active("playBan"));
  EXPECT_EQ(SlotPaint(c.partB), c.pricedSolid);

  Tap("wuqi1");
  Tap("colr" + std::to_string(c.weaponColour));
  EXPECT_EQ(WeaponPaint(1), c.weaponPaint);
  EXPECT_EQ((*app().Dino(c.dino).gunColorArr)[0], c.weaponPaint);
  EXPECT_EQ(SlotPaint(c.partB), c.pricedSolid) << "painting the weapon leaves the part alone";

  Stop();
  OpenWorkshop(c.dino);
  EXPECT_EQ(SlotPaint(c.partA), c.pricedSolid);
  EXPECT_EQ(SlotPaint(c.partB), c.pricedSolid);
  EXPECT_EQ(WeaponPaint(1), c.weaponPaint);
  EXPECT_FALSE(TagOf("colr" + priced)->activeSelf());
  EXPECT_FALSE(TagOf("scol" + priced)->activeSelf());
  EXPECT_TRUE(TagOf("colr" + std::to_string(c.dearer))->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Dinosaurs, Paint,
                         ::testing::Values(PaintCase{1, 3, "恐龙蓝色", 4, 2, "武器黄色", 7, 8},
                                           PaintCase{2, 2, "新增恐龙蓝实体", 3, 5, "新增武器棕", 1, 2},
                                           PaintCase{3, 2, "剑龙蓝", 5, 2, "剑龙蓝", 1, 3},
                                           PaintCase{4, 2, "雪狼蓝", 4, 2, "雪狼蓝", 1, 2},
                                           PaintCase{5, 2, "翼龙红", 3, 2, "翼龙红", 7, 8}),
                         [](const auto& info) { return "Dino" + std::to_string(info.param.dino); });

class PaintFree : public WorkshopRun {};

// Dinosaur 2's fifth colour would sit on a weapon's shop item: it carries no price tag, paints
// without gold and leaves that weapon unowned.
TEST_F(PaintFree, DinosaurTwosFifthColourIsFreeAndOwnsNoWeapon) {
  OpenWorkshop(2, [](App& a) {
    a.puzCount2 = 2;
    a.GoldStore = 0;
  });
  engine::GameObject* brown = engine::Find("colr5");
  ASSERT_NE(brown, nullptr);
  EXPECT_EQ(brown->transform.childCount(), 0) << "no price tag";
  Tap("mc1");
  Tap("colr5");
  EXPECT_FALSE(Active("playBan"));
  EXPECT_EQ(app().dioArr2[0], "新增恐龙棕实体");
  EXPECT_EQ(app().payArr2[3], 0);
  EXPECT_EQ(app().GoldStore, 0);
}

// A colour won from the gift list in its workshop is free on the tray and on the shop's page.
TEST_F(PaintFree, AColourWonFromAGiftLosesBothItsTags) {
  OpenWorkshop(4);
  auto tagOf = [&](const std::string& button) {
    engine::GameObject* b = workshop::FindBelow(controller()._tab.get(), button);
    if (!b) b = engine::Find(button);
    return &b->transform.GetChild(0)->gameObject();
  };
  ASSERT_TRUE(tagOf("colr3")->activeSelf());
  ASSERT_TRUE(tagOf("scol3")->activeSelf());
  OpenBox* box = OpenBox::Find();
  box->ParkGift(4, 1);  // dinosaur 4's colour 3
  Frames(1);
  Tap("giftBox");
  Seconds(1);  // the list pops in
  engine::AdNetwork::Get().QueueOutcome(engine::AdOutcome::Complete);
  Tap("ar4Box0");
  Seconds(3);
  EXPECT_EQ(app().payArr4[1], 1);
  EXPECT_FALSE(tagOf("colr3")->activeSelf());
  EXPECT_FALSE(tagOf("scol3")->activeSelf());
  EXPECT_TRUE(tagOf("colr4")->activeSelf());
}

// The next empty slot blinks green until any part is touched; a loose part takes the colour
// with its ghost slot, and nothing is saved until it is fitted.
TEST_F(PaintFree, TouchingAPartStopsTheBlinkAndALoosePartIsNotSaved) {
  OpenWorkshop(2, [](App& a) {
    a.puzCount2 = 7;
    a.GoldStore = 1000;
  });
  Frames(2);
  auto* blink = engine::Find("mc7")->GetComponent<engine::Highlighter>();
  EXPECT_TRUE(counter().isOnBling);
  EXPECT_TRUE(blink->enabled());
  Drag(ScreenOf("pag7"), {270, 250});
  Frames(2);
  ASSERT_TRUE(Active("mo7")) << "dropped away from its slot, the part stays loose";
  Tap("mc7");
  EXPECT_FALSE(counter().isOnBling);
  EXPECT_GT(blink->color.r, 0.9f) << "the touch lights it yellow";
  EXPECT_LT(blink->color.b, 0.5f);
  Seconds(3);
  EXPECT_FALSE(blink->isGlowing()) << "the yellow glow is short and the green blink does not come back";
  const std::string before = app().dioArr2[6];
  Tap("colr3");
  EXPECT_EQ(engine::Find("mo7")->GetComponent<PartLook>()->material()->name, "新增恐龙绿实体");
  EXPECT_EQ(engine::Find("mc7")->GetComponent<PartLook>()->material()->name, "新增恐龙绿");
  EXPECT_EQ(app().dioArr2[6], before);
}

// The part waiting in the tray, painted through its slot: the tray shows it in that colour, and
// the colour goes with it into the slot when it is fitted, and is kept.
TEST_F(PaintFree, APartInTheTrayShowsItsColourThereAndKeepsItWhenFitted) {
  OpenWorkshop(3, [](App& a) {
    a.puzCount3 = 7;
    a.GoldStore = 1000;
  });
  Tap("mc7");
  Tap("colr4");
  auto* tray = engine::Find("pag7")->GetComponent<engine::Image>();
  ASSERT_NE(tray->activeSprite(), nullptr);
  EXPECT_EQ(tray->activeSprite()->path, "3Col4/purple7");
  EXPECT_FALSE(tray->activeSprite()->isEmpty);
  FitNextPart();
  EXPECT_EQ(app().puzCount3, 8);
  EXPECT_EQ(app().dioArr3[6], "剑龙紫");
  EXPECT_EQ(engine::Find("mc7")->GetComponent<PartLook>()->material()->name, "剑龙紫");
  Stop();
  OpenWorkshop(3);
  EXPECT_EQ(engine::Find("mc7")->GetComponent<PartLook>()->material()->name, "剑龙紫") << "still purple at the next visit";
}

}  // namespace
}  // namespace testworkshop
