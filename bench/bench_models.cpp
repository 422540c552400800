// Building the five complete dinosaur models as scene objects (what the hub does while loading).
#include <benchmark/benchmark.h>

#include "core/Engine.h"
#include "core/Log.h"
#include "models/ModelObjects.h"
#include "render/Mesh.h"
#include "render/MeshRenderer.h"
#include "render/RenderResources.h"
#include "state/App.h"

namespace {

// Only the creation of the root and the five builds is timed. The engine, the App record and the
// model materials are set up once before the loop, and the record has its initial state before the
// first build reads it.
void BM_BuildAllFiveCompleteModels(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  engine::Engine::Create();
  engine::RegisterRenderResources();
  // The models read their colours and fitted weapons from the record.
  App* app = engine::CreateObject("record")->AddComponent<App>();
  app->BuildInitialState();
  models::RegisterModelMaterials();
  int objects = 0;
  long long triangles = 0;
  for (auto _ : state) {
    engine::GameObject* root = engine::CreateObject("models");
    for (int dino = 1; dino <= 5; ++dino) models::BuildCompleteModel(dino, &root->transform);
    // Counting, destroying and the frame after it stay off the clock. Both totals are set afresh
    // in each pass, so the counters report one set of five models, not a sum over iterations.
    state.PauseTiming();
    auto renderers = root->GetComponentsInChildren<engine::MeshRenderer>(true);
    objects = static_cast<int>(renderers.size());
    triangles = 0;
    for (auto* r : renderers)
      if (auto m = r->mesh()) triangles += m->triangleCount();
    engine::Destroy(root);
    engine::Engine::Get().Frame(1.0f / 60.0f);
    state.ResumeTiming();
  }
  state.counters["renderers"] = objects;
  state.counters["triangles"] = static_cast<double>(triangles);
  engine::Engine::Destroy();
}
BENCHMARK(BM_BuildAllFiveCompleteModels)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
