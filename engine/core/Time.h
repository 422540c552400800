// Game time, real time and the wall clock. All are engine services a test can drive: the
// headless runner advances them by a fixed frame delta, and the wall clock can be set.
#pragma once
#include <chrono>
#include <cstdint>
#include <string>

namespace engine {

/// A calendar date and time of day (local or UTC, as the function that made it says).
struct DateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
  /// Whole days since 1970-01-01 of the date part.
  long long DaysSinceEpoch() const;
  /// "yyyy-MM-ddTHH:mm:ss".
  std::string ToIsoString() const;
  /// Parses "yyyy-MM-ddTHH:mm:ss" (also with a space instead of T); false if malformed.
  static bool Parse(const std::string& text, DateTime& out);
  bool operator==(const DateTime&) const = default;
};

namespace Time {

/// Seconds of game time of the current frame (the fixed step inside fixed update), capped.
float deltaTime();
float unscaledDeltaTime();
/// Always 0.02 s: physics and fixed update run in steps of this length.
float fixedDeltaTime();
/// Game seconds since start (fixed-step time inside fixed update).
float time();
double timeAsDouble();
/// Real seconds since start (in the headless runner: the sum of frame deltas).
float realtimeSinceStartup();
double realtimeSinceStartupAsDouble();
long long frameCount();
float timeScale();
void SetTimeScale(float scale);
/// Longest frame delta used for game time, seconds.
float maximumDeltaTime();

}  // namespace Time

namespace Clock {

using TimePoint = std::chrono::system_clock::time_point;

/// Now, as UTC time point.
TimePoint UtcNow();
/// Now in local time / in UTC, as calendar values.
DateTime LocalNow();
DateTime UtcNowDate();
/// Local calendar value of a time point, and back.
DateTime ToLocal(TimePoint t);
DateTime ToUtc(TimePoint t);
/// Dates outside [kFirstYear, kLastYear] are brought to the nearest end of that range.
TimePoint FromLocal(const DateTime& local);

/// The years the clock holds: its time points count nanoseconds in 64 bits (about 1678 to 2262),
/// and the game never needs a date before the epoch.
inline constexpr int kFirstYear = 1970;
inline constexpr int kLastYear = 2200;
/// True when the date lies within the years the clock holds.
bool CanHold(const DateTime& local);

/// Drives the wall clock: from now on it reads `local` and moves on with real frame time.
/// A date the clock cannot hold is refused (false) and changes nothing.
bool SetLocal(const DateTime& local);
/// Moves a driven (or the real) clock forward by seconds.
/// A step that is not a finite number, or that would leave the years the clock holds, is
/// refused (false) and changes nothing.
bool Advance(double seconds);
/// Back to the system clock.
void UseSystemClock();
bool IsDriven();

}  // namespace Clock

}  // namespace engine
