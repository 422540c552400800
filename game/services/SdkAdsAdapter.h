// The adapter that talks to the ad SDK (on desktop: the simulated ad network,
// platform/AdNetwork.h). It keeps one ad per format, reloads after every use or failure, and
// reports opening and closing to its owner. An app-open ad is kept for at most four hours.
// The ad unit ids and the app id are build settings (see AdConfig.h.in).
#pragma once
#include <chrono>
#include <memory>

#include "core/Time.h"
#include "platform/NetworkAd.h"
#include "services/IAdsAdapter.h"

class AdsManager;

class SdkAdsAdapter : public IAdsAdapter {
 public:
  /// A loaded app-open ad older than this is not shown; a new one is requested instead.
  static constexpr std::chrono::hours kSplashExpiry{4};

  /// Starts the ad SDK (its result is not needed) and starts loading an app-open ad.
  explicit SdkAdsAdapter(AdsManager* owner);
  SdkAdsAdapter(const SdkAdsAdapter&) = delete;
  SdkAdsAdapter& operator=(const SdkAdsAdapter&) = delete;

  /// The owner, told of every opening and closing.
  AdsManager* ads;
  /// The loaded app-open ad, or none.
  std::shared_ptr<engine::NetworkAd> splashAd;
  /// The current interstitial (loading or loaded), or none.
  std::shared_ptr<engine::NetworkAd> interstitial;
  /// The current rewarded ad (loading or loaded), or none.
  std::shared_ptr<engine::NetworkAd> rewardedAd;
  /// The SDK reported the reward for the rewarded ad now showing.
  bool canReward = false;
  /// An app-open ad is on screen.
  bool isSplashShowing = false;
  /// When splashAd finished loading (UTC wall clock).
  engine::Clock::TimePoint loadSplashTime{};

  bool ShowSplashAd() override;
  bool ShowInterstitial() override;
  bool ShowRewardedVideo() override;
  void CacheInterstitial() override;
  void CacheRewardedVideo() override;
  /// There is no banner unit: nothing to show.
  void ShowBanner() override {}

  /// Requests an app-open ad (portrait).
  void CacheSplash();
  /// splashAd is present and loaded less than four hours ago.
  bool IsSplashAvailable() const;

 private:
  // Event handlers hold this token weakly: an ad that outlives its adapter reports to no one.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
