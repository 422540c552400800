// Turning the model and the pinch zoom.
#include "workshop/TurnRotaion.h"

#include <algorithm>
#include <cmath>

#include "core/Fields.h"
#include "core/Input.h"
#include "core/Screen.h"
#include "core/Time.h"
#include "render/Camera.h"
#include "services/AdsManager.h"
#include "state/App.h"
#include "ui/EventSystem.h"
#include "workshop/CameraMove.h"
#include "workshop/MoveBox.h"
#include "workshop/TabChance.h"
#include "workshop/TurnScene.h"
#include "workshop/WorkshopLookup.h"

namespace {

// Update turns touches and mouse buttons into flags; LateUpdate then reads them in the same frame
// and turns the model. Two fingers go to the orbit camera's Zoom instead. isCatch, which the menus
// set while they are open, stops both turning and zooming, and both also wait until isTeach is
// above 1.
bool TutorialOver() {
  App* app = App::instance();
  return app && app->isTeach > 1;
}

// A press that lands on a loose part drags the part, not the model.
bool OnLoosePart(engine::Vector2 at) {
  engine::GameObject* hit = engine::ui::PickWorldObject(at, nullptr);
  return hit && hit->GetComponentInParent<MoveBox>() != nullptr;
}

}  // namespace

void TurnRotaion::Awake() {
  engine::Ref<TurnRotaion> self(this);
  engine::Fields::Register("TurnRotaion.isCatch", [self] { return self ? std::string(self->isCatch ? "true" : "false") : std::string(); });
  engine::Fields::Register("TurnRotaion.yaw", [self] { return self ? std::to_string(self->transform().eulerAngles().y) : std::string(); });
}

void TurnRotaion::Start() {
  _camera = engine::Camera::main();
  isPhone = false;
  isCloseFinger = true;
  initRota = transform().localEulerAngles();
  mX = transform().eulerAngles().y;
}

void TurnRotaion::Update() {
  const int touches = engine::Input::touchCount();
  // A pinch clears isCloseFinger, and it is set again only further down, so the first one-finger
  // frame after a pinch does not enter this branch.
  if (touches == 1 && !isCatch && isCloseFinger) {
    isPhone = true;
    fingerMove = engine::Input::GetTouch(0).phase == engine::TouchPhase::Moved;
    isSingleFinger = true;
  } else if (touches > 1 && !isCatch) {
    const engine::Touch a = engine::Input::GetTouch(0), b = engine::Input::GetTouch(1);
    // Coming from one finger, the pinch takes its starting positions here, so its first distance
    // is not measured against an earlier pinch.
    if (isSingleFinger) {
      oldPos1 = a.position;
      oldPos2 = b.position;
    }
    const bool moved = a.phase == engine::TouchPhase::Moved || b.phase == engine::TouchPhase::Moved;
    if (moved && TutorialOver()) {
      // Fingers spreading bring the model nearer, one step a frame.
      const float now = std::fabs(a.position.x - b.position.x);
      // Only the horizontal gap counts: growing from 200 to 230 gives Zoom(-1), shrinking from 230
      // to 200 gives Zoom(1).
      const float before = std::fabs(oldPos1.x - oldPos2.x);
      if (CameraMove* cam = workshop::Orbit()) cam->Zoom(now > before ? -1.0f : 1.0f);
      oldPos1 = a.position;
      oldPos2 = b.position;
    }
    isSingleFinger = false;
    isCloseFinger = false;
  }
  if (touches <= 1) isCloseFinger = true;

  // The desktop: a left-button drag that begins on the model or on empty space turns it.
  if (touches == 0) {
    if (engine::Input::GetMouseButtonDown(0)) {
      const engine::Vector2 at = engine::Input::mousePosition();
      // Decided once, at the press: a drag that begins on the UI or a loose part never turns the
      // model, even after the pointer has left it.
      mouseTurn_ = !engine::EventSystem::IsPointerOverUI(-1) && !OnLoosePart(at);
    }
    if (!engine::Input::GetMouseButton(0)) mouseTurn_ = false;
  } else {
    mouseTurn_ = false;
  }
}

void TurnRotaion::LateUpdate() {
  const bool pressed = engine::Input::GetMouseButtonDown(0) ||
                       (engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began);
  if (pressed) {
    engine::GameObject* selected = engine::EventSystem::currentSelectedGameObject();
    // With nothing selected, own is false and the panel closes.
    const bool own = selected && std::any_of(objs.begin(), objs.end(), [&](const auto& o) { return o.get() == selected; });
    if (!own)
      if (TurnScene* screen = workshop::ScreenController()) screen->closeBan();
  }
  const bool touchTurn = isPhone && fingerMove && engine::Input::touchCount() > 0;
  const bool mouseTurn = mouseTurn_ && engine::Input::GetAxis("Mouse X") != 0.0f;
  float y = 0;
  if (touchTurn) y = engine::Input::GetTouch(0).position.y;
  if (mouseTurn) y = engine::Input::mousePosition().y;
  const float h = static_cast<float>(engine::Screen::height());
  // On a screen 1000 high, y must lie between 200 and 720. The pointer's present position is
  // tested, so a drag that leaves the band stops turning.
  if ((touchTurn || mouseTurn) && !isCatch && y < kBandHigh * h && y > kBandLow * h && TutorialOver()) {
    mX += engine::Input::GetAxis("Mouse X") * kTurnGain;
    mRotation = engine::EulerToQuat({0.0f, mX, 0.0f});
    // mX is the target and the model trails it: at 60 frames a second each frame covers about 5%
    // of the remaining angle (3 / 60). The cap at 1 prevents overshoot after a very long frame.
    transform().SetRotation(glm::slerp(transform().rotation(), mRotation, std::min(1.0f, kTurnBlend * engine::Time::deltaTime())));
    if (AdsManager::instance()->IsTimeToAd(kShopAdSeconds))
      if (TabChance* shop = workshop::Controller()) shop->closeTab();
    return;
  }
  // Without a turning drag, mX follows the real yaw, so the next drag starts from where the model
  // stands. The return above skips this during a drag, as it would pull the target back each
  // frame.
  mX = transform().eulerAngles().y;
}
