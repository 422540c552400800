// The simulated ad network: scheduling of fills and events, the script queue, the card.
#include "platform/AdNetwork.h"

#include <algorithm>
#include <array>

#include "core/Engine.h"
#include "core/Input.h"
#include "core/Log.h"
#include "core/Screen.h"
#include "core/Time.h"
#include "platform/MainThread.h"

namespace engine {
namespace {

// Made-up products, taken in turn by each filled ad, so a player sees a different card each time.
const std::array<AdProduct, 6> kProducts = {{
    {"Bubble Boots", "Bounce higher than the clouds!", Color(0.36f, 0.70f, 1.00f)},
    {"Rocket Crayons", "Draw a rocket, watch it fly!", Color(1.00f, 0.58f, 0.20f)},
    {"Moon Jelly", "The wobbliest snack in space.", Color(0.66f, 0.46f, 0.95f)},
    {"Captain Kite", "Catch the wind on every walk.", Color(0.35f, 0.80f, 0.45f)},
    {"Snuggle Bear Radio", "Bedtime songs all night long.", Color(1.00f, 0.55f, 0.70f)},
    {"Puddle Jumpers", "Rain boots that splash in colour.", Color(0.98f, 0.82f, 0.25f)},
}};

// Small tolerance for times that are sums of 1/60 s frames.
constexpr double kTimeTolerance = 1e-6;

// Due times and the card's opening time both come from this clock, so they can be compared
// directly.
double Now() { return Time::realtimeSinceStartupAsDouble(); }

}  // namespace

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::AppOpen: return "app-open";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
  }
  // Reached only by a value outside the enumerators. Callers append the result to a std::string,
  // so it must not be null.
  return "interstitial";
}

// The inverse of AdOutcomeName. The match is exact and case-sensitive, and an unknown name gives
// nullopt instead of a default outcome.
std::optional<AdOutcome> AdOutcomeFromName(std::string_view name) {
  if (name == "complete") return AdOutcome::Complete;
  if (name == "skip") return AdOutcome::Skip;
  if (name == "fail-load") return AdOutcome::FailLoad;
  if (name == "fail-show") return AdOutcome::FailShow;
  if (name == "no-fill") return AdOutcome::NoFill;
  return std::nullopt;
}

const char* AdOutcomeName(AdOutcome outcome) {
  switch (outcome) {
    case AdOutcome::Complete: return "complete";
    case AdOutcome::Skip: return "skip";
    case AdOutcome::FailLoad: return "fail-load";
    case AdOutcome::FailShow: return "fail-show";
    case AdOutcome::NoFill: return "no-fill";
  }
  return "complete";
}

// Sizes below 1 count as 1. At 1080 × 1920 the card is 950.4 × 1536 at (64.8, 192), the scale is 1
// and the 140-pixel button sits at (845.2, 1558). At 2160 × 1920 the card widens, but height
// limits the scale, so the button stays 140 pixels.
AdCardLayout LayoutAdCard(int screenWidth, int screenHeight) {
  const float w = static_cast<float>(std::max(screenWidth, 1));
  const float h = static_cast<float>(std::max(screenHeight, 1));
  // Sizes are design pixels of the 1080 × 1920 portrait screen, scaled to fit.
  const float scale = std::min(w / 1080.0f, h / 1920.0f);
  AdCardLayout l;
  l.screen = Rect{0, 0, w, h};
  l.card = Rect{w * 0.06f, h * 0.10f, w * 0.88f, h * 0.80f};
  const float button = 140.0f * scale;
  const float inset = 30.0f * scale;
  l.closeButton = Rect{l.card.x + l.card.width - button - inset, l.card.y + l.card.height - button - inset, button, button};
  return l;
}

AdNetwork& AdNetwork::Get() { return Engine::Get().Service<AdNetwork>(); }

AdNetwork::AdNetwork() {
  engine_ = &Engine::Get();
  MainThread::Install();
  hook_ = engine_->AddHook(Hook::Input, [this] { Pump(); });
}

// The hook's lambda captures `this`, so it must be removed before the object goes away.
AdNetwork::~AdNetwork() { engine_->RemoveHook(hook_); }

// ---- SDK calls ----

void AdNetwork::Initialize(std::string appId, std::function<void(bool)> onDone) {
  const bool ok = !appId.empty();
  if (!ok) Log::Warning("ad network: started without an app id");
  Schedule([this, ok, onDone = std::move(onDone)] {
    initialized_ = true;
    if (onDone) onDone(ok);
  });
}

