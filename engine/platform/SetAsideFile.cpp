// Setting a file aside under a fresh name with POSIX renames that never replace a target.
#include "platform/SetAsideFile.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "core/Log.h"

namespace engine {
namespace {

// More than this many set-aside files from the same second means something is looping.
constexpr int kMaxNameAttempts = 1000;

bool PathExists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

// rename() that fails with EEXIST instead of replacing the target. Where the file system cannot
// do that atomically, checking first is good enough: only this process writes the data folder.
bool RenameNoReplace(const std::string& from, const std::string& to, int& error) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  error = errno;
  if (error != EINVAL && error != ENOSYS) return false;
  if (PathExists(to)) {
    error = EEXIST;
    return false;
  }
  if (std::rename(from.c_str(), to.c_str()) == 0) return true;
  error = errno;
  return false;
}

std::string TimeStamp(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

std::string SetAsideFile(const std::string& path, std::string_view label, std::time_t when,
                         std::initializer_list<std::string_view> companionSuffixes) {
  // A path that cannot even be looked at (a part of it is not a folder, no permission) has no
  // free name either: say why once, instead of trying every name.
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) {
    Log::Error("cannot move " + path + " aside: " + std::strerror(errno));
    return "";
  }
  std::vector<std::string> suffixes;
  for (std::string_view s : companionSuffixes) {
    if (PathExists(path + std::string(s))) suffixes.emplace_back(s);
  }
  const std::string base = path + "." + std::string(label) + "-" + TimeStamp(when);

  for (int attempt = 0; attempt < kMaxNameAttempts; ++attempt) {
    std::string target = attempt == 0 ? base : base + "-" + std::to_string(attempt);
    bool free = !PathExists(target);
    for (const auto& s : suffixes) free = free && !PathExists(target + s);
    if (!free) continue;

    int error = 0;
    if (!RenameNoReplace(path, target, error)) {
      if (error == EEXIST) continue;  // taken between the check and the rename
      Log::Error("cannot move " + path + " aside to " + target + ": " + std::strerror(error));
      return "";
    }
    std::vector<std::string> moved;
    for (const auto& s : suffixes) {
      if (RenameNoReplace(path + s, target + s, error)) {
        moved.push_back(s);
        continue;
      }
      Log::Error("cannot move " + path + s + " aside to " + target + s + ": " + std::strerror(error));
      // Put back what was moved so the files that belong together stay together.
      for (const auto& m : moved) RenameNoReplace(target + m, path + m, error);
      RenameNoReplace(target, path, error);
      return "";
    }
    return target;
  }
  Log::Error("cannot move " + path + " aside: every name " + base + "-N is taken");
  return "";
}

}  // namespace engine
