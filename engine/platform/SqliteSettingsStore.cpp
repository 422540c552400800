// The SQLite settings file: checking it on open, setting aside what cannot be used, loading all
// values into memory, and saving pending writes in one transaction per flush.
//
// File layout (version 1): one table
//   settings(key TEXT PRIMARY KEY, kind INTEGER (0 int, 1 float, 2 string), value)
// in a file with PRAGMA application_id = 'Dino' and PRAGMA user_version = the layout version,
// so a file of another program or of a newer game is recognised and never overwritten. kind has
// no CHECK constraint: measured here, one made every flush three times slower; a row of an
// unknown kind is skipped when the file is read instead.
//
// Durability: WAL journal, exclusive locking (one game process owns the file; no shared-memory
// file is needed), synchronous=NORMAL by default. A flush returns only after its transaction is
// in the WAL file, which the kernel keeps when the process is killed, so a killed game never
// loses a flushed write; an interrupted transaction is discarded whole on the next open.
#include "platform/SqliteSettingsStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>

#include "core/Log.h"
#include "platform/SetAsideFile.h"
#include "platform/SettingsFileReader.h"

namespace engine {
namespace {

constexpr std::int32_t kApplicationId = 0x44696e6f;  // "Dino"
constexpr int kSchemaVersion = 1;
// Checkpoint the WAL into the main file after this many pages (4 KiB each), so the WAL of a
// store of a few hundred keys stays small on phone storage.
constexpr int kWalCheckpointPages = 128;
constexpr int kJournalSizeLimitBytes = 1 << 20;

constexpr const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE settings("
    "  key TEXT PRIMARY KEY NOT NULL,"
    "  kind INTEGER NOT NULL,"
    "  value"
    ") WITHOUT ROWID;"
    "PRAGMA application_id = 1147760239;"  // kApplicationId
    "PRAGMA user_version = 1;"             // kSchemaVersion
    "COMMIT;";
static_assert(kApplicationId == 1147760239 && kSchemaVersion == 1, "keep kCreateSchema in step");

constexpr const char* kSelectAll = "SELECT key, kind, value FROM settings";
constexpr const char* kUpsert =
    "INSERT INTO settings(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kErase = "DELETE FROM settings WHERE key = ?1";

std::string ErrorText(sqlite3* db) {
  if (!db) return "out of memory";
  return std::string(sqlite3_errmsg(db)) + " (code " + std::to_string(sqlite3_extended_errcode(db)) + ")";
}

bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// Runs SQL that returns no rows we need; returns SQLite's result code.
int Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Reads one integer from a single-row query such as "PRAGMA user_version".
int QueryInt(sqlite3* db, const char* sql, std::int64_t& out) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc == SQLITE_OK) {
    rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
      out = sqlite3_column_int64(st, 0);
      rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
      rc = SQLITE_ERROR;
    }
  }
  sqlite3_finalize(st);
  return rc;
}

// What the first bytes of the file say, before SQLite is allowed to touch it.
enum class FileState { Missing, Empty, Database, Unusable };

std::uint32_t BigEndian32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

FileState CheckFile(const std::string& path, std::string& reason) {
  // O_NONBLOCK: a FIFO planted at the path must not hang the game's start.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return FileState::Missing;
    reason = std::string("cannot be read: ") + std::strerror(errno);
    return FileState::Unusable;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    reason = "is not a regular file";
    return FileState::Unusable;
  }
  if (st.st_size == 0) {
    ::close(fd);
    return FileState::Empty;
  }
  unsigned char header[100];
  ssize_t got = 0;
  while (got < static_cast<ssize_t>(sizeof header)) {
    ssize_t n = ::read(fd, header + got, sizeof header - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      reason = std::string("cannot be read: ") + std::strerror(errno);
      ::close(fd);
      return FileState::Unusable;
    }
    if (n == 0) break;
    got += n;
  }
  ::close(fd);
  static const char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
  if (got < static_cast<ssize_t>(sizeof header) || std::memcmp(header, kMagic, sizeof kMagic) != 0) {
    reason = "is not a settings database";
    return FileState::Unusable;
  }
  // A foreign application id in the header is final. Zero may still be ours: a new file's
  // header is only updated when the WAL is checkpointed.
  std::uint32_t appId = BigEndian32(header + 68);
  if (appId != 0 && appId != static_cast<std::uint32_t>(kApplicationId)) {
    reason = "belongs to another program (application id " + std::to_string(appId) + ")";
    return FileState::Unusable;
  }
  return FileState::Database;
}

