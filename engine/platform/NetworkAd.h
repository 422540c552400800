// One ad of the simulated ad network: its format, its unit id, where it is in its life, and the
// events the network reports for it. The event set is the one the phone ad SDKs report, so the
// game's adapter is written exactly as it would be for a real SDK:
//   app-open:      presented, impression recorded, paid, dismissed, failed to show (to present)
//   interstitial:  loaded, failed to load, opening, closed, failed to show
//   rewarded:      loaded, failed to load, opening, earned reward, closed, failed to show
// Every event arrives on the main thread, at the start of a frame, never inside the call that
// caused it; so subscribing right after AdNetwork::Load returns misses nothing.
#pragma once
#include <string>

#include "core/Event.h"
#include "core/Math.h"

namespace engine {

enum class AdFormat { AppOpen, Interstitial, Rewarded };

/// "app-open", "interstitial", "rewarded" (the words of the automation's ad log).
const char* AdFormatName(AdFormat format);

/// Why a load or a show failed. code 0 means no error.
struct AdError {
  int code = 0;
  std::string message;
  explicit operator bool() const { return code != 0; }
};

// Error codes, after the usual SDK numbering.
inline constexpr int kAdErrorInvalidRequest = 1;
inline constexpr int kAdErrorNetwork = 2;
inline constexpr int kAdErrorNoFill = 3;
inline constexpr int kAdErrorNotReady = 4;   ///< shown before it loaded, or shown twice
inline constexpr int kAdErrorShowFailed = 5;

/// Loading → Loaded → Showing → Used; a failed load ends in Failed, a failed show in Used.
enum class AdState { Loading, Loaded, Failed, Showing, Used };

/// The made-up product an ad advertises (what the card shows).
struct AdProduct {
  std::string name;
  std::string tagline;
  Color color;
};

class NetworkAd {
 public:
  NetworkAd(AdFormat format, std::string unitId) : format_(format), unitId_(std::move(unitId)) {}
  NetworkAd(const NetworkAd&) = delete;
  NetworkAd& operator=(const NetworkAd&) = delete;

  AdFormat format() const { return format_; }
  const std::string& unitId() const { return unitId_; }
  AdState state() const { return state_; }
  /// True once filled and until it is shown.
  bool IsLoaded() const { return state_ == AdState::Loaded; }
  const AdProduct& product() const { return product_; }

  Event<> onLoaded;
  Event<const AdError&> onFailedToLoad;
  Event<> onOpening;             ///< interstitial and rewarded: the ad covers the screen
  Event<> onPresented;           ///< app-open: the ad covers the screen
  Event<> onImpressionRecorded;  ///< app-open, right after presented
  Event<> onPaid;                ///< app-open, right after the impression
  Event<> onEarnedReward;        ///< rewarded: watched long enough
  Event<> onClosed;              ///< interstitial and rewarded: the player closed it
  Event<> onDismissed;           ///< app-open: the player closed it
  Event<const AdError&> onFailedToShow;

 private:
  friend class AdNetwork;
  AdFormat format_;
  std::string unitId_;
  AdState state_ = AdState::Loading;
  AdProduct product_;
};

}  // namespace engine
