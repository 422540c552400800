// The daily sign-in panel. Once a calendar day the child may claim 100 gold by watching a
// rewarded ad; a tick card shows how many days of the current seven-day run are claimed. The day
// check runs each time the panel opens.
//
// "lastDay" keeps the date and time of the last claim as "yyyy-MM-ddTHH:mm:ss" (an absent or
// unreadable value counts as the earliest time, year 1). A wall clock moved back before the last
// claim never reopens the day of that claim; it waits for a new day to begin on the clock as it
// now reads (that day is kept under "signHeldFrom"), so the sign-in is never locked for ever.
#pragma once
#include <memory>

#include "core/Object.h"
#include "core/Ref.h"
#include "core/Time.h"

namespace engine {
class AudioClip;
}

class SignView : public engine::Component {
 public:
  static constexpr const char* SignNumPrefs = "SignNum";
  static constexpr const char* SignDataPrefs = "lastDay";
  /// Where a clock moved back started waiting for its next day.
  static constexpr const char* SignHeldPrefs = "signHeldFrom";
  /// Claims in one run of days; the first new day after the last starts a new run.
  static constexpr int kRunLength = 7;
  static constexpr int kReward = 100;

  // ---- set in the scene ----
  engine::Ref<engine::GameObject> signBan, tickMode, signOn, signDown;

  /// Claims in the current run, from "SignNum".
  int signNum = 0;
  /// Local time when the panel was last opened.
  engine::DateTime today;
  /// The last claim (year 1 when there is none).
  engine::DateTime lastDay;
  std::shared_ptr<engine::AudioClip> clip;

  /// The claim button: a rewarded ad; OnShowSign as it shows, RewardedSign when it rewards.
  void OnSignClick();
  void OnShowSign();
  void RewardedSign();
  /// True when a new day has begun since the last claim.
  bool IsOneDay() const;

  /// The tick card picture for a run count (clamped to the pictures there are).
  static std::string TickPicture(int count);

  void Start() override;
  void OnEnable() override;

 private:
  void DayCheck();

  /// The date (year 1 = none) the clock read when it was first seen behind the last claim.
  engine::DateTime heldFrom_{1, 1, 1};
  bool held_ = false;
  bool claimable_ = false;
};
