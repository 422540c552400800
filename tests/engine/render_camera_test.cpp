// Cameras: screen <-> world conversions in the left-handed y-up world (screen origin at the
// bottom-left), orthographic size, rays, the matrices the GPU uses, visibility, the camera list,
// culling masks and draw order, and renderer bounds.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <string>

#include "core/Object.h"
#include "core/Screen.h"
#include "render/Camera.h"
#include "render/MeshFilter.h"
#include "render/MeshRenderer.h"
#include "render/RenderList.h"
#include "render_test_util.h"

using namespace engine;

namespace {

class RenderCamera : public dino_test::RenderTest {
 protected:
  // The default tag makes the camera a candidate for Camera::main(), so a test that needs a plain
  // one must pass another tag. Angles are in degrees.
  Camera* MakeCamera(bool ortho, Vector3 pos = Vector3(0), Vector3 euler = Vector3(0), std::string tag = "MainCamera") {
    GameObject* go = CreateObject("Camera");
    go->tag = std::move(tag);
    go->transform.localPosition = pos;
    go->transform.SetLocalEulerAngles(euler);
    Camera* c = go->AddComponent<Camera>();
    c->orthographic = ortho;
    return c;
  }
  // The box has sides of 1 around its position. Without a material the renderer keeps its default,
  // which is drawn in the opaque pass.
  MeshRenderer* MakeBox(const std::string& name, Vector3 pos, int layer = 0, std::shared_ptr<Material> mat = nullptr) {
    GameObject* go = CreateObject(name);
    go->transform.localPosition = pos;
    go->SetLayer(layer);
    go->AddComponent<MeshFilter>(Mesh::Box());
    auto* r = go->AddComponent<MeshRenderer>();
    if (mat) r->SetSharedMaterial(mat);
    return r;
  }
};

// A failure is reported at the lines in here, so the text passed in is what tells the calls apart.
void ExpectNear(Vector3 a, Vector3 b, float tol, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}

// Keeps the order of the list, which the sorting tests rely on, and needs a renderer in every
// item.
std::vector<std::string> Names(const std::vector<DrawItem>& items) {
  std::vector<std::string> out;
  for (auto& i : items) out.push_back(i.renderer->gameObject().name);
  return out;
}

}  // namespace

TEST_F(RenderCamera, ScreenToWorldAndBackRoundTrip) {
  struct Case {
    bool ortho;
    Vector3 pos, euler;
  };
  const Case cases[] = {
      {false, {0, 0, 0}, {0, 0, 0}},
      {false, {3, 8, -20}, {15, 30, 0}},
      {false, {-2, 1, 5}, {-10, 200, 5}},
      {true, {0, 0, -10}, {0, 0, 0}},
      {true, {4, -3, 2}, {30, -45, 10}},
  };
  // x and y are pixels on a 540 by 960 screen and z is the depth. The points include the centre,
  // two opposite corners and depths from 0.5 to 300.
  const Vector3 screenPoints[] = {{270, 480, 10}, {0, 0, 1}, {540, 960, 55}, {13, 900, 0.5f}, {500, 20, 300}};
  for (const Case& c : cases) {
    Camera* cam = MakeCamera(c.ortho, c.pos, c.euler);
    // Both are set for every camera: the orthographic ones use the size, the perspective ones the
    // angle.
    cam->orthographicSize = 7;
    cam->fieldOfView = 50;
    for (Vector3 s : screenPoints) {
      Vector3 w = cam->ScreenToWorldPoint(s);
      Vector3 back = cam->WorldToScreenPoint(w);
      // The tolerance grows with depth, since float error does: 0.002 up to depth 1, but 0.6 at
      // depth 300.
      ExpectNear(back, s, 2e-3f * std::max(1.0f, s.z), c.ortho ? "ortho" : "perspective");
      // z of a screen point is the distance in front of the camera.
      EXPECT_NEAR(glm::dot(w - cam->transform().position(), cam->transform().forward()), s.z, 1e-3f * std::max(1.0f, s.z));
    }
    Destroy(&cam->gameObject());
    Frame();
  }
}

