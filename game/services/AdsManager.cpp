// The ad service: pacing, the single slots of the caller actions, audio and the release.
#include "services/AdsManager.h"

#include <chrono>

#include "audio/AudioListener.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "services/SdkAdsAdapter.h"

namespace {

// Takes the action out of its slot before running it: the action may store a new one (a close
// action that asks for the next ad), which must survive.
void RunOnce(std::function<void()>& slot) {
  std::function<void()> action = std::move(slot);
  slot = nullptr;
  if (action) action();
}

}  // namespace

AdsManager* AdsManager::instance() { return &engine::Engine::Get().Service<AdsManager>(); }

AdsManager::AdsManager() {
  engine_ = &engine::Engine::Get();
  hook_ = engine_->AddHook(engine::Hook::Input, [this] { CheckRelease(); });
}

AdsManager::~AdsManager() { engine_->RemoveHook(hook_); }

void AdsManager::Init() { initAds(); }

void AdsManager::initAds() {
  // An hour back, so the first interstitial is not held back by the pacing.
  adTime = engine::Clock::UtcNow() - std::chrono::hours(1);
  auto adapter = std::make_shared<SdkAdsAdapter>(this);
  sadArr = {adapter};
  iadArr = {adapter};
  radArr = {adapter};
  badArr.clear();
  for (auto& a : radArr)
    if (a) a->CacheRewardedVideo();
}

void AdsManager::OnSceneLoaded() {
  isInit = true;
  for (auto& a : iadArr)
    if (a) a->CacheInterstitial();
}

void AdsManager::OnAppActive() {
  engine::Log::Info(std::string("======OnAppActive isAdShowing:") + (isAdShowing ? "True" : "False"));
  if (isAdShowing || !isInit) return;
  for (auto& a : sadArr)
    if (a && a->ShowSplashAd()) return;
}

bool AdsManager::IsTimeToAd(double seconds) const {
  const std::chrono::duration<double> since = engine::Clock::UtcNow() - adTime;
  return since.count() > seconds;
}

void AdsManager::ShowInterstitial(double seconds) { ShowInterstitial(nullptr, nullptr, seconds); }

void AdsManager::ShowInterstitial(std::function<void()> showAction, std::function<void()> closeAction, double seconds) {
  if (!IsTimeToAd(seconds)) return;
  onShowAction = std::move(showAction);
  onCloseAction = std::move(closeAction);
  // When none shows, the stored actions wait for a later open or close.
  for (auto& a : iadArr)
    if (a && a->ShowInterstitial()) return;
}

void AdsManager::ShowRewardAd(std::function<void()> rewardedAction) { ShowRewardAd(nullptr, nullptr, std::move(rewardedAction)); }

void AdsManager::ShowRewardAd(std::function<void()> showAction, std::function<void()> closeAction,
                              std::function<void()> rewardedAction) {
  onShowAction = std::move(showAction);
  onCloseAction = std::move(closeAction);
  onRewardedAction = std::move(rewardedAction);
  for (auto& a : radArr)
    if (a && a->ShowRewardedVideo()) return;
}

void AdsManager::ShowBanner() {
  if (bannerNo < 0 || bannerNo >= static_cast<int>(badArr.size())) return;
  auto adapter = badArr[static_cast<size_t>(bannerNo)];
  ++bannerNo;
  if (adapter) adapter->ShowBanner();
}

void AdsManager::OnShow() {
  isAdShowing = true;
  // A release still waiting from an ad that closed just before must not end this ad's cover.
  releasePending_ = false;
  RunOnce(onShowAction);
  engine::AudioListener::SetVolume(0);
}

void AdsManager::OnClose() {
  RunOnce(onCloseAction);
  engine::AudioListener::SetVolume(1);
  adTime = engine::Clock::UtcNow();
  releasePending_ = true;
  releaseAt_ = engine::Time::realtimeSinceStartupAsDouble() + kReleaseDelaySeconds;
}

void AdsManager::OnSplashClose() {
  isAdShowing = false;
  RunOnce(onCloseAction);
  engine::AudioListener::SetVolume(1);
}

void AdsManager::CheckRelease() {
  // Frame deltas of 1/60 s add up to a little less than a whole second now and then.
  constexpr double kTolerance = 1e-6;
  if (releasePending_ && engine::Time::realtimeSinceStartupAsDouble() + kTolerance >= releaseAt_) {
    releasePending_ = false;
    isAdShowing = false;
  }
}
