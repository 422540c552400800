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

/// A private copy of the settings file and its WAL in a new temporary folder, removed with the
/// folder when this goes. A kill may leave the last writes in the WAL; opening the copy gives
/// exactly what the game would load, and nothing is written next to the player's save.
class SettingsFileCopy {
 public:
  /// Empty Path() with `error` set when the copy could not be made.
  SettingsFileCopy(const std::string& path, std::string& error);
  ~SettingsFileCopy();
  SettingsFileCopy(const SettingsFileCopy&) = delete;
  SettingsFileCopy& operator=(const SettingsFileCopy&) = delete;
  const std::string& Path() const { return copy_; }

 private:
  std::string dir_, copy_;
};

}  // namespace engine
