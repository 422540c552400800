// What the flying gold costs a frame: the hub in a real window (Xvfb with Mesa's software
// renderer on the build machines) with and without its 50 coins being pulled into the gold
// counter, in alternating blocks so a change in the machine's load hits both alike. The coins
// are kept in the air for the whole block (re-launched whenever a flight ends; the credit is
// held back by freezing the flying-gold animation). Each frame is update + drawing + present +
// glFinish. Numbers are printed, never checked.
//
// usage: bench_coin_pull [--window WxH] [--rounds N] [--frames N]
// Run it at LP_NUM_THREADS=2: LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1400x2800x24" build/bench/bench_coin_pull
#include <cstdio>

#include "WindowBench.h"
#include "backends/FrameTimes.h"
#include "core/Object.h"
#include "render/Animator.h"
#include "render/ParticleSystem.h"
#include "rewards/OpenBox.h"

using namespace engine;

int main(int argc, char** argv) {
  const bench::WindowArgs args = bench::ParseWindowArgs(argc, argv, {.rounds = 8, .blockFrames = 60});
  const int rounds = args.rounds, blockFrames = args.blockFrames;
  bench::WindowBench bench("coin pull", args.width, args.height);
  if (!bench.ok()) return 0;
  GlRenderer& renderer = bench.renderer();
  const int w = bench.width(), h = bench.height();
  bench.BootToHub();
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
    into.Add(bench.TimedFrame());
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
  std::printf("coin pull at %dx%d on %s, LP_NUM_THREADS=%s, %.1f coins in the air on average\n", w, h,
              renderer.contextDescription().c_str(), bench::RasterThreads(),
              liveFrames ? static_cast<double>(liveSum) / liveFrames : 0.0);
  std::printf("hub at rest    median %7.2f ms  p99 %7.2f ms\n", rest.median(), rest.p99());
  std::printf("hub, coin pull median %7.2f ms  p99 %7.2f ms\n", pull.median(), pull.p99());
  std::printf("the pull adds  median %7.2f ms  p99 %7.2f ms\n", pull.median() - rest.median(), pull.p99() - rest.p99());
  // Where the difference goes: one profiled block of each (a glFinish after every step).
  renderer.SetProfiling(true);
  for (bool flying : {false, true}) {
    FrameTimes ui, total;
    for (int i = 0; i < blockFrames; ++i) {
      FrameTimes scratch;
      timed(scratch, flying);
      total.Add(scratch.median());
      ui.Add(renderer.profile().passes[static_cast<size_t>(RenderPass::Ui)].gpuMs);
    }
    const RenderStats& st = renderer.stats();
    std::printf("%s, profiled: frame median %6.2f ms, interface step %5.2f / %5.2f ms (median / p99), interface draws %d, "
                "triangles %d\n",
                flying ? "coin pull" : "at rest  ", total.median(), ui.median(), ui.p99(), st.uiDrawCalls, st.uiTriangles);
  }
  renderer.SetProfiling(false);
  return 0;
}