TEST_F(RenderCamera, OrthographicSizeIsHalfTheViewHeight) {
  Camera* cam = MakeCamera(true);
  cam->orthographicSize = 5;
  Vector3 bottom = cam->ScreenToWorldPoint({270, 0, 10});
  Vector3 top = cam->ScreenToWorldPoint({270, 960, 10});
  Vector3 left = cam->ScreenToWorldPoint({0, 480, 10});
  Vector3 right = cam->ScreenToWorldPoint({540, 480, 10});
  EXPECT_NEAR(top.y - bottom.y, 10.0f, 1e-4f);
  // The height is fixed at 10 and the width follows from the aspect: 10 * 540 / 960 = 5.625.
  EXPECT_NEAR(right.x - left.x, 10.0f * 540.0f / 960.0f, 1e-4f);
  EXPECT_NEAR(cam->aspect(), 0.5625f, 1e-6f);
  // The view width follows the screen: a landscape window is wider.
  Screen::SetSize(960, 540);
  // The same camera gives the new width without being told of the resize: 10 * 960 / 540 is about
  // 17.8, with the height still 10.
  EXPECT_NEAR(cam->ScreenToWorldPoint({960, 270, 10}).x - cam->ScreenToWorldPoint({0, 270, 10}).x, 10.0f * 960 / 540, 1e-3f);
}

TEST_F(RenderCamera, LeftHandedYUpWithTheScreenOriginAtTheBottomLeft) {
  Camera* cam = MakeCamera(false);
  // The angle is the full vertical one, so the upper edge is 30 degrees above the axis. At depth
  // 10 that is y = 5.77, which must land on row 960.
  cam->fieldOfView = 60;
  // Straight ahead is the middle of the screen.
  ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {270, 480, 10}, 1e-3f, "ahead");
  // +x is to the right, +y up: toward the top-right corner.
  Vector3 s = cam->WorldToScreenPoint({1, 1, 10});
  EXPECT_GT(s.x, 270);
  EXPECT_GT(s.y, 480);
  // A point on the upper edge of the 60 degree view lies on the top row.
  EXPECT_NEAR(cam->WorldToScreenPoint({0, std::tan(glm::radians(30.0f)) * 10, 10}).y, 960, 1e-2f);
  // Looking along +x (turned 90 degrees about y), the right of the view is -z.
  cam->transform().SetLocalEulerAngles({0, 90, 0});
  ExpectNear(cam->WorldToScreenPoint({10, 0, 0}), {270, 480, 10}, 1e-3f, "turned");
  EXPECT_GT(cam->WorldToScreenPoint({10, 0, -1}).x, 270);
}

TEST_F(RenderCamera, RaysStartOnTheNearPlaneAndPassThroughThePoint) {
  for (bool ortho : {false, true}) {
    Camera* cam = MakeCamera(ortho, {1, 2, -8}, {10, 20, 0});
    Vector3 target(2, 1, 6);
    Vector3 s = cam->WorldToScreenPoint(target);
    // Vector2 drops the depth, so the ray has to find the target from the pixel alone.
    Ray ray = cam->ScreenPointToRay(Vector2(s));
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // The origin is measured along the view direction, not as a distance from the camera, because
    // a perspective ray toward the side of the view travels farther to reach the near plane.
    EXPECT_NEAR(glm::dot(ray.origin - cam->transform().position(), cam->transform().forward()), cam->nearClipPlane, 1e-4f);
    Vector3 toTarget = target - ray.origin;
    // The dot product is a distance along the ray only because the direction has length 1, as
    // checked above. It gives the ray's closest point to the target, and the gap left is the miss.
    Vector3 closest = ray.GetPoint(glm::dot(toTarget, ray.direction));
    EXPECT_LT(glm::distance(closest, target), 1e-3f) << (ortho ? "ortho" : "perspective");
    // Orthographic rays are all parallel; perspective rays fan out, so this holds for them only at
    // the middle of the view.
    if (ortho) ExpectNear(ray.direction, cam->transform().forward(), 1e-5f, "ortho ray is the view direction");
    Destroy(&cam->gameObject());
    Frame();
  }
}

