// The start and the frame of the benchmarks that time the game in a real window (Xvfb with
// Mesa's software renderer on the build machines): the command line, the engine started on a
// fresh data folder with the built assets, the window with the GL renderer, the game booted to
// the hub, and one frame step. Numbers are printed by the benchmarks, never checked.
#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "backends/GlRenderer.h"
#include "backends/Window.h"

namespace bench {

using WallClock = std::chrono::steady_clock;

/// Milliseconds from `a` to `b`.
inline double Ms(WallClock::time_point a, WallClock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

/// The flags every window benchmark takes: --window WxH, --rounds N, --frames N.
struct WindowArgs {
  int width = 540, height = 960;
  int rounds = 4;       ///< how many times the blocks take turns
  int blockFrames = 60; ///< frames in one block
};
/// Reads the flags over the defaults in `args`.
WindowArgs ParseWindowArgs(int argc, char** argv, WindowArgs args);

/// LP_NUM_THREADS as the run has it, "(default)" when unset.
const char* RasterThreads();

class WindowBench {
 public:
  /// Starts the engine as a headless run would (fixed clock, silent audio, Chinese texts) on a
  /// fresh data folder, then opens a window of `width` × `height` with the GL renderer. `name`
  /// starts the line printed when the benchmark is skipped for want of a window.
  WindowBench(const char* name, int width, int height);
  /// Closes the renderer and the window, stops the engine and removes the data folder.
  ~WindowBench();
  WindowBench(const WindowBench&) = delete;
  WindowBench& operator=(const WindowBench&) = delete;

  /// False when there is no window or GL context (the skip line has been printed).
  bool ok() const { return renderer_ != nullptr; }
  engine::Window& window() { return *window_; }
  engine::GlRenderer& renderer() { return *renderer_; }
  /// The drawable size in pixels.
  int width() const { return width_; }
  int height() const { return height_; }

  /// Boots the game and runs frames until the hub is the active scene (at most `maxFrames`),
  /// then `settleFrames` more for the entry animations. The frames it took to reach the hub.
  int BootToHub(int maxFrames = 1200, int settleFrames = 120);
  /// From the start of the engine to the end of the first frame drawn (glFinish), ms.
  double firstFrameMs() const { return firstFrameMs_; }

  /// One frame: window events, the engine's step of 1/60 s, drawing and present.
  void Frame();
  /// One frame waited for to its end (glFinish); how long it took, ms.
  double TimedFrame();

 private:
  WallClock::time_point started_;
  std::string dataDir_;
  bool engineStarted_ = false;
  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<engine::GlRenderer> renderer_;
  int width_ = 0, height_ = 0;
  double firstFrameMs_ = -1;
};

}  // namespace bench
