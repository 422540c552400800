// Device vibration counts every buzz and calls the platform's motor; the "Mouse X" and "Mouse Y"
// axes follow the first finger on a touch screen when the mouse does not move.
#include <gtest/gtest.h>

#include "core/Engine.h"
#include "core/Input.h"
#include "platform/Vibration.h"

using namespace engine;

TEST(PlatformVibration, CountsBuzzesAndDrivesTheMotor) {
  Engine::Create();
  EXPECT_EQ(Vibration::count(), 0);
  Vibration::Vibrate();
  EXPECT_EQ(Vibration::count(), 1) << "the desktop has no motor; the buzz is still counted";
  int motor = 0;
  Vibration::SetHandler([&] { ++motor; });
  Vibration::Vibrate();
  EXPECT_EQ(Vibration::count(), 2);
  EXPECT_EQ(motor, 1);
  Engine::Destroy();
  Engine::Create();
  EXPECT_EQ(Vibration::count(), 0) << "each engine starts afresh";
  Engine::Destroy();
}

TEST(InputAxes, MouseAxesFollowTheFirstFingerAndTheWheel) {
  Input::Reset();
  Input::QueueTouch(0, TouchPhase::Began, {100, 100});
  Input::BeginFrame(0.016f);
  Input::QueueTouch(0, TouchPhase::Moved, {130, 90});
  Input::BeginFrame(0.016f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f) << "30 pixels, 0.1 a pixel";
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
  Input::QueueTouch(0, TouchPhase::Ended, {130, 90});
  Input::BeginFrame(0.016f);
  Input::BeginFrame(0.016f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  Input::QueueMouseMove({10, 10});
  Input::BeginFrame(0.016f);
  Input::QueueMouseMove({0, 30});
  Input::QueueScroll(2.0f);
  Input::BeginFrame(0.016f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), -1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 2.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
  Input::Reset();
}
