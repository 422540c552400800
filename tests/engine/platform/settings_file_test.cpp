// The SQLite settings file: what a flush makes durable, the file's own layout, and what happens
// to a file the game cannot use (moved aside byte for byte, never overwritten).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <csignal>
#include <functional>
#include <regex>

#include "engine/platform/PlatformTestUtil.h"
#include "core/Engine.h"
#include "platform/SetAsideFile.h"
#include "platform/Settings.h"
#include "platform/SqliteSettingsStore.h"

namespace {

using engine::SqliteSettingsStore;
using OpenResult = SqliteSettingsStore::OpenResult;
using dino_test::Exists;
using dino_test::ReadBytes;
using dino_test::WriteBytes;

// Runs SQL on a file with SQLite itself, to make files the game did not write.
void RawSql(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

std::string RawQueryText(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string out;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
      while (sqlite3_step(st) == SQLITE_ROW) {
        if (!out.empty()) out += "|";
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
          auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
          out += (c ? "," : "") + std::string(t ? t : "NULL");
        }
      }
    }
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return out;
}

class SettingsFileTest : public ::testing::Test {
 protected:
  std::string Path() const { return dir_.File("settings.db"); }
  dino_test::LogCapture log_;
  dino_test::TempDir dir_;
};

TEST_F(SettingsFileTest, ANewFileIsCreatedAndReopened) {
  {
    SqliteSettingsStore store(Path());
    EXPECT_EQ(store.Result(), OpenResult::Created);
    store.SetInt("GoldStore", 1200);
    store.SetString("dioArrStringList0", "恐龙红色");
    EXPECT_TRUE(store.Flush());
  }
  SqliteSettingsStore reopened(Path());
  EXPECT_EQ(reopened.Result(), OpenResult::Opened);
  EXPECT_EQ(reopened.GetInt("GoldStore"), 1200);
  EXPECT_EQ(reopened.GetString("dioArrStringList0"), "恐龙红色");
  EXPECT_TRUE(reopened.SetAsidePath().empty());
  EXPECT_TRUE(log_.errors.empty());
}

// Reads see writes at once; a flush saves all pending ones and nothing is pending after it.
// (What a killed game leaves of pending writes is checked in the crash tests.)
TEST_F(SettingsFileTest, PendingWritesAreReadBeforeTheyAreSaved) {
  SqliteSettingsStore store(Path());
  store.SetInt("GoldStore", 10);
  EXPECT_EQ(store.PendingCount(), 1u);
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(store.PendingCount(), 0u);
  store.SetInt("GoldStore", 20);
  store.SetInt("StarStore", 2);
  store.DeleteKey("GoldStore");
  store.SetInt("GoldStore", 30);
  store.SetString("gone", "x");
  store.DeleteKey("gone");
  EXPECT_EQ(store.GetInt("GoldStore"), 30);
  EXPECT_EQ(store.GetInt("StarStore"), 2);
  EXPECT_FALSE(store.HasKey("gone"));
  EXPECT_EQ(store.PendingCount(), 3u) << "one pending write per key, however often it changed";
  ASSERT_TRUE(store.Flush());
  EXPECT_EQ(store.PendingCount(), 0u);
  EXPECT_TRUE(store.Flush()) << "a flush with nothing pending succeeds";
}

// A value written again unchanged is not written again; a change of kind or value is, and a
// value changed and changed back before the flush is still saved.
TEST_F(SettingsFileTest, AnUnchangedValueIsNotWrittenAgain) {
  {
    SqliteSettingsStore store(Path());
    store.SetInt("payArr1IntArray0", 0);
    store.SetInt("payArr1IntArray1", 0);
    store.SetString("dioArrStringList0", "恐龙红色");
    ASSERT_TRUE(store.Flush());
    store.SetInt("payArr1IntArray0", 0);
    store.SetString("dioArrStringList0", "恐龙红色");
    EXPECT_EQ(store.PendingCount(), 0u);
    store.SetInt("payArr1IntArray1", 1);
    store.SetString("payArr1IntArray0", "0");
    EXPECT_EQ(store.PendingCount(), 2u);
    store.SetInt("payArr1IntArray1", 0);
    EXPECT_EQ(store.PendingCount(), 2u) << "changed back before the flush: still pending";
    ASSERT_TRUE(store.Flush());
  }
  SqliteSettingsStore reopened(Path());
  EXPECT_EQ(reopened.GetString("payArr1IntArray0"), "0");
  EXPECT_EQ(reopened.GetInt("payArr1IntArray1"), 0);
  EXPECT_EQ(reopened.GetString("dioArrStringList0"), "恐龙红色");
}

