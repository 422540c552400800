// The frame limiter: sleep most of the remaining time, then spin the last bit (sleep is coarse).
#include "backends/FrameLimiter.h"

#include <thread>

namespace engine {
namespace {
constexpr auto kSpin = std::chrono::microseconds(1500);
}  // namespace

FrameLimiter::FrameLimiter(double fps)
    : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / (fps > 0 ? fps : 60.0)))),
      next_(Clock::now() + period_) {}

void FrameLimiter::Wait() {
  Clock::time_point now = Clock::now();
  if (now < next_) {
    if (next_ - now > kSpin) std::this_thread::sleep_for(next_ - now - kSpin);
    while (Clock::now() < next_) std::this_thread::yield();
    next_ += period_;
  } else {
    // Late (a slow frame): start counting again from now rather than rushing to catch up.
    next_ = now + period_;
  }
}

void FrameLimiter::Reset() { next_ = Clock::now() + period_; }

}  // namespace engine
