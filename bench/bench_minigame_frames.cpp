// Frame times of the two mini-games in a real window (Xvfb with Mesa's software renderer on the
// build machines), side by side in one run with the hub: the screens take turns in blocks, each
// reached through the game's own change of screen, so a change in the machine's load hits them
// alike. The cake game plays its five-kind board with cakes coming; the ball game its largest
// maze with the ball rolling. Each frame is update + drawing + present + glFinish. Numbers are
// printed, never checked.
//
// usage: bench_minigame_frames [--window WxH] [--rounds N] [--frames N]
// Run it at LP_NUM_THREADS=2 (bench/minigame_frames.sh does).
#include <cstdio>
#include <string>

#include "WindowBench.h"
#include "backends/FrameTimes.h"
#include "core/Object.h"
#include "minigames/MazeAutoPlay.h"
#include "minigames/game1_play.h"
#include "state/App.h"
#include "state/Globe.h"

using namespace engine;

namespace {

constexpr int kSettleFrames = 90;

struct Series {
  const char* name;
  const char* scene;
  FrameTimes times;
  RenderStats stats;
};

}  // namespace

int main(int argc, char** argv) {
  const bench::WindowArgs args = bench::ParseWindowArgs(argc, argv, {.rounds = 4, .blockFrames = 60});
  const int rounds = args.rounds, blockFrames = args.blockFrames;
  bench::WindowBench bench("mini-game frames", args.width, args.height);
  if (!bench.ok()) return 0;
  GlRenderer& renderer = bench.renderer();
  const int w = bench.width(), h = bench.height();
  auto frame = [&](Series* s) {
    const double ms = bench.TimedFrame();
    if (s) {
      s->times.Add(ms);
      s->stats = renderer.stats();
    }
  };
  bench.BootToHub(600, 0);
  App* app = App::instance();
  app->game1Level = 35;  // the five-kind board
  app->game3Level = 40;  // the largest maze
  for (int i = 0; i < 120; ++i) frame(nullptr);

  Series hub{"hub", "ChoiceDio", {}, {}}, cake{"cake", "Game1", {}, {}}, ball{"ball", "Game3", {}, {}};
  std::printf("mini-game frames at %dx%d on %s, LP_NUM_THREADS=%s\n", w, h, renderer.contextDescription().c_str(),
              bench::RasterThreads());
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
  return 0;
}