TEST_F(SettingsFileTest, ClosingTheStoreFlushes) {
  {
    SqliteSettingsStore store(Path());
    store.SetInt("dinoTotalTime", 245);
    store.SetString("waitTime", "2024-05-01 10:00:00");
  }
  SqliteSettingsStore reopened(Path());
  EXPECT_EQ(reopened.GetInt("dinoTotalTime"), 245);
  EXPECT_EQ(reopened.GetString("waitTime"), "2024-05-01 10:00:00");
}

// The file's layout is what later versions of the game will read: pin it.
TEST_F(SettingsFileTest, FileLayout) {
  {
    SqliteSettingsStore store(Path());
    store.SetInt("a", 7);
    store.SetFloat("b", 0.5f);
    store.SetString("c", "x");
  }
  // A closed store leaves no WAL or lock files behind.
  EXPECT_EQ(dir_.Names(), std::vector<std::string>{"settings.db"});
  EXPECT_EQ(RawQueryText(Path(), "PRAGMA application_id"), "1147760239");
  EXPECT_EQ(RawQueryText(Path(), "PRAGMA user_version"), "1");
  EXPECT_EQ(RawQueryText(Path(), "PRAGMA journal_mode"), "wal");
  EXPECT_EQ(RawQueryText(Path(), "SELECT key, kind, value, typeof(value) FROM settings ORDER BY key"),
            "a,0,7,integer|b,1,0.5,real|c,2,x,text");
}

TEST_F(SettingsFileTest, AnEmptyFileIsTakenAsNew) {
  WriteBytes(Path(), "");
  {
    SqliteSettingsStore store(Path());
    EXPECT_EQ(store.Result(), OpenResult::Created);
    store.SetInt("First", 1);
    EXPECT_TRUE(store.Flush());
    EXPECT_TRUE(store.SetAsidePath().empty());
  }
  EXPECT_EQ(dir_.Names(), std::vector<std::string>{"settings.db"});
  EXPECT_EQ(SqliteSettingsStore(Path()).GetInt("First"), 1);
}

// A second game on the same file finds it in use: it must neither move nor change the file.
// The first game may have made the file or found it.
TEST_F(SettingsFileTest, AFileInUseIsLeftAlone) {
  for (bool fileExisted : {false, true}) {
    SCOPED_TRACE(fileExisted ? "first game opened its file" : "first game made its file");
    dino_test::TempDir dir;
    const std::string path = dir.File("settings.db");
    if (fileExisted) SqliteSettingsStore(path).SetInt("First", 1);
    auto first = std::make_unique<SqliteSettingsStore>(path);
    first->SetInt("GoldStore", 100);
    ASSERT_TRUE(first->Flush());

    log_.errors.clear();
    {
      SqliteSettingsStore second(path, {.busyTimeoutMs = 0});
      EXPECT_EQ(second.Result(), OpenResult::NotSaved);
      EXPECT_TRUE(second.SetAsidePath().empty());
      EXPECT_FALSE(second.HasKey("GoldStore"));
      second.SetInt("GoldStore", 5);
      EXPECT_EQ(second.GetInt("GoldStore"), 5);
      EXPECT_FALSE(second.Flush());
      ASSERT_EQ(log_.errors.size(), 1u);
      EXPECT_NE(log_.errors[0].find("in use"), std::string::npos) << log_.errors[0];
    }
    first->SetInt("StarStore", 4);
    EXPECT_TRUE(first->Flush());
    // Only the first game's values are in the file.
    first.reset();
    SqliteSettingsStore reopened(path);
    EXPECT_EQ(reopened.Result(), OpenResult::Opened);
    EXPECT_EQ(reopened.GetInt("GoldStore"), 100);
    EXPECT_EQ(reopened.GetInt("StarStore"), 4);
    for (const auto& name : dir.Names()) EXPECT_EQ(name.find("damaged"), std::string::npos) << name;
  }
}

