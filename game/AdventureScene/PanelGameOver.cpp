// The adventure's end panels.
#include "AdventureScene/PanelGameOver.h"

#include <string>

#include "AdventureScene/AdsBridge.h"
#include "AdventureScene/AdventureExit.h"
#include "AdventureScene/MainAdventure.h"
#include "render/Animator.h"
#include "state/App.h"
#include "state/GameDataManager.h"
#include "ui/Text.h"

namespace AdventureScene {

void PanelGameOver::OnEnable() {
  if (m_shown) return;
  m_shown = true;
  if (m_animChild) m_animChild->localScale = engine::Vector3(kGrowFrom);
  MainAdventure* main = MainAdventure::instance();
  if (goldCount && main)
    if (auto* t = goldCount->GetComponent<engine::Text>()) t->text = std::to_string(main->getGold);
}

void PanelGameOver::OnClickRestart() {
  if (m_bonusGranted) return;
  engine::Ref<PanelGameOver> self(this);
  AdsBridge::ShowVideo([self] {
    if (self) self->OnBonusVideo();
  });
}

void PanelGameOver::OnBonusVideo() {
  // A second reward (a late callback, a double tap that got two videos) adds nothing more.
  if (m_bonusGranted || m_left) return;
  m_bonusGranted = true;
  if (fGold) {
    fGold->SetActive(true);
    if (auto* anim = fGold->GetComponent<engine::Animator>()) anim->speed = 1;
  }
  if (yesBtn) yesBtn->SetActive(false);
  if (noBtn) noBtn->SetActive(true);
  MainAdventure* main = MainAdventure::instance();
  if (App* app = App::instance(); app && main) {
    app->GoldStore = main->goldCount();
    GameDataManager::SetInt("GoldStore", app->GoldStore);
  }
}

void PanelGameOver::Update() {
  if (!fGold || !fGold->activeSelf() || m_bonusAdded) return;
  auto* anim = fGold->GetComponent<engine::Animator>();
  if (!anim || fGold->name != "flyGold") return;
  if (anim->GetCurrentAnimatorStateInfo(0).normalizedTime <= kBonusAt) return;
  anim->speed = 0;
  fGold->SetActive(false);
  m_bonusAdded = true;
  if (MainAdventure* main = MainAdventure::instance()) main->SetGoldCount(main->goldCount() + main->getGold, false);
}

void PanelGameOver::OnClickBack() {
  if (m_left) return;
  m_left = true;
  gameObject().SetActive(false);
  App* app = App::instance();
  MainAdventure* main = MainAdventure::instance();
  if (app) {
    if (main) app->GoldStore = main->goldCount();
    GameDataManager::SetInt("GoldStore", app->GoldStore);
    app->dinoChance = 0;
    app->dinoPlayTime = 0;
    GameDataManager::SetInt("dinoChance", 0);
    GameDataManager::SetInt("dinoPlayTime", 0);
  }
  GameDataManager::SetString("waitTime", ShortTimeText());
  LeaveAdventure();
}

void PanelTimeEnd::OnEnable() {
  if (m_shown) return;
  m_shown = true;
  if (m_animChild) m_animChild->localScale = engine::Vector3(PanelGameOver::kGrowFrom);
}

void PanelTimeEnd::OnClickGetTimes() {
  engine::Ref<PanelTimeEnd> self(this);
  AdsBridge::ShowVideo([self] {
    if (!self || self->m_granted) return;
    self->m_granted = true;
    self->gameObject().SetActive(false);
    if (MainAdventure* main = MainAdventure::instance()) {
      main->AddTime(kExtraSeconds);
      main->StartDownTimer(false);
    }
    if (App* app = App::instance()) {
      app->dinoPlayTime = kExtraSeconds;
      app->dinoChance = 1;
    }
    GameDataManager::SetInt("dinoChance", 1);
    GameDataManager::SetInt("dinoPlayTime", kExtraSeconds);
  });
}

void PanelTimeEnd::OnClickNoThanks() {
  gameObject().SetActive(false);
  if (App* app = App::instance()) {
    app->dinoChance = 0;
    app->dinoPlayTime = 0;
    app->dinoTotalTime = 300;
  }
  GameDataManager::SetInt("dinoChance", 0);
  GameDataManager::SetInt("dinoPlayTime", 0);
  GameDataManager::SetInt("dinoTotalTime", 300);
  GameDataManager::SetString("waitTime", FullTimeText());
  LeaveAdventure();
}

}  // namespace AdventureScene
