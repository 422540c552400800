// The driven wall clock refuses dates and steps it cannot hold, and then stays where it was.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/Time.h"

namespace {

using engine::DateTime;
namespace Clock = engine::Clock;

// Runs a table of changes against the driven clock, each from the same start time, and checks both
// the returned verdict and the time read afterwards. A refused change must leave the clock at the
// start time, an accepted one must land exactly on the time in its row.
TEST(ClockTest, DatesAndStepsOutsideWhatTheClockHoldsAreRefused) {
  ASSERT_TRUE(Clock::SetLocal({2026, 1, 1, 8, 0, 0, 0}));
  const DateTime start{2026, 1, 1, 8, 0, 0, 0};
  struct Case {
    const char* name;
    bool (*change)();
    bool accepted;
    DateTime after;
  };
  const Case cases[] = {
      {"year 9999", [] { return Clock::SetLocal({9999, 12, 31, 23, 59, 59, 0}); }, false, start},
      {"before 1970", [] { return Clock::SetLocal({1969, 12, 31, 23, 0, 0, 0}); }, false, start},
      {"a step of 1e300 s", [] { return Clock::Advance(1e300); }, false, start},
      {"a step back of 1e12 s", [] { return Clock::Advance(-1e12); }, false, start},
      {"a step that is no number", [] { return Clock::Advance(std::numeric_limits<double>::quiet_NaN()); }, false, start},
      {"an infinite step", [] { return Clock::Advance(std::numeric_limits<double>::infinity()); }, false, start},
      {"one day on", [] { return Clock::Advance(86400); }, true, {2026, 1, 2, 8, 0, 0, 0}},
      {"the last year held", [] { return Clock::SetLocal({2200, 6, 1, 12, 0, 0, 0}); }, true, {2200, 6, 1, 12, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set again for every case, so an accepted change does not shift the start of the next row.
    ASSERT_TRUE(Clock::SetLocal(start));
    EXPECT_EQ(c.change(), c.accepted);
    EXPECT_EQ(Clock::LocalNow(), c.after);
  }
  // The clock is shared by the whole process, so the driven time must not remain for later tests.
  Clock::UseSystemClock();
}

}  // namespace
