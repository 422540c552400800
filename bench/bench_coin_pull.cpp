// What the flying gold costs a frame: the hub in a real window (Xvfb with Mesa's software
// renderer on the build machines) with and without its 50 coins being pulled into the gold
// counter, in alternating blocks so a change in the machine's load hits both alike. The coins
// are kept in the air for the whole block (re-launched whenever a flight ends; the credit is
// held back by freezing the flying-gold animation). Each frame is update + drawing + present +
// glFinish. Numbers are printed, never checked.
//
// usage: bench_coin_pull [--window WxH] [--rounds N] [--frames N]
// Run it at LP_NUM_THREADS=2: LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1400x2800x24" build/bench/bench_coin_pull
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
#include "render/Animator.h"
#include "render/ParticleSystem.h"
#include "rewards/OpenBox.h"

using namespace engine;
using WallClock = std::chrono::steady_clock;

namespace {

constexpr float kDelta = 1.0f / 60.0f;

double Ms(WallClock::time_point a, WallClock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

}  // namespace

int main(int argc, char** argv) {
  int width = 540, height = 960, rounds = 8, blockFrames = 60;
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
    std::printf("coin pull skipped: %s\n", error.c_str());
    app::StopEngine();
    std::filesystem::remove_all(dir);
    return 0;
  }
  const int w = window->drawableWidth(), h = window->drawableHeight();
  app::BootGame();
  Engine& e = Engine::Get();
  auto frame = [&] {
    window->PumpEvents();
    e.Frame(kDelta);
    renderer->Render(w, h);
    window->Present();
  };
  for (int i = 0; i < 1200; ++i) {
    frame();
    Scene* s = SceneManager::GetActiveScene();
    if (s && s->name() == "ChoiceDio") break;
  }
  for (int i = 0; i < 120; ++i) frame();
  OpenBox* box = OpenBox::Find();
  GameObject* fly = box ? box->_goldFly.get() : nullptr;
  GameObject* coinsObj = fly ? fly->FindChild("flyCoins") : nullptr;
  ParticleSystem* coins = coinsObj ? coinsObj->GetComponent<ParticleSystem>() : nullptr;
  if (!coins) {
    std::printf("coin pull skipped: no flying gold on the hub\n");
    return 0;
  }
  // Hide whatever the hub opened by chance (the mystery box) so both blocks draw the same hub.
  if (GameObject* mystery = Find("mystery")) mystery->SetActive(false);

  FrameTimes rest, pull;
  int liveSum = 0, liveFrames = 0;
  auto timed = [&](FrameTimes& into, bool flying) {
    if (flying) {
      if (!fly->activeSelf()) {
        fly->SetActive(true);
        if (auto* a = fly->GetComponent<Animator>()) a->speed = 0;  // no credit: the coins just fly
      }
      if (coins->particleCount() == 0) {
        coins->Stop(false);
        coins->Clear(false);
        coins->Play(false);
      }
    } else if (fly->activeSelf()) {
      fly->SetActive(false);
    }
    const WallClock::time_point t0 = WallClock::now();
    frame();
    renderer->Finish();
    into.Add(Ms(t0, WallClock::now()));
    if (flying) {
      liveSum += coins->particleCount();
      ++liveFrames;
    }
  };
  for (int i = 0; i < 30; ++i) timed(rest, false);
  rest = FrameTimes();
  for (int r = 0; r < rounds; ++r) {
    for (int i = 0; i < blockFrames; ++i) timed(rest, false);
    for (int i = 0; i < blockFrames; ++i) timed(pull, true);
  }
  const char* threads = std::getenv("LP_NUM_THREADS");
  std::printf("coin pull at %dx%d on %s, LP_NUM_THREADS=%s, %.1f coins in the air on average\n", w, h,
              renderer->contextDescription().c_str(), threads ? threads : "(default)",
              liveFrames ? static_cast<double>(liveSum) / liveFrames : 0.0);
  std::printf("hub at rest    median %7.2f ms  p99 %7.2f ms\n", rest.median(), rest.p99());
  std::printf("hub, coin pull median %7.2f ms  p99 %7.2f ms\n", pull.median(), pull.p99());
  std::printf("the pull adds  median %7.2f ms  p99 %7.2f ms\n", pull.median() - rest.median(), pull.p99() - rest.p99());
  // Where the difference goes: one profiled block of each (a glFinish after every step).
  renderer->SetProfiling(true);
  for (bool flying : {false, true}) {
    FrameTimes update, ui, total;
    for (int i = 0; i < blockFrames; ++i) {
      FrameTimes scratch;
      const WallClock::time_point t0 = WallClock::now();
      timed(scratch, flying);
      total.Add(scratch.median());
      (void)t0;
      ui.Add(renderer->profile().passes[static_cast<size_t>(RenderPass::Ui)].gpuMs);
    }
    const RenderStats& st = renderer->stats();
    std::printf("%s, profiled: frame median %6.2f ms, interface step %5.2f / %5.2f ms (median / p99), interface draws %d, "
                "triangles %d\n",
                flying ? "coin pull" : "at rest  ", total.median(), ui.median(), ui.p99(), st.uiDrawCalls, st.uiTriangles);
  }
  renderer->SetProfiling(false);
  renderer.reset();
  window.reset();
  app::StopEngine();
  std::filesystem::remove_all(dir);
  return 0;
}