// The folder a file lives in; "." for a bare name.
std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// SQLite needs to make its WAL file beside the save: a folder on read-only media (or one the
// game may not write) can only be read.
bool FolderWritable(const std::string& path) { return ::access(FolderOf(path).c_str(), W_OK) == 0; }

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// A WAL file starts with one of two magic numbers; anything else is not a journal SQLite wrote.
bool LooksLikeWal(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return true;  // unreadable: let SQLite report it
  struct stat st;
  unsigned char magic[4] = {0, 0, 0, 0};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (ok && st.st_size > 0) {
    ok = ::read(fd, magic, sizeof magic) == static_cast<ssize_t>(sizeof magic);
    std::uint32_t m = BigEndian32(magic);
    ok = ok && (m == 0x377f0682u || m == 0x377f0683u);
  }
  ::close(fd);
  return ok;
}

}  // namespace

SqliteSettingsStore::SqliteSettingsStore(std::string path, SqliteSettingsOptions options)
    : path_(std::move(path)), options_(options) {
  Open();
}

SqliteSettingsStore::~SqliteSettingsStore() {
  Flush();
  FinalizeAndClose();
}

void SqliteSettingsStore::SetAsideStrayJournal(bool mainFileUsable) {
  // SQLite would delete a WAL that has no database to go with, or one that is not a WAL at all,
  // without a word. Keep its bytes for a maintainer instead, and say so.
  const std::string wal = path_ + "-wal";
  if (!Exists(wal)) return;
  if (mainFileUsable && LooksLikeWal(wal)) return;
  const char* why = mainFileUsable ? "is not a journal" : "has no settings file to go with";
  std::string aside = SetAsideFile(wal, mainFileUsable ? "damaged" : "orphan", std::time(nullptr));
  if (!aside.empty()) Log::Warning("settings: " + wal + " " + why + "; it was moved to " + aside);
}

void SqliteSettingsStore::OpenReadOnlyCopy() {
  // Read-only media: read the progress from a private copy (WAL included) and play with it; no
  // flush can save anything, and the player is told so once.
  std::string error;
  SettingsFileCopy copy(path_, error);
  Inspection inspection;
  if (!copy.Path().empty()) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(copy.Path().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
                             nullptr);
    if (rc == SQLITE_OK) {
      inspection = InspectExisting(db);
    } else {
      inspection.reason = "cannot be opened: " + ErrorText(db);
    }
    sqlite3_close(db);
  } else {
    inspection.reason = error;
  }
  if (inspection.verdict == Verdict::Usable || inspection.verdict == Verdict::Fresh) {
    result_ = OpenResult::ReadOnly;
    Log::Warning("settings: " + path_ + " is in a folder that cannot be written (read-only media?); " +
                 "the game plays with its progress, but progress of this session will not be saved");
    return;
  }
  values_.clear();
  result_ = OpenResult::NotSaved;
  Log::Error("settings: " + path_ + " " + inspection.reason + " and its folder cannot be written; it is left " +
             "untouched and progress of this session will not be saved");
}

void SqliteSettingsStore::Open() {
  std::string reason;
  FileState state = CheckFile(path_, reason);
  if (state == FileState::Database && !FolderWritable(path_)) {
    OpenReadOnlyCopy();
    return;
  }
  // An unusable file is moved aside together with its WAL below.
  if (state != FileState::Unusable) SetAsideStrayJournal(state == FileState::Database);
  switch (state) {
    case FileState::Missing:
    case FileState::Empty:
      // An empty file is what a game killed while creating its first file leaves: nothing to keep.
      if (CreateFile()) {
        result_ = OpenResult::Created;
        Log::Info("settings: created " + path_);
      }
      return;
    case FileState::Unusable:
      ReplaceUnusable(reason, false);
      return;
    case FileState::Database:
      break;
  }

  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
                           nullptr);
  if (rc != SQLITE_OK) {
    std::string why = "cannot be opened: " + ErrorText(db);
    sqlite3_close(db);
    ReplaceUnusable(why, false);
    return;
  }
  // Until the file is known to be ours, closing must not fold its WAL into it: a rejected file
  // is set aside byte for byte, together with its WAL.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  Inspection inspection = InspectExisting(db);
  switch (inspection.verdict) {
    case Verdict::Locked:
      sqlite3_close(db);
      result_ = OpenResult::NotSaved;
      Log::Error("settings: " + path_ + " is in use by another program (is the game running twice?); " +
                 "progress of this session will not be saved");
      return;
    case Verdict::Unusable:
      sqlite3_close(db);
      ReplaceUnusable(inspection.reason, false);
      return;
    case Verdict::Fresh:
    case Verdict::Usable:
      break;
  }
  if (inspection.readOnly) {
    // The values are good but no flush could save them: keep them and save them into a new file.
    sqlite3_close(db);
    ReplaceUnusable("cannot be written", true);
    return;
  }
  bool ready = Configure(db) && (inspection.verdict == Verdict::Usable || CreateSchema(db));
  db_ = db;
  if (!ready || !PrepareStatements(db)) {
    std::string why = "cannot be prepared for writing: " + ErrorText(db);
    FinalizeAndClose();
    ReplaceUnusable(why, false);
    return;
  }
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  result_ = OpenResult::Opened;
}