TEST_F(RenderCamera, GpuMatricesAgreeWithTheConversions) {
  for (bool ortho : {false, true}) {
    Camera* cam = MakeCamera(ortho, {-3, 4, -12}, {20, -35, 0});
    // A part of the screen with unequal margins, so that a conversion ignoring the offset or size
    // would show. On 540 by 960 it starts at pixel 135, 96 and is 270 by 768 large.
    cam->rect = Rect{0.25f, 0.1f, 0.5f, 0.8f};
    const Vector3 points[] = {{0, 0, 0}, {3, -2, 5}, {-1, 6, 2}};
    for (Vector3 p : points) {
      Vector4 clip = cam->projectionMatrix() * cam->viewMatrix() * Vector4(p, 1);
      // Dividing by w gives coordinates from -1 to 1. Below they are scaled to 0 to 1 and placed
      // in the pixel rectangle: x = 0 becomes 135 + 0.5 * 270 = 270. Y needs no flip, as both run
      // upward.
      Vector3 ndc = Vector3(clip) / clip.w;
      Rect r = cam->pixelRect();
      Vector3 s = cam->WorldToScreenPoint(p);
      EXPECT_NEAR(r.x + (ndc.x * 0.5f + 0.5f) * r.width, s.x, 1e-2f);
      EXPECT_NEAR(r.y + (ndc.y * 0.5f + 0.5f) * r.height, s.y, 1e-2f);
      // Depth also runs from -1 to 1, and points between the near and far planes lie strictly
      // inside.
      EXPECT_GT(ndc.z, -1.0f);
      EXPECT_LT(ndc.z, 1.0f);
    }
    Destroy(&cam->gameObject());
    Frame();
  }
}

TEST_F(RenderCamera, VisibilityOfBoxes) {
  Camera* cam = MakeCamera(false);
  // Set so that the box at z = 150 is out of range while the one at 10 is well within it.
  cam->farClipPlane = 100;
  EXPECT_TRUE(cam->IsVisible(Bounds({0, 0, 10}, {1, 1, 1})));
  EXPECT_FALSE(cam->IsVisible(Bounds({0, 0, -10}, {1, 1, 1}))) << "behind";
  EXPECT_FALSE(cam->IsVisible(Bounds({0, 0, 150}, {1, 1, 1}))) << "beyond the far plane";
  EXPECT_FALSE(cam->IsVisible(Bounds({40, 0, 10}, {1, 1, 1}))) << "off to the side";
  // The centre is the same as in the line above and out of view; only the width brings the box in,
  // so testing centres would not do.
  EXPECT_TRUE(cam->IsVisible(Bounds({40, 0, 10}, {80, 1, 1}))) << "reaching into view";
  // An empty box has its minimum above its maximum and must not count as filling the view.
  EXPECT_FALSE(cam->IsVisible(Bounds::Empty()));
}

TEST_F(RenderCamera, MainCameraIsTheFirstEnabledTaggedOne) {
  EXPECT_EQ(Camera::main(), nullptr);
  // Made first but tagged otherwise, so it must never be chosen, even when no other camera is
  // left.
  Camera* other = MakeCamera(false, {}, {}, "Untagged");
  Camera* a = MakeCamera(false);
  Camera* b = MakeCamera(false);
  EXPECT_EQ(Camera::main(), a);
  a->SetEnabled(false);
  EXPECT_EQ(Camera::main(), b);
  // Switching off the whole object counts just like disabling the camera component.
  b->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  a->SetEnabled(true);
  EXPECT_EQ(Camera::main(), a);
  // The untagged camera and a. The list leaves out b, whose object is still inactive.
  EXPECT_EQ(Camera::allCameras().size(), 2u);
  Destroy(&a->gameObject());
  Frame();
  // b is still there but inactive, so a's removal leaves no main camera.
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{other}));
}

