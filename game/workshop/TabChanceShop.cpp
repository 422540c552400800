// The decoration shop half of the build-stage controller: the shop panel and its five pages,
// weapons (2000 gold), accessories (1500), the stand's platform looks (the first free, the others
// 500) and the stage variants (the first free, the others 1000). An item not yet owned shows its
// price tag as its button's first child; the first touch buys it with the gold shown in
// "GoldCout" and applies it at once.
//
// Decoration buttons of a dinosaur with A accessories: 1 … A accessories, A + 1 … A + 3 platforms,
// then the stage variants. Their shop items follow the weapons in the same order (accessories,
// the two priced platforms, the priced stage variants).
#include <string>

#include "core/Log.h"
#include "core/Resource.h"
#include "render/Material.h"
#include "render/MeshRenderer.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "state/App.h"
#include "state/GameDataManager.h"
#include "ui/EventSystem.h"
#include "ui/Image.h"
#include "workshop/TabChance.h"
#include "workshop/TurnScene.h"
#include "workshop/WorkshopLookup.h"
#include "workshop/WorkshopRow.h"

namespace {

constexpr int kWeaponPrice = 2000;
constexpr int kAccessoryPrice = 1500;
constexpr int kPlatformPrice = 500;
constexpr int kStagePrice = 1000;
constexpr double kShopAdSpacing = 25;
constexpr int kShown = 2;

std::string Suffix(int dino) { return dino == 1 ? "" : std::to_string(dino); }

engine::GameObject* Selected() { return engine::EventSystem::currentSelectedGameObject(); }

// A button is not owned while its first child, the price tag, is shown.
bool NotOwned(engine::GameObject* button) {
  return button && button->transform.childCount() > 0 && button->transform.GetChild(0)->gameObject().activeInHierarchy();
}

}  // namespace

std::string TabChance::TabPicture(int page, bool open) {
  // The tabs carry the page's name, so English players get the English lettering.
  return std::string(workshop::English() ? "En/" : "") + (open ? "道具发光" : "道具普通") + std::to_string(page);
}

void TabChance::openTab() {
  if (btn1) btn1->SetActive(false);
  if (btn2) btn2->SetActive(true);
  if (_tab) _tab->SetActive(true);
  AdsManager::instance()->ShowInterstitial(kShopAdSpacing);
}

void TabChance::closeTab() {
  if (btn1) btn1->SetActive(true);
  if (btn2) btn2->SetActive(false);
  if (_tab) _tab->SetActive(false);
}

void TabChance::choiceTab() {
  App* app = App::instance();
  if (row().tutorial && app && app->isTeach < 2) return;
  engine::GameObject* button = Selected();
  const int n = button ? workshop::NumberIn(button->name, 4) : -1;
  engine::Log::Info(std::to_string(n));
  for (int i = 1; i <= 5; ++i) workshop::SetImage("tage" + std::to_string(i), TabPicture(i, false));
  if (n < 1 || n > 5) return;
  engine::Ref<engine::GameObject>* pages[] = {&tag1, &tag2, &tag3, &tag4, &tag5};
  for (int i = 1; i <= 5; ++i)
    if (*pages[i - 1]) (*pages[i - 1])->SetActive(i == n);
  workshop::SetImage("tage" + std::to_string(n), TabPicture(n, true));
}

namespace {

// Pays `price` from the shown gold and marks shop item `tag` owned; false (and the
// too-little-gold dialog) when the gold is short.
bool Pay(TabChance& shop, int price, int tag) {
  App* app = App::instance();
  if (!app) return false;
  const int shown = workshop::ShownNumber("GoldCout", app->GoldStore);
  if (shown < price) {
    if (TurnScene* screen = workshop::ScreenController()) screen->noMoney();
    return false;
  }
  app->GoldStore = shown - price;
  workshop::SetText("GoldCout", std::to_string(app->GoldStore));
  GameDataManager::SetInt("GoldStore", app->GoldStore);
  shop.HidePriceTag(tag);
  auto* owned = app->Dino(shop.dino).payArr;
  if (owned && tag >= 0 && static_cast<size_t>(tag) < owned->size()) {
    (*owned)[static_cast<size_t>(tag)] = 1;
    GameDataManager::SetIntArray("payArr" + std::to_string(shop.dino), *owned);
  }
  return true;
}

}  // namespace

void TabChance::choiceGuns() {
  engine::GameObject* button = Selected();
  if (!button) return;
  if (dino != 1) engine::Log::Info(button->name);
  const int n = workshop::NumberIn(button->name, 3);
  App* app = App::instance();
  if (n < 1 || !app) return;
  if (NotOwned(button) && !Pay(*this, kWeaponPrice, row().firstWeapon + n - 1)) return;
  auto* mounted = app->Dino(dino).gunsArr;
  const size_t i = static_cast<size_t>(n - 1);
  if (!mounted || i >= mounted->size()) return;
  const bool on = (*mounted)[i] != 1;
  (*mounted)[i] = on ? 1 : 0;
  if (i < guns.size() && guns[i]) guns[i]->SetActive(on);
  GameDataManager::SetIntList("gunsArr" + Suffix(dino), *mounted);
  engine::Log::Info("====================================选择武器");
  AnalyticsManager::SelectWeapon(dino);
}

void TabChance::choiceTool() {
  engine::GameObject* button = Selected();
  App* app = App::instance();
  const int n = button ? workshop::NumberIn(button->name, 3) : -1;
  if (n < 0) return;  // not a decoration button
  const workshop::WorkshopRow& r = row();
  const int a = r.accessories;
  const int variants = static_cast<int>(stages.size()) - a;
  auto* tools = app ? app->Dino(dino).toolArr : nullptr;
  auto save = [&] { GameDataManager::SetIntList("toolArr" + Suffix(dino), *tools); };
  if (n >= 1 && tools && static_cast<size_t>(a + 1) < tools->size()) {
    if (n <= a) {
      if (!NotOwned(button) || Pay(*this, kAccessoryPrice, r.firstDecoration + n - 1)) {
        if (static_cast<size_t>(n - 1) < stages.size() && stages[static_cast<size_t>(n - 1)]) stages[static_cast<size_t>(n - 1)]->SetActive(true);
        (*tools)[static_cast<size_t>(n - 1)] = kShown;
        save();
      }
    } else if (n <= a + 3) {
      const int p = n - a;
      if (p == 1 || !NotOwned(button) || Pay(*this, kPlatformPrice, r.firstDecoration + a + p - 2)) {
        auto look = engine::Resources::Load<engine::Material>(r.platformPrefix + std::to_string(p));
        if (engine::GameObject* stand = engine::Find("圆柱"))
          for (auto* rend : stand->GetComponentsInChildren<engine::MeshRenderer>(true)) rend->SetSharedMaterial(look);
        (*tools)[static_cast<size_t>(a)] = p;
        save();
      }
    } else if (n <= a + 3 + variants) {
      const int v = n - a - 3;
      if (v == 1 || !NotOwned(button) || Pay(*this, kStagePrice, r.firstDecoration + a + 2 + v - 2)) {
        for (int k = 1; k <= variants; ++k)
          if (auto& model = stages[static_cast<size_t>(a + k - 1)]) model->SetActive(k == v);
        (*tools)[static_cast<size_t>(a + 1)] = v;
        save();
        // Remembered apart from the variant's number, so the free first one shows again too.
        app->stageChosen[static_cast<size_t>(dino - 1)] = 1;
        GameDataManager::SetInt("stageChosen" + Suffix(dino), 1);
      }
    }
  }
  engine::Log::Info("====================================选择饰品");
  AnalyticsManager::SelectDecoration(dino);
}
