// The log capture: queueing from the log notification, the per-frame file append, the red lines.
#include "promo/iphoneTest.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "core/Engine.h"
#include "platform/DataDir.h"
#include "ui/Overlay.h"

namespace {

// The lists every instance shares. The log notification may come from any thread that logs, so
// the lists are guarded; the listener holds them by shared pointer and never looks up the engine.
struct CaptureLists {
  std::mutex mutex;
  std::vector<std::string> writeTxt;
  std::vector<std::string> lines;
};

// One set of lists per engine (the whole process in the game, one test in the tests).
struct CaptureService {
  std::shared_ptr<CaptureLists> lists = std::make_shared<CaptureLists>();
};

std::shared_ptr<CaptureLists> Lists() { return engine::Engine::Get().Service<CaptureService>().lists; }

// Lines that could not be written wait at most this many: a file that stays unwritable must not
// eat the memory.
constexpr size_t kMaxPendingLines = 10000;

void AddScreenLine(CaptureLists& l, std::string line) {
  if (l.lines.size() > iphoneTest::kMaxScreenLines) l.lines.erase(l.lines.begin());
  l.lines.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> iphoneTest::mWriteTxt() {
  auto l = Lists();
  std::lock_guard lock(l->mutex);
  return l->writeTxt;
}

std::vector<std::string> iphoneTest::mLines() {
  auto l = Lists();
  std::lock_guard lock(l->mutex);
  return l->lines;
}

std::string iphoneTest::FileName(const engine::DateTime& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d%02d%02d%02d.txt", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return buf;
}

bool iphoneTest::IsLogFileName(const std::string& name) {
  constexpr size_t kDigits = 14;
  if (name.size() != kDigits + 4 || name.compare(kDigits, 4, ".txt") != 0) return false;
  for (size_t i = 0; i < kDigits; ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  return true;
}

void iphoneTest::DropOldFiles() const {
  const std::filesystem::path folder = std::filesystem::path(outpath).parent_path();
  std::vector<std::string> names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (IsLogFileName(name) && it->is_regular_file(ec)) names.push_back(name);
  }
  // The names are start times, so in name order the oldest come first. A clock set back can
  // put this launch's file among the old ones: it is never the one deleted.
  std::sort(names.begin(), names.end());
  const std::string own = std::filesystem::path(outpath).filename().string();
  size_t excess = names.size() > kMaxLogFiles ? names.size() - kMaxLogFiles : 0;
  for (const std::string& name : names) {
    if (excess == 0) break;
    if (name == own) continue;
    std::filesystem::remove(folder / name, ec);
    --excess;
  }
}

void iphoneTest::Awake() {
  engine::DontDestroyOnLoad(&gameObject());
  outpath = engine::DataDir::FilePath(FileName(engine::Clock::LocalNow()));
  if (!outpath.empty()) {
    // A second launch within the same second starts the same file afresh.
    std::error_code ec;
    std::filesystem::remove(outpath, ec);
    std::ofstream create(outpath, std::ios::binary | std::ios::trunc);
    if (!create) {
      writeFailed_ = true;
      engine::Log::Warning("log capture: cannot create " + outpath);
    } else {
      DropOldFiles();
    }
  }
  std::shared_ptr<CaptureLists> lists = Lists();
  listener_ = engine::Log::AddListener([lists](const std::string& message, const std::string& stack, engine::LogType type) {
    std::lock_guard lock(lists->mutex);
    if (lists->writeTxt.size() + 2 <= kMaxPendingLines) {
      lists->writeTxt.push_back(message);
      lists->writeTxt.push_back(stack);
    }
    if (type == engine::LogType::Log) AddScreenLine(*lists, message);
  });
}

void iphoneTest::Start() { engine::Log::Info(outpath); }

void iphoneTest::Update() { WritePending(); }

bool iphoneTest::s_showOnScreen = false;

void iphoneTest::OnGUI() {
  if (!s_showOnScreen) return;
  for (const std::string& line : mLines()) engine::Overlay::Label(line, engine::Color(1, 0, 0, 1));
}

void iphoneTest::OnApplicationQuit() {
  engine::Log::Info("Quit");
  // No frame follows the quit: write now, or the last lines are lost.
  WritePending();
}

void iphoneTest::OnDestroy() {
  WritePending();
  engine::Log::RemoveListener(listener_);
  listener_ = 0;
}

void iphoneTest::Log(const std::vector<std::string>& objs) {
  std::string joined;
  for (size_t i = 0; i < objs.size(); ++i) {
    if (i) joined += ",";
    joined += objs[i];
  }
  auto l = Lists();
  std::lock_guard lock(l->mutex);
  AddScreenLine(*l, std::move(joined));
}

void iphoneTest::WritePending() {
  std::vector<std::string> pending;
  {
    auto l = Lists();
    std::lock_guard lock(l->mutex);
    if (l->writeTxt.empty()) return;
    pending.swap(l->writeTxt);
  }
  if (writeFailed_ || outpath.empty()) return;  // said once already; the lines cannot go anywhere
  std::ofstream out(outpath, std::ios::binary | std::ios::app);
  for (const std::string& line : pending) {
    out << line << '\n';
  }
  out.close();
  if (!out) {
    writeFailed_ = true;
    engine::Log::Warning("log capture: cannot write " + outpath);
  }
}
