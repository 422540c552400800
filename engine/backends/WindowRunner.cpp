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
#include "backends/FrameTimes.h"
#include "backends/GlRenderer.h"
#include "backends/Window.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "platform/FreeMemory.h"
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
// Every few seconds the heap's free memory is looked at; when a screen left behind more than
// this (its objects, its GPU copies, the compiler's scratch memory for its shaders), the free
// pages go back to the system.
constexpr int kFreeMemoryCheckFrames = 300;
constexpr size_t kReturnFreeMemoryAbove = 4u << 20;
// Frames after a change of the active screen at which the free heap goes back (see below).
constexpr int kReturnAfterScreenFrames = 30;

// One profiled frame.
struct ProfileRow {
  double updateMs, renderMs, presentMs, totalMs;
  FrameProfile passes;
  RenderStats stats;
};

std::string Fixed(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.3f", v);
  return b;
}

// Writes the rows as CSV and logs the median and 99th percentile of each time column (the first
// frame, which uploads everything, is left out of the summary).
bool WriteProfile(const std::string& path, const std::vector<ProfileRow>& rows, std::string* error) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) {
    if (error) *error = "profile " + path + " not written: cannot open it";
    return false;
  }
  std::fprintf(f, "frame,update_ms,render_ms,present_ms,total_ms");
  for (int p = 0; p < kRenderPassCount; ++p) {
    const char* n = RenderPassName(static_cast<RenderPass>(p));
    std::fprintf(f, ",%s_cpu_ms,%s_gpu_ms", n, n);
  }
  std::fprintf(f, ",draw_calls,mesh_draws,shadow_draws,ui_draws,triangles,shadow_triangles,ui_triangles\n");
  for (size_t i = 0; i < rows.size(); ++i) {
    const ProfileRow& r = rows[i];
    std::fprintf(f, "%zu,%.3f,%.3f,%.3f,%.3f", i + 1, r.updateMs, r.renderMs, r.presentMs, r.totalMs);
    for (const FrameProfile::Pass& p : r.passes.passes) std::fprintf(f, ",%.3f,%.3f", p.cpuMs, p.gpuMs);
    std::fprintf(f, ",%d,%d,%d,%d,%d,%d,%d\n", r.stats.drawCalls, r.stats.meshDrawCalls, r.stats.shadowDrawCalls,
                 r.stats.uiDrawCalls, r.stats.triangles, r.stats.shadowTriangles, r.stats.uiTriangles);
  }
  const bool ok = std::fclose(f) == 0;
  if (rows.size() < 2) return ok;
  auto summary = [&](const char* name, auto get) {
    FrameTimes t;
    for (size_t i = 1; i < rows.size(); ++i) t.Add(get(rows[i]));
    Log::Info(std::string("profile ") + name + ": median " + Fixed(t.median()) + ", p99 " + Fixed(t.p99()));
  };
  summary("total ms", [](const ProfileRow& r) { return r.totalMs; });
  summary("update ms", [](const ProfileRow& r) { return r.updateMs; });
  for (int p = 0; p < kRenderPassCount; ++p) {
    std::string n = std::string(RenderPassName(static_cast<RenderPass>(p))) + " ms (GPU done)";
    summary(n.c_str(), [p](const ProfileRow& r) { return r.passes.passes[static_cast<size_t>(p)].gpuMs; });
  }
  summary("present ms", [](const ProfileRow& r) { return r.presentMs; });
  const RenderStats& last = rows.back().stats;
  Log::Info("profile last frame: " + std::to_string(last.drawCalls) + " draws (" + std::to_string(last.meshDrawCalls) +
            " meshes, " + std::to_string(last.shadowDrawCalls) + " shadow, " + std::to_string(last.uiDrawCalls) +
            " interface), " + std::to_string(last.triangles) + " triangles, " + std::to_string(last.shadowTriangles) +
            " in the shadow map, " + std::to_string(last.uiTriangles) + " in the interface");
  auto mb = [](size_t b) { return Fixed(static_cast<double>(b) / (1024.0 * 1024.0)); };
  Log::Info("profile GPU copies: " + std::to_string(last.textures) + " textures " + mb(last.textureBytes) +
            " MB, meshes " + mb(last.meshBytes) + " MB, frame buffers " + mb(last.bufferBytes) + " MB");
  return ok;
}

// The most memory the process has held at once (resident set, MiB; shared library pages such as
// the software rasteriser's compiler count in full), or a negative number where the system does
// not say.
double PeakResidentMiB() {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  double kb = -1;
  while (std::fgets(line, sizeof line, f))
    if (std::sscanf(line, "VmHWM: %lf kB", &kb) == 1) break;
  std::fclose(f);
  return kb < 0 ? -1 : kb / 1024.0;
}

std::vector<OverlayText> OverlayLines() {
  std::vector<OverlayText> out;
  for (const Overlay::Line& l : Overlay::Lines()) out.push_back({l.text, l.color});
  return out;
}

}  // namespace

namespace {
bool g_windowRunning = false;
std::vector<std::string> g_shotRequests;
}  // namespace

