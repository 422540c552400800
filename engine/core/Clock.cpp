// The wall clock (system or driven) and calendar conversions.
#include <cmath>
#include <cstdio>
#include <ctime>

#include "core/Time.h"

namespace engine {

namespace {
// Supplies the engine's wall clock and converts between time points and calendar dates. One shared
// state holds the mode: system time plus an offset, or a driven time that stands still until it is
// moved. SetLocal switches to driven time, Advance moves whichever mode is in use, and
// UseSystemClock drops both. Reading the present goes through UtcNow, so the local and UTC dates
// follow the mode.
struct ClockState {
  bool driven = false;
  Clock::TimePoint drivenNow{};
  std::chrono::duration<double> offset{0};  // added to the system clock when not driven
};
ClockState& C() {
  static ClockState c;
  return c;
}

// Days from civil date (proleptic Gregorian), after H. Hinnant's public-domain algorithm.
long long DaysFromCivil(int y, unsigned m, unsigned d) {
  // The year is counted from March, so January and February belong to the year before and a leap
  // day comes last.
  y -= m <= 2;
  // Rounds down for negative years too: -1 gives era -1 and year 399 of it, so yoe stays within 0
  // to 399.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080; 584388 + 135080 - 719468 is
  // 0.
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

DateTime FromTm(const std::tm& tm, int ms) {
  return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms};
}

}  // namespace

long long DateTime::DaysSinceEpoch() const { return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)); }

std::string DateTime::ToIsoString() const {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
  return buf;
}

bool DateTime::Parse(const std::string& text, DateTime& out) {
  DateTime d;
  char sep = 0;
  // %c takes exactly one character and skips no blanks, so a space can be the separator. Text
  // after the seconds is ignored.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &d.year, &d.month, &d.day, &sep, &d.hour, &d.minute, &d.second) != 7)
    return false;
  if (sep != 'T' && sep != ' ') return false;
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31 || d.hour < 0 || d.hour > 23 || d.minute < 0 ||
      d.minute > 59 || d.second < 0 || d.second > 60)
    return false;
  // out is written only here, so a failed parse leaves it as it was.
  out = d;
  return true;
}

namespace Clock {

TimePoint UtcNow() {
  if (C().driven) return C().drivenNow;
  return std::chrono::system_clock::now() + std::chrono::duration_cast<std::chrono::system_clock::duration>(C().offset);
}

DateTime ToLocal(TimePoint t) {
  std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  localtime_r(&tt, &tm);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count() % 1000;
  return FromTm(tm, static_cast<int>(ms < 0 ? ms + 1000 : ms));
}

DateTime ToUtc(TimePoint t) {
  std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  gmtime_r(&tt, &tm);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count() % 1000;
  return FromTm(tm, static_cast<int>(ms < 0 ? ms + 1000 : ms));
}

bool CanHold(const DateTime& d) { return d.year >= kFirstYear && d.year <= kLastYear; }

TimePoint FromLocal(const DateTime& d) {
  std::tm tm{};
  // Beyond the held years the conversion to nanoseconds below would overflow.
  if (d.year < kFirstYear) return std::chrono::system_clock::from_time_t(0);
  if (d.year > kLastYear) {
    tm.tm_year = kLastYear - 1900;
    tm.tm_mon = 11;
    tm.tm_mday = 31;
    tm.tm_hour = 23;
    tm.tm_min = 59;
    tm.tm_sec = 59;
    tm.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&tm));
  }
  tm.tm_year = d.year - 1900;
  tm.tm_mon = d.month - 1;
  tm.tm_mday = d.day;
  tm.tm_hour = d.hour;
  tm.tm_min = d.minute;
  tm.tm_sec = d.second;
  // -1 lets mktime work out whether daylight saving applies on that date.
  tm.tm_isdst = -1;
  std::time_t tt = std::mktime(&tm);
  return std::chrono::system_clock::from_time_t(tt) + std::chrono::milliseconds(d.millisecond);
}

DateTime LocalNow() { return ToLocal(UtcNow()); }
DateTime UtcNowDate() { return ToUtc(UtcNow()); }

// Refuses years that FromLocal would clamp, leaving the clock as it was. The time set stays put
// until Advance or another SetLocal moves it.
bool SetLocal(const DateTime& local) {
  if (!CanHold(local)) return false;
  C().driven = true;
  C().drivenNow = FromLocal(local);
  return true;
}

bool Advance(double seconds) {
  if (!std::isfinite(seconds)) return false;
  // Worked out in seconds as doubles first: converting a huge step to nanoseconds would overflow.
  const double now = std::chrono::duration<double>(UtcNow().time_since_epoch()).count();
  static const double first = std::chrono::duration<double>(FromLocal({kFirstYear, 1, 2}).time_since_epoch()).count();
  static const double last = std::chrono::duration<double>(FromLocal({kLastYear, 12, 30}).time_since_epoch()).count();
  // A step that would leave the range changes nothing; a negative step within it moves the clock
  // back.
  if (!(now + seconds >= first && now + seconds <= last)) return false;
  auto d = std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(seconds));
  if (C().driven) {
    C().drivenNow += d;
  } else {
    C().offset += std::chrono::duration<double>(seconds);
  }
  return true;
}

void UseSystemClock() { C() = ClockState{}; }
bool IsDriven() { return C().driven; }

}  // namespace Clock
}  // namespace engine
