// The level loop of a workshop as a child plays it: a part dragged from the tray onto its slot is
// fitted and saved, the star and the reward panel follow, the reward is claimed through a
// rewarded ad or declined into the gift list, and the next part is offered with its price.
#include <gtest/gtest.h>

#include "audio/AudioRecorder.h"
#include "platform/PlatformScript.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "state/PackUpLan.h"
#include "ui/Image.h"
#include "workshop/HitMode.h"
#include "workshop/ImgMove.h"
#include "workshop/PartLook.h"
#include "workshop/WorkshopLookup.h"
#include "workshop/WorkshopRow.h"
#include "workshop_fixture.h"

namespace testworkshop {
namespace {

// Matches whole strings exactly, so a sound path has to be given in full, such as "Sounds/ping".
bool Contains(const std::vector<std::string>& v, const std::string& s) {
  for (auto& x : v)
    if (x == s) return true;
  return false;
}

// The parameter picks the pointer: true plays the level with a finger, false with the mouse.
class WorkshopLevel : public WorkshopRun, public ::testing::WithParamInterface<bool> {};

TEST_P(WorkshopLevel, DraggingThePartFromTheTrayOntoItsSlotFitsItAndOffersTheReward) {
  UseTouch(GetParam());
  OpenWorkshop(1);
  ASSERT_TRUE(Active("pag1"));
  EXPECT_EQ(TextOf("payText"), "0") << "the first parts are free";
  // Taken before the drag, so that both sound checks below look only at what played from the fit
  // on.
  const int mark = engine::AudioRecorder::Mark();
  FitNextPart();
  // puzCount is the number of the next part to fit, counted from 1, so it reads 2 once the first
  // part is in place.
  EXPECT_EQ(app().puzCount, 2);
  EXPECT_EQ(Store()["puzCount"], "2");
  EXPECT_EQ(app().StarStore, 2);
  EXPECT_EQ(Store()["StarStore"], "2");
  EXPECT_EQ(TextOf("xingCout"), "2");
  EXPECT_TRUE(Contains(engine::AudioRecorder::PathsSince(mark), "Sounds/ping"));
  EXPECT_FALSE(Active("mo1")) << "the loose part is in place";
  EXPECT_TRUE(engine::Find("mc1")->GetComponent<PartLook>()->isSolid());
  EXPECT_TRUE(Active("mc2")) << "the next slot is revealed";
  EXPECT_FALSE(Active("partsTray")) << "the tray waits for the reward";
  // Stops the test if the panel does not come, because the button checks below mean nothing
  // without it.
  ASSERT_TRUE(WaitForPanel());
  EXPECT_TRUE(Contains(engine::AudioRecorder::PathsSince(mark), "Sounds/boom"));
  EXPECT_TRUE(Active("getThingBtn1"));
  EXPECT_FALSE(Active("getThingBtn2")) << "the decline button waits two seconds";
  Seconds(3);
  EXPECT_TRUE(Active("getThingBtn2"));
}

// A fitted part shows in the colour its loose part wore: the dinosaur's first-run colour, or the
// colour saved for that part.
struct FitColourCase {
  int dino;
  const char* saved;  // the colour saved for part 1, or nullptr for the first-run one
  const char* shown;
};
class FitColour : public WorkshopRun, public ::testing::WithParamInterface<FitColourCase> {};

TEST_P(FitColour, AFittedPartWearsTheColourOfItsLoosePart) {
  const FitColourCase c = GetParam();
  // The callback sets the saved colour on the app's state through the dinosaur's own record, so
  // one test body serves all five dinosaurs.
  OpenWorkshop(c.dino, [&](App& a) {
    // The colour list counts from 0 and the parts from 1, so part 1 is entry 0.
    if (c.saved) (*a.Dino(c.dino).dioArr)[0] = c.saved;
  });
  FitNextPart();
  // Asserted first, because the colours of mc1 say nothing about a fitted part unless the fit was
  // counted.
  ASSERT_EQ(counter().totalCount, 2);
  auto* look = engine::Find("mc1")->GetComponent<PartLook>();
  ASSERT_NE(look->material(), nullptr);
  EXPECT_EQ(look->material()->name, c.shown);
  // The look's own material and those of its plates are separate pointers, so each plate is
  // compared as well.
  for (auto& plate : look->plates) EXPECT_EQ(plate->sharedMaterial()->name, c.shown);
}

// Dinosaur 1 appears twice, with and without a saved colour. The "_saved" suffix keeps the two
// test names apart, as gtest requires unique names within a suite.
INSTANTIATE_TEST_SUITE_P(Dinosaurs, FitColour,
                         ::testing::Values(FitColourCase{1, nullptr, "恐龙红色"}, FitColourCase{1, "恐龙蓝色", "恐龙蓝色"},
                                           FitColourCase{2, nullptr, "新增恐龙红实体"}, FitColourCase{3, nullptr, "剑龙红"},
                                           FitColourCase{4, "雪狼紫", "雪狼紫"}, FitColourCase{5, nullptr, "翼龙白"}),
                         [](const auto& info) { return "dino" + std::to_string(info.param.dino) + (info.param.saved ? "_saved" : ""); });

INSTANTIATE_TEST_SUITE_P(MouseAndFinger, WorkshopLevel, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "finger" : "mouse"; });

// Level after level, the offer is claimed or declined; what a child gets depends on what was
// offered, and every change is in the save.
TEST_F(WorkshopRun, ClaimedAndDeclinedRewardsEndUpInTheSave) {
  // Levels 4 to 6 cost 3 x 500 = 1500, so 2000 gold pays for them all even if no offer turns out
  // to be gold.
  OpenWorkshop(1, [](App& a) { a.GoldStore = 2000; });
  // The test keeps its own ledger here and compares the app with it at the end of each level.
  int gold = 2000, gifts = 0, claims = 0;
  for (int level = 1; level <= 6; ++level) {
    // Read before the fit, because the text shows the price of the part now on offer and moves on
    // with the level.
    const int price = std::stoi(TextOf("payText"));
    // Touching the piece is what pays. The drag in FitNextPart touches it again, and the gold
    // check at the end of the level would show a second charge.
    Tap("pag" + std::to_string(level));
    gold -= price;
    EXPECT_EQ(price, level < 4 ? 0 : 500);
    FitNextPart();
    ASSERT_TRUE(WaitForPanel()) << "level " << level;
    // ranThing 1 is an item offer, with the item's number in toolNum; otherwise the offer is gold.
    // Both are copied while the panel is open, so the later checks speak of this offer.
    const bool item = controller().ranThing == 1;
    const int offered = controller().toolNum;
    // Odd levels claim and even ones decline, which makes three of each over the six levels.
    const bool claim = level % 2 == 1;
    if (claim) {
      // The outcome has to be queued before the tap, since the tap is what starts the ad.
      engine::PlatformScript::QueueAdOutcome("complete");
      Tap("getThingBtn1");
      ASSERT_TRUE(WaitForTray()) << "level " << level;
      ++claims;
      if (item) {
        // The item's number is both its index in payArr1 and its value in picArr, so a claim marks
        // the one and removes the other.
        EXPECT_EQ(app().payArr1[static_cast<size_t>(offered)], 1) << "item " << offered << " is owned";
        EXPECT_EQ(std::count(app().picArr.begin(), app().picArr.end(), offered), 0) << "and left the pool";
      } else {
        gold += TabChance::kLevelGold;
      }
    } else {
      // The decline button appears two seconds after the panel, so a shorter wait would tap a
      // button that is not there yet.
      Seconds(2.5);
      Tap("getThingBtn2");
      Frames(1);
      ++gifts;
      // The two gift lists run in parallel: giftChar1 holds the kind (1 item, 0 gold), giftChar2
      // the item's number, or 1 for gold.
      EXPECT_EQ(app().giftChar1.back(), item ? 1 : 0);
      EXPECT_EQ(app().giftChar2.back(), item ? offered : 1);
      // Box names carry the kind and an index from 0. A third gift that is gold is looked up as
      // "ar0Box2".
      EXPECT_TRUE(workshop::FindBelow(engine::Find("goldBan"), "ar" + std::to_string(item ? 1 : 0) + "Box" + std::to_string(gifts - 1)))
          << "the gift box is on the shelf";
    }
    // A declined gold offer leaves the ledger alone, so this also shows that its gold is not paid
    // out on the way to the gift list.
    EXPECT_EQ(app().GoldStore, gold);
    EXPECT_FALSE(Active("goldTab"));
    EXPECT_TRUE(Active("pag" + std::to_string(level + 1)));
  }
  auto store = Store();
  EXPECT_EQ(store["GoldStore"], std::to_string(gold));
  // The key without an index holds the length of the saved list; an element has its index
  // appended, as in "lockArrIntList1".
  EXPECT_EQ(Saved("giftChar1IntList"), std::to_string(gifts));
  // After three gifts entry 1 still reads 1, while entry 2 counts them.
  EXPECT_EQ(app().redArr[1], 1);
  EXPECT_EQ(app().redArr[2], gifts);
  EXPECT_EQ(TextOf("red2Num"), std::to_string(gifts)) << "the badge counts the gifts";
  // Six fits from a start of 1 give 7.
  EXPECT_EQ(store["puzCount"], "7");
  EXPECT_EQ(claims, 3);
}

TEST_F(WorkshopRun, AClaimWhoseAdIsNotWatchedGrantsNothingAndTheDeclineStillLeadsOn) {
  OpenWorkshop(1, [](App& a) { a.picArr.clear(); });  // an empty pool: always gold
  FitNextPart();
  ASSERT_TRUE(WaitForPanel());
  EXPECT_EQ(controller().ranThing, 0);
  // The same tap as for a granted claim; only the queued outcome differs.
  engine::PlatformScript::QueueAdOutcome("skip");
  Tap("getThingBtn1");
  // Long enough for the ad to end and for the decline button to appear, which the next steps need.
  Seconds(3);
  EXPECT_EQ(app().GoldStore, 0);
  EXPECT_TRUE(Active("goldTab")) << "the panel stays open";
  Tap("getThingBtn2");
  Frames(2);
  EXPECT_EQ(app().GoldStore, 0);
  EXPECT_EQ(app().giftChar2.back(), 1) << "the gold waits in the gift list";
  EXPECT_TRUE(Active("pag2"));
}

// Parts from the fourth on cost 500 gold on dinosaur 1 and 100 on the others (the levels pay 300
// a claimed gold offer): paid when the piece is touched.
struct PriceCase {
  int dino;
  int gold;
  int price;
  bool pays;
};
class PartPrice : public WorkshopRun, public ::testing::WithParamInterface<PriceCase> {};

// Sets the counter straight to part 4 instead of playing three levels, then checks the price, the
// payment and whether the part can be fitted.
TEST_P(PartPrice, TheFourthPartCostsItsPrice) {
  const PriceCase c = GetParam();
  OpenWorkshop(c.dino, [&](App& a) {
    *a.Dino(c.dino).puzCount = 4;
    a.GoldStore = c.gold;
  });
  EXPECT_EQ(TextOf("payText"), std::to_string(c.price));
  Tap("pag4");
  EXPECT_EQ(app().GoldStore, c.pays ? c.gold - c.price : c.gold);
  // The starting gold is set in memory only. With 499 gold and a price of 500 the store still
  // reads "0", because a refused payment writes nothing.
  EXPECT_EQ(Store()["GoldStore"], c.pays ? std::to_string(c.gold - c.price) : "0") << "nothing is taken";
  EXPECT_EQ(Active("playBan"), !c.pays) << "too little gold opens the dialog";
  EXPECT_EQ(Active("payObj"), !c.pays);
  // Tried in both cases: after a refusal the same drag must leave the counter at 4.
  FitNextPart();
  EXPECT_EQ(*app().Dino(c.dino).puzCount, c.pays ? 5 : 4) << "an unpaid part stays in the tray";
}

// The rows sit on the edge of each price: exactly 500 or 100 pays, one gold less does not.
INSTANTIATE_TEST_SUITE_P(Gold, PartPrice,
                         ::testing::Values(PriceCase{1, 500, 500, true}, PriceCase{1, 499, 500, false}, PriceCase{3, 100, 100, true},
                                           PriceCase{5, 99, 100, false}));

TEST_F(WorkshopRun, ReopeningShowsTheFittedPartsAndOnlyTheNextGhost) {
  OpenWorkshop(1, [](App& a) {
    // 11 means that parts 1 to 10 are fitted and part 11 is next.
    a.puzCount = 11;
    a.dioArr[4] = "恐龙蓝色";
  });
  // The first part, the recoloured one (dioArr entry 4 is part 5) and the last fitted one.
  for (int n : {1, 5, 10}) EXPECT_TRUE(engine::Find("mc" + std::to_string(n))->GetComponent<PartLook>()->isSolid()) << n;
  EXPECT_EQ(engine::Find("mc5")->GetComponent<PartLook>()->material()->name, "恐龙蓝色");
  EXPECT_FALSE(engine::Find("mc11")->GetComponent<PartLook>()->isSolid()) << "the next slot is a ghost";
  EXPECT_FALSE(Active("mc12"));
  EXPECT_EQ(counter().Loose(10), nullptr) << "fitted loose parts are gone";
  EXPECT_TRUE(Active("pag11"));
}

TEST_F(WorkshopRun, TheCompleteModelHasNoTrayAndOffersTheNextDinosaur) {
  OpenWorkshop(1, [](App& a) {
    // Part 40 is the last, and 500 gold is just its price, so one tap and one fit complete the
    // model.
    a.puzCount = 40;
    a.GoldStore = 500;
  });
  Tap("pag40");
  FitNextPart();
  EXPECT_EQ(app().puzCount, 41);
  ASSERT_TRUE(WaitForPanel());
  Seconds(2.5);
  Tap("getThingBtn2");
  Frames(2);
  EXPECT_FALSE(Active("partsTray"));
  // The page number moves on to 41 together with the counter, although there is no piece 41 to
  // show.
  EXPECT_EQ(controller().pagNum, 41);
  EXPECT_TRUE(Active("completeBanner"));
  Tap("nextBtn");
  Seconds(3);
  EXPECT_TRUE(IsActiveScene("ChoiceDio"));
  // lockArr counts from 0, so entry 1 belongs to dinosaur 2.
  EXPECT_EQ(app().lockArr[1], 1) << "dinosaur 2 is unlocked";
  EXPECT_EQ(Saved("lockArrIntList1"), "1");
}

TEST_F(WorkshopRun, RestartFromTheMenuStartsTheDinosaurAgainAndKeepsWhatItOwns) {
  // Seeds progress, a purchase and a gunsArr3 entry, because the restart treats them differently:
  // the first and last are reset, the purchase is kept.
  OpenWorkshop(3, [](App& a) {
    a.puzCount3 = 9;
    a.payArr3[5] = 1;
    a.gunsArr3[0] = 1;
  });
  Tap("menuBtn");
  // This button only opens the question; the restart happens on the yes button.
  Tap("refreshBtn");
  ASSERT_TRUE(Active("restart"));
  Tap("yesBtn");
  Seconds(3);
  ASSERT_TRUE(IsActiveScene("Scene3"));
  EXPECT_EQ(app().puzCount3, 1);
  EXPECT_EQ(Store()["puzCount3"], "1");
  EXPECT_EQ(app().gunsArr3[0], 0);
  EXPECT_EQ(app().payArr3[5], 1) << "what was bought stays bought";
  EXPECT_TRUE(Active("pag1"));
  EXPECT_FALSE(Active("mc2"));
}

// A part fits within half a unit of its slot, across and up the view.
TEST_F(WorkshopRun, APartFitsWithinHalfAUnitOfItsSlot) {
  OpenWorkshop(1);
  engine::Camera* cam = engine::Camera::main();
  const engine::Vector3 slot = engine::Find("mc1")->transform.position();
  // The offsets run along the camera's axes, because the distance is judged as seen on screen and
  // not along the world's axes.
  const engine::Vector3 right = cam->transform().right(), up = cam->transform().up(), ahead = cam->transform().forward();
  // Each axis has its own limit. This offset is about 0.71 long on the diagonal, which a round
  // limit of 0.5 would refuse.
  EXPECT_TRUE(HitMode::OnSlot(slot + right * 0.499f + up * 0.499f + ahead * 3.0f, slot)) << "depth does not matter";
  EXPECT_FALSE(HitMode::OnSlot(slot + right * 0.51f, slot));
  EXPECT_FALSE(HitMode::OnSlot(slot - up * 0.51f, slot));
}

TEST_F(WorkshopRun, APartDroppedBesideItsSlotStaysAndCanBePickedUpAgain) {
  OpenWorkshop(1);
  const engine::Vector2 beside = ScreenOf("mc1") + engine::Vector2(0, 150);
  Drag(ScreenOf("pag1"), beside);
  EXPECT_EQ(app().puzCount, 1);
  ASSERT_TRUE(Active("mo1")) << "the part lies where it was dropped";
  // The tray stays away while a part lies loose, even though nothing was fitted and no reward is
  // due.
  EXPECT_FALSE(Active("partsTray"));
  // The second drag starts from the loose part and not from the tray piece, which is hidden by
  // now.
  Drag(ScreenOf("mo1"), ScreenOf("mc1"));
  EXPECT_EQ(app().puzCount, 2);
}

TEST_F(WorkshopRun, APartDroppedOnAnObstacleGoesBackToWhereItsDragBegan) {
  OpenWorkshop(1);
  const engine::Vector2 free = ScreenOf("mc1") + engine::Vector2(0, 150);
  Drag(ScreenOf("pag1"), free);
  Frames(2);
  ASSERT_TRUE(Active("mo1"));
  // Read after the part has come to rest in a free place; this is the position that the blocked
  // drag must restore.
  const engine::Vector3 rest = engine::Find("mo1")->transform.position();
  Drag(ScreenOf("mo1"), ScreenOf("toolbox"));
  Frames(3);
  EXPECT_LT(glm::length(engine::Find("mo1")->transform.position() - rest), 1e-3f) << "the toolbox is in the way";
  EXPECT_EQ(app().puzCount, 1);
}

// Every workshop opens at its start and fits its first part.
class EveryWorkshop : public WorkshopRun, public ::testing::WithParamInterface<int> {};

TEST_P(EveryWorkshop, OpensAtItsStartAndFitsTheFirstPart) {
  const int dino = GetParam();
  OpenWorkshop(dino);
  EXPECT_EQ(app().recordNum, dino);
  EXPECT_TRUE(Active("pag1"));
  EXPECT_TRUE(Active("mc1"));
  EXPECT_FALSE(Active("mc2"));
  EXPECT_FALSE(Active("mo1")) << "loose parts wait out of sight";
  FitNextPart();
  EXPECT_EQ(*app().Dino(dino).puzCount, 2);
  // Dinosaur 1 saves under the bare name and the others add their number, as in "puzCount3".
  EXPECT_EQ(Store()[dino == 1 ? "puzCount" : "puzCount" + std::to_string(dino)], "2");
}

INSTANTIATE_TEST_SUITE_P(Dinosaurs, EveryWorkshop, ::testing::Values(1, 2, 3, 4, 5));

}  // namespace
}  // namespace testworkshop

