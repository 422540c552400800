// The first-play lesson of dinosaur 1, turning and zooming the model, and the item draw.
#include <gtest/gtest.h>

#include "core/Input.h"
#include "render/Camera.h"
#include "workshop/CameraMove.h"
#include "workshop/TurnRotaion.h"
#include "workshop_fixture.h"

namespace testworkshop {
namespace {

// Follows isTeach from 0 to 2: the first fit makes it 1, and the second colour tap makes it 2.
// Each arrow must show only in its own step.
TEST_F(WorkshopRun, TheFirstPlayLessonLeadsFromTheTrayToPainting) {
  OpenWorkshop(1, [](App& a) {
    a.isTeach = 0;
    a.picArr.clear();  // gold offers only
  });
  EXPECT_TRUE(Active("pot1")) << "the arrow points at the tray";
  FitNextPart();
  EXPECT_EQ(app().isTeach, 1);
  EXPECT_EQ(Store()["isTeach"], "1");
  EXPECT_FALSE(Active("pot1"));
  ASSERT_TRUE(WaitForPanel());
  Seconds(2.5);
  Tap("getThingBtn2");
  Frames(2);
  EXPECT_TRUE(Active("pot2")) << "now the arrow points at the model";
  // This drag is meant to fail: with isTeach at 1 the counter has to stay at 2.
  FitNextPart();
  EXPECT_EQ(app().puzCount, 2) << "no part leaves the tray during the painting lesson";
  Tap("mc1");
  EXPECT_TRUE(Active("pot3"));
  // The first colour paints the part but does not end the lesson; the arrow pot4 stays until
  // another colour is tapped.
  Tap("colr2");
  EXPECT_TRUE(Active("pot4"));
  EXPECT_EQ(app().dioArr[0], "恐龙黄色") << "the touched part is painted and saved";
  Tap("colr1");
  EXPECT_FALSE(Active("pot4"));
  EXPECT_EQ(app().isTeach, 2);
  EXPECT_EQ(Store()["isTeach"], "2");
  FitNextPart();
  EXPECT_EQ(app().puzCount, 3) << "the lesson is over";
}

// A drag across the middle of the screen turns the model once the lesson is over.
struct TurnCase {
  int isTeach;
  bool finger;
  bool turns;
};
class ModelTurn : public WorkshopRun, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(ModelTurn, ADragAcrossTheMiddleTurnsTheModel) {
  const TurnCase c = GetParam();
  UseTouch(c.finger);
  OpenWorkshop(2, [&](App& a) { a.isTeach = c.isTeach; });
  TurnRotaion* turn = engine::Find("机械恐龙模型")->GetComponent<TurnRotaion>();
  const float before = turn->transform().eulerAngles().y;
  Drag({100, 480}, {440, 480}, 30);
  Frames(10);
  const float after = turn->transform().eulerAngles().y;
  // Compares two truth values, so one line covers both outcomes: more than 2 degrees of turn where
  // it is expected, and no more than that where it is not.
  EXPECT_EQ(std::fabs(after - before) > 2.0f, c.turns) << before << " → " << after;
}

// The last row leaves the lesson unfinished, and the same drag must then leave the model still.
INSTANTIATE_TEST_SUITE_P(Cases, ModelTurn,
                         ::testing::Values(TurnCase{2, false, true}, TurnCase{2, true, true}, TurnCase{0, true, false}));

TEST_F(WorkshopRun, TheWheelAndTwoFingersZoomAndTheRightButtonOrbits) {
  OpenWorkshop(1);
  auto* orbit = engine::Find("Camera")->GetComponent<CameraMove>();
  engine::Camera* cam = engine::Camera::main();
  // Lets the view settle first, so that the size stored below is one at rest.
  Frames(30);
  const float size = cam->orthographicSize;
  engine::Input::QueueMouseMove({270, 480});
  engine::Input::QueueScroll(10.0f);
  Frames(60);
  EXPECT_LT(orbit->Distance, 20.0f);
  EXPECT_LT(cam->orthographicSize, size) << "scrolling up brings the model nearer";
  // The right button swings the view around the model.
  const engine::Vector3 forward = cam->transform().forward();
  engine::Input::QueueMouseButton(1, true);
  for (int i = 1; i <= 20; ++i) {
    engine::Input::QueueMouseMove({270.0f + 8.0f * static_cast<float>(i), 480});
    Frames(1);
  }
  engine::Input::QueueMouseButton(1, false);
  Frames(60);
  // A dot product of 0.99 is an angle of about 8 degrees, so a slight drift does not count as a
  // swing.
  EXPECT_LT(glm::dot(forward, cam->transform().forward()), 0.99f) << "the camera looks from elsewhere";
  // Two fingers spreading zoom in further.
  UseTouch(true);
  const float distance = orbit->Distance;
  engine::Input::QueueTouch(0, engine::TouchPhase::Began, {220, 480});
  engine::Input::QueueTouch(1, engine::TouchPhase::Began, {320, 480});
  Frames(1);
  // Each step moves both fingers 10 apart, so the gap grows from 100 to 200 by the time they lift
  // at 170 and 370.
  for (int i = 1; i <= 5; ++i) {
    engine::Input::QueueTouch(0, engine::TouchPhase::Moved, {220.0f - 10.0f * i, 480});
    engine::Input::QueueTouch(1, engine::TouchPhase::Moved, {320.0f + 10.0f * i, 480});
    Frames(1);
  }
  engine::Input::QueueTouch(0, engine::TouchPhase::Ended, {170, 480});
  engine::Input::QueueTouch(1, engine::TouchPhase::Ended, {370, 480});
  Frames(2);
  EXPECT_LT(orbit->Distance, distance);
}

// The item draw favours the front of the pool but never reaches past its end, however wide the
// saved front is.
TEST_F(WorkshopRun, TheItemDrawStaysInsideThePool) {
  OpenWorkshop(1, [](App& a) {
    // A single item with a saved front of 15 makes nearly every position in that front lie past
    // the end of the pool.
    a.picArr = {9};
    a.ranCount = 15;
  });
  for (int level = 1; level <= 3; ++level) {
    FitNextPart();
    ASSERT_TRUE(WaitForPanel());
    // Gold offers are passed over. Declining leaves the item in the pool, so each item offer in
    // the three levels must be number 9.
    if (controller().ranThing == 1) {
      EXPECT_EQ(controller().toolNum, 9);
    }
    Seconds(2.5);
    Tap("getThingBtn2");
    Frames(2);
  }
}

}  // namespace
}  // namespace testworkshop