std::shared_ptr<NetworkAd> AdNetwork::Load(AdFormat format, std::string unitId, LoadCompletion completion) {
  log_.push_back(std::string("load ") + AdFormatName(format));
  auto ad = std::make_shared<NetworkAd>(format, std::move(unitId));
  // An empty id fails without using up a queued outcome and without waiting for loadDelay_. The
  // caller still gets the ad back, and the lambda shares ownership of it until the failure is
  // reported.
  if (ad->unitId().empty()) {
    Schedule([this, ad, completion] { Fail(ad, completion, {kAdErrorInvalidRequest, "Invalid request: empty ad unit id"}); });
    return ad;
  }
  // The outcome is taken when Load is called, not when the result is due, so scripted failures
  // match loads in call order. QueueOutcome puts only FailLoad and NoFill here, which is why a
  // two-way choice is enough.
  if (!loadOutcomes_.empty()) {
    AdOutcome o = loadOutcomes_.front();
    loadOutcomes_.pop_front();
    AdError error = o == AdOutcome::NoFill ? AdError{kAdErrorNoFill, "No fill"} : AdError{kAdErrorNetwork, "Network error"};
    Schedule([this, ad, completion, error] { Fail(ad, completion, error); }, loadDelay_);
    return ad;
  }
  Schedule([this, ad, completion] { Fill(ad, completion); }, loadDelay_);
  return ad;
}

void AdNetwork::Show(const std::shared_ptr<NetworkAd>& ad) {
  if (!ad) return;
  log_.push_back(std::string("show ") + AdFormatName(ad->format()));
  // One ad shows at a time. A refused call uses up no scripted outcome and leaves the ad's state
  // alone, so a loaded ad can be shown later.
  if (!ad->IsLoaded() || showing_) {
    AdError error{kAdErrorNotReady, showing_ ? "Another ad is showing" : "The ad is not ready"};
    Schedule([ad, error] { ad->onFailedToShow.Invoke(error); });
    return;
  }
  std::optional<AdOutcome> outcome;
  if (!showOutcomes_.empty()) {
    outcome = showOutcomes_.front();
    showOutcomes_.pop_front();
  }
  if (outcome == AdOutcome::FailShow) {
    ad->state_ = AdState::Used;
    Schedule([ad] { ad->onFailedToShow.Invoke(AdError{kAdErrorShowFailed, "The ad failed to show"}); });
    return;
  }
  ad->state_ = AdState::Showing;
  // Claimed now, not when Open runs, so a second Show in the same frame is already refused.
  showing_ = ad;
  Schedule([this, ad, outcome] { Open(ad, outcome); });
}

// ---- script and log ----

void AdNetwork::QueueOutcome(AdOutcome outcome) {
  // Sorted by the call that will consume them: a queued Complete waits for the next accepted Show,
  // however many loads come first.
  if (outcome == AdOutcome::FailLoad || outcome == AdOutcome::NoFill)
    loadOutcomes_.push_back(outcome);
  else
    showOutcomes_.push_back(outcome);
}

std::vector<std::string> AdNetwork::Since(size_t mark) const {
  // `mark` is a log length noted earlier. With 5 entries, mark 3 returns the last two and mark 5
  // or more returns none.
  if (mark >= log_.size()) return {};
  return std::vector<std::string>(log_.begin() + static_cast<long>(mark), log_.end());
}

// ---- the card ----

bool AdNetwork::CloseCard() {
  if (!card_ || !card_->canClose) return false;
  // The card disappears at once, but showing_ stays set until Finish runs on a later frame, so a
  // Show in between is refused.
  card_.reset();
  // The reward, if earned, was reported when the countdown ended.
  if (auto ad = showing_) Schedule([this, ad] { Finish(ad, false); });
  return true;
}

// ---- the pump ----

void AdNetwork::Pump() {
  const double now = Now();
  const long long frame = Time::frameCount();
  // Due calls are moved out before any runs, since they may call Schedule and add to the list
  // being walked. They run in the order they were scheduled.
  std::vector<std::function<void()>> due;
  for (auto it = scheduled_.begin(); it != scheduled_.end();) {
    if (it->dueFrame <= frame && it->dueRealtime <= now + kTimeTolerance) {
      due.push_back(std::move(it->fn));
      it = scheduled_.erase(it);
    } else {
      ++it;
    }
  }
  // What these calls schedule waits at least until the next frame.
  for (auto& fn : due) fn();
  // Runs after the due calls and before input, so a card opened this frame is handled too and
  // canClose is current when a press is checked.
  UpdateCard();
  HandleCardInput();
}

void AdNetwork::Schedule(std::function<void()> fn, float delaySeconds) {
  // The extra frame keeps callbacks out of the call that scheduled them, even with no delay.
  // Scheduled on frame 120 at 2.0 s with a 0.5 s delay, a call needs both frame 121 and 2.5 s.
  scheduled_.push_back({Now() + delaySeconds, Time::frameCount() + 1, std::move(fn)});
}