TEST_F(RenderCamera, CamerasDrawInDepthOrder) {
  Camera* ui = MakeCamera(true);
  ui->depth = 5;
  Camera* world = MakeCamera(false);
  world->depth = -1;
  Camera* mid = MakeCamera(false);
  mid->depth = 0;
  // The cameras were made in the order 5, -1, 0, so creation order cannot give this result by
  // chance.
  EXPECT_EQ(Camera::CamerasInDrawOrder(), (std::vector<Camera*>{world, mid, ui}));
}

TEST_F(RenderCamera, CullingMaskSelectsLayers) {
  Camera* cam = MakeCamera(false);
  MakeBox("ground", {0, 0, 10}, 0);
  MakeBox("dino", {1, 0, 10}, 8);
  // This box and the next are on a layer the camera sees, so only being disabled or inactive can
  // keep them out.
  MakeBox("hidden", {2, 0, 10}, 8)->SetEnabled(false);
  MakeBox("inactive", {3, 0, 10}, 8)->gameObject().SetActive(false);
  CameraDrawList list;
  BuildDrawList(*cam, list);
  EXPECT_EQ(Names(list.opaque), (std::vector<std::string>{"ground", "dino"}));
  // Bit n of the mask stands for layer n, so this leaves layer 8 alone. The list is reused without
  // clearing: each build replaces its contents.
  cam->cullingMask = 1 << 8;
  BuildDrawList(*cam, list);
  EXPECT_EQ(Names(list.opaque), (std::vector<std::string>{"dino"}));
  EXPECT_TRUE(cam->SeesLayer(8));
  EXPECT_FALSE(cam->SeesLayer(0));
  cam->cullingMask = 0;
  BuildDrawList(*cam, list);
  EXPECT_TRUE(list.opaque.empty());
}

TEST_F(RenderCamera, OpaqueFrontToBackThenTransparentBackToFront) {
  Camera* cam = MakeCamera(false);
  auto ghost = std::make_shared<Material>("ghost");
  ghost->SetRenderingMode(RenderingMode::Fade);
  MakeBox("far", {0, 0, 30});
  MakeBox("near", {0, 0, 5});
  MakeBox("ghostNear", {0, 0, 8}, 0, ghost);
  MakeBox("ghostFar", {0, 0, 20}, 0, ghost);
  // Behind the camera, so it must appear in neither list.
  MakeBox("behind", {0, 0, -5});
  CameraDrawList list;
  BuildDrawList(*cam, list);
  // Near opaque things come first so that the depth test can skip what they hide. Blending needs
  // the reverse, each surface laid over what is behind it: depth 20 before depth 8.
  EXPECT_EQ(Names(list.opaque), (std::vector<std::string>{"near", "far"}));
  EXPECT_EQ(Names(list.transparent), (std::vector<std::string>{"ghostFar", "ghostNear"}));
  // A material switched back to opaque moves to the opaque pass.
  ghost->SetRenderingMode(RenderingMode::Opaque);
  BuildDrawList(*cam, list);
  // Both ghosts share the material, so both change pass at once and are sorted in by depth: 5, 8,
  // 20, 30.
  EXPECT_EQ(Names(list.opaque), (std::vector<std::string>{"near", "ghostNear", "ghostFar", "far"}));
}

TEST_F(RenderCamera, ShadowCastersStayWithinTheShadowDistance) {
  Camera* cam = MakeCamera(false);
  MakeBox("close", {0, 0, 10});
  MakeBox("distant", {0, 0, 80});
  MakeBox("offscreen", {0, 30, 10});  // outside the view, but its shadow may fall into it
  MakeBox("noShadow", {1, 0, 10})->castShadows = false;
  CameraDrawList list;
  BuildDrawList(*cam, list, -1, 40);
  EXPECT_EQ(Names(list.shadowCasters), (std::vector<std::string>{"close", "offscreen"}));
  // A shadow distance of 0 turns casting off altogether.
  BuildDrawList(*cam, list, -1, 0);
  EXPECT_TRUE(list.shadowCasters.empty());
  // A renderer's own reach: within it, it casts; beyond it (or beyond the shadow distance,
  // whichever is nearer) it does not, while it is still drawn.
  MakeBox("shortReach", {-1, 0, 10})->shadowCastDistance = 5;
  // The nearer limit counts: min(500, 40) = 40 lets this box at about 30 cast, while the one
  // above, at about 10, is past its own 5.
  MakeBox("longReach", {-1, 0, 30})->shadowCastDistance = 500;
  BuildDrawList(*cam, list, -1, 40);
  EXPECT_EQ(Names(list.shadowCasters), (std::vector<std::string>{"close", "offscreen", "longReach"}));
  const std::vector<std::string> drawn = Names(list.opaque);
  // Counted instead of comparing the whole list, since several boxes share depth 10 and their
  // order is not the point.
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "shortReach"), 1);
  BuildDrawList(*cam, list, -1, 25);
  // At 25 the long reach no longer helps the box at 30. The offscreen box goes too: its depth is
  // only 10, but its straight distance is sqrt(30² + 10²), about 31.6, which was still within 40.
  EXPECT_EQ(Names(list.shadowCasters), (std::vector<std::string>{"close"}));
}

