// Painting the touched part or weapon.
#include "workshop/PaintColor.h"

#include "audio/AudioClip.h"
#include "core/Log.h"
#include "core/Resource.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "services/AnalyticsManager.h"
#include "state/AlwayAudio.h"
#include "state/App.h"
#include "state/GameDataManager.h"
#include "state/PackUpLan.h"
#include "ui/EventSystem.h"
#include "workshop/ColourSets.h"
#include "workshop/ImageSpriteFitSwitcher.h"
#include "workshop/PartLook.h"
#include "workshop/TabChance.h"
#include "workshop/TurnScene.h"
#include "workshop/WorkshopLookup.h"
#include "workshop/WorkshopRow.h"
#include "workshop/sumCount.h"

namespace {

// Applies the pressed colour button to the part or weapon touched last and saves the outcome.
// choiceColor takes the target number from the tray and the colour from the button's name, pays if
// the price tag still shows, then branches on isGun. Weapons are painted on their plates; parts
// are painted through PartLook, together with their tray picture. Payment comes first, so a
// refused purchase returns before anything is painted or saved.
std::string ListKey(const char* base, int dino) { return dino == 1 ? base : base + std::to_string(dino); }

void PaintWeapon(engine::GameObject& weapon, const std::shared_ptr<engine::Material>& m) {
  if (!m) return;
  // Only a renderer named "plate" whose current material has an alpha of exactly 1 is repainted;
  // the others keep what they wear.
  for (auto* r : weapon.GetComponentsInChildren<engine::MeshRenderer>(true))
    if (r->sharedMaterial() && r->sharedMaterial()->color.a == 1.0f && r->gameObject().name == "plate") r->SetSharedMaterial(m);
}

}  // namespace

void PaintColor::Start() { clip = engine::Resources::Load<engine::AudioClip>("Sounds/click"); }

void PaintColor::choiceColor() {
  PlayEffect(clip);
  PackUpLan* tray = workshop::Tray();
  partNum = tray ? tray->pagNum : 0;
  engine::GameObject* button = engine::EventSystem::currentSelectedGameObject();
  const int b = button ? workshop::NumberIn(button->name, 4) : -1;
  if (b < 0) return;
  sumCount* counter = workshop::Counter();
  const int dino = counter ? counter->dino() : 0;
  App* app = App::instance();
  TabChance* controller = workshop::Controller();
  const workshop::ColourButton* colour = workshop::Colour(dino, b);

  // A priced colour is bought with its first use.
  engine::GameObject* tag = button->transform.childCount() > 0 ? &button->transform.GetChild(0)->gameObject() : nullptr;
  // A visible tag means the colour is still unpaid, so hiding it below makes the next press free.
  if (tag && tag->activeInHierarchy() && app) {
    const int shown = workshop::ShownNumber("GoldCout", app->GoldStore);
    if (shown < kColourPrice) {
      if (TurnScene* screen = workshop::ScreenController()) screen->noMoney();
      return;
    }
    // With 700 shown and a price of 500, the store, the label and the save all become 200.
    app->GoldStore = shown - kColourPrice;
    workshop::SetText("GoldCout", std::to_string(app->GoldStore));
    GameDataManager::SetInt("GoldStore", app->GoldStore);
    tag->SetActive(false);
    // A negative shopItem has no entry in payArr, so there is no ownership to record.
    if (colour && colour->shopItem >= 0 && dino > 0) {
      const size_t i = static_cast<size_t>(colour->shopItem);
      if (controller) controller->HidePriceTag(colour->shopItem);
      auto* owned = app->Dino(dino).payArr;
      if (owned && i < owned->size()) {
        (*owned)[i] = 1;
        // This key carries the number for dinosaur 1 too ("payArr1"), unlike the keys built by
        // ListKey.
        GameDataManager::SetIntArray("payArr" + std::to_string(dino), *owned);
      }
    }
  }

  if (isGun) {
    if (dino > 0 && colour && app && partNum >= 1) {
      // Weapons count from 1 and the list from 0, so weapon 3 is entry 2. Dinosaur 1 saves under
      // "gunColorArr", dinosaur 2 under "gunColorArr2".
      auto* list = app->Dino(dino).gunColorArr;
      if (list && static_cast<size_t>(partNum - 1) < list->size()) {
        (*list)[static_cast<size_t>(partNum - 1)] = colour->weapon;
        GameDataManager::SetStringList(ListKey("gunColorArr", dino), *list);
      }
      if (controller && static_cast<size_t>(partNum - 1) < controller->guns.size())
        if (engine::GameObject* gun = controller->guns[static_cast<size_t>(partNum - 1)].get())
          PaintWeapon(*gun, engine::Resources::Load<engine::Material>(colour->weapon));
    }
  } else {
    // The painting lesson of dinosaur 1: colour 2, then colour 1.
    const bool panelClosed = !(controller && controller->goldTab && controller->goldTab->activeSelf());
    if (dino == 1 && app && app->isTeach == 1 && panelClosed && controller) {
      // Colour 1 counts only once pot4 is up, and colour 2 brings it up, so the order of the
      // lesson is fixed.
      if (b == 2 && controller->pot3 && controller->pot3->activeSelf()) {
        controller->pot3->SetActive(false);
        if (controller->pot4) controller->pot4->SetActive(true);
      } else if (b == 1 && controller->pot4 && controller->pot4->activeSelf()) {
        controller->pot4->SetActive(false);
        // Moving isTeach from 1 to 2 keeps this branch from running again.
        app->isTeach += 1;
        GameDataManager::SetInt("isTeach", app->isTeach);
      }
    }
    if (partNum != 0 && colour && counter) {
      if (engine::GameObject* piece = engine::Find("pag" + std::to_string(partNum)))
        if (auto* fit = piece->GetComponent<ImageSpriteFitSwitcher>()) fit->SwapTo(colour->trayPrefix + std::to_string(partNum));
      auto solid = engine::Resources::Load<engine::Material>(colour->solid);
      engine::GameObject* loose = counter->Loose(partNum);
      engine::GameObject* slot = counter->Slot(partNum);
      // With no loose part left, the slot itself is painted solid and the material name is saved.
      if (!loose) {
        if (slot)
          if (auto* look = slot->GetComponent<PartLook>()) look->ShowSolid(solid);
        if (app && dino > 0) {
          auto* list = app->Dino(dino).dioArr;
          if (list && static_cast<size_t>(partNum - 1) < list->size()) {
            (*list)[static_cast<size_t>(partNum - 1)] = colour->solid;
            GameDataManager::SetStringList(ListKey("dioArr", dino), *list);
          }
        }
      } else {
        // A loose part is painted at once, while its slot only changes its ghost; dioArr stays
        // untouched in this case.
        if (auto* look = loose->GetComponent<PartLook>()) look->ShowSolid(solid);
        if (slot)
          if (auto* look = slot->GetComponent<PartLook>()) look->ShowGhost(engine::Resources::Load<engine::Material>(colour->ghost));
      }
    }
  }
  engine::Log::Info("=============================================上色");
  AnalyticsManager::Coloring(dino);
}
