// Runs while the pointer is down.
#include "workshop/longControl.h"

#include "core/Time.h"
#include "workshop/PrimaryPointer.h"

// A press latches isRun until the release; each step is speed times frame time, so pace doesn't
// depend on frame rate.
void longControl::Start() { speed = kSpeed; }

void longControl::Update() {
  if (workshop::PrimaryPressed())
    isRun = true;
  else if (workshop::PrimaryReleased())
    isRun = false;
  if (isRun) transform().Translate(engine::Vector3(0.0f, 0.0f, speed * engine::Time::deltaTime()));
}
