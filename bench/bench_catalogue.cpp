// The more-games catalogue: parsing a 1 MB catalogue, and the hub's frames while the catalogue
// and twenty 300 × 300 pictures download from a loopback server, against the same frames with
// no server, side by side in one run. Frames are paced at 60 a second (as on a phone), so the
// downloads spread over real frames; each frame's own work is timed. Numbers are printed,
// never checked.
#include <benchmark/benchmark.h>

#include <httplib.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "BenchBoot.h"
#include "Boot.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "platform/HttpClient.h"
#include "platform/Worker.h"
#include "promo/CatalogueText.h"
#include "promo/SeverManager.h"
#include "render/Texture.h"

namespace {

// A catalogue of kMaxItems games padded with a long description each, about 1 MB.
std::string BigCatalogue() {
  std::string list;
  const std::string description(15500, 'd');
  for (size_t i = 0; i < SeverManager::kMaxItems; ++i)
    list += std::string(i ? "," : "") + "{\"appid\": \"" + std::to_string(i) + "\", \"packageName\": \"com.example.game" +
            std::to_string(i) + "\", \"imgURL\": \"pic/game" + std::to_string(i) + ".png?v=3\", \"description\": \"" +
            description + "\"}";
  return "{\"updateTime\": 3, \"list\": [" + list + "]}";
}

void BM_ParseCatalogue1MB(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  const std::string text = BigCatalogue();
  std::string cacheText;
  for (auto _ : state) {
    auto data = catalogue::Parse(text, &cacheText);
    benchmark::DoNotOptimize(data);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["kB"] = static_cast<double>(text.size()) / 1024.0;
}
BENCHMARK(BM_ParseCatalogue1MB)->Unit(benchmark::kMillisecond);

std::string Picture(int seed) {
  std::vector<uint8_t> rgba(300 * 300 * 4);
  for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>((i * 7 + static_cast<size_t>(seed) * 31) ^ (i >> 9));
  std::vector<uint8_t> png;
  engine::EncodePng(300, 300, rgba, png);
  return std::string(png.begin(), png.end());
}

struct Times {
  double median = 0, p99 = 0, worst = 0;
  int frames = 0;
};
struct FrameTimes {
  Times wall, cpu;
};

// The calling thread's own processor time, ms: what the frame itself cost, without the time the
// system gave to other threads (the worker, other programs) in the middle of it.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
Times Summary(std::vector<double> ms) {
  Times t;
  if (ms.empty()) return t;
  std::sort(ms.begin(), ms.end());
  t.frames = static_cast<int>(ms.size());
  t.median = ms[ms.size() / 2];
  t.p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  t.worst = ms.back();
  return t;
}

// Opens the hub headless (first run, fresh data folder) and times `frames` paced frames from
// the frame the hub is active. With `url`, also counts the frames until the downloads ended.
FrameTimes HubFrames(const std::string& url, int frames, int* downloadFrames) {
  const std::string dir = bench::MakeDataDir();
  app::BootConfig cfg = bench::HeadlessConfig(dir);
  cfg.options.hasCatalogueUrl = true;
  cfg.options.catalogueUrl = url;
  app::StartEngine(cfg);
  app::BootGame();
  engine::Engine& e = engine::Engine::Get();
  for (int i = 0; i < 600; ++i) {
    e.Frame(1.0f / 60.0f);
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    if (s && s->name() == "ChoiceDio") break;
  }
  std::vector<double> ms, cpu;
  auto next = std::chrono::steady_clock::now();
  int busyFrames = 0;
  for (int i = 0; i < frames; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuMs();
    e.Frame(1.0f / 60.0f);
    cpu.push_back(ThreadCpuMs() - cpuStart);
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    auto* http = e.FindService<engine::HttpClient>();
    auto* worker = e.FindService<engine::Worker>();
    if ((http && http->activeCount() > 0) || (worker && worker->pendingCount() > 0)) busyFrames = i + 1;
    next += std::chrono::microseconds(16667);
    std::this_thread::sleep_until(next);
  }
  if (downloadFrames) *downloadFrames = busyFrames;
  app::StopEngine();
  std::filesystem::remove_all(dir);
  return {Summary(ms), Summary(cpu)};
}

void PrintHubFramesWithDownloads() {
  httplib::Server server;
  std::string doc;
  std::vector<std::string> pictures;
  for (int i = 0; i < 20; ++i) {
    pictures.push_back(Picture(i));
    doc += std::string(i ? "," : "") + "{\"appid\":\"" + std::to_string(i) + "\",\"packageName\":\"com.example.g" +
           std::to_string(i) + "\",\"imgURL\":\"pic/g" + std::to_string(i) + ".png\"}";
  }
  doc = "{\"updateTime\":1,\"list\":[" + doc + "]}";
  server.Get("/app/json/moregamesandroid.json", [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(doc, "application/json");
  });
  server.Get(R"(/app/pic/g(\d+)\.png)", [&](const httplib::Request& req, httplib::Response& res) {
    // A little network time per picture, so that the twenty spread over many frames.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    res.set_content(pictures[static_cast<size_t>(std::stoi(req.matches[1]))], "image/png");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread listener([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  constexpr int kFrames = 240;
  int downloadFrames = 0;
  const FrameTimes quiet = HubFrames("", kFrames, nullptr);
  const FrameTimes loading = HubFrames("http://127.0.0.1:" + std::to_string(port) + "/app/", kFrames, &downloadFrames);
  server.stop();
  listener.join();
  std::printf("hub frames (headless, paced at 60/s, %d frames each; the downloads ran for the first %d):\n", kFrames,
              downloadFrames);
  auto row = [](const char* name, const Times& t) {
    std::printf("  %-46s median %6.3f ms  p99 %6.3f ms  worst %6.3f ms\n", name, t.median, t.p99, t.worst);
  };
  row("no server, wall time", quiet.wall);
  row("catalogue + 20 pictures downloading, wall time", loading.wall);
  row("no server, main thread's processor time", quiet.cpu);
  row("downloading, main thread's processor time", loading.cpu);
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log::SetQuiet(true);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintHubFramesWithDownloads();
  return 0;
}
