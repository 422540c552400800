// The hub's endless carousel on scripted mouse and touch input: dragging, coasting, the glide and
// its snap, the middle zone, recycling, pausing, taps, and the dinosaur the hub reopens on.
#include <algorithm>
#include <cmath>

#include "hub_fixture.h"
#include "state/Globe.h"
#include "ui/CanvasGroup.h"

using testhub::HubRun;

namespace {

constexpr float kEps = 1e-4f;

// Each id once, in the cyclic order 0 1 2 3 4 (any rotation of it).
bool IsRotationOfTheFive(const std::vector<int>& ids) {
  if (ids.size() != 5) return false;
  for (size_t i = 0; i < ids.size(); ++i)
    if (ids[(i + 1) % ids.size()] != (ids[i] + 1) % 5) return false;
  return true;
}

class CarouselTest : public HubRun, public ::testing::WithParamInterface<bool> {};

TEST_P(CarouselTest, CoastingLosesFivePercentAFrameAndTheGlideStartsInTheFourthCoastingFrame) {
  OpenHub();
  UseTouch(GetParam());
  for (int sign : {+1, -1}) {
    Settle();
    // Press, then move the pointer 3 world units: one drag frame covers a tenth of it.
    const engine::Vector2 from{270, 480};
    const engine::Vector2 to = from + engine::Vector2(0, sign * 3.0f / UnitsPerPixel());
    Down(from);
    Frames(1);
    EXPECT_FLOAT_EQ(box().velocityY(), 0.0f) << "a press alone does not move the carousel";
    Move(to);
    Frames(1);
    EXPECT_NEAR(box().velocityY(), sign * 0.3f, kEps);
    Up(to);
    float expected = sign * 0.3f;
    for (int k = 1; k <= 4; ++k) {
      const float before = CarouselY();
      Frames(1);
      expected *= 0.95f;
      EXPECT_NEAR(box().velocityY(), expected, kEps) << "coasting frame " << k;
      EXPECT_NEAR(CarouselY() - before, expected, kEps) << "coasting frame " << k;
      EXPECT_EQ(box().m_isMagneticCling, k == 4) << "the glide is switched on in the fourth coasting frame";
    }
    EXPECT_EQ(box().m_onTouchEndedSignY, sign);
    const float before = CarouselY();
    Frames(1);
    EXPECT_NEAR(box().velocityY(), sign * 0.25f, kEps) << "the glide runs from the next frame";
    EXPECT_NEAR(CarouselY() - before, sign * 0.25f, kEps);
  }
}

TEST_P(CarouselTest, RecyclingKeepsTheFiveEntriesInTheirCyclicOrderThroughManyTurns) {
  OpenHub();
  UseTouch(GetParam());
  ASSERT_TRUE(IsRotationOfTheFive(Order()));
  // Each drag carries the carousel about 22 units up: past one entry and onto the next.
  const std::vector<int> expectedFocus = {2, 4, 1, 3, 0, 2};
  for (int expected : expectedFocus) {
    Drag({270, 200}, {270, 200 + 22.0f / UnitsPerPixel()}, 10, 80);
    Settle();
    EXPECT_EQ(SliderBox::focusIconID, expected);
    const std::vector<int> ids = Order();
    EXPECT_TRUE(IsRotationOfTheFive(ids)) << ::testing::PrintToString(ids);
    // Evenly spaced top to bottom, in the same order as they are drawn.
    auto& icons = box().m_sliderBoxIcons;
    for (size_t i = 0; i + 1 < icons.size(); ++i)
      EXPECT_NEAR(icons[i]->y() - icons[i + 1]->y(), box().m_iconInterval, 1e-3f);
    for (size_t i = 0; i < icons.size(); ++i)
      EXPECT_EQ(icons[i]->transform().GetSiblingIndex(), static_cast<int>(i)) << "drawing order follows the list";
    ASSERT_NE(Icon(expected), nullptr);
    EXPECT_NEAR(Icon(expected)->y(), FocusY(), kEps) << "the focused dinosaur sits on the focus line";
  }
}

INSTANTIATE_TEST_SUITE_P(MouseAndTouch, CarouselTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Touch" : "Mouse"; });

TEST_F(HubRun, GlideMovesAQuarterUnitAFrameAndSnapsTheLastTenth) {
  OpenHub();
  const int below = Below(0);
  box().SetPauseScroll(true);
  PlaceEntry(below, -5.1f);
  box().m_onTouchEndedSignY = 1;  // as after an upward drag
  box().m_isMagneticCling = true;
  box().SetPauseScroll(false);
  for (int frame = 1; frame <= 20; ++frame) {
    const float before = CarouselY();
    Frames(1);
    EXPECT_NEAR(CarouselY() - before, 0.25f, kEps) << "glide frame " << frame;
  }
  EXPECT_EQ(SliderBox::focusIconID, below);
  const float before = CarouselY();
  Frames(1);
  EXPECT_NEAR(CarouselY() - before, 0.1f, kEps) << "the final snap";
  EXPECT_NEAR(Icon(below)->y(), FocusY(), kEps);
  EXPECT_FLOAT_EQ(box().velocityY(), 0.0f);
  EXPECT_FALSE(box().m_isMagneticCling);
  // The snapped dinosaur stays put: the carousel rests until the next touch.
  const float rest = CarouselY();
  Frames(120);
  EXPECT_NEAR(CarouselY(), rest, kEps);
  EXPECT_EQ(SliderBox::focusIconID, below);
}

class StrictlyBelowTest : public HubRun, public ::testing::WithParamInterface<float> {};

TEST_P(StrictlyBelowTest, TheGlideAfterAnUpwardDragGoesToTheNearestEntryStrictlyBelowTheLine) {
  OpenHub();
  // Dinosaur 1 a little above the line, or exactly on it: either way the upward glide passes it
  // and goes on to the entry below the line.
  const int below = Below(0);
  box().SetPauseScroll(true);
  PlaceEntry(0, GetParam(), true);
  box().m_onTouchEndedSignY = 1;
  box().m_isMagneticCling = true;
  box().SetPauseScroll(false);
  Frames(1);
  EXPECT_EQ(SliderBox::focusIconID, below);
  EXPECT_FLOAT_EQ(box().velocityY(), 0.25f);
  Settle();
  EXPECT_EQ(SliderBox::focusIconID, below);
  EXPECT_NEAR(Icon(below)->y(), FocusY(), kEps);
}

INSTANTIATE_TEST_SUITE_P(Starts, StrictlyBelowTest, ::testing::Values(2.0f, 0.0f),
                         [](const auto& info) { return info.param == 0.0f ? std::string("OnTheLine") : std::string("Above"); });

struct TapCase {
  const char* name;
  bool tap;
  bool endsOnTheNextOne;  // else dinosaur 1, placed 3 units above the line, ends on it
};

class TapTest : public HubRun, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapTest, ATapWithoutMovementGlidesToTheNearestEntry) {
  OpenHub();
  UseTouch(true);
  const int below = Below(0);
  box().SetPauseScroll(true);
  PlaceEntry(0, 3.0f);  // dinosaur 1 three units above the line, the next one ten below
  box().m_onTouchEndedSignY = 1;  // the last drag went up
  box().SetPauseScroll(false);
  if (GetParam().tap) {
    TapAt({270, 300});
    EXPECT_EQ(box().m_onTouchEndedSignY, 0) << "a tap has no direction";
  }
  Settle();
  const int expected = GetParam().endsOnTheNextOne ? below : 0;
  EXPECT_EQ(SliderBox::focusIconID, expected);
  EXPECT_NEAR(Icon(expected)->y(), FocusY(), kEps);
}

INSTANTIATE_TEST_SUITE_P(Taps, TapTest,
                         ::testing::Values(TapCase{"TapGoesBackToTheNearOne", true, false},
                                           TapCase{"NoTapFollowsTheLastDrag", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ZoneCase {
  const char* name;
  float distance;
  bool inMiddle;
  float alpha;
  int layer;
};

class MiddleZoneTest : public HubRun, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(MiddleZoneTest, TheMiddleZoneEndsAtSevenUnits) {
  OpenHub();
  const ZoneCase& c = GetParam();
  // A press that does not move leaves the carousel's distance since the touch at 0, so only
  // the middle zone decides whether the go button counts. The press is beside the buttons.
  Down({30, 300});
  Frames(1);
  box().SetPauseScroll(true);
  Up({30, 300});
  Frames(1);
  ASSERT_EQ(box().currentToTouchBeganDistance(), 0.0f);
  PlaceEntry(0, -c.distance, true);
  Frames(1);
  SliderBoxIcon* icon = Icon(0);
  EXPECT_EQ(icon->inMiddle(), c.inMiddle);
  EXPECT_NEAR(icon->m_lockIconGroup->GetComponent<engine::CanvasGroup>()->alpha, c.alpha, 1e-6f);
  EXPECT_EQ(icon->gameObject().layer(), c.layer);
  // The go button of dinosaur 1 (unlocked) counts only in the middle.
  Group(0)->buttonGotoLevel()->GetComponent<engine::Button>()->Click();
  Frames(1);
  EXPECT_EQ(LeavingHub(), c.inMiddle) << "the workshop opens";
}

INSTANTIATE_TEST_SUITE_P(Edges, MiddleZoneTest,
                         ::testing::Values(ZoneCase{"Half", 3.5f, true, 0.5f, 8}, ZoneCase{"ExactlySeven", 7.0f, true, 0.0f, 8},
                                           ZoneCase{"JustOutside", 7.01f, false, 0.0f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HubRun, PauseFreezesTouchesAndKeepsTheDistanceSinceTheTouch) {
  OpenHub();
  UseTouch(true);
  Drag({270, 300}, {270, 360}, 6, 0);
  Frames(10);  // still moving
  box().SetPauseScroll(true);
  const float y = CarouselY();
  const float distance = box().currentToTouchBeganDistance();
  const int focus = SliderBox::focusIconID;
  ASSERT_GT(distance, 0.0f);
  Drag({270, 200}, {270, 700}, 10, 20);
  Frames(30);
  EXPECT_EQ(CarouselY(), y);
  EXPECT_EQ(box().currentToTouchBeganDistance(), distance);
  EXPECT_EQ(SliderBox::focusIconID, focus);
  EXPECT_TRUE(box().isTouchUp());

  // A finger that comes down before the pause and lifts during it is forgotten: the next touch
  // after the pause drags the carousel again.
  box().SetPauseScroll(false);
  Settle();
  Down({270, 300});
  Frames(2);
  box().SetPauseScroll(true);
  EXPECT_TRUE(box().isTouchUp()) << "pausing ends the drag";
  Up({270, 300});
  Frames(2);
  box().SetPauseScroll(false);
  Frames(2);
  const float before = CarouselY();
  Down({270, 300});
  Frames(1);
  Move({270, 400});
  Frames(5);
  EXPECT_GT(CarouselY(), before + 0.5f);
  Up({270, 400});
  Frames(1);
}

TEST_F(HubRun, TheHubReopensOnTheDinosaurLastFocused) {
  OpenHub();
  Drag({270, 200}, {270, 200 + 22.0f / UnitsPerPixel()}, 10, 80);
  Settle();
  ASSERT_EQ(SliderBox::focusIconID, 2);
  // Out to a workshop and back through its back button.
  Globe::ChangeScene("ChoiceDio", "Scene3");
  Seconds(3);
  ASSERT_TRUE(IsActiveScene("Scene3"));
  Tap("backHome");
  Seconds(3);
  ASSERT_TRUE(IsActiveScene("ChoiceDio"));
  if (Active("mystery")) game().closeMySteryBox();
  Settle();
  EXPECT_EQ(SliderBox::focusIconID, 2);
  EXPECT_NEAR(Icon(2)->y(), FocusY(), kEps) << "dinosaur 3 is back on the focus line";
  EXPECT_TRUE(Icon(2)->inMiddle());
  EXPECT_FALSE(Icon(0)->inMiddle());
}

}  // namespace
