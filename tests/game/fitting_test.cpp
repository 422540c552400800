// Screen fitting: the safe-area anchors of a panel for phones held either way, the refit after
// a turn, and the camera framing of a marked rectangle (orthographic and perspective).
#include <cmath>
#include <string>

#include "ServicesFixture.h"
#include "core/Object.h"
#include "promo/CameraMatchRect.h"
#include "promo/UIPanelFitSafeArea.h"
#include "render/Camera.h"
#include "ui/RectTransform.h"

namespace {

using engine::Rect;
using engine::ScreenOrientation;
using engine::Vector2;
using engine::Vector3;

// Builds the panels and cameras the tests below measure. A camera test sets the screen size first
// and then calls MakeFit, because the fit runs inside that call and reads the screen as it is at
// that moment.
class FittingTest : public servicestest::ServicesTest {
 protected:
  /// A fresh engine (an empty scene) for the next row of a table; the screen stays.
  void ResetScene() {
    // The new engine leaves no cameras or corner objects from the previous row, so each row
    // measures only what its own MakeFit creates.
    engine::Engine::Create();
    engine::Clock::SetLocal(engine::DateTime{2024, 5, 1, 10, 0, 0});
  }
  // SafeAreaAnchors reads the anchors without running a frame, so the fit has to happen while the
  // component is being added. The screen must therefore be set up before this call, and the
  // RectTransform added ahead of the fitter.
  UIPanelFitSafeArea* MakePanel() {
    engine::GameObject* go = engine::CreateObject("SafePanel");
    go->AddComponent<engine::RectTransform>();
    return go->AddComponent<UIPanelFitSafeArea>();
  }
  /// A rectangle from `lo` to `hi` and a camera at `cameraPos`, fitted once.
  CameraMatchRect* MakeFit(Vector3 lo, Vector3 hi, bool ortho, Vector3 cameraPos, CameraMatchRect::FitMode mode) {
    engine::GameObject* cam = engine::CreateObject("Camera");
    cam->transform.localPosition = cameraPos;
    camera = cam->AddComponent<engine::Camera>();
    camera->orthographic = ortho;
    engine::GameObject* a = engine::CreateObject("min");
    a->transform.localPosition = lo;
    engine::GameObject* b = engine::CreateObject("max");
    b->transform.localPosition = hi;
    auto* fit = engine::CreateObject("Fit")->AddComponent<CameraMatchRect>();
    // The fit refers to the corner objects' own transforms, so a test can move a corner afterwards
    // and the next fit sees the new rectangle.
    fit->min = &a->transform;
    fit->max = &b->transform;
    fit->viewCamera = camera;
    fit->fitMode = mode;
    Frames(1);  // Start fits
    return fit;
  }
  // Belongs to the latest MakeFit call. After ResetScene it must not be used until MakeFit has set
  // it again.
  engine::Camera* camera = nullptr;
};

// Each anchor is an edge of the safe rectangle divided by the screen size. For the notched phone
// the bottom is 80 / 2340 and the top (80 + 2180) / 2340. In the last row the rectangle is larger
// than the window, (40 + 2180) / 960 is above 1, and the anchor stops at 1.
TEST_F(FittingTest, SafeAreaAnchors) {
  struct Case {
    const char* what;
    int w, h;
    ScreenOrientation orientation;
    Rect safe;  // empty: the whole screen
    Vector2 min, max;
  };
  const Case cases[] = {
      {"notched phone", 1080, 2340, ScreenOrientation::Portrait, {0, 80, 1080, 2180}, {0, 80.0f / 2340}, {1, 2260.0f / 2340}},
      {"desktop window", 540, 960, ScreenOrientation::Portrait, {}, {0, 0}, {1, 1}},
      {"upside down", 1080, 2340, ScreenOrientation::PortraitUpsideDown, {0, 100, 1080, 2140}, {0, 100.0f / 2340}, {1, 2240.0f / 2340}},
      {"landscape", 2340, 1080, ScreenOrientation::LandscapeLeft, {80, 0, 2180, 1080}, {80.0f / 2340, 0}, {2260.0f / 2340, 1}},
      {"landscape right", 2340, 1080, ScreenOrientation::LandscapeRight, {0, 0, 2260, 1030}, {0, 0}, {2260.0f / 2340, 1030.0f / 1080}},
      {"notch of a bigger window", 540, 960, ScreenOrientation::Portrait, {0, 40, 1080, 2180}, {0, 40.0f / 960}, {1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Screen::Reset();
    engine::Screen::SetSize(c.w, c.h);
    engine::Screen::SetOrientation(c.orientation);
    engine::Screen::SetSafeArea(c.safe);
    UIPanelFitSafeArea* fit = MakePanel();
    // The lines below dereference the panel, so a missing one ends the whole test, later rows
    // included.
    ASSERT_TRUE(fit->m_panel);
    EXPECT_NEAR(fit->m_panel->anchorMin.x, c.min.x, 1e-6);
    EXPECT_NEAR(fit->m_panel->anchorMin.y, c.min.y, 1e-6);
    EXPECT_NEAR(fit->m_panel->anchorMax.x, c.max.x, 1e-6);
    EXPECT_NEAR(fit->m_panel->anchorMax.y, c.max.y, 1e-6);
    EXPECT_FALSE(fit->isTest());
  }
}

TEST_F(FittingTest, TurningTheDeviceIsPickedUpWithinAFewTenthsOfASecond) {
  engine::Screen::SetSize(1080, 2340);
  engine::Screen::SetSafeArea({0, 80, 1080, 2180});
  UIPanelFitSafeArea* fit = MakePanel();
  // One frame passes in portrait before the turn, so the component's first frame cannot be
  // mistaken for a refit.
  Frames(1);
  engine::Screen::SetSize(2340, 1080);
  engine::Screen::SetSafeArea({80, 0, 2180, 1080});
  // One frame after the turn the portrait anchor must still be there. With the 17 frames below,
  // the test allows the refit to land anywhere from the 2nd to the 18th frame.
  Frames(1);
  EXPECT_NEAR(fit->m_panel->anchorMin.y, 80.0f / 2340, 1e-6) << "not refitted on every frame";
  Frames(17);  // 0.3 s after the turn
  EXPECT_NEAR(fit->m_panel->anchorMin.x, 80.0f / 2340, 1e-6);
  EXPECT_NEAR(fit->m_panel->anchorMin.y, 0.0f, 1e-6);
  EXPECT_NEAR(fit->m_panel->anchorMax.x, 2260.0f / 2340, 1e-6);
  EXPECT_NEAR(fit->m_panel->anchorMax.y, 1.0f, 1e-6);
}

// The orthographic size is half the view's height: 4.5 when fitting the height, 8 / aspect when
// fitting the width. On 4:3 that is 8 / 1.333 = 6, which also leaves room for the height. Auto
// picks the width on screens narrower than 16:9 and the height on wider ones. At exactly 16:9 both
// would give 4.5, so the expected 5 shows that the size was not written.
TEST_F(FittingTest, OrthographicCameraMatchesTheRectangle) {
  using Mode = CameraMatchRect::FitMode;
  struct Case {
    const char* what;
    int w, h;
    Mode mode;
    float size;
  };
  // A 16 × 9 rectangle (half extents 8 and 4.5) centred on (2, 1).
  const Case cases[] = {
      {"4:3 auto fits the width", 1200, 900, Mode::Auto, 6.0f},
      {"21:9 auto fits the height", 2100, 900, Mode::Auto, 4.5f},
      {"16:9 auto leaves the size", 1600, 900, Mode::Auto, 5.0f},
      {"21:9 width", 2100, 900, Mode::Width, 8.0f / (2100.0f / 900.0f)},
      {"4:3 height", 1200, 900, Mode::Height, 4.5f},
      {"portrait phone auto", 1080, 1920, Mode::Auto, 8.0f / (1080.0f / 1920.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetScene();
    engine::Screen::SetSize(c.w, c.h);
    // The corners average to (2, 1), so the camera has to move there from (0, 0) while z stays at
    // -10.
    MakeFit({-6, -3.5f, 0}, {10, 5.5f, 0}, true, {0, 0, -10}, c.mode);
    EXPECT_NEAR(camera->orthographicSize, c.size, 1e-5);
    EXPECT_NEAR(camera->transform().position().x, 2.0f, 1e-5);
    EXPECT_NEAR(camera->transform().position().y, 1.0f, 1e-5);
    EXPECT_NEAR(camera->transform().position().z, -10.0f, 1e-5) << "the camera keeps its own depth";
  }
}

TEST_F(FittingTest, PerspectiveCameraTurnsToTheCentreAndSetsTheFieldOfView) {
  using Mode = CameraMatchRect::FitMode;
  struct Case {
    const char* what;
    int w, h;
    Mode mode;
    float fov;  // degrees
  };
  const Case cases[] = {
      {"height", 1200, 900, Mode::Height, 2.0f * std::atan(4.5f / 10.0f) * 57.29578f},
      {"width", 1200, 900, Mode::Width, 2.0f * std::atan(8.0f / (1200.0f / 900.0f) / 10.0f) * 57.29578f},
      {"auto on 21:9", 2100, 900, Mode::Auto, 2.0f * std::atan(4.5f / 10.0f) * 57.29578f},
      {"auto on 16:9 leaves it", 1600, 900, Mode::Auto, 60.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetScene();
    engine::Screen::SetSize(c.w, c.h);
    // The centre (2, 1, 0) is 10 units in front of the camera.
    MakeFit({-6, -3.5f, 0}, {10, 5.5f, 0}, false, {2, 1, -10}, c.mode);
    EXPECT_NEAR(camera->fieldOfView, c.fov, 1e-3);
  }
  ResetScene();
  engine::Screen::SetSize(1200, 900);
  // From 6 units to the side the camera has to turn. The distance that counts is the straight line
  // to the centre, sqrt(36 + 100) = 11.66, not the depth of 10, so the angle falls to about 42.2
  // degrees.
  MakeFit({-6, -3.5f, 0}, {10, 5.5f, 0}, false, {8, 1, -10}, Mode::Height);
  const Vector3 toCentre = glm::normalize(Vector3(2, 1, 0) - Vector3(8, 1, -10));
  // Two unit vectors have a dot product of 1 only when they point the same way.
  EXPECT_NEAR(glm::dot(camera->transform().forward(), toCentre), 1.0f, 1e-5);
  EXPECT_NEAR(camera->fieldOfView, 2.0f * std::atan(4.5f / glm::length(Vector3(6, 0, 10))) * 57.29578f, 1e-3);
}

TEST_F(FittingTest, RefitsEveryFrameOnlyWhenAsked) {
  engine::Screen::SetSize(1200, 900);
  for (bool isUpdate : {false, true}) {
    SCOPED_TRACE(isUpdate);
    ResetScene();
    CameraMatchRect* fit = MakeFit({-8, -4.5f, 0}, {8, 4.5f, 0}, true, {0, 0, -10}, CameraMatchRect::FitMode::Height);
    // Set after MakeFit, so both passes start from the same first fit of 4.5 and differ only in
    // the frame that follows the moved corner.
    fit->isUpdate = isUpdate;
    fit->max->localPosition = Vector3(8, 6.5f, 0);  // half height 5.5
    Frames(1);
    EXPECT_NEAR(camera->orthographicSize, isUpdate ? 5.5f : 4.5f, 1e-5);
  }
}

TEST_F(FittingTest, MissingCornersOrAnEmptyRectangleLeaveTheCamera) {
  engine::Screen::SetSize(1200, 900);
  // The corners share x = 0, so the rectangle has height 3 but no width, which is enough to count
  // as empty.
  CameraMatchRect* fit = MakeFit({0, 0, 0}, {0, 3, 0}, true, {1, 1, -10}, CameraMatchRect::FitMode::Auto);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f);
  EXPECT_EQ(warnings.size(), 1u);
  fit->min = nullptr;
  // Called directly, without a frame, now with a corner missing: the size stays and the warning
  // count does not grow.
  fit->Fit();
  EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f);
  EXPECT_EQ(warnings.size(), 1u) << "said once";
}

}  // namespace
