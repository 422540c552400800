// Command line, engine set-up, boot and the two runners.
#include "Cli.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "Boot.h"
#include "autoplay/Bot.h"
#include <memory>
#include "DevEntry.h"
#include "Printable.h"
#include "SceneJump.h"
#include "Script.h"
#include "ScriptQueries.h"
#include "backends/Window.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Scene.h"
#include "core/Screen.h"
#include "platform/DataDir.h"

namespace app {

namespace {
constexpr double kDefaultHeadlessSeconds = 3.0;

// The data folder may be missing (it is made), but a file or a device in its place is a mistake
// on the command line: one line saying so, before anything is made or moved.
bool CheckDataDir(const std::string& dataDir, std::string& error) {
  if (!dataDir.empty()) engine::DataDir::SetOverride(dataDir);
  else engine::DataDir::ClearOverride();
  const std::string path = engine::DataDir::Locate();
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    error = "the data folder " + Printable(path) + " is not a folder";
    return false;
  }
  if (errno == ENOENT) return true;
  error = "the data folder " + Printable(path) + " cannot be used: " + std::strerror(errno);
  return false;
}

bool CheckAssets(const std::string& assets, std::string& error) {
  std::error_code ec;
  if (std::filesystem::is_directory(std::filesystem::path(assets) / "res", ec)) return true;
  error = "no game assets in " + Printable(assets) + " (it has no res folder)";
  return false;
}
}  // namespace

int Main(int argc, char** argv) {
  Options o;
  std::string error;
  if (!ParseOptions(argc, argv, o, error)) {
    std::fprintf(stderr, "dinoworks: %s\n%s", error.c_str(), UsageText());
    return 2;
  }
  if (o.help) {
    std::fputs(UsageText(), stdout);
    return 0;
  }
  if (o.version) {
    std::puts(VersionText());
    return 0;
  }
  if (o.assets.empty()) o.assets = DefaultAssetDir(argv[0]);
  return Run(o);
}

int Run(const Options& o) {
  if (o.printStore) return PrintStore(o.dataDir);
  {
    std::string error;
    if (!CheckDataDir(o.dataDir, error) || !CheckAssets(o.assets.empty() ? DefaultAssetDir(nullptr) : o.assets, error)) {
      std::fprintf(stderr, "dinoworks: %s\n", error.c_str());
      return 2;
    }
  }

  // The script is read and checked before anything touches the data folder: a run that stops
  // on a bad script leaves the player's disk as it was.
  Script script;
  bool hasScript = !o.script.empty();
  std::unique_ptr<autoplay::Bot> bot;
  if (o.autoplay) {
    // The autoplayer is a script written as it goes: each time the runner has nothing queued it
    // asks the bot for the next few commands.
    AddScriptQueries(script);
    script.SetQuiet(true);
    bot = std::make_unique<autoplay::Bot>(script, o.seed, o.course == "short" ? autoplay::Course::Short : autoplay::Course::Full);
    if (!o.tour.empty()) {
      std::error_code ec;
      std::filesystem::create_directories(o.tour, ec);
      bot->SetTourFolder(o.tour, o.lang.empty() ? "auto" : o.lang);
    }
    autoplay::Bot* b = bot.get();
    script.SetFeeder([b] { return b->Feed(); });
    script.SetFrameHook([b] { b->OnFrame(); });
    hasScript = true;
  } else if (hasScript) {
    AddScriptQueries(script);
    std::string error;
    if (!script.Load(o.script, error)) {
      std::fprintf(stderr, "dinoworks: %s\n", error.c_str());
      return 2;
    }
  }
  if (!o.scene.empty()) {
    std::string error;
    if (!IsScreenName(o.scene, error)) {
      std::fprintf(stderr, "dinoworks: --scene: %s\n", error.c_str());
      return 2;
    }
  }
  if (!o.headless) {
    std::string why;
    if (!engine::Window::DisplayAvailable(&why)) {
      std::fprintf(stderr, "dinoworks: %s\n", why.c_str());
      return 2;
    }
  }
  BootConfig boot;
  boot.options = o;
  if (!StartEngine(boot)) return 2;
  BootGame();
  if (o.scene == "Adventure") {
    // The adventure is opened through its development launcher, which gives it a dinosaur.
    OpenAdventureWhenHubIsUp(o.dino);
  } else if (!o.scene.empty()) {
    std::string error;
    if (!JumpOnceHubIsUp(o.scene, error)) {
      std::fprintf(stderr, "dinoworks: --scene: %s\n", error.c_str());
      StopEngine();
      return 2;
    }
  }

  engine::Engine& e = engine::Engine::Get();
  int status = 0;
  if (o.headless) {
    long long frames = 0;
    long long maxFrames = o.frames >= 0 ? o.frames : -1;
    double maxSeconds = o.seconds >= 0 ? o.seconds : (hasScript || maxFrames >= 0 ? -1 : kDefaultHeadlessSeconds);
    while (!e.quitRequested()) {
      if (maxFrames >= 0 && frames >= maxFrames) break;
      if (maxSeconds >= 0 && engine::Time::timeAsDouble() + 1e-6 >= maxSeconds) break;
      if (hasScript && !script.BeforeFrame()) break;
      e.Frame(kFixedFrameDelta);
      ++frames;
    }
    ReportArrival();
  } else {
    std::string error;
    autoplay::Bot* b = bot.get();
    status = RunInWindow(o, hasScript ? &script : nullptr, error,
                         b ? std::function<void(double)>([b](double ms) { b->FrameDrawn(ms); }) : nullptr);
    if (status == 2) {
      std::fprintf(stderr, "dinoworks: %s\n", error.c_str());
      StopEngine();
      return 2;
    }
  }
  if (bot) {
    if (status == 0) status = bot->status();
    if (bot->status() == 0 && !bot->finishedCourse()) {
      std::fprintf(stdout, "autoplay: stopped before the end of the course\n");
      bot->PrintSummary();
      status = 3;
    }
  } else if (hasScript && script.failures() > 0) {
    std::fprintf(stdout, "script: %d check(s) failed\n", script.failures());
    status = 1;
  }
  StopEngine();
  return status;
}

}  // namespace app

#include "platform/SettingsFileReader.h"

namespace app {

int PrintStore(const std::string& dataDir) {
  std::string problem;
  if (!CheckDataDir(dataDir, problem)) {
    std::fprintf(stderr, "dinoworks: %s\n", problem.c_str());
    return 2;
  }
  // Looking never makes the folder: the path is worked out, not created.
  const std::string path = engine::DataDir::Locate() + "/settings.db";
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    std::fprintf(stderr, "dinoworks: no save yet (%s does not exist)\n", path.c_str());
    return 0;
  }
  std::vector<engine::SettingsEntry> entries;
  std::string error;
  if (!engine::ReadSettingsFile(path, entries, error)) {
    std::fprintf(stderr, "dinoworks: %s\n", error.c_str());
    return 1;
  }
  // One line a key: tabs, line breaks and backslashes inside keys and values are escaped.
  auto escape = [](const std::string& s) {
    std::string out;
    for (char c : s) {
      if (c == '\t') out += "\\t";
      else if (c == '\n') out += "\\n";
      else if (c == '\r') out += "\\r";
      else if (c == '\\') out += "\\\\";
      else out += c;
    }
    return out;
  };
  for (const auto& e : entries)
    std::printf("%s\t%s\t%s\n", escape(e.key).c_str(), engine::SettingsKindName(e.kind), escape(e.value).c_str());
  return 0;
}

}  // namespace app
