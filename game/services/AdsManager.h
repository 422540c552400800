// The ad service: the one entry point through which the game shows rewarded ads, interstitials
// (at most one per pacing interval) and app-open ads. It hides the ad source behind a list of
// adapters per format, keeps one set of caller actions, silences all game audio (the listener
// volume) while an ad covers the screen, and keeps app-open ads away for two seconds after a
// full-screen ad closes (that covers the app resume that follows the ad's own activity).
//
// Pacing is measured on the wall clock (core/Time.h Clock), so a test drives it with
// Clock::SetLocal / Advance. The two-second release runs on real frame time, as a timed
// callback of this service checked at the start of every frame: nothing ever blocks.
//
// Everything here runs on the main thread: the adapters hear the ad network only through its
// per-frame pump. The service is made on first use of instance() and lives as long as the
// engine (the whole process in the game; one test in the tests).
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "core/Time.h"
#include "services/IAdsAdapter.h"

namespace engine {
class Engine;
}

class AdsManager {
 public:
  /// Seconds after an interstitial or rewarded ad closes during which isAdShowing stays true.
  static constexpr double kReleaseDelaySeconds = 2.0;

  /// The service (made on first use).
  static AdsManager* instance();

  AdsManager();
  ~AdsManager();
  AdsManager(const AdsManager&) = delete;
  AdsManager& operator=(const AdsManager&) = delete;

  /// When the last full-screen ad closed: the pacing reference (an hour back at start-up).
  engine::Clock::TimePoint adTime{};
  /// The caller's reward action of the last rewarded request; it stays until the next one.
  std::function<void()> onRewardedAction;
  /// Runs once when the next ad opens.
  std::function<void()> onShowAction;
  /// Runs once when the next ad closes.
  std::function<void()> onCloseAction;
  /// App-open, interstitial, rewarded and banner adapters, in priority order.
  std::vector<std::shared_ptr<IAdsAdapter>> sadArr;
  std::vector<std::shared_ptr<IAdsAdapter>> iadArr;
  std::vector<std::shared_ptr<IAdsAdapter>> radArr;
  std::vector<std::shared_ptr<IAdsAdapter>> badArr;
  /// Index of the next banner adapter to try.
  int bannerNo = 0;
  /// A full-screen ad is open, or closed less than two seconds ago.
  bool isAdShowing = false;
  /// The first screen has finished loading: app-open ads are allowed.
  bool isInit = false;

  /// Start-up (calls initAds).
  void Init();
  /// Creates the adapter (which starts the ad SDK and loads an app-open ad) and loads rewarded ads.
  void initAds();
  /// The first screen after start-up has loaded: allow app-open ads, start loading interstitials.
  void OnSceneLoaded();
  /// The app came back from the background: maybe show an app-open ad.
  void OnAppActive();
  /// True when more than `seconds` seconds have passed since the last full-screen ad closed.
  bool IsTimeToAd(double seconds) const;
  /// Shows an interstitial if IsTimeToAd(seconds) (20 on most screens).
  void ShowInterstitial(double seconds);
  /// The same with actions for its opening and closing. When the pacing holds the ad back, the
  /// actions are dropped and never run.
  void ShowInterstitial(std::function<void()> onShowAction, std::function<void()> onCloseAction, double seconds);
  /// Shows a rewarded ad; the action runs after the ad has closed, and only if it was earned.
  /// When no ad is ready nothing happens (no reward, no message).
  void ShowRewardAd(std::function<void()> onRewardedAction);
  void ShowRewardAd(std::function<void()> onShowAction, std::function<void()> onCloseAction,
                    std::function<void()> onRewardedAction);
  /// Tries the banner adapter at bannerNo and moves on to the next (no banners are registered).
  void ShowBanner();

  // ---- from the adapters ----
  /// A full-screen ad opened.
  void OnShow();
  /// An interstitial or rewarded ad closed.
  void OnClose();
  /// The app-open ad closed.
  void OnSplashClose();

  /// True while the two-second release after a close is waiting.
  bool releasePending() const { return releasePending_; }

 private:
  void CheckRelease();

  engine::Engine* engine_ = nullptr;
  int hook_ = 0;
  bool releasePending_ = false;
  double releaseAt_ = 0;  // real seconds since start
};
