// A whole game run in the headless runner for tests: a fresh data folder, the built assets, the
// real scenes, frames stepped by hand, and what the screen shows.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Boot.h"
#include "Cli.h"
#include "core/Engine.h"
#include "core/Input.h"
#include "core/Log.h"
#include "core/Object.h"
#include "core/Resource.h"
#include "core/Scene.h"
#include "platform/DataDir.h"
#include "platform/SettingsFileReader.h"
#include "render/Sprite.h"
#include "state/App.h"
#include "ui/Image.h"
#include "ui/Text.h"

namespace testgame {

inline std::string MakeTempDir() {
  char tmpl[] = "/tmp/dinoworks-test-XXXXXX";
  char* d = mkdtemp(tmpl);
  return d ? d : "/tmp";
}

/// Runs the program as `dinoworks ARGS…` would from the command line; its exit code.
inline int RunMain(std::vector<std::string> args) {
  args.insert(args.begin(), "dinoworks");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return app::Main(static_cast<int>(argv.size()), argv.data());
}

class GameRun : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    engine::Input::Reset();
    dataDir = MakeTempDir();
  }
  void TearDown() override {
    Stop();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    engine::Input::Reset();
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
  /// Starts the game and runs its first frame, on which start-up has loaded the record (or
  /// written a new save); `prepare` then changes the record as a returning player's save would.
  void StartPrepared(const std::string& lang, const std::function<void(App&)>& prepare) {
    Start(lang);
    if (!running) return;
    Frames(1);
    if (prepare) prepare(app());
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

  /// True when an active object of that name is on the screen.
  static bool Active(const std::string& name) { return engine::Find(name) != nullptr; }
  /// The component of type T on the active object `name`, or nullptr.
  template <class T> static T* On(const std::string& name) {
    engine::GameObject* g = engine::Find(name);
    return g ? g->GetComponent<T>() : nullptr;
  }
  /// The text the active object `name` shows, "(none)" where there is none.
  static std::string TextOf(const std::string& name) {
    engine::Text* t = On<engine::Text>(name);
    return t ? t->text : "(none)";
  }
  /// True when the active object `name` shows the picture at `path`.
  static bool Shows(const std::string& name, const std::string& path) {
    engine::Image* image = On<engine::Image>(name);
    return image && image->sprite && image->sprite == engine::Resources::Load<engine::Sprite>(path);
  }

  std::string dataDir;
  bool running = false;
  /// The screen the game starts on, as --window and --safe-area give it.
  int windowWidth = 540, windowHeight = 960;
  std::optional<std::array<float, 4>> safeArea;
};

}  // namespace testgame
