// The chest draw.
#include "rewards/PriezDraw.h"

#include <cmath>

#include "audio/AudioClip.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Resource.h"
#include "render/Animator.h"
#include "render/Sprite.h"
#include "rewards/OpenBox.h"
#include "state/AlwayAudio.h"
#include "state/App.h"
#include "state/GameDataManager.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace {

}  // namespace

// A press on the chest spends one draw, settles the prize by a weighted roll and moves curState
// from None to SpeedUp. Update then runs the opening animation and, after one full pass, rewinds
// it, returns curState to None and passes the prize to the reward controller. Because curState
// stays at SpeedUp while the chest opens, a second press in that time starts nothing.
int PriezDraw::RollIdOf(int r) {
  if (r <= 40) return 0;
  if (r <= 45) return 1;
  if (r <= 85) return 2;
  if (r <= 90) return 3;
  if (r <= 95) return 4;
  return 5;
}

int PriezDraw::GoldOf(int rollId) {
  switch (rollId) {
    case 0: return 200;
    case 2: return 500;
    case 4: return 1000;
    default: return 0;
  }
}

int PriezDraw::GetRandomID() {
  const int id = RollIdOf(engine::Random::Range(0, 100));
  engine::Log::Info("rollID:" + std::to_string(id));
  return id;
}

void PriezDraw::RestRollPanel() {
  // Back to no turn at all.
  if (rollPanel) rollPanel->transform.localRotation = engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
  curState = RollState::None;
}

// The panel's z angle counted the other way round: z = 90 gives 270. The fmod folds the 360 that z
// = 0 would give back to 0.
float PriezDraw::GetTempAngle() const {
  if (!rollPanel) return 0;
  return std::fmod(360.0f - rollPanel->transform.eulerAngles().z, 360.0f);
}

void PriezDraw::Start() {
  rollID = 0;
  isStop = true;
  if (engine::GameObject* t = engine::Find("timeText")) _timeText = t;
  clip = engine::Resources::Load<engine::AudioClip>("Sounds/click");
  if (goldBox) anim = goldBox->GetComponent<engine::Animator>();
  // The chest stands still, closed.
  if (anim) anim->speed = 0;
}

void PriezDraw::StartTurnWheel() {
  App* app = App::instance();
  if (!app || curState != RollState::None || app->drawTime <= 0) return;
  PlayEffect(clip);
  // The prize is fixed here, before the animation; Update only reveals it.
  rollID = GetRandomID();
  curState = RollState::SpeedUp;
  app->drawTime -= 1;
  app->TotalTime = kDrawSeconds;
  app->StartDrawCountdown();
  app->drawCount = app->TotalTime;
  GameDataManager::SetInt("TotalTime", app->TotalTime);
  GameDataManager::SetInt("drawCount", app->drawCount);
  isStop = false;
  if (engine::GameObject* table = engine::Find("table"))
    if (auto* a = table->GetComponent<engine::Animator>()) a->SetEnabled(false);
  // A shorter list is padded with zeros, so reading index 0 below is valid.
  app->redArr.resize(3, 0);
  if (app->redArr[0] == 1) {
    if (OpenBox* box = OpenBox::Find())
      if (box->red1) box->red1->SetActive(false);
    app->redArr[0] = 0;
    GameDataManager::SetIntList("redArr", app->redArr);
  }
}

void PriezDraw::Update() {
  App* app = App::instance();
  if (!app) return;
  if (_timeText)
    if (auto* t = _timeText->GetComponent<engine::Text>()) t->text = app->TimeText;
  if (app->drawTime > 0 && boxImage) boxImage->SetActive(false);
  if (curState != RollState::SpeedUp || !anim) return;
  anim->speed = 1;
  // The whole part of normalizedTime counts finished passes, so 0.5 is half open and anything
  // above 1 means one full pass.
  if (anim->GetCurrentAnimatorStateInfo(0).normalizedTime <= 1) return;
  // Opened once: close it again for the next draw.
  anim->speed = 0;
  anim->Play(kOpenState, 0, 0);
  if (boxImage) boxImage->SetActive(true);
  curState = RollState::None;
  isStop = true;
  engine::Log::Info("rollID--" + std::to_string(rollID));
  HandOver();
}

void PriezDraw::HandOver() {
  OpenBox* box = OpenBox::Find();
  if (!box) return;
  // Zero gold doubles as the sign of an item prize: roll 88 gives prize 3, hence 0 gold and an
  // item offer, while roll 60 gives prize 2 and 500 gold.
  const int gold = GoldOf(rollID);
  if (gold == 0)
    box->isTurn = true;  // the item offer follows on the controller's next frame
  else
    box->OfferGold(gold);
}
