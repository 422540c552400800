// What images put into the draw list: plain, nine-sliced and filled pictures, proportions,
// group transparency, drawing order, and the pressed look of a button.
#include <algorithm>
#include <cmath>
#include <set>

#include "engine/ui_test_util.h"
#include "render/Texture.h"
#include "ui/CanvasGroup.h"

namespace {

using namespace engine;
using engine::ui::CurrentDrawList;
using engine::ui::UiDrawList;

// Area covered by the list's triangles (screen pixels²).
float CoveredArea(const UiDrawList& list) {
  float area = 0;
  for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
    Vector2 a = list.vertices[list.indices[i]].position, b = list.vertices[list.indices[i + 1]].position,
            c = list.vertices[list.indices[i + 2]].position;
    // The cross product is twice the triangle's signed area. Taking the absolute value makes
    // winding order irrelevant, so clockwise and anticlockwise triangles add up instead of
    // cancelling. Overlapping triangles are counted once each, so a doubled quad shows up as too
    // much area.
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}


// Collects the vertical grid lines of a mesh. Rounding to a hundredth of a pixel merges positions
// that differ only by float noise, so tests can compare the set exactly with whole numbers.
std::set<float> DistinctX(const UiDrawList& list) {
  std::set<float> xs;
  for (const auto& v : list.vertices) xs.insert(std::round(v.position.x * 100) / 100);
  return xs;
}

// The screen and the canvas design size are both 1080 × 1920 here, so the scale factor is 1 and
// the canvas units passed to MakeImage equal the screen pixels found in the draw list.
class ImageDrawTest : public dino_test::UiTest {
 protected:
  void SetUp() override {
    // Must come first: the base creates the engine and sets the screen size, which the canvas and
    // its elements depend on.
    UiTest::SetUp();
    canvas = MakeCanvas();
    texture = Texture::Create(64, 64);
    sprite = Sprite::Create(texture);
  }
  Canvas* canvas = nullptr;
  std::shared_ptr<Texture> texture;
  std::shared_ptr<Sprite> sprite;
};

TEST_F(ImageDrawTest, SimpleImageIsOneQuadOverItsRectangle) {
  Image* image = MakeImage("picture", canvas->transform(), Vector2(200, 300), Vector2(100, 50));
  image->color = Color(1, 0.5f, 0.25f, 1);
  Frame();
  // Held by reference through the whole test: each later Frame() rebuilds the list, and the checks
  // after it read the new contents without fetching it again.
  const UiDrawList& list = CurrentDrawList();
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].texture, Texture::White().get()) << "no sprite: plain colour";
  EXPECT_EQ(list.triangleCount(), 2);
  Rect b = dino_test::DrawListBounds(list);
  // MakeImage takes the centre, so the lower-left corner is 200 - 100 / 2 = 150 and 300 - 50 / 2 =
  // 275.
  EXPECT_EQ(b, (Rect{150, 275, 100, 50}));
  for (const auto& v : list.vertices) EXPECT_EQ(v.color, image->color);
  EXPECT_NEAR(CoveredArea(list), 100 * 50, 1e-2f);

  // With a sprite the quad shows the sprite's part of its texture.
  auto part = Sprite::Create(texture, Rect{16, 32, 32, 16});
  image->sprite = part;
  Frame();
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.commands[0].texture, texture.get());
  // The minimums start at 1 and the maximums at 0, the wrong ends of the 0 … 1 range, so the
  // vertices replace them.
  float u0 = 1, u1 = 0, v0 = 1, v1 = 0;
  for (const auto& v : list.vertices) {
    u0 = std::min(u0, v.uv.x);
    u1 = std::max(u1, v.uv.x);
    v0 = std::min(v0, v.uv.y);
    v1 = std::max(v1, v.uv.y);
  }
  // The part starts at (16, 32) and measures 32 × 16 in a 64 × 64 texture: u runs from 16/64 to
  // 48/64, v from 32/64 to 48/64.
  EXPECT_FLOAT_EQ(u0, 0.25f);
  EXPECT_FLOAT_EQ(u1, 0.75f);
  EXPECT_FLOAT_EQ(v0, 0.5f);
  EXPECT_FLOAT_EQ(v1, 0.75f);

  // The override sprite wins while set.
  auto other = Sprite::Create(Texture::Create(8, 8));
  image->overrideSprite = other;
  Frame();
  EXPECT_EQ(list.commands[0].texture, other->texture.get());
}

