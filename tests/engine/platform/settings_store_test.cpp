// What every settings store must do, checked on the in-memory store and on the SQLite file
// store alike: defaults, kinds, deletes, the sorted listing, and values that come back intact.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>

#include "engine/platform/PlatformTestUtil.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Settings.h"
#include "platform/SqliteSettingsStore.h"

namespace {

using engine::SettingsEntry;
using engine::SettingsKind;
using engine::SettingsStore;

// One store under test: a label and a factory that builds the store inside the given directory.
// The label does more than name the test, since the tests compare it with "sqlite" to decide
// whether a reopened store must still hold its values. Renaming that label would silently skip
// those checks.
struct StoreMaker {
  std::string name;
  std::function<std::unique_ptr<SettingsStore>(const dino_test::TempDir&)> make;
  // GoogleTest finds this overload by argument-dependent lookup and prints the label in failure
  // messages instead of the raw bytes of the struct.
  friend void PrintTo(const StoreMaker& maker, std::ostream* out) { *out << maker.name; }
};

class SettingsStoreTest : public ::testing::TestWithParam<StoreMaker> {
 protected:
  // Each call builds a new store on the same dir_. For the file store a second call therefore
  // opens the file left by the first, while a second memory store starts empty.
  std::unique_ptr<SettingsStore> Make() { return GetParam().make(dir_); }
  dino_test::LogCapture log_;
  dino_test::TempDir dir_;
};

TEST_P(SettingsStoreTest, AbsentKeysReadAsTheDefaults) {
  auto store = Make();
  EXPECT_EQ(store->GetInt("GoldStore"), 0);
  EXPECT_EQ(store->GetInt("GoldStore", 7), 7);
  EXPECT_EQ(store->GetFloat("volume"), 0.0f);
  EXPECT_EQ(store->GetFloat("volume", 0.5f), 0.5f);
  EXPECT_EQ(store->GetString("lastDay"), "");
  EXPECT_EQ(store->GetString("lastDay", "never"), "never");
  EXPECT_FALSE(store->HasKey("GoldStore"));
  EXPECT_TRUE(store->Entries().empty());
  EXPECT_TRUE(log_.errors.empty());
}

TEST_P(SettingsStoreTest, KeysAreCaseSensitive) {
  auto store = Make();
  store->SetInt("GoldStore", 1);
  store->SetInt("goldstore", 2);
  EXPECT_EQ(store->GetInt("GoldStore"), 1);
  EXPECT_EQ(store->GetInt("goldstore"), 2);
  EXPECT_FALSE(store->HasKey("GOLDSTORE"));
}

// Writing a key with another kind replaces it; reading it as the old kind gives the default.
TEST_P(SettingsStoreTest, AnotherKindOverwrites) {
  // Two writes to the same key, then the kind and the listed text that must remain after the
  // second.
  struct Case {
    const char* name;
    std::function<void(SettingsStore&)> first, second;
    SettingsKind kind;
    const char* text;
  };
  const Case cases[] = {
      {"int then string", [](SettingsStore& s) { s.SetInt("k", 5); }, [](SettingsStore& s) { s.SetString("k", "five"); },
       SettingsKind::String, "five"},
      {"string then float", [](SettingsStore& s) { s.SetString("k", "x"); }, [](SettingsStore& s) { s.SetFloat("k", 2.5f); },
       SettingsKind::Float, "2.5"},
      {"float then int", [](SettingsStore& s) { s.SetFloat("k", 1.0f); }, [](SettingsStore& s) { s.SetInt("k", -3); },
       SettingsKind::Int, "-3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto store = Make();
    // The cases share dir_, so the file store still finds "k" from the case before: the second
    // case would otherwise start with the string "five".
    store->DeleteKey("k");
    c.first(*store);
    // Flushing between the writes makes the second one replace a value that is already stored, not
    // just one that is still pending.
    ASSERT_TRUE(store->Flush());
    c.second(*store);
    ASSERT_EQ(store->Entries().size(), 1u);
    EXPECT_EQ(store->Entries()[0].kind, c.kind);
    EXPECT_EQ(store->Entries()[0].value, c.text);
    // Only the getter of the current kind may see the value. After "int then string", GetInt gives
    // 99, GetString gives "five" and GetFloat gives 9.0.
    EXPECT_EQ(store->GetInt("k", 99), c.kind == SettingsKind::Int ? -3 : 99);
    EXPECT_EQ(store->GetString("k", "none"), c.kind == SettingsKind::String ? "five" : "none");
    EXPECT_EQ(store->GetFloat("k", 9.0f), c.kind == SettingsKind::Float ? 2.5f : 9.0f);
    ASSERT_TRUE(store->Flush());
    // The first store has to be gone before Make() opens the same file again.
    store.reset();
    // The file store keeps the last kind across a restart too.
    auto reopened = Make();
    if (GetParam().name == "sqlite") {
      ASSERT_EQ(reopened->Entries().size(), 1u);
      EXPECT_EQ(reopened->Entries()[0].kind, c.kind);
      EXPECT_EQ(reopened->Entries()[0].value, c.text);
    }
  }
}

TEST_P(SettingsStoreTest, DeleteKeyRemovesEveryTrace) {
  auto store = Make();
  store->SetInt("a", 1);
  store->SetString("b", "two");
  ASSERT_TRUE(store->Flush());
  store->DeleteKey("a");
  // Deleting an absent key must leave the other entries alone; the size check below still expects
  // "b".
  store->DeleteKey("never-written");
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_EQ(store->GetInt("a", -1), -1);
  ASSERT_EQ(store->Entries().size(), 1u);
  EXPECT_EQ(store->Entries()[0].key, "b");
  // Deleting and writing again in one flush leaves the new value.
  store->DeleteKey("b");
  // "b" is on disk as a string by now, and its delete is still pending. The flush has to respect
  // the order of the two calls: applying the delete last would lose the 3.
  store->SetInt("b", 3);
  ASSERT_TRUE(store->Flush());
  EXPECT_EQ(store->GetInt("b"), 3);
}

// The keys are written out of order, so the listing has to sort them itself. Bytes decide, not
// letters or numbers: "B" (0x42) comes before "a" (0x61), and "a10" before "a2" because '1' is
// less than '2'. Comparing bytes as signed values would wrongly put the Chinese key ahead of the
// ASCII ones.
TEST_P(SettingsStoreTest, EntriesAreSortedByKeyBytesWithKindAndText) {
  auto store = Make();
  store->SetString("金币", "gold");  // UTF-8 bytes sort after ASCII
  store->SetInt("b", -5);
  store->SetInt("a10", 10);
  store->SetFloat("a2", 0.1f);
  store->SetString("a1", "tab\there");
  store->SetInt("B", std::numeric_limits<std::int32_t>::min());
  store->SetFloat("a", 1e20f);
  store->SetString("", "empty key");
  const std::vector<std::tuple<std::string, SettingsKind, std::string>> expected = {
      {"", SettingsKind::String, "empty key"},
      {"B", SettingsKind::Int, "-2147483648"},
      {"a", SettingsKind::Float, "1e+20"},
      {"a1", SettingsKind::String, "tab\there"},
      {"a10", SettingsKind::Int, "10"},
      {"a2", SettingsKind::Float, "0.1"},
      {"b", SettingsKind::Int, "-5"},
      {"金币", SettingsKind::String, "gold"},
  };
  // The first pass reads the listing while the writes are pending; the flush at the end of the
  // loop body sets up the second pass, which must see the same list.
  for (bool afterFlush : {false, true}) {
    SCOPED_TRACE(afterFlush ? "after flush" : "pending");
    std::vector<SettingsEntry> entries = store->Entries();
    ASSERT_EQ(entries.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(entries[i].key, std::get<0>(expected[i]));
      EXPECT_EQ(entries[i].kind, std::get<1>(expected[i]));
      EXPECT_EQ(entries[i].value, std::get<2>(expected[i]));
      EXPECT_STREQ(engine::SettingsKindName(entries[i].kind),
                   std::get<1>(expected[i]) == SettingsKind::Int     ? "int"
                   : std::get<1>(expected[i]) == SettingsKind::Float ? "float"
                                                                     : "string");
    }
    ASSERT_TRUE(store->Flush());
  }
}

// Values at the edges of their kinds come back exactly, before a flush, after it, and (for the
// file store) after closing and opening the file again.
TEST_P(SettingsStoreTest, ValuesComeBackExactly) {
  // The explicit length keeps the NUL and the "b" after it; built from the literal alone, the
  // string would end after "a".
  const std::string withNul("a\0b", 3);
  const std::string big(200000, 'x');
  const std::int32_t ints[] = {0, 1, -1, std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min()};
  // Includes negative zero, the smallest subnormal (1e-45f), both infinities and NaN, which a
  // careless conversion to text and back could change or reject.
  const float floats[] = {0.0f, -0.0f, 0.1f, -3.75f, 1e-45f, std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()};
  const std::string strings[] = {"", "恐龙红色", withNul, big, "line\nbreak", "'; DROP TABLE settings; --"};

  // The prefix and index form the key ("i0", "f0", "s0"), so values of different kinds never
  // overwrite each other.
  auto write = [&](SettingsStore& s) {
    for (std::size_t i = 0; i < std::size(ints); ++i) s.SetInt("i" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < std::size(floats); ++i) s.SetFloat("f" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < std::size(strings); ++i) s.SetString("s" + std::to_string(i), strings[i]);
  };
  auto check = [&](const SettingsStore& s) {
    // The default 12345 is not among the tested values, so a lost key cannot pass as a correct
    // read.
    for (std::size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(s.GetInt("i" + std::to_string(i), 12345), ints[i]) << i;
    for (std::size_t i = 0; i < std::size(floats); ++i) {
      float got = s.GetFloat("f" + std::to_string(i), 12345.0f);
      // Comparing bytes tells -0.0f from 0.0f, which == treats as equal. NaN never equals itself
      // and its bits may differ, so any NaN is accepted for a NaN.
      EXPECT_EQ(std::memcmp(&got, &floats[i], sizeof got) == 0 || (std::isnan(got) && std::isnan(floats[i])), true)
          << "float " << i << " came back as " << got;
    }
    for (std::size_t i = 0; i < std::size(strings); ++i) {
      // The default "absent" separates a stored empty string from a missing key. Using == inside
      // EXPECT_TRUE also keeps the 200000-character string out of a failure message.
      EXPECT_TRUE(s.GetString("s" + std::to_string(i), "absent") == strings[i]) << "string " << i;
    }
  };

  auto store = Make();
  write(*store);
  {
    SCOPED_TRACE("pending");
    check(*store);
  }
  ASSERT_TRUE(store->Flush());
  {
    SCOPED_TRACE("flushed");
    check(*store);
  }
  if (GetParam().name == "sqlite") {
    store.reset();
    auto reopened = Make();
    SCOPED_TRACE("reopened");
    check(*reopened);
  }
  EXPECT_TRUE(log_.errors.empty());
}

// Runs every TEST_P above once per store. The last lambda turns the label into the test name
// suffix, so labels must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Stores, SettingsStoreTest,
    ::testing::Values(
        StoreMaker{"memory", [](const dino_test::TempDir&) { return std::make_unique<engine::MemorySettingsStore>(); }},
        StoreMaker{"sqlite",
                   [](const dino_test::TempDir& dir) {
                     // The fixed file name is what lets a second Make() in the same test reopen
                     // the first store's data.
                     return std::make_unique<engine::SqliteSettingsStore>(dir.File("settings.db"));
                   }}),
    [](const auto& info) { return info.param.name; });

// The facade the game calls works before any store is installed, and forwards to the one that is.
TEST(SettingsFacadeTest, WorksWithoutAndWithAnInstalledStore) {
  dino_test::LogCapture log;
  // The facade is shared by the whole process, so this drops any store installed earlier and the
  // test starts without one.
  engine::Settings::Shutdown();
  engine::Settings::SetInt("GoldStore", 300);
  EXPECT_EQ(engine::Settings::GetInt("GoldStore"), 300);
  EXPECT_TRUE(engine::Settings::Flush());

  dino_test::TempDir dir;
  const std::string path = dir.File("settings.db");
  engine::Settings::Install(std::make_unique<engine::SqliteSettingsStore>(path));
  // The 300 set before the install must not be carried into the new store.
  EXPECT_FALSE(engine::Settings::HasKey("GoldStore")) << "a new store starts from its own file";
  engine::Settings::SetInt("GoldStore", 500);
  engine::Settings::SetString("lastDay", "2024-05-01");
  engine::Settings::SetFloat("volume", 0.25f);
  EXPECT_EQ(engine::Settings::GetString("lastDay"), "2024-05-01");
  ASSERT_EQ(engine::Settings::Entries().size(), 3u);
  engine::Settings::DeleteKey("volume");
  // Quitting flushes what is still pending.
  engine::Settings::Shutdown();
  EXPECT_FALSE(engine::Settings::HasKey("lastDay"));

  // Opened directly, past the facade, to prove that Shutdown wrote the pending values to the file:
  // no Flush was called after the install. The deleted "volume" must be absent here as well.
  engine::SqliteSettingsStore reopened(path);
  EXPECT_EQ(reopened.Result(), engine::SqliteSettingsStore::OpenResult::Opened);
  EXPECT_EQ(reopened.GetInt("GoldStore"), 500);
  EXPECT_EQ(reopened.GetString("lastDay"), "2024-05-01");
  EXPECT_FALSE(reopened.HasKey("volume"));
  EXPECT_TRUE(log.errors.empty());
}

}  // namespace
