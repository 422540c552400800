// The gift list on the hub: boxes rebuilt from the save, declined offers parked as gifts, gifts
// claimed through the rewarded ad paying exactly their own entry, the item grant into the right
// dinosaur's records, and the flying gold that credits when it lands.
#include <gtest/gtest.h>

#include "render/ParticleSystem.h"
#include "rewards_fixture.h"
#include "state/GameDataManager.h"

using testrewards::RewardRun;

namespace {

// Reads the counter as drawn, not the stored balance. Both lookups are dereferenced unchecked, so
// the hub must be open before this is called.
std::string TextOfGold() { return engine::Find("GoldCout")->GetComponent<engine::Text>()->text; }

// One saved gift list and the boxes it must produce. kinds and values are parallel: entry i is
// kind 0 for gold, otherwise a dinosaur number, with a gold code or an item number beside it. A
// box is named "ar" + kind + "Box" + i, and its child carries the gold amount or the item number.
struct RestoreCase {
  const char* name;
  std::vector<int> redArr, kinds, values;
  // Item pictures count from one while item numbers count from zero, so item 7 of kind 3 is
  // artThg7 but shows jPic8.
  std::vector<std::string> boxes;  // box/child names in order
  std::vector<std::string> pictures;
  bool badge;
};

class GiftRestore : public RewardRun, public ::testing::WithParamInterface<RestoreCase> {};

// redArr[1] switches the badge and the list together, and redArr[2] is the number on the badge.
// With redArr[1] at 0, two saved entries still give no boxes. A skipped kind does not close the
// gap in numbering: kinds {9, 5} give only ar5Box1, because the number is the position in the
// list.
TEST_P(GiftRestore, BoxesAreRebuiltFromTheSavedListWhileTheBadgeSaysGiftsWait) {
  const RestoreCase& c = GetParam();
  OpenHub("cn", [&](App& a) {
    a.redArr = c.redArr;
    a.giftChar1 = c.kinds;
    a.giftChar2 = c.values;
  });
  EXPECT_EQ(Boxes(), c.boxes);
  auto boxes = rewards().GiftBoxes();
  // Bounded by both sizes, so a missing box is reported by the comparison above instead of being
  // indexed out of range here.
  for (size_t i = 0; i < c.pictures.size() && i < boxes.size(); ++i)
    EXPECT_TRUE(BoxShows(boxes[i], c.pictures[i])) << boxes[i]->name << " should show " << c.pictures[i];
  EXPECT_EQ(rewards().red2->activeSelf(), c.badge);
  if (c.badge) {
    EXPECT_EQ(BadgeNumber(), std::to_string(c.redArr[2]));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Saves, GiftRestore,
    ::testing::Values(
        RestoreCase{"EveryGoldCodeAndAnItem",
                    {0, 1, 5},
                    {0, 0, 0, 0, 3},
                    {1, 2, 3, 4, 7},
                    {"ar0Box0/artThg100", "ar0Box1/artThg200", "ar0Box2/artThg500", "ar0Box3/artThg1000", "ar3Box4/artThg7"},
                    {"getThing/300金币", "getThing/200金币", "getThing/500金币", "getThing/1k金币", "pic3/jPic8"},
                    true},
        RestoreCase{"BadgeOffKeepsTheListHidden", {0, 0, 2}, {0, 1}, {2, 5}, {}, {}, false},
        RestoreCase{"UnknownKindMakesNoBox", {0, 1, 2}, {9, 5}, {1, 24}, {"ar5Box1/artThg24"}, {"pic5/yPic25"}, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Amounts are stored as codes (200 is 2, 500 is 3, 1000 is 4). After each claim the remaining
// boxes are renumbered from zero, so the index passed to Claim refers to the list as it stands
// then, not to the order of parking.
TEST_F(RewardRun, DecliningAGoldOfferParksItAndClaimsInAnyOrderPayEachEntryOnce) {
  OpenHub();
  const int gold = app().GoldStore;
  // Three declined chest results: 200, 1000, 500.
  for (int amount : {200, 1000, 500}) {
    app().goldAmount = amount;
    rewards().gainGold->SetActive(true);
    rewards().closeTableBan();
    Frames(1);
  }
  EXPECT_EQ(app().giftChar1, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(app().giftChar2, (std::vector<int>{2, 4, 3}));
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"ar0Box0/artThg200", "ar0Box1/artThg1000", "ar0Box2/artThg500"}));
  EXPECT_EQ(BadgeNumber(), "3");
  EXPECT_FALSE(rewards().gainGold->activeSelf());
  EXPECT_EQ(GameDataManager::GetIntList("giftChar2"), (std::vector<int>{2, 4, 3}));

  // Second, first, third: each pays its own amount and leaves with its own entry.
  Claim(1);
  Land();
  EXPECT_EQ(app().GoldStore, gold + 1000);
  EXPECT_EQ(app().giftChar2, (std::vector<int>{2, 3}));
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"ar0Box0/artThg200", "ar0Box1/artThg500"}));
  EXPECT_EQ(BadgeNumber(), "2");
  Claim(0);
  Land();
  EXPECT_EQ(app().GoldStore, gold + 1200);
  EXPECT_EQ(app().giftChar2, (std::vector<int>{3}));
  Claim(0);
  Land();
  EXPECT_EQ(app().GoldStore, gold + 1700);
  EXPECT_TRUE(app().giftChar1.empty());
  EXPECT_TRUE(app().giftChar2.empty());
  EXPECT_TRUE(Boxes().empty());
  EXPECT_FALSE(rewards().red2->activeSelf());
  EXPECT_EQ(app().redArr[1], 0);
  EXPECT_EQ(app().redArr[2], 0);
  // The stored copies are compared as well as the live fields, since a claim that changed only
  // memory would bring the gifts back on the next start.
  EXPECT_EQ(Store()["GoldStore"], std::to_string(gold + 1700));
  EXPECT_TRUE(GameDataManager::GetIntList("giftChar1").empty());
  EXPECT_TRUE(GameDataManager::GetIntList("giftChar2").empty());
  EXPECT_EQ(GameDataManager::GetIntList("redArr"), app().redArr);
}

