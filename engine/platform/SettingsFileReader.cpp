// A read-only look into the settings file.
#include "platform/SettingsFileReader.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <limits>

namespace engine {

SettingsFileCopy::SettingsFileCopy(const std::string& path, std::string& error) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/dinoworks-read-XXXXXX";
  std::vector<char> tmpl(pattern.begin(), pattern.end());
  tmpl.push_back('\0');
  const char* dir = mkdtemp(tmpl.data());
  if (!dir) {
    error = "cannot make a temporary folder";
    return;
  }
  dir_ = dir;
  std::string copy = dir_ + "/settings.db";
  std::error_code ec;
  std::filesystem::copy_file(path, copy, ec);
  if (ec) {
    error = "cannot read the settings file: " + ec.message();
    return;
  }
  if (std::filesystem::exists(path + "-wal", ec)) {
    std::filesystem::copy_file(path + "-wal", copy + "-wal", ec);
    if (ec) {
      error = "cannot read the settings file's journal: " + ec.message();
      return;
    }
  }
  copy_ = copy;
}

SettingsFileCopy::~SettingsFileCopy() {
  if (dir_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

bool ReadSettingsFile(const std::string& path, std::vector<SettingsEntry>& out, std::string& error) {
  out.clear();
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return true;  // no save yet
    error = std::string("cannot read the settings file: ") + std::strerror(errno);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = "the settings file is not a regular file";
    return false;
  }
  if (st.st_size == 0) return true;  // a file the game made and was stopped before it wrote
  SettingsFileCopy copy(path, error);
  if (copy.Path().empty()) return false;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(copy.Path().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
  auto fail = [&](const char* what) {
    error = std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close(db);
    return false;
  };
  if (rc != SQLITE_OK) return fail("cannot open the settings file");
  sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
  sqlite3_stmt* q = nullptr;
  // A file whose first save never committed (the game was stopped, or the disk was full) has no
  // table yet; the game opens it as an empty save, and so does this view.
  if (sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master", -1, &q, nullptr) != SQLITE_OK)
    return fail("not a settings file");
  rc = sqlite3_step(q);
  const bool noTables = rc == SQLITE_ROW && sqlite3_column_int64(q, 0) == 0;
  sqlite3_finalize(q);
  q = nullptr;
  if (rc != SQLITE_ROW) return fail("cannot read the settings file");
  if (noTables) {
    sqlite3_close(db);
    return true;
  }
  if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM settings", -1, &q, nullptr) != SQLITE_OK)
    return fail("not a settings file");
  while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
    SettingsEntry e;
    const unsigned char* key = sqlite3_column_text(q, 0);
    e.key = key ? reinterpret_cast<const char*>(key) : "";
    int kind = sqlite3_column_int(q, 1);
    if (kind == 0) {
      // As the game loads it: an integer outside 32 bits (edited in by hand; the game never
      // writes one) is no value at all, not a cut-down one.
      const std::int64_t v = sqlite3_column_int64(q, 2);
      if (sqlite3_column_type(q, 2) != SQLITE_INTEGER || v < std::numeric_limits<std::int32_t>::min() ||
          v > std::numeric_limits<std::int32_t>::max())
        continue;
      e.kind = SettingsKind::Int;
      e.value = SettingsValueText(SettingsValue(std::in_place_index<0>, static_cast<std::int32_t>(v)));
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