TEST_F(RenderCamera, RendererBoundsAreWorldBoxes) {
  GameObject* parent = CreateObject("parent");
  parent->transform.localPosition = {10, 0, 0};
  MeshRenderer* r = MakeBox("box", {0, 1, 0});
  // With false the local position is kept, so (0, 1, 0) under a parent at x = 10 ends up at (10,
  // 1, 0).
  r->transform().SetParent(&parent->transform, false);
  r->transform().localScale = Vector3(2);
  r->transform().SetLocalEulerAngles({0, 45, 0});
  Bounds b = r->bounds();
  ExpectNear(b.center, {10, 1, 0}, 1e-5f, "centre");
  // Scale 2 makes the half side 1. Turned 45 degrees about y, the half width is cos 45 + sin 45 =
  // 1.414 in x and z, while the height stays 1.
  ExpectNear(b.extents, {std::sqrt(2.0f), 1, std::sqrt(2.0f)}, 1e-5f, "a turned cube's box is wider");
  // No mesh: a point at the object.
  GameObject* empty = CreateObject("empty");
  empty->transform.localPosition = {1, 2, 3};
  auto* er = empty->AddComponent<MeshRenderer>();
  ExpectNear(er->bounds().center, {1, 2, 3}, 1e-6f, "no mesh");
  // The result is a box of size zero at the object, not the inverted empty box, so it still has a
  // usable position.
  ExpectNear(er->bounds().size(), {0, 0, 0}, 1e-6f, "no mesh size");
}

TEST(RenderBounds, EncapsulateIntersectAndTheEmptyBox) {
  Bounds e = Bounds::Empty();
  EXPECT_TRUE(e.isEmpty());
  // The largest float as minimum and its negative as maximum: whatever is added first replaces
  // both, so growing a box needs no special case for the first item.
  EXPECT_EQ(e.min().x, 3.4028235e38f);
  EXPECT_EQ(e.max().x, -3.4028235e38f);
  Bounds a = Bounds::FromMinMax({0, 0, 0}, {1, 1, 1});
  EXPECT_FALSE(e.Intersects(a));
  e.Encapsulate(a);
  EXPECT_EQ(e, a);
  e.Encapsulate(Vector3(3, -1, 0.5f));
  EXPECT_EQ(e.min(), Vector3(0, -1, 0));
  // Only the sides the point lies beyond move: x grows to 3 and y drops to -1, while z = 0.5 is
  // already inside.
  EXPECT_EQ(e.max(), Vector3(3, 1, 1));
  // The two share just the corner (1, 1, 1); in the next line a gap of 0.01 on one axis is enough
  // to separate them.
  EXPECT_TRUE(a.Intersects(Bounds::FromMinMax({1, 1, 1}, {2, 2, 2}))) << "touching counts";
  EXPECT_FALSE(a.Intersects(Bounds::FromMinMax({1.01f, 0, 0}, {2, 1, 1})));
  EXPECT_TRUE(a.Contains({0.5f, 0.5f, 0.5f}));
  // One axis outside is enough: x and z are within the box, y is not.
  EXPECT_FALSE(a.Contains({0.5f, 1.5f, 0.5f}));
}
