// Moving an unusable file (a damaged save, a broken cache file) out of the way under a new
// name, so the game can start fresh while the old bytes stay on disk for a parent or a
// maintainer to recover. Nothing is ever deleted or overwritten.
#pragma once
#include <ctime>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// Renames `path` to "<path>.<label>-<YYYYmmdd-HHMMSS>" (local time of `when`), or with "-1",
/// "-2", ... appended when that name is taken. Each existing companion "<path><suffix>" (for
/// example a database's "-wal" file) moves with it to "<new path><suffix>", so a pair of files
/// that belong together stays together. Never replaces an existing file: a name is used only
/// when it and all its companion names are free. All or nothing: when any move fails, the
/// moves already made are undone. Returns the new path, or "" (after logging why) on failure.
std::string SetAsideFile(const std::string& path, std::string_view label, std::time_t when,
                         std::initializer_list<std::string_view> companionSuffixes = {});

}  // namespace engine