// A file the game cannot use is moved aside unchanged, with its companion files, and the game
// goes on with an empty store in a new file.
TEST_F(SettingsFileTest, UnusableFilesAreMovedAsideUnchanged) {
  // Our own file with enough values to fill several pages.
  auto makeOwnFile = [](const std::string& path) {
    SqliteSettingsStore store(path);
    for (int i = 0; i < 400; ++i) store.SetString("dioArrStringList" + std::to_string(i), std::string(60, 'a' + i % 26));
  };
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> make;
    std::vector<std::string> companions;  // files next to it that must move with it
  };
  const std::vector<Case> cases = {
      {"text file", [](const std::string& p) { WriteBytes(p, std::string(40, '\n') + "my notes, not a database\n"); }, {}},
      {"a few bytes", [](const std::string& p) { WriteBytes(p, std::string("\x01\x02\x03", 3)); }, {}},
      {"header cut short", [](const std::string& p) { WriteBytes(p, std::string("SQLite format 3\0\x10\x00", 18)); }, {}},
      {"another program's database",
       [](const std::string& p) { RawSql(p, "CREATE TABLE users(name TEXT); INSERT INTO users VALUES('ann');"); },
       {}},
      {"another program's id",
       [](const std::string& p) { RawSql(p, "PRAGMA application_id = 12345; CREATE TABLE settings(key, kind, value);"); },
       {}},
      {"written by a newer game",
       [&](const std::string& p) {
         makeOwnFile(p);
         RawSql(p, "PRAGMA user_version = 2;");
       },
       {}},
      {"our id, other table layout",
       [](const std::string& p) {
         RawSql(p, "PRAGMA application_id = 1147760239; PRAGMA user_version = 1; CREATE TABLE settings(name, data);");
       },
       {}},
      {"damaged page",
       [&](const std::string& p) {
         makeOwnFile(p);
         std::string bytes = ReadBytes(p);
         ASSERT_GT(bytes.size(), 3u * 4096u);
         for (std::size_t i = 4096; i < 2 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
         WriteBytes(p, bytes);
       },
       {}},
      // Damage only in free pages: reading every value works, but the next saves would reuse them.
      {"damaged free page",
       [&](const std::string& p) {
         makeOwnFile(p);
         {
           SqliteSettingsStore store(p);
           for (int i = 0; i < 300; ++i) store.DeleteKey("dioArrStringList" + std::to_string(i));
         }
         std::string bytes = ReadBytes(p);
         auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])); };
         std::uint32_t trunk = byte(32) << 24 | byte(33) << 16 | byte(34) << 8 | byte(35);
         ASSERT_GT(trunk, 1u) << "expected free pages";
         for (std::size_t i = (trunk - 1) * 4096; i < trunk * 4096; ++i) bytes[i] = static_cast<char>(0xFF);
         WriteBytes(p, bytes);
       },
       {}},
      {"cut in half",
       [&](const std::string& p) {
         makeOwnFile(p);
         std::string bytes = ReadBytes(p);
         WriteBytes(p, bytes.substr(0, bytes.size() / 2));
       },
       {}},
      {"garbage with a WAL file",
       [](const std::string& p) {
         WriteBytes(p, std::string(5000, 'z'));
         WriteBytes(p + "-wal", std::string(3000, 'w'));
       },
       {"-wal"}},
      // A WAL that was never folded into its database: the pair must stay together and unchanged.
      {"foreign database with unsaved WAL",
       [](const std::string& p) {
         std::string scratch = p + ".scratch";
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(scratch.c_str(), &db), SQLITE_OK);
         ASSERT_EQ(sqlite3_exec(db,
                                "PRAGMA journal_mode=WAL; CREATE TABLE t(x); INSERT INTO t VALUES(1),(2),(3);",
                                nullptr, nullptr, nullptr),
                   SQLITE_OK);
         WriteBytes(p, ReadBytes(scratch));
         WriteBytes(p + "-wal", ReadBytes(scratch + "-wal"));
         sqlite3_close(db);
         std::remove(scratch.c_str());
         ASSERT_GT(ReadBytes(p + "-wal").size(), 0u);
       },
       {"-wal"}},
  };
  const std::regex asideName(R"(settings\.db\.damaged-\d{8}-\d{6}(-\d+)?)");

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dino_test::TempDir dir;
    const std::string path = dir.File("settings.db");
    c.make(path);
    const std::string before = ReadBytes(path);
    std::vector<std::string> companionsBefore;
    for (const auto& s : c.companions) companionsBefore.push_back(ReadBytes(path + s));
    log_.errors.clear();

    std::string aside;
    {
      SqliteSettingsStore store(path);
      EXPECT_EQ(store.Result(), OpenResult::ReplacedUnusable);
      EXPECT_TRUE(store.Entries().empty());
      EXPECT_EQ(log_.errors.size(), 1u);
      aside = store.SetAsidePath();
      ASSERT_FALSE(aside.empty());
      EXPECT_TRUE(std::regex_match(aside.substr(dir.Path().size() + 1), asideName)) << aside;
      store.SetInt("GoldStore", 42);
      EXPECT_TRUE(store.Flush());
    }
    EXPECT_TRUE(ReadBytes(aside) == before) << "the moved file was changed";
    for (std::size_t i = 0; i < c.companions.size(); ++i) {
      EXPECT_TRUE(ReadBytes(aside + c.companions[i]) == companionsBefore[i]) << c.companions[i];
      EXPECT_FALSE(Exists(path + c.companions[i])) << "a companion stayed behind: " << c.companions[i];
    }
    // The new file is a good settings file, and opening it again leaves the moved one alone.
    SqliteSettingsStore reopened(path);
    EXPECT_EQ(reopened.Result(), OpenResult::Opened);
    EXPECT_EQ(reopened.GetInt("GoldStore"), 42);
    EXPECT_TRUE(ReadBytes(aside) == before);
  }
}