SqliteSettingsStore::Inspection SqliteSettingsStore::InspectExisting(sqlite3* db) {
  Inspection out;
  sqlite3_busy_timeout(db, options_.busyTimeoutMs);
  out.readOnly = sqlite3_db_readonly(db, "main") == 1;
  if (!out.readOnly) {
    // Take the file for this process now, so a second game finds it locked at once instead of
    // both writing over each other's values.
    int rc = Exec(db, "PRAGMA locking_mode = EXCLUSIVE");
    if (rc == SQLITE_OK) rc = Exec(db, "BEGIN EXCLUSIVE; COMMIT;");
    if (rc != SQLITE_OK) {
      out.verdict = IsBusy(rc) ? Verdict::Locked : Verdict::Unusable;
      out.reason = "cannot be read: " + ErrorText(db);
      return out;
    }
  }
  std::int64_t appId = 0, version = 0, tables = 0;
  int rc = QueryInt(db, "PRAGMA application_id", appId);
  if (rc == SQLITE_OK) rc = QueryInt(db, "PRAGMA user_version", version);
  if (rc == SQLITE_OK) rc = QueryInt(db, "SELECT count(*) FROM sqlite_master", tables);
  if (rc != SQLITE_OK) {
    out.verdict = IsBusy(rc) ? Verdict::Locked : Verdict::Unusable;
    out.reason = "cannot be read: " + ErrorText(db);
    return out;
  }
  if (appId == 0 && version == 0 && tables == 0) {
    out.verdict = Verdict::Fresh;  // a new file whose first transaction never committed
    return out;
  }
  if (appId != kApplicationId) {
    out.reason = "is not a settings file of this game";
    return out;
  }
  if (version > kSchemaVersion) {
    out.reason = "was written by a newer version of the game (layout " + std::to_string(version) + ")";
    return out;
  }
  if (version != kSchemaVersion) {
    out.reason = "has an unknown layout " + std::to_string(version);
    return out;
  }
  // Reading every value below only touches the table; this also walks the indexes and pages.
  sqlite3_stmt* check = nullptr;
  rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &check, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(check);
  if (rc != SQLITE_ROW) {
    out.reason = "is damaged: " + ErrorText(db);
    sqlite3_finalize(check);
    return out;
  }
  auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
  std::string verdict = text ? text : "";
  sqlite3_finalize(check);
  if (verdict != "ok") {
    for (char& c : verdict) {
      if (c == '\n') c = ' ';  // keep the log to one line
    }
    out.reason = "is damaged: " + verdict;
    return out;
  }
  Inspection loaded = LoadRows(db);
  loaded.readOnly = out.readOnly;
  return loaded;
}