TEST_F(ImageDrawTest, SlicedImageKeepsItsCornersAndShrinksThemWhenTooSmall) {
  sprite->border = Vector4(16, 16, 16, 16);
  Image* image = MakeImage("panel", canvas->transform(), Vector2(300, 300), Vector2(300, 100));
  image->sprite = sprite;
  image->type = Image::Type::Sliced;
  Frame();
  const UiDrawList& list = CurrentDrawList();
  EXPECT_EQ(list.triangleCount(), 18) << "nine quads";
  // The panel spans x 150 … 450, and the 16-unit borders put the inner grid lines at 150 + 16 and
  // 450 - 16.
  EXPECT_EQ(DistinctX(list), (std::set<float>{150, 166, 434, 450}));
  EXPECT_NEAR(CoveredArea(list), 300 * 100, 0.1f);
  std::set<float> us;
  for (const auto& v : list.vertices) us.insert(v.uv.x);
  // The borders cut the texture at 16/64 and 48/64. These fractions are exact in binary, so the
  // set needs no rounding.
  EXPECT_EQ(us, (std::set<float>{0, 0.25f, 0.75f, 1}));

  // Without the middle: the frame only.
  image->fillCenter = false;
  Frame();
  EXPECT_EQ(list.triangleCount(), 16);
  // The hole is what the borders leave over: 300 - 32 = 268 by 100 - 32 = 68, so 11776 of the
  // 30000 square pixels remain.
  EXPECT_NEAR(CoveredArea(list), 300 * 100 - 268 * 68, 0.1f);
  image->fillCenter = true;

  // Narrower than both borders together: the borders share the width.
  image->rectTransform()->sizeDelta = Vector2(20, 100);
  Frame();
  // Two 16-unit borders need 32 but only 20 are there, so each gets 10. Both inner grid lines then
  // meet at 300, which is why the set has three values and not four.
  EXPECT_EQ(DistinctX(list), (std::set<float>{290, 300, 310}));

  // A sprite with more pixels per unit has thinner borders on the canvas.
  image->rectTransform()->sizeDelta = Vector2(300, 100);
  sprite->pixelsPerUnit = 200;
  Frame();
  // At 200 pixels per unit the 16-pixel border is only 8 units wide, giving 150 + 8 and 450 - 8.
  EXPECT_EQ(DistinctX(list), (std::set<float>{150, 158, 442, 450}));

  // A sprite without borders is drawn whole.
  image->sprite = Sprite::Create(texture);
  Frame();
  EXPECT_EQ(list.triangleCount(), 2);
}

TEST_F(ImageDrawTest, FilledImageShowsItsFillAmount) {
  Image* image = MakeImage("bar", canvas->transform(), Vector2(500, 500), Vector2(200, 100));
  image->sprite = sprite;
  image->type = Image::Type::Filled;
  const UiDrawList& list = CurrentDrawList();
  struct Case {
    const char* name;
    Image::FillMethod method;
    // Its meaning depends on the method: in the cases below, 1 is the right side for Horizontal
    // but the top for Vertical, and Radial360 counts 0 as the bottom and 2 as the top.
    int origin;
    bool clockwise;
    float amount;
    Rect bounds;  // screen pixels of what is drawn
    // Kept apart from amount because the two can differ. Radial90 at 0.5 sweeps a true 45° from
    // the left edge of the 200 × 100 picture, cutting off a triangle with two sides of 100: 5000
    // of 20000 square pixels, or 0.25.
    float areaFraction;
  };
  const Case cases[] = {
      {"horizontal from the left", Image::FillMethod::Horizontal, 0, true, 0.25f, {400, 450, 50, 100}, 0.25f},
      {"horizontal from the right", Image::FillMethod::Horizontal, 1, true, 0.25f, {550, 450, 50, 100}, 0.25f},
      {"vertical from the top", Image::FillMethod::Vertical, 1, true, 0.5f, {400, 500, 200, 50}, 0.5f},
      {"radial from the top, a quarter clockwise", Image::FillMethod::Radial360, 2, true, 0.25f, {500, 500, 100, 50}, 0.25f},
      {"radial from the bottom, half clockwise", Image::FillMethod::Radial360, 0, true, 0.5f, {400, 450, 100, 100}, 0.5f},
      {"radial from the bottom, half anticlockwise", Image::FillMethod::Radial360, 0, false, 0.5f, {500, 450, 100, 100}, 0.5f},
      {"radial from the top, three quarters", Image::FillMethod::Radial360, 2, true, 0.75f, {400, 450, 200, 100}, 0.75f},
      {"half-circle from the bottom, half", Image::FillMethod::Radial180, 0, true, 0.5f, {400, 450, 100, 100}, 0.5f},
      {"corner sweep from bottom-left, half", Image::FillMethod::Radial90, 0, true, 0.5f, {400, 450, 100, 100}, 0.25f},
      {"radial full", Image::FillMethod::Radial360, 0, true, 1.0f, {400, 450, 200, 100}, 1.0f},
  };
  for (const Case& c : cases) {
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->fillAmount = c.amount;
    Frame();
    Rect b = dino_test::DrawListBounds(list);
    EXPECT_NEAR(b.x, c.bounds.x, 1e-2f) << c.name;
    EXPECT_NEAR(b.y, c.bounds.y, 1e-2f) << c.name;
    EXPECT_NEAR(b.width, c.bounds.width, 1e-2f) << c.name;
    EXPECT_NEAR(b.height, c.bounds.height, 1e-2f) << c.name;
    // Bounds alone cannot tell three quarters of a radial fill from a full one, since both span
    // the whole rectangle; the area separates them.
    EXPECT_NEAR(CoveredArea(list), 200 * 100 * c.areaFraction, 1.0f) << c.name;
    // Texture coordinates follow the position: the picture is cut, not squeezed.
    for (const auto& v : list.vertices) {
      EXPECT_NEAR(v.uv.x, (v.position.x - 400) / 200, 1e-4f) << c.name;
      EXPECT_NEAR(v.uv.y, (v.position.y - 450) / 100, 1e-4f) << c.name;
    }
  }
  image->fillAmount = 0;
  Frame();
  EXPECT_TRUE(list.indices.empty()) << "nothing of an empty bar is drawn";
}