TEST_F(SettingsFileTest, AFolderInTheWayIsMovedAsideWithItsContents) {
  ASSERT_EQ(::mkdir(Path().c_str(), 0700), 0);
  WriteBytes(Path() + "/keep.txt", "precious");
  SqliteSettingsStore store(Path());
  EXPECT_EQ(store.Result(), OpenResult::ReplacedUnusable);
  ASSERT_FALSE(store.SetAsidePath().empty());
  EXPECT_EQ(ReadBytes(store.SetAsidePath() + "/keep.txt"), "precious");
  store.SetInt("First", 1);
  EXPECT_TRUE(store.Flush());
}

// Permission problems, checked as an ordinary user: root reads and writes every file anyway.
// The checks run in a child process that drops to "nobody" when the tests run as root.
TEST_F(SettingsFileTest, PermissionProblems) {
  const std::string unreadable = dir_.File("unreadable.db");
  const std::string readOnly = dir_.File("readonly.db");
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(dir_.Path().c_str(), 65534, 65534), 0);
  }

  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
    // Unreadable: moved aside unchanged, the game starts empty.
    WriteBytes(unreadable, std::string(8192, 'u'));
    if (::chmod(unreadable.c_str(), 0) != 0) ::_exit(11);
    std::string aside;
    {
      SqliteSettingsStore store(unreadable);
      if (store.Result() != OpenResult::ReplacedUnusable || !store.Entries().empty()) ::_exit(12);
      aside = store.SetAsidePath();
    }
    ::chmod(aside.c_str(), 0600);
    if (aside.empty() || ReadBytes(aside) != std::string(8192, 'u')) ::_exit(13);

    // Read-only but sound: moved aside, and its values carried over into the new file.
    {
      SqliteSettingsStore store(readOnly);
      store.SetInt("GoldStore", 777);
    }
    if (::chmod(readOnly.c_str(), 0444) != 0) ::_exit(14);
    {
      SqliteSettingsStore store(readOnly);
      if (store.Result() != OpenResult::ReplacedUnusable || store.GetInt("GoldStore") != 777) ::_exit(15);
    }
    SqliteSettingsStore again(readOnly);
    if (again.Result() != OpenResult::Opened || again.GetInt("GoldStore") != 777) ::_exit(16);
    again.SetInt("GoldStore", 778);
    if (!again.Flush()) ::_exit(17);

    // A damaged file in a folder that cannot be written: it stays where it is, untouched, and
    // the game runs without saving.
    const std::string folder = dir_.File("sealed");
    const std::string sealed = folder + "/settings.db";
    if (::mkdir(folder.c_str(), 0700) != 0) ::_exit(18);
    WriteBytes(sealed, std::string(5000, 'd'));
    if (::chmod(folder.c_str(), 0500) != 0) ::_exit(19);
    {
      SqliteSettingsStore store(sealed);
      if (store.Result() != OpenResult::NotSaved || !store.SetAsidePath().empty()) ::_exit(20);
      store.SetInt("GoldStore", 1);
      if (store.Flush() || store.GetInt("GoldStore") != 1) ::_exit(21);
    }
    if (ReadBytes(sealed) != std::string(5000, 'd')) ::_exit(22);
    ::chmod(folder.c_str(), 0700);

    // A sound save in a folder that cannot be written (read-only media): the game plays with
    // its progress, read from a private copy; nothing is saved and the file stays as it was.
    const std::string media = dir_.File("media");
    const std::string good = media + "/settings.db";
    if (::mkdir(media.c_str(), 0700) != 0) ::_exit(23);
    {
      SqliteSettingsStore store(good);
      store.SetInt("GoldStore", 4321);
      store.SetString("lastDay", "2026-01-01");
    }
    const std::string bytes = ReadBytes(good);
    if (::chmod(media.c_str(), 0500) != 0) ::_exit(24);
    {
      SqliteSettingsStore store(good);
      if (store.Result() != OpenResult::ReadOnly || store.CanSave()) ::_exit(25);
      if (store.GetInt("GoldStore") != 4321 || store.GetString("lastDay") != "2026-01-01") ::_exit(26);
      store.SetInt("GoldStore", 1);
      if (store.Flush() || store.GetInt("GoldStore") != 1) ::_exit(27);
    }
    if (ReadBytes(good) != bytes || Exists(good + "-wal")) ::_exit(28);
    ::chmod(media.c_str(), 0700);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "see the exit codes in the child above";
}

