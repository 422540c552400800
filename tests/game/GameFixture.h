// A whole game run in the headless runner for tests: a fresh data folder, the built assets, the
// real scenes, and frames stepped by hand.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Boot.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "platform/DataDir.h"
#include "platform/SettingsFileReader.h"
#include "state/App.h"

namespace testgame {

inline std::string MakeTempDir() {
  char tmpl[] = "/tmp/dinoworks-test-XXXXXX";
  char* d = mkdtemp(tmpl);
  return d ? d : "/tmp";
}

class GameRun : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    dataDir = MakeTempDir();
  }
  void TearDown() override {
    Stop();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }

  /// Starts the game as `dinoworks --headless` would, with language `lang` ("" = system).
  void Start(const std::string& lang = "cn") {
    app::BootConfig cfg;
    cfg.options.headless = true;
    cfg.options.dataDir = dataDir;
    cfg.options.assets = DINO_ASSET_DIR;
    cfg.options.lang = lang;
    cfg.options.windowWidth = windowWidth;
    cfg.options.windowHeight = windowHeight;
    if (safeArea) {
      cfg.options.hasSafeArea = true;
      std::copy(safeArea->begin(), safeArea->end(), cfg.options.safeArea);
    }
    ASSERT_TRUE(app::StartEngine(cfg));
    app::BootGame();
    running = true;
  }
  void Stop() {
    if (!running) return;
    app::StopEngine();
    running = false;
  }
  void Frames(int n) { engine::Engine::Get().RunFrames(n, 1.0f / 60.0f); }
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
  App& app() { return *App::instance(); }

  /// The saved keys and their values as the file holds them now.
  std::map<std::string, std::string> Store() {
    std::vector<engine::SettingsEntry> entries;
    std::string error;
    EXPECT_TRUE(engine::ReadSettingsFile(dataDir + "/settings.db", entries, error)) << error;
    std::map<std::string, std::string> out;
    for (auto& e : entries) out[e.key] = e.value;
    return out;
  }

  bool IsActiveScene(const std::string& name) {
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    return s && s->name() == name;
  }

  std::string dataDir;
  bool running = false;
  /// The screen the game starts on, as --window and --safe-area give it.
  int windowWidth = 540, windowHeight = 960;
  std::optional<std::array<float, 4>> safeArea;
};

}  // namespace testgame
