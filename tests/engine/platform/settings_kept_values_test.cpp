// What the settings file keeps of a file the player (or the disk) changed: the values of a save
// that can no longer be written are in the new file as soon as the game has opened it, and an
// integer edited by hand to a size the game never writes reads as missing, in the game and in
// the save view alike.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <map>
#include <string>

#include "engine/platform/PlatformTestUtil.h"
#include "platform/SettingsFileReader.h"
#include "platform/SqliteSettingsStore.h"

namespace {

using engine::SqliteSettingsStore;

// The keys and values as the file holds them now (read through a private copy, as the game
// would load them after a restart).
std::map<std::string, std::string> OnDisk(const std::string& path) {
  std::vector<engine::SettingsEntry> entries;
  std::string error;
  EXPECT_TRUE(engine::ReadSettingsFile(path, entries, error)) << error;
  std::map<std::string, std::string> out;
  for (const auto& e : entries) out[e.key] = e.value;
  return out;
}

class SettingsKeptValuesTest : public ::testing::Test {
 protected:
  dino_test::LogCapture log_;
  dino_test::TempDir dir_;
};

// A sound save the game may no longer write (its file turned read-only) is moved aside and its
// values start the new file: on disk before any later flush, so a game stopped right after start
// loses nothing.
TEST_F(SettingsKeptValuesTest, ValuesOfAReadOnlySaveAreInTheNewFileAtOnce) {
  const std::string path = dir_.File("settings.db");
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(dir_.Path().c_str(), 65534, 65534), 0);
  }
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // As a plain user: root could write the read-only file anyway.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
    {
      SqliteSettingsStore store(path);
      store.SetInt("GoldStore", 777);
      store.SetString("lastDay", "2026-01-01");
      store.SetFloat("volume", 0.5f);
    }
    if (::chmod(path.c_str(), 0444) != 0) ::_exit(11);
    auto* store = new SqliteSettingsStore(path);
    if (store->Result() != SqliteSettingsStore::OpenResult::ReplacedUnusable) ::_exit(12);
    ::_exit(0);  // stopped right after the start: no flush, no close
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0) << "see the exit codes in the child above";
  const std::map<std::string, std::string> expected = {{"GoldStore", "777"}, {"lastDay", "2026-01-01"}, {"volume", "0.5"}};
  EXPECT_EQ(OnDisk(path), expected) << "the new file";
  std::string aside;
  for (const std::string& name : dir_.Names())
    if (name.find(".damaged-") != std::string::npos && name.find("-wal") == std::string::npos &&
        name.find("-shm") == std::string::npos)
      aside = dir_.File(name);
  ASSERT_FALSE(aside.empty()) << "the read-only file was moved aside";
  EXPECT_EQ(OnDisk(aside), expected);
}

// Integers the game never writes (outside 32 bits) read as missing: the game sees the default,
// the save view leaves the key out; the 32-bit limits themselves are kept.
TEST_F(SettingsKeptValuesTest, HandEditedIntegersOutside32BitsReadAsMissing) {
  const std::string path = dir_.File("settings.db");
  {
    SqliteSettingsStore store(path);
    store.SetInt("kept", 5);
  }
  struct Case {
    const char* key;
    const char* stored;
    const char* read;  // nullptr = missing
  };
  const Case cases[] = {
      {"top", "2147483647", "2147483647"},     {"bottom", "-2147483648", "-2147483648"},
      {"over", "2147483648", nullptr},         {"under", "-2147483649", nullptr},
      {"wrapsToOne", "4294967297", nullptr},
  };
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  for (const Case& c : cases) {
    const std::string sql = std::string("INSERT INTO settings(key, kind, value) VALUES('") + c.key + "', 0, " + c.stored + ")";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  }
  sqlite3_close(db);

  std::vector<engine::SettingsEntry> view;
  std::string error;
  ASSERT_TRUE(engine::ReadSettingsFile(path, view, error)) << error;
  std::map<std::string, std::string> shown;
  for (const auto& e : view) shown[e.key] = e.value;
  SqliteSettingsStore store(path);
  EXPECT_EQ(store.GetInt("kept"), 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(store.HasKey(c.key), c.read != nullptr);
    EXPECT_EQ(store.GetInt(c.key, -7), c.read ? std::stoi(c.read) : -7);
    EXPECT_EQ(shown.count(c.key) ? shown[c.key] : "(missing)", c.read ? c.read : "(missing)");
  }
}

}  // namespace
