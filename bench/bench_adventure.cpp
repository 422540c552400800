// The adventure without a window: how long loading it takes, and what a frame of logic and
// physics costs at a busy moment: every breakable standing, a 50-coin burst in the air, every
// enemy on the field (and, in the second round, the enemies chasing the dinosaur and fragments
// flying), with the allocations made per frame. Numbers are printed, never checked.
//   usage: bench_adventure [--frames N] [--enemies N] [--where N]
//   (600 frames a round and as many enemies as the scene places unless told; --where N prints
//   the call stacks of the first N allocations counted in each round)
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
#include "BenchBoot.h"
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

// Prints the call stacks taken since tracing was asked for, and stops tracing.
void PrintTraces(const char* round, int wanted) {
  g_tracesWanted = 0;
  for (int i = 0; i < std::min(wanted, g_tracesTaken.load()); ++i) {
    std::printf("-- allocation %d (%s)\n", i, round);
    std::fflush(stdout);
    backtrace_symbols_fd(g_traces[i].frames, g_traces[i].depth, 1);
  }
  g_tracesTaken = 0;
}

void Print(const char* what, const Stats& s, int frames) {
  std::printf("%-58s median %.3f ms  p99 %.3f ms  allocations/frame %.2f  (%d frames)\n", what, s.median, s.p99,
              s.allocationsPerFrame, frames);
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 600, enemies = -1, where = 0, busyFrames = 600;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--where") == 0) where = std::clamp(std::atoi(argv[i + 1]), 0, 256);
    if (std::strcmp(argv[i], "--frames") == 0) frames = busyFrames = std::max(100, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--enemies") == 0) enemies = std::max(0, std::atoi(argv[i + 1]));
  }
  engine::Log::SetQuiet(true);
  const std::string dataDir = bench::MakeDataDir();
  if (dataDir.empty()) {
    std::fprintf(stderr, "bench_adventure: no temporary folder could be made\n");
    return 1;
  }
  app::StartEngine(bench::HeadlessConfig(dataDir));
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
  const Stats idle = TimeFrames(frames);
  PrintTraces("idle", where);
  Print("idle: the field, the enemies wandering", idle, frames);

  // One burst at a time in the air: 90 frames from the burst (the coins fly and land), then the
  // coins are cleared and the next burst comes.
  Stats burst{};
  {
    std::vector<double> all;
    all.reserve(static_cast<size_t>(frames));
    long long allocations = 0;
    int timed = 0;
    for (int round = 0; round < std::max(1, frames / 90); ++round) {
      terrain.CreateExplosionGolds(engine::Vector3(12, 3, -12));
      engine::Engine::Get().Frame(1.0f / 60.0f);  // the coins are made and pushed
      const long long before = g_allocations.load();
      g_tracesWanted = where;
      for (int i = 0; i < 90; ++i) {
        auto t0 = Clock::now();
        engine::Engine::Get().Frame(1.0f / 60.0f);
        all.push_back(Ms(t0, Clock::now()));
      }
      g_tracesWanted = 0;
      allocations += g_allocations.load() - before;
      timed += 90;
      for (auto* g : engine::FindObjectsOfType<AdventureScene::Gold>()) g->gameObject().SetActive(false);  // back to the pool
      engine::Engine::Get().Frame(1.0f / 60.0f);
    }
    PrintTraces("burst", where);
    std::sort(all.begin(), all.end());
    burst = {all[all.size() / 2], all[std::min(all.size() - 1, all.size() * 99 / 100)],
             static_cast<double>(allocations) / timed};
    frames = timed;
  }
  Print("a 50-coin burst in the air", burst, frames);

  // The busiest moment, held for `busyFrames` frames: every enemy around the dinosaur, chasing
  // and fighting it (the dinosaur is kept on its feet), and every 100 frames another breakable
  // blown apart, its fragments flying and its 50 coins in the air (the previous burst's coins
  // are cleared first, so one burst flies at a time). The frame of each blast is timed but its
  // allocations (the coins and the fragments' bodies are made then) are counted apart.
  AdventureScene::Dinosaur* player = main->currentDinosaur();
  std::vector<AdventureScene::BreakableObject*> standing;
  for (auto* b : engine::FindObjectsOfType<AdventureScene::BreakableObject>())
    if (!b->isExplosioned()) standing.push_back(b);
  std::vector<double> busy;
  busy.reserve(static_cast<size_t>(busyFrames));  // the bench's own list grows outside the count
  long long steadyAllocations = 0, blastAllocations = 0;
  int steadyFrames = 0, blasts = 0, near = 0, fighting = 0;
  for (int f = 0; f < busyFrames; ++f) {
    const bool blast = f % 100 == 0;
    if (blast) g_tracesWanted = 0;  // traces are of the frames between blasts
    if (blast) {
      for (auto* g : engine::FindObjectsOfType<AdventureScene::Gold>()) g->gameObject().SetActive(false);  // back to the pool
      engine::Engine::Get().Frame(1.0f / 60.0f);
      const engine::Vector3 at = player->transform().position();
      for (auto& e : terrain.enemyDinosaurs())
        if (e) e->transform().SetPosition(at + engine::Vector3(engine::Random::Range(-7.0f, 7.0f), 3.0f, engine::Random::Range(-7.0f, 7.0f)));
    }
    if (player->m_hp < 3) player->m_hp = 3;
    if (f == 130) {  // between two blasts
      g_tracesTaken = 0;
      g_tracesWanted = where;
    }
    const long long before = g_allocations.load();
    auto t0 = Clock::now();
    if (blast && blasts < static_cast<int>(standing.size())) {
      for (int k = 0; k < 3; ++k) standing[static_cast<size_t>(blasts)]->OnDinosaurAttacked();
      ++blasts;
    }
    engine::Engine::Get().Frame(1.0f / 60.0f);
    busy.push_back(Ms(t0, Clock::now()));
    const long long made = g_allocations.load() - before;
    if (blast) {
      blastAllocations += made;
    } else {
      steadyAllocations += made;
      ++steadyFrames;
    }
    if (f % 100 == 50) {
      const engine::Vector3 at = player->transform().position();
      for (auto& e : terrain.enemyDinosaurs()) {
        if (!e) continue;
        near += glm::distance(e->transform().position(), at) < 10.0f ? 1 : 0;
        fighting += e->stateName() == "attack" || e->stateName() == "pause" ? 1 : 0;
      }
    }
  }
  PrintTraces("busiest", where);
  std::sort(busy.begin(), busy.end());
  const Stats busiest{busy[busy.size() / 2], busy[std::min(busy.size() - 1, busy.size() * 99 / 100)],
                      static_cast<double>(steadyAllocations) / std::max(1, steadyFrames)};
  Print("busiest: every enemy at the dinosaur, a blast every 100", busiest, busyFrames);
  std::printf("  %d blasts, %.1f allocations each (coins and fragments made); enemies within 10 m %.1f of %zu, "
              "fighting or squaring up %.1f (averaged over the samples)\n",
              blasts, blasts ? static_cast<double>(blastAllocations) / blasts : 0.0, near / (busyFrames / 100.0),
              terrain.enemyDinosaurs().size(), fighting / (busyFrames / 100.0));
  app::StopEngine();
  return 0;
}
