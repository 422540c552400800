// Rendering costs: building a camera's draw lists for N renderers (no GPU), and whole GL frames
// of N meshes in a window when a display exists (Xvfb with Mesa's software renderer on the
// build machines). Numbers are printed, never checked.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "backends/GlRenderer.h"
#include "backends/Window.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "core/Screen.h"
#include "render/Camera.h"
#include "render/Material.h"
#include "render/MeshFilter.h"
#include "render/MeshRenderer.h"
#include "render/Quality.h"
#include "render/RenderList.h"

using namespace engine;

namespace {

// Both are filled by main and stay null without a display. BM_GlFrame uses them unchecked, which
// holds because main registers it only once a renderer exists.
std::unique_ptr<Window> g_window;
std::unique_ptr<GlRenderer> g_renderer;

// A grid of n parts of the shapes the dinosaurs are made of, in front of a camera, over ground.
Camera* BuildScene(int n) {
  // Each call makes its own engine, so the calling benchmark has to end with Engine::Destroy.
  Engine::Create();
  Screen::SetSize(540, 960);
  SceneManager::RegisterScene("Bench", "Bench", {[n](Scene& s) {
    s.skybox = Material::CreateSky("sky", Color(0.2f, 0.5f, 0.9f), Color(0.9f, 0.95f, 1.0f));
    GameObject* cam = CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform.localPosition = {0, 12, -30};
    cam->transform.SetLocalEulerAngles({20, 0, 0});
    cam->AddComponent<Camera>();
    auto ground = std::make_shared<Material>("ground", Color(0.9f, 0.88f, 0.8f));
    GameObject* g = CreateObject("ground");
    g->transform.localScale = Vector3(60, 1, 60);
    g->AddComponent<MeshFilter>(Mesh::Primitive(PrimitiveType::Plane));
    g->AddComponent<MeshRenderer>()->SetSharedMaterial(ground);
    const PrimitiveType shapes[] = {PrimitiveType::RoundedBox, PrimitiveType::Cylinder, PrimitiveType::Sphere,
                                    PrimitiveType::Wedge, PrimitiveType::Cone};
    const Color colors[] = {{0.9f, 0.3f, 0.2f}, {0.3f, 0.3f, 0.35f}, {1, 0.8f, 0.2f}, {0.2f, 0.5f, 0.9f}};
    std::vector<std::shared_ptr<Material>> mats;
    for (Color c : colors) mats.push_back(std::make_shared<Material>("m", c));
    // The smallest square grid that holds n parts: 50 gives side 8, 200 gives 15 and 1000 gives
    // 32.
    int side = 1;
    while (side * side < n) ++side;
    for (int i = 0; i < n; ++i) {
      GameObject* p = CreateObject("part");
      // Column from the remainder, row from the quotient. With n = 50, columns run from -4 to 3 (x
      // -6.4 to 4.8) and rows from 0 to 6 (z 0 to 9.6).
      p->transform.localPosition = {(i % side - side / 2) * 1.6f, 0.6f, (i / side) * 1.6f};
      p->transform.SetLocalEulerAngles({0, i * 17.0f, 0});
      // Five shapes against four colours, so a pairing comes back only after 20 parts.
      p->AddComponent<MeshFilter>(Mesh::Primitive(shapes[i % 5]));
      p->AddComponent<MeshRenderer>()->SetSharedMaterial(mats[i % mats.size()]);
    }
  }});
  SceneManager::SetActiveScene(SceneManager::LoadScene("Bench"));
  return Camera::main();
}

void BM_BuildDrawList(benchmark::State& state) {
  Camera* cam = BuildScene(static_cast<int>(state.range(0)));
  // One list serves all iterations; the counter reads what the last build left in it.
  CameraDrawList list;
  for (auto _ : state) {
    BuildDrawList(*cam, list, -1, Quality::shadowDistance());
    benchmark::DoNotOptimize(list.opaque.data());
  }
  state.counters["visible"] = static_cast<double>(list.opaque.size());
  Engine::Destroy();
}
BENCHMARK(BM_BuildDrawList)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_GlFrame(benchmark::State& state) {
  BuildScene(static_cast<int>(state.range(0)));
  // One engine frame runs before the timing starts. The loop then draws the same unchanged scene,
  // so no update cost is counted.
  Engine::Get().Frame(1.0f / 60.0f);
  for (auto _ : state) {
    g_renderer->Render(g_window->drawableWidth(), g_window->drawableHeight());
    // GL may return before the drawing is done, so the wait belongs inside the timed loop.
    g_renderer->Finish();
  }
  state.counters["drawCalls"] = g_renderer->stats().drawCalls;
  state.counters["triangles"] = g_renderer->stats().triangles;
  Engine::Destroy();
}

}  // namespace

int main(int argc, char** argv) {
  Log::SetQuiet(true);
  benchmark::Initialize(&argc, argv);
  Engine::Create();
  std::string error;
  g_window = Window::Open(WindowConfig{}, &error);
  if (g_window) g_renderer = GlRenderer::Create(&error);
  if (g_renderer) {
    std::printf("GL frames on %s\n", g_renderer->contextDescription().c_str());
    // Registered at run time, unlike the draw list benchmark, because it depends on the window and
    // renderer having been created.
    benchmark::RegisterBenchmark("BM_GlFrame", BM_GlFrame)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);
  } else {
    std::printf("GL frames skipped: %s\n", error.c_str());
  }
  // This engine served only the window and renderer setup; it goes before the benchmarks create
  // their own.
  Engine::Destroy();
  benchmark::RunSpecifiedBenchmarks();
  // The renderer goes first, while the window it draws to still exists.
  g_renderer.reset();
  g_window.reset();
  benchmark::Shutdown();
  return 0;
}
