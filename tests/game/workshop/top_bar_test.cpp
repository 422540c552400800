// The workshop's top bar on every window shape: the way back, the gold and star counters and the
// menu button all on the screen, side by side, the star counter clear of the menu button.
#include <gtest/gtest.h>

#include <string>

#include "../ScreenShapes.h"
#include "ui/RectTransform.h"
#include "workshop_fixture.h"

namespace testworkshop {
namespace {

class TopBar : public WorkshopRun, public ::testing::WithParamInterface<testgame::Shape> {
 protected:
  static engine::Rect RectOf(const std::string& name) {
    engine::GameObject* g = engine::Find(name);
    EXPECT_NE(g, nullptr) << name;
    return g ? g->GetComponent<engine::RectTransform>()->ScreenRect() : engine::Rect{};
  }
};

TEST_P(TopBar, EveryItemIsOnTheScreenAndTheStarsClearTheMenu) {
  const testgame::Shape& shape = GetParam();
  windowWidth = shape.width;
  windowHeight = shape.height;
  safeArea = shape.safe;
  OpenWorkshop(2);
  float right = 0;  // where the item before ends
  for (const char* name : {"backHome", "goldBadge", "starBadge", "menuBtn"}) {
    const engine::Rect r = RectOf(name);
    EXPECT_GE(r.x, 0.0f) << name;
    EXPECT_LE(r.x + r.width, static_cast<float>(shape.width) + 0.5f) << name;
    EXPECT_GT(r.y, shape.height * 0.8f) << name << " is in the top bar";
    EXPECT_GT(r.x + r.width / 2, right) << name << " comes after the item before it";
    right = r.x + r.width / 2;
  }
  // The star badge may tuck its end under the menu button's rim, never under its middle.
  const engine::Rect stars = RectOf("starBadge"), menu = RectOf("menuBtn");
  EXPECT_LT(stars.x + stars.width, menu.x + menu.width / 2) << "the star count slides under the menu button";
  const engine::Rect count = RectOf("xingCout");
  EXPECT_LT(count.x + count.width / 2, menu.x) << "the star count's middle is clear of the menu button";
}

INSTANTIATE_TEST_SUITE_P(Shapes, TopBar, ::testing::ValuesIn(testgame::kShapes));

}  // namespace
}  // namespace testworkshop