TEST_F(RewardRun, AGiftPaysTheNumberInItsChildsNameAndOnlyWhenTheAdRewards) {
  OpenHub("cn", [](App& a) {
    a.redArr = {0, 1, 1};
    a.giftChar1 = {0};
    a.giftChar2 = {1};
  });
  const int gold = app().GoldStore;
  Tap("giftBox");
  Claim(0, engine::AdOutcome::Skip);
  // Allows time for a flight even though none is expected; without the wait, a wrongly paid amount
  // could still be in the air and go unnoticed.
  Land();
  EXPECT_EQ(app().GoldStore, gold);
  EXPECT_EQ(Boxes().size(), 1u) << "a skipped ad leaves the box";
  Claim(0);
  Land();
  EXPECT_EQ(app().GoldStore, gold + 100) << "the 300-gold picture pays the 100 of its name";
  EXPECT_EQ(TextOfGold(), std::to_string(gold + 100));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_FALSE(rewards().red2->activeSelf());
  EXPECT_TRUE(box().isPauseScroll()) << "the carousel stays still while the gift list is open";
  Tap("closeArt");
  EXPECT_FALSE(box().isPauseScroll());
}

// index is the item's place inside its own group's record, not its item number: dinosaur 1's item
// 12 is entry 8 of artArr2, while item 13 starts artArr3 at entry 0. Dinosaur 1's record names
// carry no dinosaur number, unlike its payArr1.
struct GrantCase {
  const char* name;
  int dino, item;
  const char* record;
  size_t index;
};

class ItemGrant : public RewardRun, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(ItemGrant, AClaimedItemGiftIsWonOwnedAndLeavesThePool) {
  const GrantCase& c = GetParam();
  OpenHub("cn", [&](App& a) {
    a.redArr = {0, 1, 1};
    a.giftChar1 = {c.dino};
    a.giftChar2 = {c.item};
  });
  App::DinoFields f = app().Dino(c.dino);
  // Copied by value before the claim, because ranCount points at the live counter that the claim
  // may change.
  const int ranBefore = *f.ranCount;
  Claim(0);
  EXPECT_TRUE(rewards().toolObj->activeSelf()) << "the item picture flies off";
  Land();
  EXPECT_FALSE(rewards().toolObj->activeSelf());
  const std::vector<int> record = GameDataManager::GetIntArray(c.record);
  // Must stop the test on failure, as the next line indexes the record.
  ASSERT_GT(record.size(), c.index);
  EXPECT_EQ(record[c.index], 1);
  EXPECT_EQ(GameDataManager::GetIntArray("payArr" + std::to_string(c.dino))[static_cast<size_t>(c.item)], 1);
  const std::vector<int> pool = GameDataManager::GetIntList("picArr" + f.suffix);
  EXPECT_EQ(std::count(pool.begin(), pool.end(), c.item), 0);
  // The counter steps back only if it had reached the item's number: a count of 5 becomes 4 after
  // item 0 but stays 5 after item 13.
  EXPECT_EQ(GameDataManager::GetInt("ranCount" + f.suffix), ranBefore >= c.item ? ranBefore - 1 : ranBefore);
  EXPECT_TRUE(app().giftChar1.empty());
}

INSTANTIATE_TEST_SUITE_P(Items, ItemGrant,
                         ::testing::Values(GrantCase{"FirstDecoration", 1, 13, "artArr3", 0},
                                           GrantCase{"LastWeapon", 1, 12, "artArr2", 8},
                                           GrantCase{"FirstColour", 2, 0, "art2Arr1", 0},
                                           GrantCase{"Dino4Weapon", 4, 14, "art4Arr2", 10},
                                           GrantCase{"Dino5Decoration", 5, 17, "art5Arr3", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The claimed entry is used up although its item stays unowned, and the gold gift behind it moves
// to index 0 with its code 2 intact.
TEST_F(RewardRun, AnItemGiftOfAnEmptyPoolLeavesAndGrantsNothing) {
  OpenHub("cn", [](App& a) {
    a.redArr = {0, 1, 2};
    a.giftChar1 = {2, 0};
    a.giftChar2 = {4, 2};
    a.picArr2.clear();
  });
  Claim(0);
  Land();
  EXPECT_EQ(GameDataManager::GetIntArray("payArr2")[4], 0);
  EXPECT_EQ(app().giftChar1, (std::vector<int>{0}));
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"ar0Box0/artThg200"}));
  EXPECT_EQ(BadgeNumber(), "1");
}