// Choosing the new name: the time stamp, then -1, -2, ... and never a name already taken,
// neither for the file nor for any of its companions.
TEST(SetAsideFileTest, PicksAFreeNameAndNeverReplaces) {
  dino_test::LogCapture log;
  std::tm local{};
  local.tm_year = 2024 - 1900;
  local.tm_mon = 4;
  local.tm_mday = 1;
  local.tm_hour = 9;
  local.tm_min = 5;
  local.tm_sec = 7;
  local.tm_isdst = -1;
  const std::time_t when = std::mktime(&local);
  const std::string stamp = "save.db.damaged-20240501-090507";

  struct Case {
    const char* name;
    std::vector<std::string> taken;
    bool withWal;
    std::string expected;
  };
  const Case cases[] = {
      {"free", {}, false, stamp},
      {"taken once", {stamp}, false, stamp + "-1"},
      {"taken twice", {stamp, stamp + "-1"}, false, stamp + "-2"},
      {"companion name taken", {stamp + "-wal"}, true, stamp + "-1"},
      {"gap is used", {stamp, stamp + "-2"}, false, stamp + "-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dino_test::TempDir dir;
    WriteBytes(dir.File("save.db"), "old save");
    if (c.withWal) WriteBytes(dir.File("save.db-wal"), "old wal");
    for (const auto& t : c.taken) WriteBytes(dir.File(t), "taken " + t);

    std::string moved = engine::SetAsideFile(dir.File("save.db"), "damaged", when, {"-wal"});
    EXPECT_EQ(moved, dir.File(c.expected));
    EXPECT_EQ(ReadBytes(moved), "old save");
    EXPECT_FALSE(Exists(dir.File("save.db")));
    if (c.withWal) {
      EXPECT_EQ(ReadBytes(moved + "-wal"), "old wal");
      EXPECT_FALSE(Exists(dir.File("save.db-wal")));
    }
    for (const auto& t : c.taken) EXPECT_EQ(ReadBytes(dir.File(t)), "taken " + t);
  }

  dino_test::TempDir dir;
  EXPECT_EQ(engine::SetAsideFile(dir.File("missing.db"), "damaged", when), "");
  EXPECT_EQ(log.errors.size(), 1u);
}

}  // namespace

