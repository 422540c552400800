// The mini-games headless: building and laying out a maze level, the solver over all forty
// levels, and one frame of each game in play (logic and physics, no drawing). Numbers are
// printed, never checked.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchBoot.h"
#include "Boot.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Object.h"
#include "core/Resource.h"
#include "core/Scene.h"
#include "minigames/MazeAutoPlay.h"
#include "minigames/MazeLevel.h"
#include "minigames/game1_play.h"
#include "minigames/game3_Roll.h"
#include "minigames/game3_play.h"
#include "scenes/Scenes.h"
#include "state/App.h"
#include "state/Globe.h"

namespace {

constexpr float kDelta = 1.0f / 60.0f;

// Boots headless to the hub and opens `game` at `level` as the chooser would.
std::string OpenGame(const std::string& game, int level) {
  engine::Log::SetQuiet(true);
  std::string dir = bench::MakeDataDir();
  app::StartEngine(bench::HeadlessConfig(dir));
  app::BootGame();
  engine::Engine& e = engine::Engine::Get();
  e.RunFrames(150, kDelta);
  App::instance()->game1Level = App::instance()->game3Level = level;
  Globe::ChangeScene("ChoiceDio", game);
  e.RunFrames(90, kDelta);
  return dir;
}

void Close(const std::string& dir) {
  app::StopEngine();
  std::filesystem::remove_all(dir);
}

// Loading a level as the game does when it starts: the maze made from its grid (as on its first
// load in a run), laid out and woken in the game's scene, and its tiles counted; range(0) is the
// level.
void BM_LoadMazeLevel(benchmark::State& state) {
  const std::string dir = OpenGame("Game3", 1);
  const int level = static_cast<int>(state.range(0));
  const std::string path = "Map/map" + std::to_string(level);
  size_t tiles = 0;
  for (auto _ : state) {
    content::RegisterGame3Scene();  // forgets the built mazes: the next load builds afresh
    const auto t0 = std::chrono::steady_clock::now();
    engine::GameObject* built = engine::Resources::LoadTemplate(path);
    if (!built) break;
    engine::GameObject* map = engine::Instantiate(*built, nullptr);
    map->SetActive(true);
    tiles = engine::FindGameObjectsWithTag("ban").size();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    engine::Destroy(map);
    engine::Engine::Get().Frame(kDelta);
  }
  state.counters["tiles"] = static_cast<double>(tiles);  // the game's own maze included
  Close(dir);
}
BENCHMARK(BM_LoadMazeLevel)->Arg(1)->Arg(20)->Arg(40)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);

// The whole ball game screen loaded on top of the others and run to its first frame (the scene
// built, the level's maze made and laid out), as the loading screen does; the largest maze.
void BM_LoadBallGameScreen(benchmark::State& state) {
  const std::string dir = OpenGame("Game3", 40);
  engine::Engine& e = engine::Engine::Get();
  engine::SceneManager::UnloadSceneAsync("Game3");
  e.Frame(kDelta);
  for (auto _ : state) {
    state.PauseTiming();
    content::RegisterGame3Scene();  // the maze is built as on its first load in a run
    state.ResumeTiming();
    engine::SceneManager::LoadScene("Game3");
    e.Frame(kDelta);
    state.PauseTiming();
    engine::SceneManager::UnloadSceneAsync("Game3");
    e.Frame(kDelta);
    state.ResumeTiming();
  }
  Close(dir);
}
BENCHMARK(BM_LoadBallGameScreen)->Iterations(200)->Unit(benchmark::kMillisecond);

// Making the grid: carving until a level passes its checks.
void BM_MakeMazeGrid(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(maze::MakeMazeLevel(level));
}
BENCHMARK(BM_MakeMazeGrid)->Arg(1)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond);

// The proof of the test: every level made and painted whole by the solver.
void BM_SolveAllLevels(benchmark::State& state) {
  for (auto _ : state) {
    int painted = 0;
    for (int level = 1; level <= maze::kLevelCount; ++level) {
      const maze::MazeLevel m = maze::MakeMazeLevel(level);
      auto rolls = maze::SolveMaze(m);
      painted += rolls && maze::PaintsEverything(m, *rolls) ? 1 : 0;
    }
    benchmark::DoNotOptimize(painted);
  }
}
BENCHMARK(BM_SolveAllLevels)->Unit(benchmark::kMillisecond);

// A frame of the cake game on the five-kind board with cakes coming (lives topped up so the game
// goes on).
void BM_CakeGameFrame(benchmark::State& state) {
  const std::string dir = OpenGame("Game1", 35);
  engine::Engine& e = engine::Engine::Get();
  engine::GameObject* box = engine::Find("playBox");
  game1_play* play = box ? box->GetComponent<game1_play>() : nullptr;
  for (auto _ : state) {
    if (play) {
      play->isLost = 3;
      play->hitScore = 9;
    }
    e.Frame(kDelta);
  }
  Close(dir);
}
BENCHMARK(BM_CakeGameFrame)->Unit(benchmark::kMicrosecond);

// A frame of the ball game on the largest maze with the ball rolling from wall to wall.
void BM_BallGameFrame(benchmark::State& state) {
  const std::string dir = OpenGame("Game3", 40);
  engine::Engine& e = engine::Engine::Get();
  if (engine::GameObject* ball = engine::Find("ball")) ball->AddComponent<MazeAutoPlay>();
  for (auto _ : state) e.Frame(kDelta);
  Close(dir);
}
BENCHMARK(BM_BallGameFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