SqliteSettingsStore::Inspection SqliteSettingsStore::LoadRows(sqlite3* db) {
  Inspection out;
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, kSelectAll, -1, &st, nullptr);
  if (rc != SQLITE_OK) {
    out.reason = "has an unexpected table layout: " + ErrorText(db);
    return out;
  }
  int skipped = 0;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
    std::int64_t kind = sqlite3_column_int64(st, 1);
    int type = sqlite3_column_type(st, 2);
    std::optional<SettingsValue> value;
    if (kind == static_cast<int>(SettingsKind::Int) && type == SQLITE_INTEGER) {
      std::int64_t v = sqlite3_column_int64(st, 2);
      if (v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max()) {
        value.emplace(std::in_place_index<0>, static_cast<std::int32_t>(v));
      }
    } else if (kind == static_cast<int>(SettingsKind::Float) &&
               (type == SQLITE_FLOAT || type == SQLITE_INTEGER || type == SQLITE_NULL)) {
      // SQLite keeps a NaN as NULL.
      float v = type == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                    : static_cast<float>(sqlite3_column_double(st, 2));
      value.emplace(std::in_place_index<1>, v);
    } else if (kind == static_cast<int>(SettingsKind::String) && (type == SQLITE_TEXT || type == SQLITE_BLOB)) {
      const void* bytes = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(st, 2))
                                              : sqlite3_column_blob(st, 2);
      auto size = static_cast<std::size_t>(sqlite3_column_bytes(st, 2));
      value.emplace(std::in_place_index<2>, bytes ? static_cast<const char*>(bytes) : "", size);
    }
    if (!value) {
      ++skipped;  // a row edited by hand into a shape the game never writes: read as absent
      continue;
    }
    values_.insert_or_assign(std::move(key), Slot{std::move(value), false});
  }
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    values_.clear();
    out.reason = "is damaged: " + ErrorText(db);
    return out;
  }
  if (skipped > 0) {
    Log::Warning("settings: " + std::to_string(skipped) + " unreadable entries in " + path_ + " are ignored");
  }
  out.verdict = Verdict::Usable;
  return out;
}

bool SqliteSettingsStore::CreateFile() {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path_.c_str(), &db,
                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE,
                           nullptr);
  db_ = db;
  if (rc == SQLITE_OK) {
    sqlite3_busy_timeout(db, options_.busyTimeoutMs);
    rc = Exec(db, "PRAGMA locking_mode = EXCLUSIVE");
  }
  if (rc == SQLITE_OK && Configure(db) && CreateSchema(db) && PrepareStatements(db)) return true;
  Log::Error("settings: cannot create " + path_ + ": " + ErrorText(db) + "; progress of this session will not be saved");
  FinalizeAndClose();
  result_ = OpenResult::NotSaved;
  return false;
}

bool SqliteSettingsStore::Configure(sqlite3* db) {
  sqlite3_stmt* st = nullptr;
  std::string mode;
  if (sqlite3_prepare_v2(db, "PRAGMA journal_mode = WAL", -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    mode = text ? text : "";
  }
  sqlite3_finalize(st);
  if (mode.empty()) return false;
  if (mode != "wal") {
    // Still safe, only slower: the rollback journal also survives a kill.
    Log::Warning("settings: " + path_ + " cannot use a WAL journal (got " + mode + ")");
  }
  std::string pragmas = std::string("PRAGMA synchronous = ") +
                        (options_.synchronous == SqliteSync::Full ? "FULL" : "NORMAL") +
                        "; PRAGMA wal_autocheckpoint = " + std::to_string(kWalCheckpointPages) +
                        "; PRAGMA journal_size_limit = " + std::to_string(kJournalSizeLimitBytes) + ";";
  return Exec(db, pragmas.c_str()) == SQLITE_OK;
}

bool SqliteSettingsStore::CreateSchema(sqlite3* db) {
  if (Exec(db, kCreateSchema) == SQLITE_OK) return true;
  if (!sqlite3_get_autocommit(db)) Exec(db, "ROLLBACK");
  return false;
}

bool SqliteSettingsStore::PrepareStatements(sqlite3* db) {
  auto prepare = [db](const char* sql, sqlite3_stmt** out) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
  };
  return prepare("BEGIN", &begin_) && prepare("COMMIT", &commit_) && prepare("ROLLBACK", &rollback_) &&
         prepare(kUpsert, &upsert_) && prepare(kErase, &erase_);
}

void SqliteSettingsStore::ReplaceUnusable(const std::string& reason, bool keepValues) {
  if (!keepValues) {
    values_.clear();
    dirty_.clear();
  }
  std::string aside = SetAsideFile(path_, "damaged", std::time(nullptr), {"-wal", "-shm", "-journal"});
  if (aside.empty()) {
    Log::Error("settings: " + path_ + " " + reason + " and cannot be moved aside; it is left untouched and " +
               "progress of this session will not be saved");
    result_ = OpenResult::NotSaved;
    return;
  }
  setAsidePath_ = aside;
  Log::Error("settings: " + path_ + " " + reason + "; it was moved to " + aside +
             (keepValues ? " and its values are kept in a new file" : " and the game starts with empty progress"));
  if (!CreateFile()) return;
  result_ = OpenResult::ReplacedUnusable;
  if (keepValues) {
    for (auto it = values_.begin(); it != values_.end(); ++it) MarkDirty(it);
    Flush();
  }
}