namespace testworkshop {
namespace {

// The sequential reward picture walks on to the dinosaur's last reward picture and stops there:
// it never asks for one past the end.
struct PictureCase {
  int dino;
  const char* last;  // the dinosaur's last reward picture
};
class SequentialPicture : public WorkshopRun, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(SequentialPicture, StopsAtTheLastRewardPicture) {
  const PictureCase c = GetParam();
  OpenWorkshop(c.dino);
  TabChance& shop = controller();
  const workshop::WorkshopRow& row = workshop::Row(c.dino);
  auto* image = shop.fProp->GetComponent<engine::Image>();
  // Starts one step short of the end: with n shop items the count is n - 2, the first call brings
  // it to n - 1, and the second has to leave it there.
  shop.toolCount = row.shopItems - 2;
  shop.closeClearTab();
  EXPECT_EQ(shop.toolCount, row.shopItems - 1);
  ASSERT_NE(image->activeSprite(), nullptr);
  EXPECT_EQ(image->activeSprite()->path, c.last);
  // A path can name a picture that was not loaded, so the sprite must also have content.
  EXPECT_FALSE(image->activeSprite()->isEmpty) << "the picture exists";
  shop.closeClearTab();
  EXPECT_EQ(shop.toolCount, row.shopItems - 1) << "no picture past the last";
  EXPECT_EQ(image->activeSprite()->path, c.last);
}

INSTANTIATE_TEST_SUITE_P(Dinosaurs, SequentialPicture,
                         ::testing::Values(PictureCase{1, "pic/tPic21"}, PictureCase{2, "pic2/sPic19"}, PictureCase{3, "pic3/jPic18"},
                                           PictureCase{4, "pic4/xPic24"}, PictureCase{5, "pic5/yPic25"}),
                         [](const auto& info) { return "dino" + std::to_string(info.param.dino); });

// A tray piece moved a little (still inside the tray) when the tray is put away comes back at
// its rest place, never at the corner of the screen.
TEST_F(WorkshopRun, ATrayPieceHiddenInTheMiddleOfAMoveComesBackAtItsRestPlace) {
  OpenWorkshop(1);
  engine::GameObject* piece = engine::Find("pag1");
  const engine::Vector3 rest = piece->transform.position();
  const engine::Vector2 from = ScreenOf("pag1");
  Down(from);
  Frames(1);
  // Small enough to stay inside the tray, so the piece moves without turning into a loose part.
  Move(from + engine::Vector2(40, 30));
  Frames(2);
  ASSERT_NE(piece->transform.position(), rest) << "the piece follows the finger inside the tray";
  auto* tray = engine::Find("sumCount")->GetComponent<PackUpLan>();
  // Hidden between press and release, so the release reaches the game while the piece is inactive
  // and cannot end its move in the usual way.
  tray->obj2->SetActive(false);
  Up(from + engine::Vector2(40, 30));
  Frames(1);
  tray->obj2->SetActive(true);
  Frames(1);
  EXPECT_EQ(piece->transform.position(), rest);
  // Makes sure that the rest place compared above is a real one and not the zero position.
  EXPECT_NE(piece->transform.position(), engine::Vector3(0.0f));
}

}  // namespace
}  // namespace testworkshop
