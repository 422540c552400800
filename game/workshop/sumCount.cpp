// Restoring the fitted parts, revealing the next slot, starting the star.
#include "workshop/sumCount.h"

#include "audio/AudioClip.h"
#include "core/Resource.h"
#include "core/Scene.h"
#include "core/Time.h"
#include "render/Material.h"
#include "state/AlwayAudio.h"
#include "state/PackUpLan.h"
#include "ui/Image.h"
#include "workshop/ImgMove.h"
#include "workshop/PartLook.h"
#include "workshop/TabChance.h"
#include "workshop/WorkshopLookup.h"
#include "workshop/WorkshopRow.h"

// Start reads the record's counter into totalCount and brings slots, loose parts and the tray
// piece in line with it. Update then reacts to two fields: _count at 1 asks for the next slot to
// be revealed, and a positive soundTime runs down to the star and its sound. Both steps pass
// results to the TabChance on the same object.
engine::GameObject* sumCount::Slot(int n) const {
  if (n < 1 || n > static_cast<int>(objList.size())) return nullptr;
  return objList[static_cast<size_t>(n - 1)].get();
}

engine::GameObject* sumCount::Loose(int n) const {
  if (n < 1 || n > static_cast<int>(looseList.size())) return nullptr;
  engine::GameObject* g = looseList[static_cast<size_t>(n - 1)].get();
  return g && !g->isDestroyPending() ? g : nullptr;
}

void sumCount::Start() {
  _count = 0;
  engine::Scene* scene = gameObject().scene();
  dino_ = scene ? workshop::DinoOfScene(scene->name()) : 0;
  App* app = App::instance();
  if (dino_ > 0) {
    const workshop::WorkshopRow& row = workshop::Row(dino_);
    if (int* counter = workshop::PartCounter(dino_)) totalCount = *counter;
    tolNum = row.parts;
    engine::SceneManager::SetActiveScene(scene);
  }
  picName = "b";
  if (engine::GameObject* piece = engine::Find("pag1")) {
    // Update looks the piece up by the current part number, so with totalCount 7 the piece "pag1"
    // must become "pag7" to be found.
    piece->name = "pag" + std::to_string(totalCount);
    if (auto* img = piece->GetComponent<engine::Image>()) {
      c = img->color;
      c.a = 1;
    }
  }
  // Parts already fitted: solid in their saved colours.
  const std::vector<std::string>* colours = (app && dino_ > 0) ? app->Dino(dino_).dioArr : nullptr;
  // totalCount is the next part to fit, so the loop stops before it: with 4, slots 1 to 3 turn
  // solid.
  for (int j = 1; j < totalCount && j <= static_cast<int>(objList.size()); ++j) {
    engine::GameObject* slot = Slot(j);
    auto* look = slot ? slot->GetComponent<PartLook>() : nullptr;
    if (!look) continue;
    std::shared_ptr<engine::Material> paint;
    if (colours && static_cast<size_t>(j - 1) < colours->size())
      paint = engine::Resources::Load<engine::Material>((*colours)[static_cast<size_t>(j - 1)]);
    // A save naming no material keeps the part visible in the loose part's own colour.
    if (!paint || paint->color.a < 1.0f) {
      // A saved material that loads but is partly transparent is replaced too, since a fitted part
      // must look solid.
      engine::GameObject* loose = Loose(j);
      auto* looseLook = loose ? loose->GetComponent<PartLook>() : nullptr;
      paint = looseLook ? looseLook->material() : nullptr;
    }
    look->ShowSolid(paint);
  }
  // With totalCount 4 of 40, slots 5 to 40 are hidden and loose parts 1 to 3 destroyed; slot 4 and
  // loose part 4 stay as they are. This must follow the loop above, which may still take a colour
  // from a loose part.
  for (int i = 1; i <= tolNum; ++i) {
    if (i > totalCount)
      if (engine::GameObject* slot = Slot(i)) slot->SetActive(false);
    if (i < totalCount)
      if (engine::GameObject* loose = Loose(i)) engine::Destroy(loose);
  }
  boomSound = engine::Resources::Load<engine::AudioClip>("Sounds/boom");
}

void sumCount::Update() {
  // The counter passes the last part once all are fitted: with 40 parts the model is complete at
  // 41.
  const bool complete = tolNum < totalCount;
  TabChance* controller = GetComponent<TabChance>();
  PackUpLan* tray = GetComponent<PackUpLan>();
  if (_count == 1 && !complete) {
    // Cleared at once so that one fit gives one reveal, not one each frame.
    _count = 0;
    if (tray && tray->obj1) tray->obj1->SetActive(true);
    if (tray && tray->obj2) tray->obj2->SetActive(true);
    engine::GameObject* slot = Slot(totalCount);
    if (slot && !slot->activeSelf()) {
      slot->SetActive(true);
      isOnBling = true;
      // Skips the two letters of the slot's name: "mc12" gives 12.
      blingNum = workshop::NumberIn(slot->name, 2);
    }
    if (engine::GameObject* piece = engine::Find("pag" + std::to_string(totalCount))) {
      if (auto* img = piece->GetComponent<engine::Image>()) img->color = c;
      if (auto* move = piece->GetComponent<ImgMove>()) move->SetEnabled(false);
    }
    if (controller) controller->pagNum = totalCount;
    // Ends the block inactive; it is active only while the slot and the piece are handled.
    if (tray && tray->obj2) tray->obj2->SetActive(false);
  } else if (complete) {
    if (obj) obj->SetActive(true);
    if (controller) controller->pagNum = tolNum + 1;
  }
  if (soundTime > 0) {
    // Zero or less means idle, so the star starts once, in the frame that crosses zero, until
    // soundTime is set again.
    soundTime -= engine::Time::deltaTime();
    if (soundTime <= 0) {
      if (controller && controller->_xing) controller->_xing->SetActive(true);
      PlayEffect(boomSound);
    }
  }
}
