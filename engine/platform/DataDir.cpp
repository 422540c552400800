// Finding and creating the private data folder.
#include "platform/DataDir.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "core/Log.h"

namespace engine::DataDir {
namespace {

constexpr const char* kAppFolder = "dinoworks";

struct State {
  std::string override;
  std::string created;  // the last folder made or found, so each folder is made only once
};

State& GetState() {
  static State state;
  return state;
}

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// mkdir -p with private permissions for the folders we make; existing folders are left as they are.
bool MakeFolders(const std::string& path) {
  std::string partial;
  std::size_t pos = 0;
  while (pos <= path.size()) {
    std::size_t next = path.find('/', pos);
    if (next == std::string::npos) next = path.size();
    partial = path.substr(0, next);
    pos = next + 1;
    if (partial.empty()) continue;  // the root
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) {
      Log::Error("data folder: cannot create " + partial + ": " + std::strerror(errno));
      return false;
    }
  }
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    Log::Error("data folder: " + path + " is not a folder");
    return false;
  }
  return true;
}

std::string HomeFromPasswd() {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
    return found->pw_dir;
  }
  return "";
}

}  // namespace

void SetOverride(std::string_view dir) {
  if (dir.empty()) {
    ClearOverride();
    return;
  }
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(dir), ec);
  GetState().override = WithoutTrailingSlash(ec ? std::string(dir) : absolute.lexically_normal().string());
}

void ClearOverride() { GetState().override.clear(); }

std::string Resolve(const char* xdgDataHome, const char* home) {
  // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
  if (xdgDataHome && xdgDataHome[0] == '/') return WithoutTrailingSlash(xdgDataHome) + "/" + kAppFolder;
  std::string base = home && home[0] == '/' ? std::string(home) : HomeFromPasswd();
  if (base.empty()) {
    // No home at all (a stripped-down service account): stay next to where the game was started.
    std::error_code ec;
    base = std::filesystem::current_path(ec).string();
    if (ec || base.empty()) base = "/tmp";
  }
  return WithoutTrailingSlash(base) + "/.local/share/" + kAppFolder;
}

std::string Locate() {
  State& s = GetState();
  return !s.override.empty() ? s.override : Resolve(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::string Path() {
  State& s = GetState();
  std::string path = Locate();
  if (path != s.created) {
    // Remember failures too: the error is logged once, not on every file the game opens.
    MakeFolders(path);
    s.created = path;
  }
  return path;
}

std::string FilePath(std::string_view name) {
  bool safe = !name.empty() && name.front() != '/' && name.find('\0') == std::string_view::npos;
  std::size_t pos = 0;
  while (safe && pos <= name.size()) {
    std::size_t next = name.find('/', pos);
    if (next == std::string_view::npos) next = name.size();
    std::string_view part = name.substr(pos, next - pos);
    safe = !part.empty() && part != "." && part != "..";
    pos = next + 1;
  }
  if (!safe) {
    Log::Error("data folder: refusing file name \"" + std::string(name) + "\"");
    return "";
  }
  return Path() + "/" + std::string(name);
}

}  // namespace engine::DataDir