TEST_F(ImageDrawTest, PreserveAspectFitsThePictureByThePivot) {
  auto wide = Sprite::Create(Texture::Create(200, 100));
  Image* image = MakeImage("icon", canvas->transform(), Vector2(500, 500), Vector2(100, 100));
  image->sprite = wide;
  image->preserveAspect = true;
  Frame();
  // A 2:1 picture in a 100 × 100 square becomes 100 × 50. The 50 spare units are shared out by the
  // pivot: with pivot y 0.5, 25 lie below it, so it starts at 450 + 25. With pivot y 0 none do.
  EXPECT_EQ(dino_test::DrawListBounds(CurrentDrawList()), (Rect{450, 475, 100, 50}));
  // Pivot at the bottom edge: the rectangle now spans y 500 … 600 and the picture sits low in it.
  image->rectTransform()->pivot = Vector2(0.5f, 0.0f);
  Frame();
  EXPECT_EQ(dino_test::DrawListBounds(CurrentDrawList()), (Rect{450, 500, 100, 50})) << "sits on the bottom edge";

  // Replaces the 100 × 100 size with the sprite's own 200 × 100.
  image->SetNativeSize();
  Frame();
  EXPECT_EQ(image->rectTransform()->rect().width, 200);
  EXPECT_EQ(image->rectTransform()->rect().height, 100);
}

TEST_F(ImageDrawTest, GroupsFadeTheirTreeAndHiddenThingsAreNotDrawn) {
  RectTransform* outer = MakeRect("outer", canvas->transform());
  auto* outerGroup = outer->gameObject().AddComponent<CanvasGroup>();
  RectTransform* inner = MakeRect("inner", outer->transform());
  auto* innerGroup = inner->gameObject().AddComponent<CanvasGroup>();
  Image* image = inner->gameObject().AddComponent<Image>();
  image->color = Color(1, 1, 1, 0.8f);
  const UiDrawList& list = CurrentDrawList();

  outerGroup->alpha = 0.5f;
  innerGroup->alpha = 0.5f;
  Frame();
  ASSERT_FALSE(list.vertices.empty());
  // Nested groups multiply: 0.5 × 0.5 = 0.25, then times the image's own 0.8 gives 0.2.
  EXPECT_NEAR(list.vertices[0].color.a, 0.8f * 0.25f, 1e-6f);

  // Cuts off the outer group's factor but keeps the inner group's own, so 0.8 × 0.5 = 0.4 is left.
  innerGroup->ignoreParentGroups = true;
  Frame();
  EXPECT_NEAR(list.vertices[0].color.a, 0.8f * 0.5f, 1e-6f);

  // Its ignoreParentGroups goes with it, so the 0.5 in the next check comes from the outer group
  // again.
  innerGroup->SetEnabled(false);  // a switched-off group has no effect
  Frame();
  EXPECT_NEAR(list.vertices[0].color.a, 0.8f * 0.5f, 1e-6f);

  outerGroup->alpha = 0;
  Frame();
  EXPECT_TRUE(list.indices.empty()) << "fully transparent: nothing to draw";
  // Each switch is put back before the next is tried, so an empty list has just one possible
  // cause.
  outerGroup->alpha = 1;

  image->SetEnabled(false);
  Frame();
  EXPECT_TRUE(list.indices.empty());
  image->SetEnabled(true);
  inner->gameObject().SetActive(false);
  Frame();
  EXPECT_TRUE(list.indices.empty());
  inner->gameObject().SetActive(true);
  canvas->SetEnabled(false);
  Frame();
  EXPECT_TRUE(list.indices.empty()) << "a switched-off canvas draws nothing";
}

