// A read-only look into the settings file.
#include "platform/SettingsFileReader.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace engine {

namespace {

// The game keeps the file in WAL mode, and a save that was cut short by a kill still has its last
// writes in the WAL. Reading through a private copy of both files gives exactly what the game
// would load, and nothing is ever written next to the player's save.
std::string CopyForReading(const std::string& path, std::string& error) {
  char tmpl[] = "/tmp/dinoworks-read-XXXXXX";
  const char* dir = mkdtemp(tmpl);
  if (!dir) {
    error = "cannot make a temporary folder";
    return "";
  }
  std::string copy = std::string(dir) + "/settings.db";
  std::error_code ec;
  std::filesystem::copy_file(path, copy, ec);
  if (ec) {
    error = "cannot read the settings file: " + ec.message();
    std::filesystem::remove_all(dir, ec);
    return "";
  }
  if (std::filesystem::exists(path + "-wal", ec)) std::filesystem::copy_file(path + "-wal", copy + "-wal", ec);
  return copy;
}

}  // namespace

bool ReadSettingsFile(const std::string& path, std::vector<SettingsEntry>& out, std::string& error) {
  out.clear();
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return true;  // no save yet
  std::string copy = CopyForReading(path, error);
  if (copy.empty()) return false;
  struct RemoveCopy {
    std::string dir;
    ~RemoveCopy() {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    }
  } cleanup{std::filesystem::path(copy).parent_path().string()};
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  auto fail = [&](const char* what) {
    error = std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    return false;
  };
  if (rc != SQLITE_OK) return fail("cannot open the settings file");
  sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
  sqlite3_stmt* q = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM settings", -1, &q, nullptr) != SQLITE_OK)
    return fail("not a settings file");
  while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
    SettingsEntry e;
    const unsigned char* key = sqlite3_column_text(q, 0);
    e.key = key ? reinterpret_cast<const char*>(key) : "";
    int kind = sqlite3_column_int(q, 1);
    if (kind == 0) {
      e.kind = SettingsKind::Int;
      e.value = SettingsValueText(SettingsValue(std::in_place_index<0>, static_cast<std::int32_t>(sqlite3_column_int64(q, 2))));
    } else if (kind == 1) {
      e.kind = SettingsKind::Float;
      // SQLite keeps a NaN as NULL.
      float f = sqlite3_column_type(q, 2) == SQLITE_NULL ? std::nanf("") : static_cast<float>(sqlite3_column_double(q, 2));
      e.value = SettingsValueText(SettingsValue(std::in_place_index<1>, f));
    } else {
      e.kind = SettingsKind::String;
      const unsigned char* v = sqlite3_column_text(q, 2);
      int n = sqlite3_column_bytes(q, 2);
      e.value = v ? std::string(reinterpret_cast<const char*>(v), static_cast<size_t>(n)) : "";
    }
    out.push_back(std::move(e));
  }
  sqlite3_finalize(q);
  if (rc != SQLITE_DONE) return fail("cannot read the settings file");
  sqlite3_close(db);
  std::sort(out.begin(), out.end(), [](const SettingsEntry& a, const SettingsEntry& b) { return a.key < b.key; });
  return true;
}

}  // namespace engine
