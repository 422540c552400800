// Frame times of the two mini-games in a real window (Xvfb with Mesa's software renderer on the
// build machines), side by side in one run with the hub: the screens take turns in blocks, each
// reached through the game's own change of screen, so a change in the machine's load hits them
// alike. The cake game plays its five-kind board with cakes coming; the ball game its largest
// maze with the ball rolling. Each frame is update + drawing + present + glFinish. Numbers are
// printed, never checked.
//
// usage: bench_minigame_frames [--window WxH] [--rounds N] [--frames N]
// Run it at LP_NUM_THREADS=2 (bench/minigame_frames.sh does).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "Boot.h"
#include "backends/FrameTimes.h"
#include "backends/GlRenderer.h"
#include "backends/Window.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "minigames/MazeAutoPlay.h"
#include "minigames/game1_play.h"
#include "state/App.h"
#include "state/Globe.h"

using namespace engine;
using WallClock = std::chrono::steady_clock;

namespace {

constexpr float kDelta = 1.0f / 60.0f;
constexpr int kSettleFrames = 90;

double Ms(WallClock::time_point a, WallClock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

struct Series {
  const char* name;
  const char* scene;
  FrameTimes times;
  RenderStats stats;
};

}  // namespace

int main(int argc, char** argv) {
  int width = 540, height = 960, rounds = 4, blockFrames = 60;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--window")) std::sscanf(argv[i + 1], "%dx%d", &width, &height);
    if (!std::strcmp(argv[i], "--rounds")) rounds = std::atoi(argv[i + 1]);
    if (!std::strcmp(argv[i], "--frames")) blockFrames = std::atoi(argv[i + 1]);
  }
  Log::SetQuiet(true);
  char tmpl[] = "/tmp/dinoworks-bench-XXXXXX";
  const std::string dir = mkdtemp(tmpl);
  app::BootConfig cfg;
  cfg.options.headless = true;  // fixed clock and silent audio; the window is opened here
  cfg.options.dataDir = dir;
  cfg.options.assets = DINO_BENCH_ASSET_DIR;
  cfg.options.lang = "cn";
  cfg.options.windowWidth = width;
  cfg.options.windowHeight = height;
  app::StartEngine(cfg);
  WindowConfig wc;
  wc.width = width;
  wc.height = height;
  std::string error;
  std::unique_ptr<Window> window = Window::Open(wc, &error);
  std::unique_ptr<GlRenderer> renderer = window ? GlRenderer::Create(&error) : nullptr;
  if (!renderer) {
    std::printf("mini-game frames skipped: %s\n", error.c_str());
    app::StopEngine();
    std::filesystem::remove_all(dir);
    return 0;
  }
  const int w = window->drawableWidth(), h = window->drawableHeight();
  app::BootGame();
  Engine& e = Engine::Get();
  auto frame = [&](Series* s) {
    const WallClock::time_point t0 = WallClock::now();
    window->PumpEvents();
    e.Frame(kDelta);
    renderer->Render(w, h);
    window->Present();
    renderer->Finish();
    if (s) {
      s->times.Add(Ms(t0, WallClock::now()));
      s->stats = renderer->stats();
    }
  };
  for (int i = 0; i < 600; ++i) {
    frame(nullptr);
    Scene* s = SceneManager::GetActiveScene();
    if (s && s->name() == "ChoiceDio") break;
  }
  App* app = App::instance();
  app->game1Level = 35;  // the five-kind board
  app->game3Level = 40;  // the largest maze
  for (int i = 0; i < 120; ++i) frame(nullptr);

  Series hub{"hub", "ChoiceDio", {}, {}}, cake{"cake", "Game1", {}, {}}, ball{"ball", "Game3", {}, {}};
  const char* threads = std::getenv("LP_NUM_THREADS");
  std::printf("mini-game frames at %dx%d on %s, LP_NUM_THREADS=%s\n", w, h, renderer->contextDescription().c_str(),
              threads ? threads : "(default)");
  std::string at = "ChoiceDio";
  auto go = [&](Series& s) {
    if (at != s.scene) {
      Globe::ChangeScene(at, s.scene);
      at = s.scene;
      for (int i = 0; i < kSettleFrames; ++i) frame(nullptr);
      if (GameObject* ball = Find("ball")) ball->AddComponent<MazeAutoPlay>();
    }
    GameObject* box = Find("playBox");
    game1_play* play = box ? box->GetComponent<game1_play>() : nullptr;
    for (int i = 0; i < blockFrames; ++i) {
      if (play) {  // keep the cakes coming
        play->isLost = 3;
        play->hitScore = 9;
      }
      frame(&s);
    }
  };
  for (int r = 0; r < rounds; ++r) {
    go(hub);
    go(cake);
    go(ball);
  }
  for (const Series* s : {&hub, &cake, &ball})
    std::printf("%-5s median %7.2f ms  p99 %7.2f ms  (x%.2f / x%.2f of the hub)  draws %4d  triangles %6d + %6d shadow\n",
                s->name, s->times.median(), s->times.p99(), hub.times.median() > 0 ? s->times.median() / hub.times.median() : 0.0,
                hub.times.p99() > 0 ? s->times.p99() / hub.times.p99() : 0.0, s->stats.drawCalls, s->stats.triangles,
                s->stats.shadowTriangles);
  renderer.reset();
  window.reset();
  app::StopEngine();
  std::filesystem::remove_all(dir);
  return 0;
}