namespace {

// A journal that SQLite would silently throw away is kept aside, and the game says so: one left
// without its settings file, and one that is not a journal at all next to a good file.
TEST_F(SettingsFileTest, StrayJournalsAreMovedAsideWithAWord) {
  struct Case {
    const char* name;
    bool withSave;
    const char* label;
  };
  const Case cases[] = {{"a journal without its save", false, ".orphan-"}, {"garbage beside a good save", true, ".damaged-"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dino_test::TempDir dir;
    const std::string path = dir.File("settings.db");
    if (c.withSave) {
      SqliteSettingsStore store(path);
      store.SetInt("GoldStore", 4321);
    }
    const std::string garbage(5000, 'g');
    WriteBytes(path + "-wal", garbage);
    log_.warnings.clear();
    SqliteSettingsStore store(path);
    EXPECT_EQ(store.Result(), c.withSave ? OpenResult::Opened : OpenResult::Created);
    EXPECT_EQ(store.GetInt("GoldStore"), c.withSave ? 4321 : 0);
    std::string aside;
    for (const std::string& name : dir.Names())
      if (name.find("settings.db-wal" + std::string(c.label)) == 0) aside = dir.File(name);
    ASSERT_FALSE(aside.empty()) << ::testing::PrintToString(dir.Names());
    EXPECT_EQ(ReadBytes(aside), garbage);
    ASSERT_EQ(log_.warnings.size(), 1u);
    EXPECT_NE(log_.warnings[0].find(aside), std::string::npos) << log_.warnings[0];
    store.SetInt("StarStore", 2);
    EXPECT_TRUE(store.Flush());
  }
}

// A full disk: the failed saves are logged once, not once a frame; the player is told once; the
// values stay and are saved when there is room again. The child's file size limit stands in
// for the full disk.
TEST_F(SettingsFileTest, AFullDiskIsSaidOnceAndSavedWhenThereIsRoom) {
  const std::string path = Path();
  { SqliteSettingsStore store(path); store.SetInt("GoldStore", 1); }
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
    engine::Settings::Install(std::make_unique<SqliteSettingsStore>(path));
    struct rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    struct rlimit tight = limit;
    tight.rlim_cur = 64 * 1024;
    if (::setrlimit(RLIMIT_FSIZE, &tight) != 0) ::_exit(10);
    log_.errors.clear();
    engine::Engine::Create();
    const std::string big(100000, 'b');
    for (int frame = 0; frame < 5; ++frame) {
      engine::Settings::SetString("note" + std::to_string(frame), big);
      engine::Settings::SetInt("GoldStore", 100 + frame);
      engine::Engine::Get().Frame(1.0f / 60.0f);
    }
    if (log_.errors.size() != 1) ::_exit(11);
    if (engine::Settings::TakeNotice() != engine::Settings::Notice::SaveFailed) ::_exit(12);
    if (engine::Settings::TakeNotice() != engine::Settings::Notice::None) ::_exit(13);
    if (engine::Settings::GetInt("GoldStore") != 104) ::_exit(14);
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(15);
    engine::Engine::Get().Frame(1.0f / 60.0f);
    if (engine::Settings::Store().HasPending()) ::_exit(16);
    engine::Engine::Destroy();
    engine::Settings::Shutdown();
    SqliteSettingsStore again(path);
    if (again.GetInt("GoldStore") != 104 || again.GetString("note4") != big) ::_exit(17);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "see the exit codes in the child above";
}

}  // namespace
