// A frame drawn over the frame before draws again exactly where something changed: where a
// thing was and is when it moved, appeared, went away or changed its looks, everywhere its
// group covers when blended things swapped their order, and the whole frame when the view
// itself changed. Nothing is drawn again when nothing changed.
#include <gtest/gtest.h>

#include "core/Object.h"
#include "render/Camera.h"
#include "render/FrameDamage.h"
#include "render_test_util.h"

using namespace engine;

namespace {

constexpr int kW = 540, kH = 960;

struct Thing {
  uint64_t fingerprint;
  PixelRect rect;
  FrameDamage::Order order = FrameDamage::Order::Free;
  int group = 0;
};

// Draws one frame of `things` and returns the rectangles drawn again.
std::vector<PixelRect> Frame(FrameDamage& d, const std::vector<Thing>& things, bool keepable = true) {
  d.Begin(kW, kH, keepable);
  for (const Thing& t : things) d.Add(t.fingerprint, t.rect, t.order, t.group);
  return d.Finish();
}

bool Covers(const std::vector<PixelRect>& regions, const PixelRect& r) {
  // Every pixel of r lies in some region.
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) {
      bool in = false;
      for (const PixelRect& g : regions) in = in || (x >= g.x0 && x < g.x1 && y >= g.y0 && y < g.y1);
      if (!in) return false;
    }
  return true;
}

const PixelRect kWhole{0, 0, kW, kH};

}  // namespace

TEST(FrameDamage, OnlyWhatChangedIsDrawnAgain) {
  const Thing dino{1, {100, 300, 300, 500}}, stand{2, {120, 250, 280, 320}}, button{3, {450, 800, 520, 870}};
  struct Case {
    const char* what;
    std::vector<Thing> now;
    std::vector<PixelRect> drawn;  // the regions expected, in any order
  };
  const std::vector<Case> cases = {
      {"nothing changed", {dino, stand, button}, {}},
      {"the same things in another order", {button, stand, dino}, {}},
      {"the dinosaur swayed", {{11, {104, 300, 304, 500}}, stand, button}, {{100, 300, 304, 500}}},
      {"the button's picture changed", {dino, stand, {13, button.rect}}, {button.rect}},
      {"the button went away", {dino, stand}, {button.rect}},
      {"a label appeared", {dino, stand, button, {4, {200, 700, 340, 740}}}, {{200, 700, 340, 740}}},
      {"two far-apart changes", {{11, {104, 300, 304, 500}}, stand, {13, button.rect}},
       {{100, 300, 304, 500}, button.rect}},
  };
  for (const Case& c : cases) {
    FrameDamage d;
    Frame(d, {dino, stand, button});
    std::vector<PixelRect> got = Frame(d, c.now);
    EXPECT_FALSE(d.whole()) << c.what;
    ASSERT_EQ(got.size(), c.drawn.size()) << c.what;
    for (const PixelRect& want : c.drawn) EXPECT_NE(std::find(got.begin(), got.end(), want), got.end()) << c.what;
  }
}

TEST(FrameDamage, TheWholeFrameWhenNothingCanBeKept) {
  FrameDamage d;
  const std::vector<Thing> things = {{1, {10, 10, 50, 50}}};
  // The very first frame, a frame whose view changed, and a frame after one that kept nothing.
  EXPECT_EQ(Frame(d, things), std::vector<PixelRect>{kWhole});
  EXPECT_TRUE(d.whole());
  EXPECT_TRUE(Frame(d, things).empty());
  EXPECT_EQ(Frame(d, things, false), std::vector<PixelRect>{kWhole});
  EXPECT_TRUE(Frame(d, things).empty());
  // A change over most of the frame is drawn as the whole frame.
  EXPECT_EQ(Frame(d, {{2, {0, 0, kW, kH - 100}}}), std::vector<PixelRect>{kWhole});
  EXPECT_TRUE(d.whole());
}

