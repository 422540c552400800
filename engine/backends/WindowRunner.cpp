// The window runner's loop: events, the caller's step, the engine frame, drawing, presenting,
// the frame limiter; paused while minimised.
#include "backends/WindowRunner.h"
#include <vector>
#include <cstdio>

#include <algorithm>
#include <chrono>

#include "backends/AdCardView.h"
#include "backends/DesktopNative.h"
#include "backends/FrameLimiter.h"
#include "backends/GlRenderer.h"
#include "backends/Window.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "platform/NativeBridge.h"
#include "ui/Overlay.h"

namespace engine {

namespace {
// Taken when the program is loaded, before main: the first frame is reported against it.
const std::chrono::steady_clock::time_point kProcessStart = std::chrono::steady_clock::now();
}  // namespace
namespace {

constexpr double kFrameRate = 60.0;
// While minimised the loop only waits for the window to come back.
constexpr int kMinimisedWaitMs = 100;

std::vector<OverlayText> OverlayLines() {
  std::vector<OverlayText> out;
  for (const Overlay::Line& l : Overlay::Lines()) out.push_back({l.text, l.color});
  return out;
}

}  // namespace

int RunWindow(const WindowRunOptions& options, std::function<bool()> beforeFrame, std::string* error) {
  WindowConfig cfg;
  cfg.width = options.width;
  cfg.height = options.height;
  cfg.fullscreen = options.fullscreen;
  std::string why;
  bool noDisplay = false;
  std::unique_ptr<Window> window = Window::Open(cfg, &why, &noDisplay);
  if (!window) {
    if (error) *error = why;
    return noDisplay ? kExitNoDisplay : 1;
  }
  std::unique_ptr<GlRenderer> renderer = GlRenderer::Create(&why);
  if (!renderer) {
    if (error) *error = "cannot draw: " + why;
    return 1;
  }
  Log::Info("drawing with " + renderer->contextDescription() + (window->vsync() ? ", vsync" : ", frame limiter"));
  // The desktop's native layer: SDL dialogs and the browser; ads show as cards in the window.
  NativeBridge::Install(std::make_shared<DesktopNative>());
  AdCardView::Install();

  using Clock = std::chrono::steady_clock;
  FrameLimiter limiter(kFrameRate);
  const Clock::time_point start = Clock::now();
  Clock::time_point last = start;
  int frames = 0;
  int result = 0;
  bool screenshotDone = false;
  auto saveScreenshot = [&] {
    std::string e;
    if (!renderer->SaveScreenshot(options.screenshotPath, &e)) {
      if (error) *error = "screenshot " + options.screenshotPath + " not written: " + e;
      result = 1;
    }
    screenshotDone = true;
  };

  std::vector<double> workMs;  // the engine's frame plus the drawing, for the closing report
  while (true) {
    window->PumpEvents();
    if (window->closeRequested()) break;
    if (window->minimized()) {
      window->WaitForEvents(kMinimisedWaitMs);
      // Time spent minimised is not a frame's worth of game time.
      last = Clock::now();
      limiter.Reset();
      continue;
    }
    if (beforeFrame && !beforeFrame()) break;
    Clock::time_point now = Clock::now();
    float delta = frames == 0 ? static_cast<float>(1.0 / kFrameRate) : std::chrono::duration<float>(now - last).count();
    last = now;
    Engine::Get().Frame(delta);
    renderer->SetOverlayLines(OverlayLines());
    renderer->Render(window->drawableWidth(), window->drawableHeight());
    workMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - now).count());
    ++frames;
    if (frames == 1) {
      Log::Info("first frame drawn " +
                std::to_string(static_cast<int>(std::chrono::duration<double, std::milli>(Clock::now() - kProcessStart).count())) +
                " ms after start");
    }
    if (!options.screenshotPath.empty() && options.screenshotFrame >= 0 && frames >= std::max(1, options.screenshotFrame)) {
      saveScreenshot();
      break;
    }
    window->Present();
    if (Engine::Get().quitRequested()) break;
    if (options.maxFrames >= 0 && frames >= options.maxFrames) break;
    if (options.maxSeconds >= 0 && std::chrono::duration<double>(Clock::now() - start).count() >= options.maxSeconds) break;
    limiter.Wait();
  }
  if (!options.screenshotPath.empty() && !screenshotDone) {
    if (frames > 0) {
      saveScreenshot();
    } else {
      if (error) *error = "screenshot " + options.screenshotPath + " not written: no frame was drawn";
      result = 1;
    }
  }
  if (workMs.size() > 1) {
    std::vector<double> later(workMs.begin() + 1, workMs.end());  // the first frame uploads everything
    std::nth_element(later.begin(), later.begin() + static_cast<long>(later.size() / 2), later.end());
    char line[96];
    std::snprintf(line, sizeof line, "%d frames, median frame %.2f ms (update and drawing)", frames, later[later.size() / 2]);
    Log::Info(line);
  }
  Engine::Get().NotifyQuit();
  return result;
}

}  // namespace engine
