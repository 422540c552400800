// The window runner: opens the window, then runs the engine's frames with real time until the
// window closes or the game asks to quit, drawing each frame with the GL renderer.
#pragma once
#include <functional>
#include <string>

namespace engine {

struct WindowRunOptions {
  int width = 540, height = 960;
  bool fullscreen = false;
  /// Where to save a screenshot (PNG); empty = none.
  std::string screenshotPath;
  /// Save the screenshot after this many frames, then quit; -1 = save the last frame at the end.
  int screenshotFrame = -1;
  /// Stop after this many frames / seconds of real time (-1 = no limit).
  int maxFrames = -1;
  double maxSeconds = -1;
  /// Game time a frame advances, in seconds; 0 = the real time since the last frame. A script
  /// run in the window uses the headless runner's fixed step, so its checks come out the same
  /// however slow the machine draws (a sanitizer build, a busy software rasteriser).
  float fixedDelta = 0;
  /// Profiling: every frame's times (update, each drawing step with a wait for the GPU after
  /// it, present) and draw counts go to this CSV file, with a summary in the log; the frame
  /// limiter is off. Empty = off.
  std::string profilePath;
  /// Draw the plain way (see GlRenderer::SetPlain), to compare looks and times.
  bool plainRender = false;
  /// Asked after `beforeFrame`: true when nobody will see this frame (a script only waits
  /// through it). Such a frame is stepped as any other but neither drawn nor presented, and it
  /// does not wait for the frame limiter. A frame a screenshot is asked for is always drawn, and
  /// so is the last one when the run ends with a screenshot. Empty = draw every frame.
  std::function<bool()> unseenFrame;
  /// While true, an unseen frame still keeps the frame rate: a screen's pictures load and
  /// downloads run in real time, and no less of it may pass per frame than when it was drawn.
  std::function<bool()> realTimeWork;
  /// Told each drawn frame's own time in ms (update, drawing and present, not the wait for the
  /// next frame), from the second frame on (the first uploads everything). Empty = nobody asks.
  std::function<void(double)> framePresented;
};

/// Asks the running window for a screenshot of the next frame drawn, saved as PNG at `path`;
/// false when no window is running. A failed save is logged, and the run goes on.
bool RequestScreenshot(const std::string& path);

/// Runs the game in a window. `beforeFrame` is called before each frame; returning false stops.
/// Returns 0 after a normal end (Engine::NotifyQuit has run), 2 with *error set when there is
/// no display, 1 with *error set for other failures (no GL context, screenshot not written).
int RunWindow(const WindowRunOptions& options, std::function<bool()> beforeFrame, std::string* error);

}  // namespace engine
