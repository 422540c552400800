// The green blink of the next slot and the yellow glow of a touched part.
#include "workshop/OnLight.h"

#include "core/Time.h"
#include "render/Highlighter.h"
#include "state/App.h"
#include "state/PackUpLan.h"
#include "workshop/PaintColor.h"
#include "workshop/TabChance.h"
#include "workshop/WorkshopLookup.h"
#include "workshop/WorkshopRow.h"
#include "workshop/sumCount.h"

namespace {

constexpr engine::Color kBlinkGreen{0.25f, 1.0f, 0.3f, 1.0f};
constexpr engine::Color kSelectYellow{1.0f, 0.92f, 0.1f, 1.0f};

}  // namespace

void OnLight::Start() { _obj = workshop::SumCountObject(); }

void OnLight::Update() {
  sumCount* counter = _obj ? _obj->GetComponent<sumCount>() : nullptr;
  if (!counter || !counter->isOnBling || !onLightObj) return;
  // On for two seconds, then off for a frame, then on again: the slot pulses until it is filled.
  if (!onLightObj->enabled()) {
    onLightObj->SetEnabled(true);
    onLightObj->transition = true;
    onLightObj->ConstantOn(kBlinkGreen);
    blinkClock_ = kBlinkSeconds;
    return;
  }
  blinkClock_ -= engine::Time::deltaTime();
  if (blinkClock_ <= 0) {
    onLightObj->ConstantOff();
    onLightObj->SetEnabled(false);
  }
}

void OnLight::OnPointerDown(const engine::PointerEventData&) {
  const std::string& name = gameObject().name;
  const bool weapon = name.find("wuqi") != std::string::npos;
  modeNum = workshop::NumberIn(name, weapon ? 4 : 2);
  if (modeNum < 0) return;
  if (PaintColor* painter = workshop::Painter()) painter->isGun = weapon;
  if (PackUpLan* tray = workshop::Tray()) tray->pagNum = modeNum;
  // The blinking stops as soon as a part is touched.
  if (onLightObj) {
    if (sumCount* counter = workshop::Counter()) counter->isOnBling = false;
    onLightObj->ConstantOff();
    onLightObj->SetEnabled(false);
  }
  if (auto* glow = GetComponent<engine::Highlighter>()) {
    lightobj = glow;
    glow->SetEnabled(true);
    glow->ConstantOn(kSelectYellow);
    engine::Ref<engine::Highlighter> ref(glow);
    Invoke("Off", kSelectSeconds, [ref] {
      if (ref) {
        ref->ConstantOff();
      }
    });
  }
  // The painting lesson: touching a part is its first step.
  sumCount* counter = workshop::Counter();
  TabChance* controller = workshop::Controller();
  App* app = App::instance();
  if (counter && counter->dino() == 1 && app && app->isTeach == 1 && controller &&
      !(controller->goldTab && controller->goldTab->activeSelf()) && controller->pot2 && controller->pot2->activeSelf()) {
    controller->pot2->SetActive(false);
    if (controller->pot3) controller->pot3->SetActive(true);
  }
}
