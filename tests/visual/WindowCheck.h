// What the window checks share: the game booted on a fresh data folder with the built assets in
// a real 540 x 960 window with its renderer (Xvfb with Mesa's software renderer), and the
// bit-for-bit comparison of two pictures of one frame.
#pragma once
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Boot.h"
#include "backends/GlRenderer.h"
#include "backends/Window.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "render/Texture.h"

class WindowCheck {
 public:
  static constexpr int kWidth = 540, kHeight = 960;

  /// Reads the command line (`CHECK OUT_DIR`: where pictures that differ go, made here), starts
  /// the engine, opens the window and the renderer. 0 when all is ready; else the exit status (2
  /// for a bad command line, 1 when the game or the window cannot start), the reason printed.
  int Start(int argc, char** argv) {
    if (argc < 2) {
      std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
      return 2;
    }
    outDir = argv[1];
    std::filesystem::create_directories(outDir);
    char dataTemplate[] = "/tmp/dinoworks-check-XXXXXX";
    if (const char* made = mkdtemp(dataTemplate)) dataDir_ = made;
    if (dataDir_.empty()) return 1;
    engine::Log::SetQuiet(true);
    app::BootConfig cfg;
    cfg.options.headless = true;
    cfg.options.dataDir = dataDir_;
    cfg.options.assets = DINO_ASSET_DIR;
    cfg.options.lang = "cn";
    cfg.options.windowWidth = kWidth;
    cfg.options.windowHeight = kHeight;
    if (!app::StartEngine(cfg)) {
      std::fprintf(stderr, "the engine did not start\n");
      return 1;
    }
    started_ = true;
    engine::WindowConfig wc;
    wc.width = kWidth;
    wc.height = kHeight;
    std::string error;
    window_ = engine::Window::Open(wc, &error);
    renderer_ = window_ ? engine::GlRenderer::Create(&error) : nullptr;
    if (!renderer_) {
      std::fprintf(stderr, "no window: %s\n", error.c_str());
      return 1;
    }
    width = window_->drawableWidth();
    height = window_->drawableHeight();
    return 0;
  }

  ~WindowCheck() {
    renderer_.reset();
    window_.reset();
    if (started_) app::StopEngine();
    std::error_code ec;
    if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
  }

  engine::Window& window() { return *window_; }
  engine::GlRenderer& renderer() { return *renderer_; }

  /// One step of the game (window events first), not yet drawn.
  void Step() {
    window_->PumpEvents();
    engine::Engine::Get().Frame(app::kFixedFrameDelta);
  }
  /// One step of the game, drawn and shown.
  void Frame() {
    Step();
    renderer_->Render(width, height);
    window_->Present();
  }
  /// Starts the game and draws frames until the hub is up (at most 1200).
  void BootToHub() {
    app::BootGame();
    for (int i = 0; i < 1200 && ActiveScreen() != "ChoiceDio"; ++i) Frame();
  }
  /// The active screen once no loading screen covers it ("" before).
  static std::string ActiveScreen() {
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    return s && !engine::SceneManager::GetSceneByName("Loading") ? s->name() : std::string();
  }

  /// True when the two pictures are the same to the last bit; else saves both as
  /// BASE_NAMEA.png and BASE_NAMEB.png and returns how many pixels differ in `differing`.
  static bool SamePictures(int w, int h, const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                           const std::string& base, const char* nameA, const char* nameB, int& differing) {
    if (a == b) return true;
    differing = 0;
    for (size_t i = 0; i + 3 < std::min(a.size(), b.size()); i += 4)
      if (!std::equal(&a[i], &a[i] + 3, &b[i])) ++differing;
    engine::SavePng(base + nameA + ".png", w, h, a);
    engine::SavePng(base + nameB + ".png", w, h, b);
    return false;
  }

  std::string outDir;
  int width = 0, height = 0;

 private:
  std::string dataDir_;
  bool started_ = false;
  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<engine::GlRenderer> renderer_;
};
