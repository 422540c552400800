// The adventure without a window: how long loading it takes, and what a frame of logic and
// physics costs at a busy moment: every breakable standing, a 50-coin burst in the air, every
// enemy on the field (and, in the second round, the enemies chasing the dinosaur and fragments
// flying), with the allocations made per frame. Numbers are printed, never checked.
//   usage: bench_adventure [--frames N] [--enemies N] (as many enemies as the scene places unless told)
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <execinfo.h>
#include <cstring>
#include <string>
#include <vector>

#include "AdventureScene/AllComponents.h"
#include "AdventureScene/TestLoad.h"
#include "Boot.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Random.h"
#include "core/Scene.h"

// Every heap allocation of the process is counted (the game's, the standard library's and the
// physics library's alike): malloc and its kin are wrapped around the C library's own, which
// also serve operator new. free stays the C library's.
namespace {
std::atomic<long long> g_allocations{0};
// With --where N: the call stacks of the next N allocations, for finding who allocates.
constexpr int kMaxDepth = 24;
struct Trace {
  void* frames[kMaxDepth];
  int depth;
};
Trace g_traces[256];
std::atomic<int> g_tracesWanted{0}, g_tracesTaken{0};
thread_local bool t_tracing = false;
void Note() {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (g_tracesWanted.load(std::memory_order_relaxed) <= g_tracesTaken.load(std::memory_order_relaxed) || t_tracing) return;
  t_tracing = true;
  int i = g_tracesTaken.fetch_add(1);
  if (i < 256) g_traces[i].depth = backtrace(g_traces[i].frames, kMaxDepth);
  t_tracing = false;
}
}

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
void* __libc_memalign(std::size_t, std::size_t);

void* malloc(std::size_t n) {
  Note();
  return __libc_malloc(n);
}
void* calloc(std::size_t n, std::size_t size) {
  Note();
  return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t n) {
  Note();
  return __libc_realloc(p, n);
}
void* aligned_alloc(std::size_t alignment, std::size_t n) {
  Note();
  return __libc_memalign(alignment, n);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t n) {
  Note();
  *out = __libc_memalign(alignment, n);
  return *out ? 0 : ENOMEM;
}
}

namespace {

using Clock = std::chrono::steady_clock;
using AdventureScene::MainAdventure;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

struct Stats {
  double median, p99;
  double allocationsPerFrame;
};

Stats TimeFrames(int frames) {
  std::vector<double> ms;
  ms.reserve(static_cast<size_t>(frames));
  const long long before = g_allocations.load();
  for (int i = 0; i < frames; ++i) {
    auto a = Clock::now();
    engine::Engine::Get().Frame(1.0f / 60.0f);
    ms.push_back(Ms(a, Clock::now()));
  }
  const long long allocations = g_allocations.load() - before;
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)], static_cast<double>(allocations) / frames};
}

