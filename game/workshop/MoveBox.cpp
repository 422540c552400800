// Dragging a loose part.
#include "workshop/MoveBox.h"

#include "audio/AudioClip.h"
#include "core/Input.h"
#include "core/Resource.h"
#include "render/Camera.h"
#include "state/AlwayAudio.h"
#include "ui/PointerEventData.h"
#include "workshop/CameraMove.h"
#include "workshop/HitMode.h"
#include "workshop/TurnRotaion.h"
#include "workshop/WorkshopLookup.h"

// Carries a part under the pointer and switches flags on the objects around it for the length of
// the drag. A drag starts in Press or HandOff, moves through Follow and ends in Release. When it
// began on the part itself, the pointer events drive it; when it was handed off, Update polls the
// input instead, and handOffPointer_ decides which of the two is in charge. Release puts back the
// HitMode, camera and turner flags that the drag changed.
void MoveBox::Start() {
  isPlay = true;
  initPosition = transform().position();
  clip = engine::Resources::Load<engine::AudioClip>("Sounds/click");
  dinoBox = engine::Find("机械恐龙模型");
}

void MoveBox::Press() {
  initPosition = transform().position();
  PlayEffect(clip);
  if (auto* hit = GetComponent<HitMode>()) hit->isAllow = false;
  isPlay = true;
  dragging_ = true;
  if (TurnRotaion* turn = workshop::Turner()) turn->isCatch = true;
}

void MoveBox::Follow(engine::Vector2 pointer) {
  if (!isPlay) return;
  if (CameraMove* cam = workshop::Orbit()) cam->isCatch = false;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  // The projected point is needed for its depth: only x and y are replaced, so the part keeps its
  // distance along the view.
  engine::Vector3 screen = cam->WorldToScreenPoint(transform().position());
  screen.x = pointer.x;
  screen.y = pointer.y;
  transform().SetPosition(cam->ScreenToWorldPoint(screen));
}

void MoveBox::Release() {
  isPlay = false;
  dragging_ = false;
  if (CameraMove* cam = workshop::Orbit()) cam->isCatch = true;
  if (auto* hit = GetComponent<HitMode>()) hit->isAllow = true;
  if (TurnRotaion* turn = workshop::Turner()) turn->isCatch = false;
}

void MoveBox::HandOff(int pointerId) {
  handOffPointer_ = pointerId;
  // The press happened on the tray; the part makes no second click.
  initPosition = transform().position();
  if (auto* hit = GetComponent<HitMode>()) hit->isAllow = false;
  isPlay = true;
  dragging_ = true;
  if (TurnRotaion* turn = workshop::Turner()) turn->isCatch = true;
}

void MoveBox::Update() {
  if (handOffPointer_ == -2) return;
  bool down = false;
  engine::Vector2 at{0.0f};
  if (handOffPointer_ == -1) {
    down = engine::Input::GetMouseButton(0);
    at = engine::Input::mousePosition();
  } else {
    // A finger that has ended, was cancelled or is no longer listed leaves down false, which
    // counts as the release.
    for (const engine::Touch& t : engine::Input::touches())
      if (t.fingerId == handOffPointer_ && t.phase != engine::TouchPhase::Ended && t.phase != engine::TouchPhase::Canceled) {
        down = true;
        at = t.position;
      }
  }
  if (down) {
    Follow(at);
    return;
  }
  // Cleared so that the next frame returns at the top and pointer events are accepted again.
  handOffPointer_ = -2;
  Release();
  // What the tray piece would have done on its own release: the view may move again.
  if (CameraMove* cam = workshop::Orbit()) {
    cam->isPutDown = false;
    cam->isCloseFinger = true;
  }
}

void MoveBox::OnPointerDown(const engine::PointerEventData&) {
  // A direct press takes over from a running hand-off, otherwise OnDrag would ignore it.
  handOffPointer_ = -2;
  Press();
}

void MoveBox::OnDrag(const engine::PointerEventData& e) {
  if (handOffPointer_ != -2) return;
  Follow(e.position);
}

void MoveBox::OnPointerUp(const engine::PointerEventData&) {
  if (handOffPointer_ != -2) return;
  Release();
}
