// The ad adapter: one ad per format, reloads, the app-open expiry, the reward after close.
#include "services/SdkAdsAdapter.h"

#include "AdConfig.h"
#include "platform/AdNetwork.h"
#include "services/AdsManager.h"

using engine::AdError;
using engine::AdFormat;
using engine::AdNetwork;
using engine::NetworkAd;

SdkAdsAdapter::SdkAdsAdapter(AdsManager* owner) : ads(owner) {
  AdNetwork::Get().Initialize(adconfig::kAppId);
  CacheSplash();
}

// ---- app-open ----

void SdkAdsAdapter::CacheSplash() {
  std::weak_ptr<int> alive = alive_;
  // App-open ads are requested for portrait, the game's only orientation.
  AdNetwork::Get().Load(AdFormat::AppOpen, adconfig::kAppOpenUnitId,
                        [this, alive](std::shared_ptr<NetworkAd> ad, const AdError& error) {
                          if (alive.expired() || error || !ad) return;
                          splashAd = std::move(ad);
                          loadSplashTime = engine::Clock::UtcNow();
                        });
}

bool SdkAdsAdapter::IsSplashAvailable() const {
  return splashAd && engine::Clock::UtcNow() - loadSplashTime < kSplashExpiry;
}

bool SdkAdsAdapter::ShowSplashAd() {
  if (!IsSplashAvailable()) {
    CacheSplash();
    return false;
  }
  // An ad that was already handed to the SDK is no longer loaded: it is not shown twice.
  if (isSplashShowing || !splashAd->IsLoaded()) return false;

  std::weak_ptr<int> alive = alive_;
  std::shared_ptr<NetworkAd> ad = splashAd;
  ad->onPresented.Subscribe([this, alive] {
    if (alive.expired()) return;
    isSplashShowing = true;
    ads->OnShow();
  });
  ad->onDismissed.Subscribe([this, alive] {
    if (alive.expired()) return;
    splashAd = nullptr;
    isSplashShowing = false;
    CacheSplash();
    ads->OnSplashClose();
  });
  ad->onFailedToShow.Subscribe([this, alive](const AdError&) {
    if (alive.expired()) return;
    splashAd = nullptr;
    CacheSplash();
  });
  ad->onImpressionRecorded.Subscribe([] {});
  ad->onPaid.Subscribe([] {});
  AdNetwork::Get().Show(ad);
  return true;
}

// ---- interstitial ----

void SdkAdsAdapter::CacheInterstitial() {
  std::weak_ptr<int> alive = alive_;
  std::shared_ptr<NetworkAd> ad = AdNetwork::Get().Load(AdFormat::Interstitial, adconfig::kInterstitialUnitId);
  interstitial = ad;
  std::weak_ptr<NetworkAd> self = ad;
  ad->onLoaded.Subscribe([] {});
  ad->onFailedToLoad.Subscribe([this, alive, self](const AdError&) {
    if (alive.expired()) return;
    // A late failure of an ad that was already replaced leaves the new one alone.
    if (interstitial == self.lock()) interstitial = nullptr;
  });
  ad->onOpening.Subscribe([this, alive] {
    if (!alive.expired()) ads->OnShow();
  });
  ad->onClosed.Subscribe([this, alive] {
    if (alive.expired()) return;
    ads->OnClose();
    interstitial = nullptr;
    CacheInterstitial();
  });
  // Not every SDK reports this for interstitials; without it an ad that failed to show would
  // sit in the slot as "still loading" for ever.
  ad->onFailedToShow.Subscribe([this, alive, self](const AdError&) {
    if (alive.expired()) return;
    if (interstitial == self.lock()) {
      interstitial = nullptr;
      CacheInterstitial();
    }
  });
}

bool SdkAdsAdapter::ShowInterstitial() {
  if (!interstitial) {
    CacheInterstitial();
    return false;
  }
  if (interstitial->IsLoaded()) {
    AdNetwork::Get().Show(interstitial);
    return true;
  }
  return false;  // still loading
}

// ---- rewarded ----

void SdkAdsAdapter::CacheRewardedVideo() {
  std::weak_ptr<int> alive = alive_;
  std::shared_ptr<NetworkAd> ad = AdNetwork::Get().Load(AdFormat::Rewarded, adconfig::kRewardedUnitId);
  rewardedAd = ad;
  std::weak_ptr<NetworkAd> self = ad;
  ad->onLoaded.Subscribe([] {});
  ad->onFailedToLoad.Subscribe([this, alive, self](const AdError&) {
    if (alive.expired()) return;
    if (rewardedAd == self.lock()) rewardedAd = nullptr;
  });
  ad->onOpening.Subscribe([this, alive] {
    if (!alive.expired()) ads->OnShow();
  });
  ad->onFailedToShow.Subscribe([this, alive, self](const AdError&) {
    if (alive.expired()) return;
    if (rewardedAd == self.lock()) {
      rewardedAd = nullptr;
      CacheRewardedVideo();
    }
  });
  ad->onEarnedReward.Subscribe([this, alive] {
    if (!alive.expired()) canReward = true;
  });
  ad->onClosed.Subscribe([this, alive] {
    if (alive.expired()) return;
    // The close action and the volume come first; the reward only after the ad has closed,
    // and only when the SDK said it was earned.
    ads->OnClose();
    if (canReward) {
      // A copy: the reward action may ask for the next rewarded ad, which replaces the slot.
      std::function<void()> reward = ads->onRewardedAction;
      if (reward) reward();
    }
    canReward = false;
    rewardedAd = nullptr;
    CacheRewardedVideo();
  });
}

bool SdkAdsAdapter::ShowRewardedVideo() {
  if (!rewardedAd) {
    CacheRewardedVideo();
    return false;
  }
  if (rewardedAd->IsLoaded()) {
    AdNetwork::Get().Show(rewardedAd);
    return true;
  }
  return false;  // still loading
}