TEST_F(ImageDrawTest, HierarchyOrderAndCanvasSortingOrderAreDrawingOrder) {
  const Color red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1);
  Image* a = MakeImage("a", canvas->transform(), Vector2(100, 100), Vector2(50, 50));
  Image* b = MakeImage("b", canvas->transform(), Vector2(100, 100), Vector2(50, 50));
  a->color = red;
  b->color = green;
  Canvas* later = MakeCanvas("popup");
  Image* c = MakeImage("c", later->transform(), Vector2(100, 100), Vector2(50, 50));
  c->color = blue;
  auto order = [] {
    std::vector<Color> colours;
    const UiDrawList& list = CurrentDrawList();
    // Relies on each plain image adding exactly four vertices, so every fourth one starts a new
    // image. Sliced or filled images would break this step.
    for (size_t i = 0; i < list.vertices.size(); i += 4) colours.push_back(list.vertices[i].color);
    return colours;
  };
  Frame();
  EXPECT_EQ(order(), (std::vector<Color>{red, green, blue}));
  b->transform().SetAsFirstSibling();
  Frame();
  // Sibling order matters only inside one canvas: green moves below red, while the popup's blue
  // stays last.
  EXPECT_EQ(order(), (std::vector<Color>{green, red, blue}));
  canvas->sortingOrder = 5;
  Frame();
  // The higher sorting order moves the whole first canvas behind the popup in the list, and so on
  // top of it, with green still before red inside it.
  EXPECT_EQ(order(), (std::vector<Color>{blue, green, red}));
}

TEST_F(ImageDrawTest, HeldButtonIsDrawnDarkerAndSmallerAboutItsPivot) {
  Button* button = MakeButton("go", canvas->transform(), Vector2(540, 600), Vector2(400, 200));
  // Anchored to the button's lower-left, (200, 100) is the middle of the 400 × 200 button. The
  // label lies wholly inside, so the list's bounds are the button's own.
  Image* label = MakeImage("label", button->transform(), Vector2(200, 100), Vector2(100, 50));
  (void)label;
  const UiDrawList& list = CurrentDrawList();
  Frame();
  EXPECT_EQ(dino_test::DrawListBounds(list), (Rect{340, 500, 400, 200}));

  // MouseDown runs a frame itself, so the list already shows the pressed look.
  MouseDown(Vector2(540, 600));
  EXPECT_TRUE(button->isPressed());
  Rect held = dino_test::DrawListBounds(list);
  // Held, the button is drawn at 0.95 of its size: 400 becomes 380 and 200 becomes 190. Its pivot
  // is its centre, so the middle stays at (540, 600).
  EXPECT_NEAR(held.width, 380, 1e-3f);
  EXPECT_NEAR(held.height, 190, 1e-3f);
  EXPECT_NEAR(held.x + held.width / 2, 540, 1e-3f);
  EXPECT_NEAR(held.y + held.height / 2, 600, 1e-3f);
  for (const auto& v : list.vertices) EXPECT_LT(v.color.r, 0.9f) << "the label darkens with the button";
  // Only the drawn vertices shrink; the rectangle reported by ScreenRect keeps its full size
  // during the press.
  EXPECT_EQ(button->GetComponent<RectTransform>()->ScreenRect(), (Rect{340, 500, 400, 200})) << "layout unchanged";

  MouseUp(Vector2(540, 600));
  EXPECT_FALSE(button->isPressed());
  EXPECT_EQ(dino_test::DrawListBounds(list), (Rect{340, 500, 400, 200}));
  for (const auto& v : list.vertices) EXPECT_EQ(v.color.r, 1.0f);

  // Nothing is rebuilt until the next Frame(), so the grey look can only be checked after it.
  button->interactable = false;
  Frame();
  for (const auto& v : list.vertices) EXPECT_LT(v.color.r, 0.9f) << "greyed while not interactable";
}

}  // namespace
