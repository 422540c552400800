// The simulated ad network: our desktop stand-in for a phone ad SDK, with its calls (initialise,
// load with a completion, show) and its events (see platform/NetworkAd.h). It is an engine
// service, so each engine (each test) gets a fresh one; its pump runs at the start of every
// frame (Hook::Input) and is the only place events are delivered from.
//
// What the network does:
// - Load: after loadDelay() seconds of real time (about one second) the ad fills, or fails when
//   the script asked for it. An empty unit id fails at once (the SDKs refuse it too).
// - Show, headless (Presentation::Instant, the default): the ad opens at the next frame and
//   completes one frame later (reward, then close).
// - Show, in the window (Presentation::Card): the ad opens at the next frame and covers the screen
//   with a card for a made-up product and a countdown. A rewarded ad reports its reward when the
//   countdown ends; it can be closed earlier without it. An interstitial or app-open ad can be
//   closed once two seconds have passed. While the card is up, the pump takes all input away
//   from the game: it reads the card's own close press (or the back key), then clears the
//   frame's input state with Input::Reset (keeping touchSupported). Held keys and buttons are
//   forgotten, so their later release never reaches the game either. Anything queued into
//   Input from a Hook::Input handler during such a frame is dropped too.
// - The script queue: the automation tells the network what to do next. fail-load and no-fill
//   are used by the next load; complete, skip and fail-show by the next show (in either
//   presentation; a queued show outcome never puts a card up).
// - The ad log: every load and show request, as "load rewarded", "show interstitial", ...
//   Mark() and Since(mark) give the lines since a check.
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Math.h"
#include "platform/NetworkAd.h"

namespace engine {

class Engine;

/// What the network does with the next load or show (the automation's `ad` command).
enum class AdOutcome { Complete, Skip, FailLoad, FailShow, NoFill };

/// "complete", "skip", "fail-load", "fail-show", "no-fill" → outcome; nullopt for anything else.
std::optional<AdOutcome> AdOutcomeFromName(std::string_view name);
const char* AdOutcomeName(AdOutcome outcome);

/// The ad card on screen (Presentation::Card only).
struct AdCard {
  AdFormat format = AdFormat::Interstitial;
  AdProduct product;
  /// Seconds until the reward (rewarded) or until it may be closed (others); 0 when over.
  float secondsLeft = 0;
  bool rewardEarned = false;
  bool canClose = false;
};

/// Where the card's parts are, in screen pixels from the bottom-left, for drawing and for the
/// close button's hit test. Close button at least 120 design pixels (of a 1080 × 1920 screen).
struct AdCardLayout {
  Rect screen;
  Rect card;
  Rect closeButton;
};
AdCardLayout LayoutAdCard(int screenWidth, int screenHeight);

class AdNetwork {
 public:
  enum class Presentation { Instant, Card };

  /// Seconds a rewarded ad's countdown runs before the reward is earned.
  static constexpr float kRewardCountdownSeconds = 5.0f;
  /// Seconds an interstitial or app-open ad stays before it may be closed.
  static constexpr float kCloseDelaySeconds = 2.0f;
  /// Default real seconds from a load request to its fill or failure.
  static constexpr float kDefaultLoadDelaySeconds = 1.0f;

  /// The current engine's network.
  static AdNetwork& Get();

  AdNetwork();
  ~AdNetwork();
  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;

  // ---- SDK calls ----

  /// Starts the network; `onDone(success)` arrives at the next frame. An empty app id is a
  /// failed start (a warning), but loads still work, as with the phone SDKs.
  void Initialize(std::string appId, std::function<void(bool success)> onDone = {});
  bool isInitialized() const { return initialized_; }

  using LoadCompletion = std::function<void(std::shared_ptr<NetworkAd> ad, const AdError& error)>;
  /// Requests an ad. The returned ad is Loading; later `completion` (if any) and the ad's
  /// onLoaded or onFailedToLoad report the result, in that order.
  std::shared_ptr<NetworkAd> Load(AdFormat format, std::string unitId, LoadCompletion completion = {});
  /// Shows a loaded ad. An ad that is not loaded, or a second ad while one is showing, gets
  /// onFailedToShow.
  void Show(const std::shared_ptr<NetworkAd>& ad);

  // ---- how it behaves ----

  void SetPresentation(Presentation p) { presentation_ = p; }
  Presentation presentation() const { return presentation_; }
  void SetLoadDelay(float seconds) { loadDelay_ = seconds < 0 ? 0 : seconds; }
  float loadDelay() const { return loadDelay_; }

  /// Appends to the script queue (see the file comment for which request uses it).
  void QueueOutcome(AdOutcome outcome);
  int queuedLoadOutcomes() const { return static_cast<int>(loadOutcomes_.size()); }
  int queuedShowOutcomes() const { return static_cast<int>(showOutcomes_.size()); }

  // ---- the ad log ----

  /// A position in the log; Since(Mark()) is empty.
  size_t Mark() const { return log_.size(); }
  std::vector<std::string> Since(size_t mark) const;

  // ---- the card ----

  /// True while a card covers the screen: the game gets no input.
  bool cardUp() const { return card_.has_value(); }
  const AdCard* card() const { return card_ ? &*card_ : nullptr; }
  /// The player's close (the card's button, or the back key). False while closing is not
  /// allowed yet. The close event arrives at the next frame.
  bool CloseCard();
  /// True while an ad is open (Showing), in either presentation.
  bool adShowing() const { return static_cast<bool>(showing_); }

  /// Delivers due events, runs the card's countdown, reads the card's close press and blocks the
  /// game's input. The frame hook calls it; tests may call it directly.
  void Pump();

 private:
  struct Scheduled {
    double dueRealtime;
    long long dueFrame;
    std::function<void()> fn;
  };
  void Schedule(std::function<void()> fn, float delaySeconds = 0);
  void Fill(const std::shared_ptr<NetworkAd>& ad, const LoadCompletion& completion);
  void Fail(const std::shared_ptr<NetworkAd>& ad, const LoadCompletion& completion, AdError error);
  void Open(const std::shared_ptr<NetworkAd>& ad, std::optional<AdOutcome> outcome);
  void Finish(const std::shared_ptr<NetworkAd>& ad, bool earned);
  void UpdateCard();
  void HandleCardInput();

  Engine* engine_ = nullptr;
  int hook_ = 0;
  bool initialized_ = false;
  Presentation presentation_ = Presentation::Instant;
  float loadDelay_ = kDefaultLoadDelaySeconds;
  std::deque<AdOutcome> loadOutcomes_, showOutcomes_;
  std::vector<std::string> log_;
  std::vector<Scheduled> scheduled_;
  std::shared_ptr<NetworkAd> showing_;
  std::optional<AdCard> card_;
  double cardOpenedAt_ = 0;
  int fills_ = 0;  // picks the next made-up product
};

}  // namespace engine
