// The workshops without a window: how long it takes from the hub's go button until the workshop
// is the active scene (through the loading screen, stage by stage), and what a frame of logic
// and physics costs while a child drags a part and while the reward panel pops in. Numbers are
// printed, never checked.
//   usage: bench_workshop [--frames N]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "BenchBoot.h"
#include "Boot.h"
#include "core/Engine.h"
#include "core/Input.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "render/Camera.h"
#include "state/App.h"
#include "state/Globe.h"
#include "ui/RectTransform.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

struct Stats {
  double median, p99;
};

Stats Time(int frames, const std::function<void(int)>& input = {}) {
  std::vector<double> ms;
  for (int i = 0; i < frames; ++i) {
    if (input) input(i);
    auto a = Clock::now();
    engine::Engine::Get().Frame(1.0f / 60.0f);
    ms.push_back(Ms(a, Clock::now()));
  }
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)]};
}

bool Active(const std::string& scene) {
  engine::Scene* s = engine::SceneManager::GetActiveScene();
  return s && s->name() == scene;
}

engine::Vector2 ScreenOf(const std::string& name) {
  engine::GameObject* g = engine::Find(name);
  if (!g) return {0, 0};
  if (auto* r = g->GetComponent<engine::RectTransform>()) {
    engine::Rect rect = r->ScreenRect();
    return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
  }
  engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(g->transform.position());
  return {p.x, p.y};
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 600;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(20, std::atoi(argv[i + 1]));
  engine::Log::SetQuiet(true);
  app::StartEngine(bench::HeadlessConfig(bench::MakeDataDir()));
  app::BootGame();
  engine::Engine::Get().RunFrames(180);
  App::instance()->isTeach = 2;

  for (int dino : {1, 5}) {
    const std::string scene = "Scene" + std::to_string(dino);
    // From the go button to the active workshop: the hub unloads, the loading screen builds the
    // workshop one stage a frame, lets it activate and goes.
    auto a = Clock::now();
    double work = 0;
    Globe::ChangeScene("ChoiceDio", scene);
    int loadFrames = 0;
    while (!Active(scene) && loadFrames < 600) {
      auto f = Clock::now();
      engine::Engine::Get().Frame(1.0f / 60.0f);
      work += Ms(f, Clock::now());
      ++loadFrames;
    }
    std::printf("%-54s %.1f ms of frames (%d frames, %.1f ms wall)\n", ("go button to active " + scene).c_str(), work, loadFrames,
                Ms(a, Clock::now()));
    engine::Engine::Get().RunFrames(30);
    const Stats idle = Time(frames);
    std::printf("%-54s median %.3f ms  p99 %.3f ms\n", (scene + " frame, waiting for a part").c_str(), idle.median, idle.p99);
    // A part dragged out of the tray and dropped beside the model, then carried back and forth
    // over the model and dropped again, again and again.
    const engine::Vector2 tray = ScreenOf("pag1"), slot = ScreenOf("mc1");
    const engine::Vector2 left = slot + engine::Vector2(-90, 160), right = slot + engine::Vector2(90, 160);
    Time(40, [&](int i) {
      if (i == 0) {
        engine::Input::QueueMouseMove(tray);
        engine::Input::QueueMouseButton(0, true);
      } else if (i < 30) {
        engine::Input::QueueMouseMove(tray + (left - tray) * (static_cast<float>(i) / 29.0f));
      } else if (i == 30) {
        engine::Input::QueueMouseButton(0, false);
      }
    });
    if (!engine::Find("mo1")) std::printf("(the part did not leave the tray)\n");
    const Stats drag = Time(frames, [&](int i) {
      const int phase = i % 40;
      const bool there = (i / 40) % 2 == 0;
      const engine::Vector2 a = there ? left : right, b = there ? right : left;
      if (phase == 0) {
        engine::Input::QueueMouseMove(a);
        engine::Input::QueueMouseButton(0, true);
      } else if (phase < 30) {
        engine::Input::QueueMouseMove(a + (b - a) * (static_cast<float>(phase) / 29.0f));
      } else if (phase == 30) {
        engine::Input::QueueMouseButton(0, false);
      }
    });
    std::printf("%-54s median %.3f ms  p99 %.3f ms\n", (scene + " frame, dragging a part").c_str(), drag.median, drag.p99);
    // The timing may stop in the middle of a drag: let go, or the button is still held in the
    // next workshop and its first press there is no press at all.
    engine::Input::QueueMouseButton(0, false);
    engine::Engine::Get().RunFrames(1);
    Globe::ChangeScene(scene, "ChoiceDio");
    engine::Engine::Get().RunFrames(240);
  }
  app::StopEngine();
  return 0;
}
