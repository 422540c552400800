// Where user-interface rectangles land on the screen: anchors, pivot, offsets and size against
// the canvas at different screen sizes, the canvas scale factor, and the rectangle kept in step
// with its Transform (world positions are screen pixels).
#include <cmath>

#include "engine/ui_test_util.h"

namespace {

using namespace engine;
using dino_test::RectLayout;

void ExpectRect(const Rect& got, const Rect& want, float tol, const char* what) {
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
  EXPECT_NEAR(got.width, want.width, tol) << what;
  EXPECT_NEAR(got.height, want.height, tol) << what;
}

class RectTransformTest : public dino_test::UiTest {};

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangleOnBothScreens) {
  struct Case {
    const char* name;
    RectLayout layout;
    Rect design;  // lower-left and size in design units on the 1080 × 1920 canvas
  };
  const Case cases[] = {
      {"centred default", {}, {490, 910, 100, 100}},
      {"bottom-left corner", {{0, 0}, {0, 0}, {0, 0}, {20, 30}, {200, 120}}, {20, 30, 200, 120}},
      {"top-right corner, pivot top-right", {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {300, 100}}, {770, 1810, 300, 100}},
      {"bottom strip stretched across", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {-200, 150}}, {100, 100, 880, 150}},
      {"anchors span a quarter", {{0.25f, 0.25f}, {0.75f, 0.5f}, {0.5f, 0.5f}, {10, 0}, {0, 0}}, {280, 480, 540, 480}},
      {"pivot top-left at the centre", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 200}}, {540, 760, 100, 200}},
  };
  // The same layout on the design screen and on one half its size: everything scales by 0.5.
  for (float screenScale : {1.0f, 0.5f}) {
    Screen::SetSize(static_cast<int>(1080 * screenScale), static_cast<int>(1920 * screenScale));
    Canvas* canvas = MakeCanvas();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), screenScale);
    for (const Case& c : cases) {
      RectTransform* rt = MakeRect(c.name, canvas->transform(), c.layout);
      Frame();
      Rect want{c.design.x * screenScale, c.design.y * screenScale, c.design.width * screenScale,
                c.design.height * screenScale};
      ExpectRect(rt->ScreenRect(), want, 1e-3f, c.name);
      EXPECT_NEAR(rt->rect().width, c.design.width, 1e-3f) << c.name;
      // The pivot is where the Transform says the element is, in screen pixels.
      Vector3 pos = rt->transform().position();
      EXPECT_NEAR(pos.x, want.x + want.width * c.layout.pivot.x, 1e-3f) << c.name;
      EXPECT_NEAR(pos.y, want.y + want.height * c.layout.pivot.y, 1e-3f) << c.name;
    }
    Destroy(&canvas->gameObject());
    Frame();
  }
}

TEST_F(RectTransformTest, StretchedPanelsFollowTheScreenShapeAndChildrenFollowTheirParent) {
  Canvas* canvas = MakeCanvas();
  RectTransform* panel = MakeRect("panel", canvas->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
  panel->SetOffsetMin(Vector2(40, 50));
  panel->SetOffsetMax(Vector2(-40, -60));
  EXPECT_EQ(panel->offsetMin(), Vector2(40, 50));
  EXPECT_EQ(panel->offsetMax(), Vector2(-40, -60));
  RectTransform* badge = MakeRect("badge", panel->transform(), {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 50}});
  Frame();
  ExpectRect(panel->ScreenRect(), {40, 50, 1000, 1810}, 1e-3f, "panel on the design screen");
  ExpectRect(badge->ScreenRect(), {50, 1800, 50, 50}, 1e-3f, "badge in the panel's top-left corner");

  // A taller phone: scale sqrt(2340 / 1920) at match 0.5, so the canvas is 978.3 × 2119.6 units.
  Screen::SetSize(1080, 2340);
  Frame();
  float s = std::sqrt(2340.0f / 1920.0f);
  EXPECT_NEAR(canvas->scaleFactor(), s, 1e-5f);
  Vector2 canvasSize = canvas->size();
  EXPECT_NEAR(canvasSize.x, 1080 / s, 1e-2f);
  EXPECT_NEAR(canvasSize.y, 2340 / s, 1e-2f);
  ExpectRect(panel->ScreenRect(), {40 * s, 50 * s, 1080 - 80 * s, 2340 - 110 * s}, 1e-2f, "panel on the tall phone");
  ExpectRect(badge->ScreenRect(), {50 * s, 2340 - 60 * s - 10 * s - 50 * s, 50 * s, 50 * s}, 1e-2f, "badge on the tall phone");
}

