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
  AddBonus();
}

void PanelGameOver::AddBonus() {
  if (m_bonusAdded) return;
  m_bonusAdded = true;
  if (MainAdventure* main = MainAdventure::instance()) main->SetGoldCount(main->goldCount() + main->getGold, false);
}

void PanelGameOver::OnClickBack() {
  if (m_left) return;
  m_left = true;
  // A bonus whose coin is still on its way to the counter is the player's all the same.
  if (m_bonusGranted) AddBonus();
  gameObject().SetActive(false);
  App* app = App::instance();
  MainAdventure* main = MainAdventure::instance();
  if (app) {
    if (main) app->GoldStore = main->goldCount();
    GameDataManager::SetInt("GoldStore", app->GoldStore);
    app->dinoChance = 0;
    app->dinoPlayTime = 0;
    // The rest before the next play starts now, as after the other ways out (left at 0, the
    // adventure would be ready again a second after the player is back).
    app->dinoTotalTime = kWaitSeconds;
    GameDataManager::SetInt("dinoChance", 0);
    GameDataManager::SetInt("dinoPlayTime", 0);
    GameDataManager::SetInt("dinoTotalTime", kWaitSeconds);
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
  if (m_answered) return;
  engine::Ref<PanelTimeEnd> self(this);
  AdsBridge::ShowVideo([self] {
    // Granted once, and not after the offer was declined (a late or second reward).
    if (!self || self->m_answered) return;
    self->m_answered = true;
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
  // Declining ends play the usual way: "Time is Up", the countdown and the game-over panel,
  // whose back button saves the gold (with any bonus) and the used-up adventure and leaves.
  if (m_answered) return;
  m_answered = true;
  gameObject().SetActive(false);
  if (MainAdventure* main = MainAdventure::instance()) main->DeclineMoreTime();
}

}  // namespace AdventureScene