void SqliteSettingsStore::FinalizeAndClose() {
  for (sqlite3_stmt** st : {&begin_, &commit_, &rollback_, &upsert_, &erase_}) {
    sqlite3_finalize(*st);
    *st = nullptr;
  }
  if (db_ && sqlite3_close(db_) != SQLITE_OK) {
    Log::Error("settings: closing " + path_ + " failed: " + ErrorText(db_));
  }
  db_ = nullptr;
}

const SettingsValue* SqliteSettingsStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end() || !it->second.value) return nullptr;
  return &*it->second.value;
}

void SqliteSettingsStore::MarkDirty(Table::iterator it) {
  if (it->second.dirty) return;
  it->second.dirty = true;
  dirty_.push_back(it);
}

void SqliteSettingsStore::Write(std::string_view key, SettingsValue value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    it = values_.emplace(std::string(key), Slot{}).first;
  } else if (!it->second.dirty && it->second.value && *it->second.value == value) {
    // The file holds this very value already: a list saved whole (every element, one changed)
    // writes only what changed.
    return;
  }
  it->second.value = std::move(value);
  MarkDirty(it);
}

void SqliteSettingsStore::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end() || !it->second.value) return;
  it->second.value.reset();
  MarkDirty(it);
}

bool SqliteSettingsStore::Run(sqlite3_stmt* statement, const char* what) {
  int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
  if (lastError_.empty()) lastError_ = std::string(what) + " failed: " + ErrorText(db_);
  return false;
}

bool SqliteSettingsStore::Flush() {
  if (dirty_.empty()) return true;
  if (!db_) {
    if (!warnedNotSaved_) {
      Log::Warning("settings: nothing can be saved to " + path_ + " in this session");
      warnedNotSaved_ = true;
    }
    return false;
  }
  lastError_.clear();
  bool ok = Run(begin_, "starting a save");
  for (std::size_t i = 0; ok && i < dirty_.size(); ++i) {
    const std::string& key = dirty_[i]->first;
    const std::optional<SettingsValue>& value = dirty_[i]->second.value;
    // The key and value outlive the step, so SQLite need not copy them.
    if (!value) {
      sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
      ok = Run(erase_, "deleting a key");
      continue;
    }
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, static_cast<int>(value->index()));
    if (const auto* iv = std::get_if<std::int32_t>(&*value)) {
      sqlite3_bind_int(upsert_, 3, *iv);
    } else if (const auto* fv = std::get_if<float>(&*value)) {
      sqlite3_bind_double(upsert_, 3, static_cast<double>(*fv));
    } else {
      const std::string& s = std::get<std::string>(*value);
      sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
    }
    ok = Run(upsert_, "writing a key");
  }
  if (ok) ok = Run(commit_, "committing a save");
  if (!ok) {
    // Nothing of this flush reached the file; the writes stay pending for the next one.
    if (!sqlite3_get_autocommit(db_)) Run(rollback_, "undoing a failed save");
    // One line when saving starts failing (a full disk fails every frame), one when it recovers.
    if (!flushFailing_) {
      Log::Error("settings: saving to " + path_ + " failed (" + lastError_ + "); the values are kept and " +
                 "saved as soon as the disk takes them");
    }
    flushFailing_ = true;
    return false;
  }
  if (flushFailing_) Log::Info("settings: " + path_ + " is saved again");
  flushFailing_ = false;
  for (Table::iterator it : dirty_) {
    if (it->second.value) {
      it->second.dirty = false;
    } else {
      values_.erase(it);
    }
  }
  dirty_.clear();
  return true;
}

std::vector<SettingsEntry> SqliteSettingsStore::Entries() const {
  std::vector<SettingsEntry> entries;
  entries.reserve(values_.size());
  for (const auto& [key, slot] : values_) {
    if (slot.value) entries.push_back({key, KindOf(*slot.value), SettingsValueText(*slot.value)});
  }
  return entries;
}

}  // namespace engine
