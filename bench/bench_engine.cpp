// The engine's own cost per frame with 1,000 objects that each update, and the headless boot of
// the game to an active hub (first run: seeding every key; second run: loading them back).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "BenchBoot.h"
#include "Boot.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "core/Step.h"
#include "platform/Settings.h"
#include "state/App.h"
#include "state/GameDataManager.h"

namespace {

class Spinner : public engine::Component {
 public:
  float angle = 0;
  void Update() override { angle += engine::Time::deltaTime(); }
};

void BM_FrameWith1000UpdatingComponents(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  engine::Engine::Create();
  for (int i = 0; i < 1000; ++i) engine::CreateObject("spinner" + std::to_string(i))->AddComponent<Spinner>();
  engine::Engine& e = engine::Engine::Get();
  e.Frame(1.0f / 60.0f);
  for (auto _ : state) e.Frame(1.0f / 60.0f);
  engine::Engine::Destroy();
}
BENCHMARK(BM_FrameWith1000UpdatingComponents)->Unit(benchmark::kMicrosecond);

// Start-up to the frame on which the hub is the active scene.
void BootToHub(benchmark::State& state, bool firstRun) {
  engine::Log::SetQuiet(true);
  std::string dir = bench::MakeDataDir();
  app::BootConfig cfg = bench::HeadlessConfig(dir);
  if (!firstRun) {
    app::StartEngine(cfg);
    app::BootGame();
    engine::Engine::Get().RunFrames(3);
    app::StopEngine();
  }
  int framesToHub = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (firstRun) std::filesystem::remove_all(dir + "/settings.db");
    state.ResumeTiming();
    app::StartEngine(cfg);
    app::BootGame();
    framesToHub = 0;
    while (framesToHub < 600) {
      engine::Engine::Get().Frame(1.0f / 60.0f);
      ++framesToHub;
      engine::Scene* s = engine::SceneManager::GetActiveScene();
      if (s && s->name() == "ChoiceDio") break;
    }
    state.PauseTiming();
    app::StopEngine();
    state.ResumeTiming();
  }
  state.counters["frames_to_hub"] = framesToHub;
  std::filesystem::remove_all(dir);
}

void BM_BootToHubFirstRun(benchmark::State& state) { BootToHub(state, true); }
void BM_BootToHubReturningPlayer(benchmark::State& state) { BootToHub(state, false); }
BENCHMARK(BM_BootToHubFirstRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BootToHubReturningPlayer)->Unit(benchmark::kMillisecond);

// The first-run seeding alone: every saved field written with its encoding and committed.
void BM_FirstRunSeeding(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  std::string dir = bench::MakeDataDir();
  app::StartEngine(bench::HeadlessConfig(dir));
  App* a = engine::CreateObject("record")->AddComponent<App>();
  a->BuildInitialState();
  for (auto _ : state) {
    // Within one frame step, as start-up writes it: one commit for the whole save.
    engine::Step::Scope step;
    a->SaveAll();
  }
  app::StopEngine();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FirstRunSeeding)->Unit(benchmark::kMillisecond);

// One purchase as the hub saves it (the gold, then the five unlock flags), on the real file.
// InOneStep: inside a frame step, committed once at its end, as the game does it. TwoCommits:
// the same writes with a commit of their own after the gold and after the list.
void Purchase(benchmark::State& state, bool inOneStep) {
  engine::Log::SetQuiet(true);
  std::string dir = bench::MakeDataDir();
  app::StartEngine(bench::HeadlessConfig(dir));
  int gold = 1000000;
  for (auto _ : state) {
    --gold;
    if (inOneStep) {
      engine::Step::Scope step;
      GameDataManager::SetInt("GoldStore", gold);
      GameDataManager::SetIntList("lockArr", {1, gold & 1, 0, 0, 0});
    } else {
      GameDataManager::SetInt("GoldStore", gold);
      GameDataManager::SetIntList("lockArr", {1, gold & 1, 0, 0, 0});
      engine::Settings::Flush();
    }
  }
  app::StopEngine();
  std::filesystem::remove_all(dir);
}
void BM_PurchaseCommittedInOneStep(benchmark::State& state) { Purchase(state, true); }
void BM_PurchaseInTwoCommits(benchmark::State& state) { Purchase(state, false); }
BENCHMARK(BM_PurchaseCommittedInOneStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PurchaseInTwoCommits)->Unit(benchmark::kMicrosecond);

// A frame step that saved nothing: what the commit at the end of every frame costs then.
void BM_FrameEndWithNothingToSave(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  std::string dir = bench::MakeDataDir();
  app::StartEngine(bench::HeadlessConfig(dir));
  for (auto _ : state) {
    engine::Step::Scope step;
  }
  app::StopEngine();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FrameEndWithNothingToSave)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
