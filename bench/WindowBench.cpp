// The shared start of the window benchmarks (see WindowBench.h).
#include "WindowBench.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "BenchBoot.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Scene.h"

namespace bench {

// Brings the game up in a real window and steps it frame by frame for timing. The constructor
// starts the engine before opening the window and creating the renderer; BootToHub then runs Frame
// until the hub scene is active, and TimedFrame measures single frames after that. Check ok()
// before running frames, since they use the window and renderer unchecked.
WindowArgs ParseWindowArgs(int argc, char** argv, WindowArgs args) {
  // Flags are read in pairs, so a last argument without a value is ignored. "--window 800" changes
  // the width alone.
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--window")) std::sscanf(argv[i + 1], "%dx%d", &args.width, &args.height);
    if (!std::strcmp(argv[i], "--rounds")) args.rounds = std::atoi(argv[i + 1]);
    if (!std::strcmp(argv[i], "--frames")) args.blockFrames = std::atoi(argv[i + 1]);
  }
  return args;
}

const char* RasterThreads() {
  const char* threads = std::getenv("LP_NUM_THREADS");
  return threads ? threads : "(default)";
}

WindowBench::WindowBench(const char* name, int width, int height) : started_(WallClock::now()) {
  engine::Log::SetQuiet(true);
  dataDir_ = MakeDataDir();
  if (dataDir_.empty()) {
    std::printf("%s skipped: no data folder\n", name);
    return;
  }
  app::BootConfig cfg = HeadlessConfig(dataDir_);  // the window is opened here
  cfg.options.windowWidth = width;
  cfg.options.windowHeight = height;
  engineStarted_ = app::StartEngine(cfg);
  if (!engineStarted_) {
    std::printf("%s skipped: the engine did not start\n", name);
    return;
  }
  engine::WindowConfig wc;
  wc.width = width;
  wc.height = height;
  // The floors some benchmarks draw go straight into the window, depth tested.
  wc.depthBuffer = true;
  std::string error;
  window_ = engine::Window::Open(wc, &error);
  // Either failure leaves renderer_ null, so one check covers both and `error` holds the reason.
  if (window_) renderer_ = engine::GlRenderer::Create(&error);
  if (!renderer_) {
    std::printf("%s skipped: %s\n", name, error.c_str());
    return;
  }
  width_ = window_->drawableWidth();
  height_ = window_->drawableHeight();
}

WindowBench::~WindowBench() {
  // The renderer goes before its window, and both before the engine stops.
  renderer_.reset();
  window_.reset();
  if (engineStarted_) app::StopEngine();
  if (!dataDir_.empty()) {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(dataDir_, ec);
  }
}

int WindowBench::BootToHub(int maxFrames, int settleFrames) {
  app::BootGame();
  int frames = 0;
  for (; frames < maxFrames; ++frames) {
    Frame();
    // The field starts at -1, so only the first frame is recorded.
    if (firstFrameMs_ < 0) {
      renderer_->Finish();
      firstFrameMs_ = Ms(started_, WallClock::now());
    }
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    if (s && s->name() == "ChoiceDio") break;
  }
  for (int i = 0; i < settleFrames; ++i) Frame();
  renderer_->Finish();
  // A result equal to maxFrames means the hub never became active.
  return frames;
}

void WindowBench::Frame() {
  window_->PumpEvents();
  engine::Engine::Get().Frame(app::kFixedFrameDelta);
  renderer_->Render(width_, height_);
  window_->Present();
}

double WindowBench::TimedFrame() {
  const WallClock::time_point t0 = WallClock::now();
  Frame();
  // GL queues its work, so without this wait the time could miss unfinished drawing.
  renderer_->Finish();
  return Ms(t0, WallClock::now());
}

}  // namespace bench
