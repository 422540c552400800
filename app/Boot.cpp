// Engine and service set-up for a run, the boot of the game, the window runner and teardown.
#include "Boot.h"

#include "promo/iphoneTest.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <utility>

#include "Script.h"
#include "audio/AudioBackend.h"
#include "audio/AudioClip.h"
#include "backends/WindowRunner.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Resource.h"
#include "core/Scene.h"
#include "core/Screen.h"
#include "platform/DataDir.h"
#include "platform/Settings.h"
#include "platform/SqliteSettingsStore.h"
#include "platform/SystemLanguage.h"
#include "render/RenderResources.h"
#include "ui/UiSystem.h"
#include "scenes/Scenes.h"
#include "promo/SeverManager.h"
#include "promo/iphoneTest.h"
#include "state/App.h"

namespace app {

namespace {
// The headless runner's wall clock starts here, so a run is the same every time.
constexpr engine::DateTime kHeadlessClockStart{2026, 1, 1, 8, 0, 0, 0};
}  // namespace

std::string DefaultAssetDir(const char* argv0) {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) exe = std::filesystem::absolute(argv0 ? argv0 : ".", ec);
  std::filesystem::path dir = exe.parent_path();
  for (auto candidate : {dir / "assets", dir.parent_path() / "assets"})
    if (std::filesystem::is_directory(candidate / "res", ec)) return candidate.string();
  return (dir.parent_path() / "assets").string();
}

bool StartEngine(const BootConfig& config) {
  const Options& o = config.options;
  if (!o.dataDir.empty()) engine::DataDir::SetOverride(o.dataDir);
  else engine::DataDir::ClearOverride();

  engine::EngineConfig ec;
  ec.seed = o.seed;
  engine::Engine::Create(ec);
  engine::Screen::Reset();
  engine::Screen::SetSize(o.windowWidth, o.windowHeight);
  if (o.hasSafeArea) engine::Screen::SetSafeArea({o.safeArea[0], o.safeArea[1], o.safeArea[2], o.safeArea[3]});
  if (o.headless) engine::Clock::SetLocal(kHeadlessClockStart);

  std::string assets = o.assets.empty() ? DefaultAssetDir(nullptr) : o.assets;
  engine::Resources::SetRoot(assets + "/res");
  engine::RegisterRenderResources();
  engine::ui::Install();
  engine::AudioClip::RegisterLoader();
  engine::audio::UseBackend(o.headless ? engine::audio::Backend::Headless : engine::audio::Backend::Sdl);

  engine::Settings::Install(std::make_unique<engine::SqliteSettingsStore>(engine::DataDir::FilePath("settings.db")));
  if (o.hasCatalogueUrl) SeverManager::SEVER_URL = o.catalogueUrl;
  // The language is chosen at start-up from the system unless the player asked for one. One asked
  // for is taken as the device's language too, as on a phone set to it: what reads the device's
  // language (the adventure's countdown and pictures) then agrees with the rest of the game.
  App::language = o.lang.empty() ? "auto" : o.lang;
  if (o.lang == "cn") engine::SystemLanguage::SetOverride("zh_CN");
  if (o.lang == "en") engine::SystemLanguage::SetOverride("en");
  iphoneTest::s_showOnScreen = o.showLog;
  return true;
}

void BootGame() {
  content::RegisterScenes();
  engine::Scene* boot = engine::SceneManager::LoadScene("Boot");
  engine::SceneManager::SetActiveScene(boot);
}

void ReportArrival() {
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  std::string loaded;
  for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
    engine::Scene* s = engine::SceneManager::GetSceneAt(i);
    if (!s || !s->isLoaded()) continue;
    loaded += (loaded.empty() ? "" : ", ") + s->name();
  }
  std::printf("arrived at %s after %.2f s (loaded: %s)\n", active ? active->name().c_str() : "nothing",
              engine::Time::timeAsDouble(), loaded.c_str());
  std::fflush(stdout);
}

int RunInWindow(const Options& o, Script* script, std::string& error, std::function<void(double)> framePresented) {
  engine::WindowRunOptions w;
  w.width = o.windowWidth;
  w.height = o.windowHeight;
  w.fullscreen = o.fullscreen;
  w.screenshotPath = o.screenshot;
  w.profilePath = o.profile;
  w.plainRender = o.plainRender;
  if (o.frames >= 0) {
    w.maxFrames = o.frames;
    if (!o.screenshot.empty()) w.screenshotFrame = o.frames;
  }
  if (o.seconds >= 0) w.maxSeconds = o.seconds;
  if (script) w.fixedDelta = kFixedFrameDelta;
  w.framePresented = std::move(framePresented);
  // A script's waits are stepped without being drawn: only the pictures it takes are looked at.
  // The autoplayer in the window is a demo (and measures frame times): it draws everything.
  if (script && !o.autoplay && !o.drawEveryFrame && o.profile.empty()) {
    w.unseenFrame = [script] { return script->waitingFrame(); };
    w.realTimeWork = [script] { return script->realTimeWork(); };
  }
  return engine::RunWindow(w, [script] { return script ? script->BeforeFrame() : true; }, &error);
}

void StopEngine() {
  if (engine::Engine::Exists()) {
    engine::Engine::Get().NotifyQuit();
    engine::Engine::Destroy();
  }
  engine::Settings::Flush();
  engine::Settings::Shutdown();
}

}  // namespace app
