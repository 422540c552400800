// Keeps a loop at most at a frame rate: sleeps away what is left of each frame. Used on top of
// vsync, which some drivers (Xvfb's) do not have; with working vsync it rarely waits.
#pragma once
#include <chrono>

namespace engine {

class FrameLimiter {
 public:
  explicit FrameLimiter(double framesPerSecond = 60.0);
  /// Waits until one frame's time has passed since the previous call (or since construction).
  void Wait();
  void Reset();

 private:
  using Clock = std::chrono::steady_clock;
  Clock::duration period_;
  Clock::time_point next_;
};

}  // namespace engine
