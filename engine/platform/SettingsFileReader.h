// Reads every entry of a settings file without changing anything: no file is created, moved or
// written (for the --print-store view of a save). Depends on SQLite (kept in the .cpp).
#pragma once
#include <string>
#include <vector>

#include "platform/SettingsStore.h"

namespace engine {

/// Entries of the settings file at `path`, sorted by key. A missing file gives no entries and
/// true; a file that cannot be read gives false with `error` set.
bool ReadSettingsFile(const std::string& path, std::vector<SettingsEntry>& out, std::string& error);

}  // namespace engine