void AdNetwork::Fill(const std::shared_ptr<NetworkAd>& ad, const LoadCompletion& completion) {
  // State and product are set before the callbacks, so a completion handler can show the ad right
  // away.
  ad->state_ = AdState::Loaded;
  // Only fills advance the counter, and it wraps: counts 0 and 6 both pick the first product.
  ad->product_ = kProducts[static_cast<size_t>(fills_++) % kProducts.size()];
  if (completion) completion(ad, AdError{});
  ad->onLoaded.Invoke();
}

void AdNetwork::Fail(const std::shared_ptr<NetworkAd>& ad, const LoadCompletion& completion, AdError error) {
  ad->state_ = AdState::Failed;
  Log::Info(std::string("ad network: ") + AdFormatName(ad->format()) + " failed to load: " + error.message);
  // The completion gets null in place of the ad, while listeners on the object Load returned hear
  // of the failure through its event.
  if (completion) completion(nullptr, error);
  ad->onFailedToLoad.Invoke(error);
}

void AdNetwork::Open(const std::shared_ptr<NetworkAd>& ad, std::optional<AdOutcome> outcome) {
  if (ad->format() == AdFormat::AppOpen) {
    ad->onPresented.Invoke();
    ad->onImpressionRecorded.Invoke();
    ad->onPaid.Invoke();
  } else {
    ad->onOpening.Invoke();
  }
  // A scripted outcome wins over the presentation setting: Skip ends without a reward even when
  // Instant is set. The card appears only with no scripted result and a presentation other than
  // Instant.
  if (outcome == AdOutcome::Skip) {
    Schedule([this, ad] { Finish(ad, false); });
  } else if (outcome == AdOutcome::Complete || presentation_ == Presentation::Instant) {
    Schedule([this, ad] { Finish(ad, true); });
  } else {
    AdCard card;
    card.format = ad->format();
    card.product = ad->product();
    card_ = card;
    cardOpenedAt_ = Now();
    UpdateCard();
  }
}

void AdNetwork::Finish(const std::shared_ptr<NetworkAd>& ad, bool earned) {
  if (earned && ad->format() == AdFormat::Rewarded) ad->onEarnedReward.Invoke();
  // The ad is marked used and the slot freed before the closing event, so its handler can show
  // another ad. The reward comes earlier, while this ad still holds the slot.
  ad->state_ = AdState::Used;
  if (showing_ == ad) showing_.reset();
  if (ad->format() == AdFormat::AppOpen)
    ad->onDismissed.Invoke();
  else
    ad->onClosed.Invoke();
}

void AdNetwork::UpdateCard() {
  if (!card_) return;
  const double elapsed = Now() - cardOpenedAt_;
  if (card_->format == AdFormat::Rewarded) {
    card_->secondsLeft = static_cast<float>(std::max(0.0, kRewardCountdownSeconds - elapsed));
    card_->canClose = true;  // early, without the reward
    if (!card_->rewardEarned && elapsed + kTimeTolerance >= kRewardCountdownSeconds) {
      // Set before the event fires, and it limits the reward to one per card although this runs
      // every frame. CloseCard then finishes with `earned` false, so the reward is not repeated.
      card_->rewardEarned = true;
      if (showing_) showing_->onEarnedReward.Invoke();
    }
  } else {
    card_->secondsLeft = static_cast<float>(std::max(0.0, kCloseDelaySeconds - elapsed));
    card_->canClose = elapsed + kTimeTolerance >= kCloseDelaySeconds;
  }
}

void AdNetwork::HandleCardInput() {
  // Without a card the input is left untouched for the game.
  if (!card_) return;
  // Worked out again from the current screen size, so the hit area follows a resize.
  const AdCardLayout layout = LayoutAdCard(engine::Screen::width(), engine::Screen::height());
  bool pressed = false;
  if (Input::GetMouseButtonDown(0) && layout.closeButton.Contains(Input::mousePosition())) pressed = true;
  for (const Touch& t : Input::touches())
    if (t.phase == TouchPhase::Began && layout.closeButton.Contains(t.position)) pressed = true;
  // The back key closes on its press: its release would never be seen, as the held state is
  // cleared below.
  if (pressed || Input::GetKeyDown(KeyCode::Escape)) CloseCard();
  // The card covers the game: nothing of this frame's input reaches it. The events were applied
  // at the start of the frame, before this hook, so clearing the state now drops them all.
  const bool touchSupported = Input::touchSupported();
  // Also reached on the frame that closes the card, so the closing press does not fall through to
  // the game. Touch support is carried across the reset because it is not part of this frame's
  // input.
  Input::Reset();
  Input::SetTouchSupported(touchSupported);
}

}  // namespace engine