TEST_F(RectTransformTest, CanvasScaleFactorBlendsWidthAndHeightInLogSpace) {
  struct Case {
    const char* name;
    int w, h;
    float match;
    float want;
  };
  const Case cases[] = {
      {"design size", 1080, 1920, 0.5f, 1.0f},
      {"half size", 540, 960, 0.5f, 0.5f},
      {"double size", 2160, 3840, 0.5f, 2.0f},
      {"tall phone", 1080, 2340, 0.5f, std::sqrt(2340.0f / 1920.0f)},
      {"tall phone, match width", 1080, 2340, 0.0f, 1.0f},
      {"tall phone, match height", 1080, 2340, 1.0f, 2340.0f / 1920.0f},
      {"landscape: twice as wide, half as tall", 2160, 960, 0.5f, 1.0f},
      {"tablet 1536 x 2048", 1536, 2048, 0.5f, std::sqrt((1536.0f / 1080) * (2048.0f / 1920))},
  };
  Canvas* canvas = MakeCanvas();
  auto* scaler = canvas->GetComponent<CanvasScaler>();
  for (const Case& c : cases) {
    Screen::SetSize(c.w, c.h);
    scaler->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->scaleFactor(), c.want, 1e-5f) << c.name;
  }
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler->scaleFactor = 1.5f;
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
  // Without a scaler the canvas uses its own factor, and a canvas inside it uses its root's.
  scaler->SetEnabled(false);
  canvas->SetScaleFactor(2);
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
  GameObject* inner = CreateObject("inner", &canvas->transform());
  auto* innerCanvas = inner->AddComponent<Canvas>();
  EXPECT_FALSE(innerCanvas->isRootCanvas());
  EXPECT_FLOAT_EQ(innerCanvas->scaleFactor(), 2.0f);
}

TEST_F(RectTransformTest, OverlayCentredOnAScreenPointByShiftingItsOffsets) {
  // The hub moves a button overlay onto a model's screen point with this arithmetic:
  // target lower-left = point / s - size * 0.5; current lower-left = screen / s * anchorMin +
  // offsetMin; both offsets shift by the difference. Any anchors and pivot must give the same.
  Screen::SetSize(1080, 2340);
  Canvas* canvas = MakeCanvas();
  RectTransform* overlay = MakeRect("overlay", canvas->transform(), {{0.3f, 0.6f}, {0.3f, 0.6f}, {0.2f, 0.8f}, {15, -40}, {400, 300}});
  Frame();
  const Vector2 points[] = {{540, 1250}, {100, 2200}, {1000, 80}};
  for (Vector2 point : points) {
    float s = canvas->scaleFactor();
    Vector2 size = overlay->size();
    Vector2 target = point / s - size * 0.5f;
    Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    Vector2 current = screen / s * overlay->anchorMin + overlay->offsetMin();
    Vector2 shift = target - current;
    overlay->SetOffsetMin(overlay->offsetMin() + shift);
    overlay->SetOffsetMax(overlay->offsetMax() + shift);
    Frame();
    Rect r = overlay->ScreenRect();
    EXPECT_NEAR(r.x + r.width * 0.5f, point.x, 1e-2f);
    EXPECT_NEAR(r.y + r.height * 0.5f, point.y, 1e-2f);
    EXPECT_NEAR(r.width, 400 * s, 1e-2f) << "shifting both offsets keeps the size";
  }
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheRectangle) {
  Screen::SetSize(540, 960);  // scale 0.5
  Canvas* canvas = MakeCanvas();
  RectTransform* knob = MakeRect("knob", canvas->transform(), {{0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 200}, {100, 100}});
  Frame();
  EXPECT_EQ(Vector2(knob->transform().position()), Vector2(100, 100));

  // Game code moves UI elements by screen position (a joystick knob following a finger).
  knob->transform().SetPosition(Vector3(300, 400, 0));
  Frame();
  EXPECT_NEAR(knob->anchoredPosition.x, 600, 1e-3f);
  EXPECT_NEAR(knob->anchoredPosition.y, 800, 1e-3f);
  ExpectRect(knob->ScreenRect(), {275, 375, 50, 50}, 1e-3f, "after SetPosition");

  // A change of anchoredPosition wins over the Transform and shows at once in ScreenRect.
  knob->anchoredPosition = Vector2(100, 100);
  ExpectRect(knob->ScreenRect(), {25, 25, 50, 50}, 1e-3f, "after setting anchoredPosition");
  EXPECT_EQ(Vector2(knob->transform().position()), Vector2(50, 50));

  // Scale about the pivot (a panel popping in from 0.1) shrinks the drawn rectangle, not the layout.
  knob->transform().localScale = Vector3(0.1f, 0.1f, 1);
  Frame();
  ExpectRect(knob->ScreenRect(), {47.5f, 47.5f, 5, 5}, 1e-3f, "popping in");
  EXPECT_EQ(knob->rect().width, 100);
  EXPECT_TRUE(knob->ContainsScreenPoint(Vector2(50, 50)));
  EXPECT_FALSE(knob->ContainsScreenPoint(Vector2(45, 50)));
}

TEST_F(RectTransformTest, PlaceGivenBeforeTheFirstLayoutIsKept) {
  Canvas* canvas = MakeCanvas();
  GameObject* hidden = CreateObject("hidden panel", &canvas->transform());
  hidden->SetActive(false);
  RectTransform* a = MakeRect("a", hidden->transform, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10}});
  a->gameObject().transform.localPosition = Vector3(-500, -900, 0);  // a builder placing it by Transform
  RectTransform* b = MakeRect("b", hidden->transform, {{0, 0}, {0, 0}, {0, 0}, {30, 40}, {10, 10}});
  Frame();
  hidden->SetActive(true);
  Frame();
  ExpectRect(a->ScreenRect(), {40, 60, 10, 10}, 1e-3f, "placed through the Transform");
  ExpectRect(b->ScreenRect(), {30, 40, 10, 10}, 1e-3f, "placed through anchoredPosition");
}

}  // namespace