void Print(const char* what, const Stats& s, int frames) {
  std::printf("%-58s median %.3f ms  p99 %.3f ms  allocations/frame %.1f  (%d frames)\n", what, s.median, s.p99,
              s.allocationsPerFrame, frames);
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 600, enemies = -1, where = 0;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--where") == 0) where = std::clamp(std::atoi(argv[i + 1]), 0, 256);
    if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(10, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--enemies") == 0) enemies = std::max(0, std::atoi(argv[i + 1]));
  }
  engine::Log::SetQuiet(true);
  char tmpl[] = "/tmp/dinoworks-bench-XXXXXX";
  app::BootConfig cfg;
  cfg.options.headless = true;
  cfg.options.dataDir = mkdtemp(tmpl);
  cfg.options.assets = DINO_BENCH_ASSET_DIR;
  cfg.options.lang = "cn";
  app::StartEngine(cfg);
  app::BootGame();
  engine::Engine::Get().RunFrames(180);

  // Loading: the scene's builder stages, its wake-up and its first frame.
  engine::SceneManager::UnloadSceneAsync("ChoiceDio");
  engine::Engine::Get().RunFrames(2);
  auto a = Clock::now();
  engine::Scene* scene = engine::SceneManager::LoadScene("AdventureScene/Adventure");
  engine::SceneManager::SetActiveScene(scene);
  if (MainAdventure* m = MainAdventure::instance()) {
    m->InitConfig(600, 0, 0);
    if (enemies >= 0 && m->terrainObject()) m->terrainObject()->m_enemyDinosaurCount = enemies;
  }
  auto b = Clock::now();
  engine::Engine::Get().Frame(1.0f / 60.0f);
  auto c = Clock::now();
  std::printf("%-58s %.1f ms (build and wake %.1f ms, first frame %.1f ms)\n", "loading the adventure headless", Ms(a, c),
              Ms(a, b), Ms(b, c));

  MainAdventure* main = MainAdventure::instance();
  if (!main || !main->terrainObject()) {
    std::printf("the adventure did not start\n");
    return 1;
  }
  engine::Engine::Get().RunFrames(60);
  AdventureScene::TerrainObject& terrain = *main->terrainObject();
  std::printf("enemies on the field: %d, breakables standing: %zu\n", static_cast<int>(terrain.enemyDinosaurs().size()),
              engine::FindObjectsOfType<AdventureScene::BreakableObject>().size());
  g_tracesTaken = 0;
  g_tracesWanted = where;
  Print("idle: the field, the enemies wandering", TimeFrames(frames), frames);
  g_tracesWanted = 0;
  for (int i = 0; i < std::min(where, g_tracesTaken.load()); ++i) {
    std::printf("-- allocation %d\n", i);
    std::fflush(stdout);
    backtrace_symbols_fd(g_traces[i].frames, g_traces[i].depth, 1);
  }

  // One burst at a time in the air: 90 frames from the burst (the coins fly and land), then the
  // coins are cleared and the next burst comes.
  Stats burst{};
  {
    std::vector<double> all;
    long long allocations = 0;
    int timed = 0;
    for (int round = 0; round < std::max(1, frames / 90); ++round) {
      terrain.CreateExplosionGolds(engine::Vector3(12, 3, -12));
      engine::Engine::Get().Frame(1.0f / 60.0f);  // the coins are made and pushed
      const long long before = g_allocations.load();
      for (int i = 0; i < 90; ++i) {
        auto t0 = Clock::now();
        engine::Engine::Get().Frame(1.0f / 60.0f);
        all.push_back(Ms(t0, Clock::now()));
      }
      allocations += g_allocations.load() - before;
      timed += 90;
      for (auto* g : engine::FindObjectsOfType<AdventureScene::Gold>()) engine::Destroy(&g->gameObject());
      engine::Engine::Get().Frame(1.0f / 60.0f);
    }
    std::sort(all.begin(), all.end());
    burst = {all[all.size() / 2], all[std::min(all.size() - 1, all.size() * 99 / 100)],
             static_cast<double>(allocations) / timed};
    frames = timed;
  }
  Print("a 50-coin burst in the air", burst, frames);

  // The busiest moment: the dinosaur among the enemies, who all chase and fight it, and a crate
  // blown apart beside it: its fragments fly and its 50 coins burst.
  for (auto& e : terrain.enemyDinosaurs())
    if (e) e->transform().SetPosition(engine::Vector3(engine::Random::Range(-7.0f, 7.0f), 3.0f, engine::Random::Range(-7.0f, 7.0f)));
  if (auto* crate = engine::Find("crate0"))
    for (int k = 0; k < 3; ++k) crate->GetComponent<AdventureScene::BreakableObject>()->OnDinosaurAttacked();
  Print("busiest: every enemy at the dinosaur, a crate blown apart", TimeFrames(std::min(frames, 180)), std::min(frames, 180));
  app::StopEngine();
  return 0;
}
