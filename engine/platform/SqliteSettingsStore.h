// The settings store kept in an SQLite file in the app's private data folder. All values are
// held in memory; writes wait there until Flush, which saves them in one transaction. A file
// that cannot be used (damaged, foreign, of a newer game version, unreadable) is moved aside,
// never overwritten, and the game starts with an empty store. The SQLite types stay in the .cpp.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// How hard a flush pushes to disk. Both keep every flushed write when the game is killed;
/// Full also keeps it when the device loses power right after the flush.
enum class SqliteSync { Normal, Full };

struct SqliteSettingsOptions {
  /// Normal: a flush costs about 0.01 ms on a desktop disk instead of about 0.2 ms (far more on
  /// phone storage), and the game commits at the end of every frame that saved something.
  SqliteSync synchronous = SqliteSync::Normal;
  /// How long opening waits for another program to release the file before giving up.
  int busyTimeoutMs = 250;
};

class SqliteSettingsStore final : public SettingsStore {
 public:
  enum class OpenResult {
    Opened,            // an existing settings file was read
    Created,           // there was no file (or an empty one); a new one was made
    ReplacedUnusable,  // the file could not be used; it was moved aside and a new one made
    NotSaved,          // no file can be written (in use by another program, or a new one could
                       // not be made); the store works in memory and Flush reports failure
    ReadOnly,          // the file was read from a copy because its folder cannot be written
                       // (read-only media): the progress is there, but Flush reports failure
  };

  /// Opens or creates the settings file at `path` (normally DataDir::FilePath("settings.db")).
  /// Never fails: every problem is logged and leaves a working store.
  explicit SqliteSettingsStore(std::string path, SqliteSettingsOptions options = {});
  /// Flushes pending writes (the app's quit path) and closes the file.
  ~SqliteSettingsStore() override;
  SqliteSettingsStore(const SqliteSettingsStore&) = delete;
  SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

  const std::string& Path() const { return path_; }
  OpenResult Result() const { return result_; }
  /// Where an unusable file was moved to when the store opened, or "".
  const std::string& SetAsidePath() const { return setAsidePath_; }
  /// Keys written or deleted since the last successful flush.
  std::size_t PendingCount() const { return dirty_.size(); }

  void DeleteKey(std::string_view key) override;
  bool Flush() override;
  bool HasPending() const override { return !dirty_.empty(); }
  bool CanSave() const override { return db_ != nullptr; }
  std::vector<SettingsEntry> Entries() const override;

 protected:
  const SettingsValue* Find(std::string_view key) const override;
  void Write(std::string_view key, SettingsValue value) override;

 private:
  // A key's current value; an empty value is a delete that has not been flushed yet.
  struct Slot {
    std::optional<SettingsValue> value;
    bool dirty = false;
  };
  using Table = std::map<std::string, Slot, std::less<>>;

  enum class Verdict { Usable, Fresh, Locked, Unusable };
  struct Inspection {
    Verdict verdict = Verdict::Unusable;
    std::string reason;
    bool readOnly = false;
  };

  void Open();
  void SetAsideStrayJournal(bool mainFileUsable);
  void OpenReadOnlyCopy();
  Inspection InspectExisting(sqlite3* db);
  Inspection LoadRows(sqlite3* db);
  bool CreateFile();
  bool Configure(sqlite3* db);
  bool CreateSchema(sqlite3* db);
  bool PrepareStatements(sqlite3* db);
  void ReplaceUnusable(const std::string& reason, bool keepValues);
  void FinalizeAndClose();
  void MarkDirty(Table::iterator it);
  bool Run(sqlite3_stmt* statement, const char* what);

  std::string path_;
  SqliteSettingsOptions options_;
  OpenResult result_ = OpenResult::NotSaved;
  std::string setAsidePath_;
  bool warnedNotSaved_ = false;
  bool flushFailing_ = false;
  std::string lastError_;

  Table values_;
  std::vector<Table::iterator> dirty_;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
};

}  // namespace engine