bool RequestScreenshot(const std::string& path) {
  if (!g_windowRunning) return false;
  g_shotRequests.push_back(path);
  return true;
}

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
  const bool profiling = !options.profilePath.empty();
  renderer->SetProfiling(profiling);
  renderer->SetPlain(options.plainRender);
  std::vector<ProfileRow> profileRows;
  // The desktop's native layer: SDL dialogs and the browser; ads show as cards in the window.
  NativeBridge::Install(std::make_shared<DesktopNative>());
  AdCardView::Install();

  using Clock = std::chrono::steady_clock;
  FrameLimiter limiter(kFrameRate);
  const Clock::time_point start = Clock::now();
  Clock::time_point last = start;
  int frames = 0, drawnFrames = 0;
  size_t freeAfterReturn = 0;  // the heap's free bytes after the last return to the system
  int screenHandle = -1, returnAtFrame = -1;  // the active screen, and when to return memory after it came
  bool lastDrawn = false;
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

  FrameTimes frameMs;  // update, drawing and present, for the closing report
  g_windowRunning = true;
  struct Stopped {
    ~Stopped() {
      g_windowRunning = false;
      g_shotRequests.clear();
    }
  } stopped;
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
    float delta = options.fixedDelta > 0 ? options.fixedDelta
                  : frames == 0        ? static_cast<float>(1.0 / kFrameRate)
                                       : std::chrono::duration<float>(now - last).count();
    last = now;
    Engine::Get().Frame(delta);
    // Half a second after a screen has become the active one, the screen before and the loading
    // screen are gone with their pictures and objects: that is when the most heap has just
    // become free, and it goes back to the system before this screen's own peaks come.
    const Scene* active = SceneManager::GetActiveScene();
    const int activeHandle = active ? active->handle() : -1;
    if (activeHandle != screenHandle) {
      screenHandle = activeHandle;
      returnAtFrame = frames + kReturnAfterScreenFrames;
    }
    if (frames == returnAtFrame) {
      ReturnFreeMemory();
      freeAfterReturn = FreeHeapBytes();
    } else if (frames % kFreeMemoryCheckFrames == 0) {
      // Free memory that is still there after a return is scattered between blocks in use; only
      // what a screen left since then is worth another try.
      const size_t free = FreeHeapBytes();
      if (free > freeAfterReturn + kReturnFreeMemoryAbove) {
        ReturnFreeMemory();
        freeAfterReturn = FreeHeapBytes();
      } else {
        freeAfterReturn = std::min(freeAfterReturn, free);
      }
    }
    auto runEnds = [&] {
      return Engine::Get().quitRequested() || (options.maxFrames >= 0 && frames >= options.maxFrames) ||
             (options.maxSeconds >= 0 && std::chrono::duration<double>(Clock::now() - start).count() >= options.maxSeconds);
    };
    const bool shotDue = !g_shotRequests.empty() || (!options.screenshotPath.empty() && options.screenshotFrame >= 0 &&
                                                     frames + 1 >= std::max(1, options.screenshotFrame));
    if (frames > 0 && options.fixedDelta > 0 && !shotDue && options.unseenFrame && options.unseenFrame()) {
      // Stepped, not drawn: the game is where it would have been, and no time is spent drawing.
      renderer->SkipFrame();
      ++frames;
      lastDrawn = false;
      if (runEnds()) break;
      if (options.realTimeWork && options.realTimeWork()) limiter.Wait();
      continue;
    }
    renderer->SetOverlayLines(OverlayLines());
    const Clock::time_point updated = Clock::now();
    renderer->Render(window->drawableWidth(), window->drawableHeight());
    const Clock::time_point drawn = Clock::now();
    ++frames;
    ++drawnFrames;
    lastDrawn = true;
    if (!options.screenshotPath.empty() && options.screenshotFrame >= 0 && frames >= std::max(1, options.screenshotFrame)) {
      saveScreenshot();
      break;
    }
    for (const std::string& path : g_shotRequests) {
      std::string e;
      if (!renderer->SaveScreenshot(path, &e)) Log::Warning("screenshot " + path + " not written: " + e);
    }
    g_shotRequests.clear();
    window->Present();
    if (profiling) renderer->Finish();
    const Clock::time_point presented = Clock::now();
    auto ms = [](Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    // When the player sees it: the present waits for a software rasteriser to finish drawing.
    if (frames == 1) Log::Info("first frame presented " + std::to_string(static_cast<int>(ms(kProcessStart, presented))) + " ms after start");
    if (frames > 1) {  // the first frame uploads everything
      const double frameTime = ms(now, presented);
      frameMs.Add(frameTime);
      if (options.framePresented) options.framePresented(frameTime);
    }
    if (profiling)
      profileRows.push_back({ms(now, updated), ms(updated, drawn), ms(drawn, presented), ms(now, presented),
                             renderer->profile(), renderer->stats()});
    if (runEnds()) break;
    if (!profiling) limiter.Wait();
  }
  if (!options.screenshotPath.empty() && !screenshotDone) {
    if (frames > 0) {
      // The last frame was only stepped: draw what it left on the screen.
      if (!lastDrawn) {
        renderer->SetOverlayLines(OverlayLines());
        renderer->Render(window->drawableWidth(), window->drawableHeight());
      }
      saveScreenshot();
    } else {
      if (error) *error = "screenshot " + options.screenshotPath + " not written: no frame was drawn";
      result = 1;
    }
  }
  if (!frameMs.empty()) {
    char line[128];
    std::snprintf(line, sizeof line, "%d frames (%d drawn), median frame %.2f ms, p99 %.2f ms (update, drawing and present)",
                  frames, drawnFrames, frameMs.median(), frameMs.p99());
    Log::Info(line);
  }
  if (const double peak = PeakResidentMiB(); peak > 0) {
    char line[96];
    std::snprintf(line, sizeof line, "peak memory %.1f MiB (resident)", peak);
    Log::Info(line);
  }
  if (profiling) {
    std::string e;
    if (!WriteProfile(options.profilePath, profileRows, &e)) {
      if (error) *error = e;
      result = 1;
    }
  }
  Engine::Get().NotifyQuit();
  return result;
}

}  // namespace engine