TEST(FrameDamage, BlendedThingsThatSwapTheirOrderAreDrawnAgain) {
  constexpr auto kKept = FrameDamage::Order::Kept;
  const Thing glass{1, {100, 100, 200, 200}, kKept, 1}, smoke{2, {150, 150, 260, 260}, kKept, 1};
  const Thing panel{3, {300, 600, 500, 700}, kKept, 2};
  FrameDamage d;
  Frame(d, {glass, smoke, panel});
  EXPECT_TRUE(Frame(d, {glass, smoke, panel}).empty());
  // The smoke now drawn under the glass: the group's rectangles, not the interface's.
  const std::vector<PixelRect> got = Frame(d, {smoke, glass, panel});
  EXPECT_TRUE(Covers(got, glass.rect));
  EXPECT_TRUE(Covers(got, smoke.rect));
  for (const PixelRect& r : got) EXPECT_FALSE(r.Overlaps(panel.rect));
}

TEST(FrameDamage, ManyChangesBecomeFewRegionsThatCoverThemAll) {
  std::vector<Thing> before, now;
  for (int i = 0; i < 40; ++i) {
    const int x = (i * 97) % 480, y = (i * 211) % 900;
    before.push_back({static_cast<uint64_t>(i + 1), {x, y, x + 12, y + 12}});
    now.push_back({static_cast<uint64_t>(i + 101), {x + 2, y, x + 14, y + 12}});
  }
  FrameDamage d;
  Frame(d, before);
  const std::vector<PixelRect> got = Frame(d, now);
  EXPECT_LE(got.size(), static_cast<size_t>(FrameDamage::kMaxRegions));
  for (size_t a = 0; a < got.size(); ++a)
    for (size_t b = a + 1; b < got.size(); ++b) EXPECT_FALSE(got[a].Overlaps(got[b]));
  for (size_t i = 0; i < before.size(); ++i) {
    EXPECT_TRUE(Covers(got, before[i].rect)) << i;
    EXPECT_TRUE(Covers(got, now[i].rect)) << i;
  }
}

TEST(FrameDamage, ShadowsAndOtherChangesOfTheirOwnAreDrawnAgain) {
  FrameDamage d;
  const std::vector<Thing> things = {{1, {100, 100, 300, 300}}};
  Frame(d, things);
  d.Begin(kW, kH, true);
  d.Add(1, {100, 100, 300, 300});
  d.AddChanged({120, 80, 220, 130});
  EXPECT_EQ(d.Finish(), (std::vector<PixelRect>{{120, 80, 220, 130}}));
  EXPECT_EQ(d.pixels(), 100 * 50);
}

class FrameDamageOnScreen : public dino_test::RenderTest {};

TEST_F(FrameDamageOnScreen, ABoxLandsWhereTheCameraShowsIt) {
  GameObject* go = CreateObject("Camera");
  go->transform.localPosition = Vector3(0, 0, -10);
  Camera* cam = go->AddComponent<Camera>();
  const Rect px{0, 0, static_cast<float>(kW), static_cast<float>(kH)};
  const Matrix4 viewProj = cam->projectionMatrix() * cam->viewMatrix();
  const Bounds box(Vector3(1, 2, 0), Vector3(1, 1, 1));
  const PixelRect r = ScreenRectOf(box, viewProj, px);
  // Every corner's pixel is inside the rectangle, which is no bigger than it needs to be.
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  for (int c = 0; c < 8; ++c) {
    const Vector3 corner(c & 1 ? box.max().x : box.min().x, c & 2 ? box.max().y : box.min().y,
                         c & 4 ? box.max().z : box.min().z);
    const Vector3 s = cam->WorldToScreenPoint(corner);
    EXPECT_GE(s.x, r.x0);
    EXPECT_LT(s.x, r.x1);
    EXPECT_GE(s.y, r.y0);
    EXPECT_LT(s.y, r.y1);
    x0 = std::min(x0, s.x), x1 = std::max(x1, s.x), y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
  }
  EXPECT_LE(r.x1 - r.x0, x1 - x0 + 4);
  EXPECT_LE(r.y1 - r.y0, y1 - y0 + 4);
  // A box reaching behind the camera may cover anything.
  EXPECT_EQ(ScreenRectOf(Bounds(Vector3(0, 0, -10), Vector3(1)), viewProj, px), kWhole);
  // One far outside the view covers nothing.
  EXPECT_TRUE(ScreenRectOf(Bounds(Vector3(500, 0, 0), Vector3(1)), viewProj, px).empty());
}