// Each flight has to keep its own amount until it lands. If the second grant replaced the first
// one's pending gold, the total would fall short of 2000.
TEST_F(RewardRun, TheFlyingGoldCreditsWhenItLandsAndTwoGrantsInFlightBothCount) {
  OpenHub();
  const int gold = app().GoldStore;
  app().goldAmount = 500;
  rewards().gainGold->SetActive(true);
  rewards().rewardedDoubleGold();
  Frames(30);
  EXPECT_EQ(app().GoldStore, gold) << "not before the coins arrive";
  EXPECT_TRUE(rewards()._goldFly->activeSelf());
  rewards().rewardedGold();  // the more-gold claim while the first coins still fly
  Land();
  EXPECT_EQ(app().GoldStore, gold + 2000);
  EXPECT_EQ(Store()["GoldStore"], std::to_string(gold + 2000));
  EXPECT_FALSE(rewards().gainGold->activeSelf());
  EXPECT_FALSE(rewards().goldBan->activeSelf());
  EXPECT_FALSE(box().isPauseScroll());
}

// Claim without Land leaves the item in the air, which is the state under test. The claimed entry
// is already gone by then, so an empty list also proves that the 200 was not parked, and the offer
// stays open.
TEST_F(RewardRun, DecliningWhileTheItemFliesDoesNothing) {
  OpenHub("cn", [](App& a) {
    a.redArr = {0, 1, 1};
    a.giftChar1 = {1};
    a.giftChar2 = {5};
  });
  Claim(0);
  ASSERT_TRUE(rewards().isMove);
  app().goldAmount = 200;
  rewards().gainGold->SetActive(true);
  rewards().closeTableBan();
  EXPECT_TRUE(app().giftChar1.empty());
  EXPECT_TRUE(rewards().gainGold->activeSelf());
}

// A 1 in lockArr means unlocked, and position 0 is dinosaur 1, so {1, 0, 0, 1, 0} allows kinds 1
// and 4. Declining each offer parks it, which makes giftChar1 a log of the kinds drawn. Twelve
// rounds give both a chance to turn up, and the test needs both.
TEST_F(RewardRun, HubItemOffersComeOnlyFromUnlockedDinosaurs) {
  OpenHub("cn", [](App& a) { a.lockArr = {1, 0, 0, 1, 0}; });
  std::set<int> kinds;
  for (int i = 0; i < 12; ++i) {
    // Stands in for a finished turn; the result panel appears during the following frame.
    rewards().isTurn = true;
    Frames(1);
    ASSERT_TRUE(rewards().gainTool->activeSelf());
    rewards().closeTableBan();
    Frames(1);
  }
  for (int k : app().giftChar1) kinds.insert(k);
  EXPECT_EQ(kinds, (std::set<int>{1, 4}));
}

TEST_F(RewardRun, AnItemResultWithAnEmptyPoolBecomesTheFiveHundredGoldOffer) {
  OpenHub("cn", [](App& a) { a.picArr.clear(); });
  rewards().isTurn = true;
  Frames(1);
  EXPECT_TRUE(rewards().gainGold->activeSelf());
  EXPECT_FALSE(rewards().gainTool->activeSelf());
  EXPECT_TRUE(Shows(engine::Find("goldGif"), "getThing/500金币"));
  EXPECT_EQ(Store()["goldAmount"], "500");
}

}  // namespace

namespace {

// Follows one burst at two moments: just after it starts, when at least one coin must be over 200
// from the counter, and 1.25 seconds later, when every coin still alive must be within 40.
TEST_F(RewardRun, TheCoinsBurstFromTheMiddleAndArriveAtTheGoldCounter) {
  OpenHub();
  engine::GameObject* coinsObj = rewards()._goldFly->FindChild("flyCoins");
  ASSERT_NE(coinsObj, nullptr);
  auto* coins = coinsObj->GetComponent<engine::ParticleSystem>();
  const engine::Vector3 counter = engine::Find("goldBadge")->transform.position();
  rewards().FlyGold(300);
  Frames(2);
  ASSERT_EQ(coins->particleCount(), 50);
  float farthest = 0;
  for (const engine::Particle& p : coins->particles())
    farthest = std::max(farthest, glm::length(coins->SimulationToWorld(p.position) - counter));
  EXPECT_GT(farthest, 200.0f) << "they start away from the counter";
  Seconds(1.25);
  // Some coins must still be alive here, otherwise the loop below would pass without checking
  // anything.
  ASSERT_GT(coins->particleCount(), 0);
  for (const engine::Particle& p : coins->particles())
    EXPECT_LT(glm::length(coins->SimulationToWorld(p.position) - counter), 40.0f) << "screen pixels from the counter";
}

}  // namespace
