// The daily sign-in.
#include "rewards/SignView.h"

#include <algorithm>

#include "audio/AudioClip.h"
#include "core/Log.h"
#include "core/Resource.h"
#include "platform/Settings.h"
#include "render/Sprite.h"
#include "rewards/OpenBox.h"
#include "services/AdsManager.h"
#include "state/AlwayAudio.h"
#include "state/App.h"
#include "state/GameDataManager.h"
#include "ui/Image.h"

namespace {

// Opening the panel runs DayCheck, which loads the saved claim state, decides whether today can be
// claimed and sets the buttons and tick card to match. A click requests a rewarded ad, whose
// callbacks first switch the buttons and then, on reward, pay the gold and save the new claim. The
// flag claimable_ links the two halves: DayCheck sets it and RewardedSign uses it up.
bool English() { return App::language == "en"; }

const engine::DateTime kEarliest{1, 1, 1, 0, 0, 0, 0};

engine::DateTime ReadTime(const char* key) {
  engine::DateTime d = kEarliest;
  if (!engine::Settings::HasKey(key)) return d;
  // A failed parse returns the constant rather than d, which the parser may have partly filled.
  if (!engine::DateTime::Parse(engine::Settings::GetString(key), d)) return kEarliest;
  return d;
}

void SetSprite(engine::GameObject* g, const std::string& path) {
  if (auto* image = g ? g->GetComponent<engine::Image>() : nullptr)
    image->sprite = engine::Resources::Load<engine::Sprite>(path);
}

void Show(const engine::Ref<engine::GameObject>& g, bool show) {
  if (g) g->SetActive(show);
}

long long Day(const engine::DateTime& d) { return d.DaysSinceEpoch(); }

}  // namespace

std::string SignView::TickPicture(int count) { return "En/regi" + std::to_string(std::clamp(count, 0, kRunLength)); }

void SignView::Start() { clip = engine::Resources::Load<engine::AudioClip>("Sounds/goldBling"); }

void SignView::OnEnable() { DayCheck(); }

// Compares calendar days, not 24-hour spans: a claim at 23:59 allows another at 00:01. If the last
// claim was on the 10th and the clock goes back to the 5th, the answer is false on the 5th and
// true from the 6th.
bool SignView::IsOneDay() const {
  const long long now = Day(today), last = Day(lastDay);
  if (now == last) return false;
  if (now > last) return true;
  // The clock reads before the last claim: a new day once the clock as it reads now has moved
  // on from the day it was first seen there.
  return held_ && now > Day(heldFrom_);
}

void SignView::DayCheck() {
  today = engine::Clock::LocalNow();
  signNum = engine::Settings::GetInt(SignNumPrefs, 0);
  lastDay = ReadTime(SignDataPrefs);
  held_ = engine::Settings::HasKey(SignHeldPrefs);
  heldFrom_ = held_ ? ReadTime(SignHeldPrefs) : kEarliest;
  // The held day is replaced only when the clock falls behind it as well. Refreshing it at every
  // opening would keep it equal to today, and the wait would not end.
  if (Day(today) < Day(lastDay) && (!held_ || Day(today) < Day(heldFrom_))) {
    // Moved back (further): wait from today's date on this clock.
    heldFrom_ = today;
    held_ = true;
    engine::Settings::SetString(SignHeldPrefs, today.ToIsoString());
  }
  App* app = App::instance();
  engine::GameObject* signBox = signBan ? signBan->FindChild("signBox") : nullptr;
  claimable_ = IsOneDay();
  if (claimable_) {
    engine::Log::Info("可以领取！");
    // A full run is reset only once a new day is claimable, so the card keeps showing seven ticks
    // for the rest of the seventh day.
    if (signNum > kRunLength - 1) {
      engine::Settings::DeleteKey(SignNumPrefs);
      signNum = 0;
    }
    Show(signOn, true);
    Show(signDown, false);
    if (app) {
      app->signArr.resize(3, 0);
      app->signArr[1] = 0;
      app->signArr[2] = 0;
      GameDataManager::SetIntList("signArr", app->signArr);
    }
    if (English()) SetSprite(signOn.get(), "En/signBtnEn");
  } else {
    Show(signOn, false);
    Show(signDown, true);
    SetSprite(signBox, "signYes");
    if (English()) SetSprite(signDown.get(), "En/signedEn");
  }
  SetSprite(tickMode.get(), TickPicture(signNum));
  Show(tickMode, true);
}

void SignView::OnSignClick() {
  // The ad may finish after the panel is gone, so the callbacks hold a Ref and test it before use.
  engine::Ref<SignView> self(this);
  AdsManager::instance()->ShowRewardAd(
      [self] {
        if (self) self->OnShowSign();
      },
      {},
      [self] {
        if (self) self->RewardedSign();
      });
}

void SignView::OnShowSign() {
  Show(signOn, false);
  Show(signDown, true);
  Show(tickMode, true);
}

void SignView::RewardedSign() {
  // One claim a day: a reward arriving after today's claim was paid changes nothing.
  if (!claimable_) return;
  claimable_ = false;
  PlayEffect(clip);
  App* app = App::instance();
  if (app) {
    app->signArr.resize(3, 0);
    app->signArr[0] += 1;
    app->signArr[1] = 1;
    app->signArr[2] = 1;
    GameDataManager::SetIntList("signArr", app->signArr);
  }
  SetSprite(signBan ? signBan->FindChild("signBox") : nullptr, "signYes");
  if (OpenBox* box = OpenBox::Find()) box->FlyGold(kReward);
  if (English()) SetSprite(signDown.get(), "En/signedEn");
  // This is the time DayCheck read, so an ad running past midnight still counts for the day the
  // panel was opened.
  lastDay = today;
  signNum += 1;
  // The run count, 0 … 7 (the claims ever made would run past the last picture).
  SetSprite(tickMode.get(), TickPicture(signNum));
  engine::Settings::SetString(SignDataPrefs, lastDay.ToIsoString());
  engine::Settings::SetInt(SignNumPrefs, signNum);
  // The claim just saved is dated by the clock as it now reads, so the plain day comparison works
  // again without the hold.
  engine::Settings::DeleteKey(SignHeldPrefs);
  held_ = false;
}
