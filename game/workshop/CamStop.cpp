// Stopping the orbit while a scroll view is pressed.
#include "workshop/CamStop.h"

#include "core/Log.h"
#include "ui/PointerEventData.h"
#include "workshop/CameraMove.h"
#include "workshop/WorkshopLookup.h"

// Sets the orbit camera's isPutDown when a press lands on an object with "Viewport" in its name
// and clears it on release; CameraMove tests that flag before mouse orbit and wheel zoom.
void CamStop::OnPointerDown(const engine::PointerEventData& e) {
  engine::GameObject* under = e.pointerCurrentRaycast;
  if (!under || under->name.find("Viewport") == std::string::npos) return;
  if (CameraMove* cam = workshop::Orbit()) cam->isPutDown = true;
  engine::Log::Info("enter:" + under->name);
}

void CamStop::OnPointerUp(const engine::PointerEventData& e) {
  // Cleared wherever the pointer ends up.
  if (CameraMove* cam = workshop::Orbit()) cam->isPutDown = false;
  engine::Log::Info(std::string("up:") + (e.pointerCurrentRaycast ? e.pointerCurrentRaycast->name : ""));
}
