// The hub on every window shape from a 3:4 tablet to a 9:21 phone: the counters stay clear of the
// dinosaur models, the hub opens at rest on its dinosaur, and the mystery box's buttons are where
// no other control is, so a quick tap meant for go never claims the box.
#include <algorithm>
#include <string>
#include <vector>

#include "ScreenShapes.h"
#include "hub_fixture.h"
#include "platform/PlatformScript.h"
#include "render/Camera.h"
#include "render/Renderer.h"
#include "ui/CanvasGroup.h"

using testgame::Shape;
using testhub::HubRun;

namespace {

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string Describe(const engine::Rect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
         std::to_string(r.height) + ")";
}

engine::Rect ScreenRectOf(const std::string& name) {
  engine::GameObject* g = engine::Find(name);
  EXPECT_NE(g, nullptr) << name;
  return g ? g->GetComponent<engine::RectTransform>()->ScreenRect() : engine::Rect{};
}

// A renderer's world box as it covers the screen through the main camera.
engine::Rect OnScreen(const engine::Renderer& r) {
  const engine::Bounds b = r.bounds();
  const engine::Vector3 lo = b.min(), hi = b.max();
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (int i = 0; i < 8; ++i) {
    const engine::Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(corner);
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// True when the player can see the object: no transparency group above it is fully clear.
bool Visible(engine::GameObject* g) {
  for (engine::Transform* t = &g->transform; t; t = t->parent())
    if (auto* group = t->gameObject().GetComponent<engine::CanvasGroup>(); group && group->alpha <= 0) return false;
  return true;
}

bool Under(engine::GameObject* g, engine::GameObject* ancestor) {
  for (engine::Transform* t = &g->transform; t; t = t->parent())
    if (&t->gameObject() == ancestor) return true;
  return false;
}

// Each test runs on every shape: the hub opened in English on a window of that shape.
class HubLayoutTest : public HubRun, public ::testing::WithParamInterface<Shape> {
 protected:
  void OpenOnShape() {
    windowWidth = GetParam().width;
    windowHeight = GetParam().height;
    safeArea = GetParam().safe;
    OpenHub("en");
  }
};

TEST_P(HubLayoutTest, CountersStayClearOfTheModels) {
  const Shape& shape = GetParam();
  OpenOnShape();
  const engine::Rect screen{0, 0, static_cast<float>(shape.width), static_cast<float>(shape.height)};
  std::vector<std::pair<std::string, engine::Rect>> hud;
  for (const char* name : {"goldBadge", "starBadge", "menuBtn"}) hud.emplace_back(name, ScreenRectOf(name));

  // The hub opened at rest on dinosaur 1, its name and go button on the screen below the counters.
  EXPECT_EQ(SliderBox::focusIconID, 0);
  EXPECT_NEAR(Icon(0)->y(), FocusY(), 1e-3f);
  for (const char* name : {"name0", "goto0"}) {
    const engine::Rect r = ScreenRectOf(name);
    EXPECT_GE(r.y, 0.0f) << name;
    for (const auto& [what, h] : hud) EXPECT_FALSE(Overlap(r, h)) << name << " under " << what;
  }
  int seen = 0;
  for (auto& icon : box().m_sliderBoxIcons) {
    std::string reaches;  // the first part of this dinosaur under a counter, if any
    for (engine::Renderer* r : icon->gameObject().GetComponentsInChildren<engine::Renderer>()) {
      const engine::Rect m = OnScreen(*r);
      if (!Overlap(m, screen)) continue;
      ++seen;
      for (const auto& [what, h] : hud)
        if (reaches.empty() && Overlap(m, h)) reaches = "a part at " + Describe(m) + " reaches " + what + " at " + Describe(h);
    }
    EXPECT_EQ(reaches, "") << "dinosaur " << icon->id() + 1;
  }
  EXPECT_GT(seen, 0) << "the models are on the screen";
}

TEST_P(HubLayoutTest, MysteryBoxButtonsAreWhereNoOtherControlIs) {
  const Shape& shape = GetParam();
  OpenOnShape();
  engine::GameObject* mystery = game()._mystery;
  ASSERT_NE(mystery, nullptr);
  mystery->SetActive(true);
  Frames(1);

  std::vector<std::pair<std::string, engine::Rect>> controls;
  for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
    if (!Under(&b->gameObject(), mystery) && Visible(&b->gameObject()))
      controls.emplace_back(b->gameObject().name, b->GetComponent<engine::RectTransform>()->ScreenRect());
  ASSERT_FALSE(controls.empty());
  const engine::Rect screen{0, 0, static_cast<float>(shape.width), static_cast<float>(shape.height)};
  for (const char* name : {"myButton", "noNeedBtn", "closeMystery", "myImage"}) {
    const engine::Rect r = ScreenRectOf(name);
    EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= screen.width && r.y + r.height <= screen.height)
        << name << " at " << Describe(r) << " is cut by the screen's edge";
    for (const auto& [what, c] : controls)
      EXPECT_FALSE(Overlap(r, c)) << name << " at " << Describe(r) << " covers " << what << " at " << Describe(c);
  }
  for (const char* name : {"goldBadge", "starBadge"})
    for (const char* part : {"myButton", "closeMystery", "myImage"})
      EXPECT_FALSE(Overlap(ScreenRectOf(part), ScreenRectOf(name))) << part << " covers " << name;

  // A quick tap where go was neither claims the box (no rewarded ad) nor closes it.
  const engine::Vector2 go = ScreenOf("goto0");
  engine::PlatformScript::TakeAdLog();
  TapAt(go);
  Frames(2);
  for (const std::string& request : engine::PlatformScript::TakeAdLog()) EXPECT_NE(request, "show rewarded");
  EXPECT_TRUE(Active("mystery"));
}

INSTANTIATE_TEST_SUITE_P(Shapes, HubLayoutTest, ::testing::ValuesIn(testgame::kShapes));

}  // namespace
