// One ad source as the ad service sees it. The service keeps a list of adapters per format and
// tries them in order; the first that shows an ad wins. Operations are in the order the service
// calls them; the show operations return true when an ad is now on its way to the screen.
#pragma once

class IAdsAdapter {
 public:
  virtual ~IAdsAdapter() = default;

  /// An app-open ad is now being shown.
  virtual bool ShowSplashAd() = 0;
  /// An interstitial is now being shown.
  virtual bool ShowInterstitial() = 0;
  /// A rewarded ad is now being shown.
  virtual bool ShowRewardedVideo() = 0;
  /// Starts loading an interstitial.
  virtual void CacheInterstitial() = 0;
  /// Starts loading a rewarded ad.
  virtual void CacheRewardedVideo() = 0;
  /// Shows a banner.
  virtual void ShowBanner() = 0;
};
