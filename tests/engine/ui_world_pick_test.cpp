// Pointer events on 3D objects: where no UI element catches the pointer, the ray from the main
// camera picks the collider under it, and the object (or the nearest parent) that takes pointer
// events gets them.
#include "engine/ui_test_util.h"
#include "render/Camera.h"

namespace dino_test {
// Repeated by hand from ui_world_pick_collider.cpp, so the two signatures have to change together;
// a mismatch shows up only when linking.
void AddBoxCollider(engine::GameObject* object, engine::Vector3 size);
}

namespace {

using namespace engine;
using dino_test::PointerProbe;
using Events = std::vector<std::string>;

class WorldPickTest : public dino_test::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    GameObject* cam = CreateObject("Main Camera");
    // The tag is what makes this the picking camera: NoMainCameraNoPick changes it and clicks stop
    // arriving.
    cam->tag = "MainCamera";
    // From z = -10 the camera sees the box at the origin. The box is 2 deep, so its near face lies
    // at 0 - 2 / 2 = -1, the depth the first test expects for the hit.
    cam->transform.localPosition = Vector3(0, 0, -10);
    camera = cam->AddComponent<Camera>();
    part = CreateObject("mo1");
    dino_test::AddBoxCollider(part, Vector3(2, 2, 2));
    probe = part->AddComponent<PointerProbe>();
    centre = Vector2(540, 960);
    Frame();
  }
  Camera* camera = nullptr;
  GameObject* part = nullptr;
  PointerProbe* probe = nullptr;
  Vector2 centre;
};

TEST_F(WorldPickTest, ClickOnAColliderReachesItsObject) {
  Click(centre);
  EXPECT_EQ(probe->events, (Events{"down", "up", "click"}));
  const PointerEventData& e = probe->data.front();
  EXPECT_EQ(e.pointerCurrentRaycast, part);
  EXPECT_NEAR(e.worldPosition.z, -1.0f, 1e-3f) << "the front face of the box";
  EXPECT_FALSE(EventSystem::IsPointerOverUI());
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr) << "a 3D object is not a button";

  // Only the names are emptied, so the check below covers the second click alone.
  probe->events.clear();
  Click(Vector2(100, 100));
  EXPECT_TRUE(probe->events.empty()) << "missed the box";
}

TEST_F(WorldPickTest, UserInterfaceInFrontHidesTheObject) {
  Canvas* canvas = MakeCanvas();
  Image* panel = MakeImage("panel", canvas->transform(), centre, Vector2(300, 300));
  Frame();
  Click(centre);
  EXPECT_TRUE(probe->events.empty());
  // The panel stays where it is and merely stops catching rays, which shows that its raycast was
  // what blocked the first click.
  panel->raycastTarget = false;
  Click(centre);
  EXPECT_EQ(probe->events, (Events{"down", "up", "click"}));
}

TEST_F(WorldPickTest, ParentTakesTheEventsOfItsPartsAndDragsFollowTheFinger) {
  // The part's own probe has to go first: as the nearest taker of pointer events it would keep
  // them from the parent.
  Destroy(probe);
  GameObject* model = CreateObject("dino");
  part->transform.SetParent(&model->transform);
  auto* modelProbe = model->AddComponent<PointerProbe>();
  Frame();
  Input::SetTouchSupported(true);
  Input::QueueTouch(0, TouchPhase::Began, centre);
  Frame();
  // One move of 300 pixels both starts the drag and leaves the box, hence "begin" and "drag"
  // together and no "click" on release.
  Input::QueueTouch(0, TouchPhase::Moved, centre + Vector2(0, 300));
  Frame();
  Input::QueueTouch(0, TouchPhase::Ended, centre + Vector2(0, 300));
  Frame();
  EXPECT_EQ(modelProbe->events, (Events{"down", "begin", "drag", "up", "end"}))
      << "released off the part: no click";
  // The raycast result names the object whose collider was hit, not the parent that handles the
  // event.
  EXPECT_EQ(modelProbe->data.front().pointerCurrentRaycast, part);
}

TEST_F(WorldPickTest, AStillMouseSeesWhatMovedUnderIt) {
  // Six units aside, the box spans x from 5 to 7, clear of the ray through the centre.
  part->transform.localPosition = Vector3(6, 0, 0);
  MouseMove(centre);  // resting over nothing
  Frame();
  part->transform.localPosition = Vector3(0, 0, 0);  // slides in under the resting mouse
  // No mouse input is queued for this frame, so the pick has to be renewed without any motion.
  Frame();
  MouseDown(centre);
  EXPECT_EQ(probe->events, (Events{"down"}));
  EXPECT_EQ(probe->data.back().pointerCurrentRaycast, part);
  part->transform.localPosition = Vector3(6, 0, 0);  // slides away while the button is held
  Frame();
  // The release still goes to the object that took the press, though the ray now hits nothing.
  MouseUp(centre);
  EXPECT_EQ(probe->events, (Events{"down", "up"})) << "released over nothing: no click";
  EXPECT_EQ(probe->data.back().pointerCurrentRaycast, nullptr);
}

TEST_F(WorldPickTest, NoMainCameraNoPick) {
  camera->gameObject().tag = "Untagged";
  Click(centre);
  EXPECT_TRUE(probe->events.empty());
  // The tag is put back so that the second half depends on the layer mask alone.
  camera->gameObject().tag = "MainCamera";
  // Clears bit 4 and leaves the others set, so layer 4 is the one layer this camera skips.
  camera->cullingMask = ~(1 << 4);
  part->SetLayer(4);
  Click(centre);
  EXPECT_TRUE(probe->events.empty()) << "layers the camera does not draw are not picked";
}

}  // namespace
