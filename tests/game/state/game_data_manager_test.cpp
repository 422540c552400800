// The save calls of the game: the key scheme of arrays, lists and booleans, their defaults, and
// which calls make progress durable at once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <signal.h>

#include "core/Engine.h"
#include "core/Log.h"
#include "platform/MemorySettingsStore.h"
#include "platform/Settings.h"
#include "platform/SqliteSettingsStore.h"
#include "state/GameDataManager.h"

namespace {

using engine::SettingsKind;

// Each test gets its own empty store in memory, so keys written by one test are not seen by the
// next and no file is touched.
class GameDataManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Settings::Install(std::make_unique<engine::MemorySettingsStore>()); }
  void TearDown() override { engine::Settings::Shutdown(); }

  // The store's own view: "key=value" for every entry whose key starts with `prefix`.
  static std::vector<std::string> StoreKeys(const std::string& prefix) {
    std::vector<std::string> out;
    for (const auto& e : engine::Settings::Entries()) {
      // rfind with position 0 can match at the start only, which makes it a prefix test. A prefix
      // also catches longer names, so "dioArr" would match the entries of dioArr2 as well.
      if (e.key.rfind(prefix, 0) == 0) out.push_back(e.key + "=" + e.value);
    }
    return out;
  }
};

TEST_F(GameDataManagerTest, NeverWrittenKeysReadAsDefaults) {
  EXPECT_EQ(GameDataManager::GetInt("GoldStore"), 0);
  EXPECT_EQ(GameDataManager::GetFloat("volume"), 0.0f);
  EXPECT_EQ(GameDataManager::GetString("lastDay"), "");
  EXPECT_FALSE(GameDataManager::GetBool("isTeach"));
  // An array that was never written reads as one default element, whereas a list reads as empty.
  // Callers that use the size have to allow for this difference.
  EXPECT_EQ(GameDataManager::GetIntArray("payArr1"), std::vector<int>{0});
  EXPECT_EQ(GameDataManager::GetStringArray("names"), std::vector<std::string>{""});
  EXPECT_TRUE(GameDataManager::GetIntList("picArr").empty());
  EXPECT_TRUE(GameDataManager::GetStringList("dioArr").empty());
  EXPECT_TRUE(engine::Settings::Entries().empty()) << "reading must not write";
}

TEST_F(GameDataManagerTest, PlainValuesUseTheKeyItself) {
  GameDataManager::SetInt("GoldStore", 1500);
  GameDataManager::SetFloat("volume", 0.75f);
  GameDataManager::SetString("waitTime", "2024-05-01 10:00:00");
  EXPECT_EQ(GameDataManager::GetInt("GoldStore"), 1500);
  EXPECT_EQ(GameDataManager::GetFloat("volume"), 0.75f);
  EXPECT_EQ(GameDataManager::GetString("waitTime"), "2024-05-01 10:00:00");
  const auto entries = engine::Settings::Entries();
  ASSERT_EQ(entries.size(), 3u);
  // The three keys are in the same order whether sorted by name or taken as written, so these
  // indexes do not depend on which of the two the store uses.
  EXPECT_EQ(entries[0].key, "GoldStore");
  EXPECT_EQ(entries[0].kind, SettingsKind::Int);
  EXPECT_EQ(entries[1].key, "volume");
  EXPECT_EQ(entries[1].kind, SettingsKind::Float);
  EXPECT_EQ(entries[2].key, "waitTime");
  EXPECT_EQ(entries[2].kind, SettingsKind::String);
}

// Each composite kind lands under its own suffix, one entry per element plus the count.
TEST_F(GameDataManagerTest, CompositeKeyScheme) {
  struct Case {
    const char* name;
    std::function<void()> write;
    std::vector<std::string> expected;
  };
  // The expected entries begin with the count, whose key is a prefix of the element keys and so
  // sorts before them. A bool has no count: it is one entry holding the text True or False.
  const Case cases[] = {
      {"int list", [] { GameDataManager::SetIntList("lockArr", {1, 0, 0, 0, 0}); },
       {"lockArrIntList=5", "lockArrIntList0=1", "lockArrIntList1=0", "lockArrIntList2=0", "lockArrIntList3=0",
        "lockArrIntList4=0"}},
      {"int array", [] { GameDataManager::SetIntArray("art2Arr1", {1, 0, 1}); },
       {"art2Arr1IntArray=3", "art2Arr1IntArray0=1", "art2Arr1IntArray1=0", "art2Arr1IntArray2=1"}},
      {"string list", [] { GameDataManager::SetStringList("dioArr", {"恐龙红色", "恐龙蓝色"}); },
       {"dioArrStringList=2", "dioArrStringList0=恐龙红色", "dioArrStringList1=恐龙蓝色"}},
      {"string array", [] { GameDataManager::SetStringArray("names", {"a"}); },
       {"namesStringArray=1", "namesStringArray0=a"}},
      {"bool true", [] { GameDataManager::SetBool("music", true); }, {"musicBool=True"}},
      {"bool false", [] { GameDataManager::SetBool("sound", false); }, {"soundBool=False"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Leaves an empty store for the case. The comparison below covers all entries, so anything
    // left from the previous case would make it fail.
    engine::Settings::Install(nullptr);
    c.write();
    std::vector<std::string> all;
    for (const auto& e : engine::Settings::Entries()) all.push_back(e.key + "=" + e.value);
    EXPECT_EQ(all, c.expected);
  }
  // The counts are integers; the string elements are strings.
  engine::Settings::Install(nullptr);
  GameDataManager::SetIntList("lockArr", {1, 0, 0, 0, 0});
  EXPECT_EQ(GameDataManager::GetIntList("lockArr"), (std::vector<int>{1, 0, 0, 0, 0}));
  GameDataManager::SetStringList("dioArr", {"x"});
  // Asks the store itself for the count as an integer. The fallback of -1 can't be mistaken for
  // the expected 1.
  EXPECT_EQ(engine::Settings::Store().GetInt("dioArrStringList", -1), 1);
  EXPECT_EQ(engine::Settings::Store().GetString("dioArrStringList0"), "x");
}

TEST_F(GameDataManagerTest, ElementsComeBackInOrder) {
  std::vector<int> ints;
  std::vector<std::string> strings;
  for (int i = 0; i < 64; ++i) {
    // The values run from -100 to 341 and are all different, so a lost sign or two swapped
    // elements would show. With 64 elements the indexes reach two digits, where key order and
    // element order part: "10" sorts before "2".
    ints.push_back(i * 7 - 100);
    strings.push_back("翼龙白" + std::to_string(i));
  }
  GameDataManager::SetIntArray("payArr5", ints);
  GameDataManager::SetIntList("picArr5", ints);
  GameDataManager::SetStringArray("s", strings);
  GameDataManager::SetStringList("dioArr5", strings);
  EXPECT_EQ(GameDataManager::GetIntArray("payArr5"), ints);
  EXPECT_EQ(GameDataManager::GetIntList("picArr5"), ints);
  EXPECT_EQ(GameDataManager::GetStringArray("s"), strings);
  EXPECT_EQ(GameDataManager::GetStringList("dioArr5"), strings);
  // Arrays and lists of the same name do not share entries.
  GameDataManager::SetIntList("payArr5", {9});
  // The suffix keeps the two apart: the array lives under payArr5IntArray and the list under
  // payArr5IntList, so writing one element to the list leaves the 64 of the array in place.
  EXPECT_EQ(GameDataManager::GetIntArray("payArr5"), ints);
  EXPECT_EQ(GameDataManager::GetIntList("payArr5"), std::vector<int>{9});
}

// An empty array reads back with one default element; an empty list reads back empty.
TEST_F(GameDataManagerTest, EmptyArraysAndListsDiffer) {
  GameDataManager::SetIntArray("artArr1", {});
  GameDataManager::SetStringArray("names", {});
  GameDataManager::SetIntList("giftChar1", {});
  GameDataManager::SetStringList("gunColorArr", {});
  EXPECT_EQ(GameDataManager::GetIntArray("artArr1"), std::vector<int>{0});
  EXPECT_EQ(GameDataManager::GetStringArray("names"), std::vector<std::string>{""});
  EXPECT_TRUE(GameDataManager::GetIntList("giftChar1").empty());
  EXPECT_TRUE(GameDataManager::GetStringList("gunColorArr").empty());
  // An empty list still writes its count of 0, which sets it apart in the store from a list that
  // was never written, though both read back empty.
  EXPECT_EQ(StoreKeys("giftChar1"), std::vector<std::string>{"giftChar1IntList=0"});
}

// A shorter write leaves the old tail in the store, unread.
TEST_F(GameDataManagerTest, ShorterWriteKeepsTheOldTailUnread) {
  std::vector<std::string> forty(40, "恐龙红色");
  GameDataManager::SetStringList("dioArr", forty);
  std::vector<std::string> nine(9, "恐龙蓝色");
  GameDataManager::SetStringList("dioArr", nine);
  EXPECT_EQ(GameDataManager::GetStringList("dioArr"), nine);
  // The second write replaces elements 0 to 8 and the count, and elements 9 to 39 stay. That makes
  // 9 + 31 + 1 = 41 entries, of which the reader uses the first nine elements because the count
  // says 9.
  EXPECT_EQ(StoreKeys("dioArrStringList").size(), 41u) << "40 elements and the count";
  EXPECT_EQ(engine::Settings::GetString("dioArrStringList39"), "恐龙红色");
  EXPECT_EQ(engine::Settings::GetInt("dioArrStringList"), 9);

  // The same holds for arrays: after 21 elements and then 2, the count of 2 limits what is read.
  GameDataManager::SetIntArray("payArr1", std::vector<int>(21, 1));
  GameDataManager::SetIntArray("payArr1", {0, 0});
  EXPECT_EQ(GameDataManager::GetIntArray("payArr1"), (std::vector<int>{0, 0}));
}

// A count whose elements are missing (a file edited by hand) reads the missing ones as defaults.
TEST_F(GameDataManagerTest, MissingElementsReadAsDefaults) {
  // Written through Settings to get a state the setters do not produce: the count says 3 but only
  // element 1 exists, so the list reads 0, 5, 0.
  engine::Settings::SetInt("picArrIntList", 3);
  engine::Settings::SetInt("picArrIntList1", 5);
  engine::Settings::SetInt("dioArrStringList", 2);
  engine::Settings::SetString("dioArrStringList0", "red");
  // A negative count is treated like an empty array, which reads as one default element.
  engine::Settings::SetInt("payArr1IntArray", -4);
  EXPECT_EQ(GameDataManager::GetIntList("picArr"), (std::vector<int>{0, 5, 0}));
  EXPECT_EQ(GameDataManager::GetStringList("dioArr"), (std::vector<std::string>{"red", ""}));
  EXPECT_EQ(GameDataManager::GetIntArray("payArr1"), std::vector<int>{0}) << "a negative count is no count";
}

TEST_F(GameDataManagerTest, BoolParsing) {
  // Only the word "true" counts, in upper or lower case and with white space around it. A space
  // inside the word, an extra letter, "yes" and "1" all read as false.
  const std::pair<const char*, bool> cases[] = {
      {"True", true},  {"true", true},   {"TRUE", true},   {"  true\t\n", true}, {"False", false},
      {"false", false}, {"yes", false},  {"", false},      {"1", false},         {"tru e", false},
      {"truex", false},
  };
  for (const auto& [text, expected] : cases) {
    // Sets the raw text under the key that GetBool("music") reads, since SetBool can write only
    // True or False.
    engine::Settings::SetString("musicBool", text);
    EXPECT_EQ(GameDataManager::GetBool("music"), expected) << '"' << text << '"';
  }
  engine::Settings::DeleteKey("musicBool");
  EXPECT_FALSE(GameDataManager::GetBool("music"));
  GameDataManager::SetBool("music", true);
  EXPECT_TRUE(GameDataManager::GetBool("music"));
  GameDataManager::SetBool("music", false);
  EXPECT_FALSE(GameDataManager::GetBool("music"));
}

// One player action is one transaction: inside a frame, SetInt does not commit by itself; the
// gold and the unlock of a purchase are saved together when the frame ends, or not at all.
TEST(GameDataManagerFileTest, AFrameCommitsItsWritesTogether) {
  // mkdtemp writes the final name into this buffer, so it has to be a modifiable array and not a
  // pointer to a literal.
  char pattern[] = "/tmp/dino-gdm-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  const std::string path = dir + "/settings.db";
  engine::Log::SetQuiet(true);
  {
    // Lives in its own block so that the store is closed, with the starting save on file, before
    // anything else opens that path.
    engine::SqliteSettingsStore seed(path);
    seed.SetInt("GoldStore", 25000);
    for (int i = 0; i < 5; ++i) seed.SetInt("lockArrIntList" + std::to_string(i), i == 0 ? 1 : 0);
    seed.SetInt("lockArrIntList", 5);
  }
  // A purchase as the hub makes it, from an input event of one frame.
  auto purchase = [] {
    // The gold goes first on purpose of the check: if SetInt committed by itself here, a kill
    // could leave 22000 gold spent down with the second dinosaur still locked.
    GameDataManager::SetInt("GoldStore", 22000);
    GameDataManager::SetIntList("lockArr", {1, 1, 0, 0, 0});
  };

  {
    // Settings owns the store; the plain pointer is kept to ask for PendingCount and is valid
    // until Shutdown. The separate scratch file leaves the starting save untouched for the kill
    // cases below.
    auto* store = new engine::SqliteSettingsStore(path + ".scratch");
    engine::Settings::Install(std::unique_ptr<engine::SettingsStore>(store));
    engine::Engine::Create();
    std::size_t pendingInFrame = 0;
    engine::Engine::Get().AddHook(engine::Hook::Input, [&] {
      purchase();
      // Counted inside the hook, while the frame is still running: one entry for the gold, five
      // list elements and the list's count make 7.
      pendingInFrame = store->PendingCount();
    });
    engine::Engine::Get().Frame(1.0f / 60.0f);
    EXPECT_EQ(pendingInFrame, 7u) << "the gold and the 6 list entries wait for the end of the frame";
    EXPECT_EQ(store->PendingCount(), 0u) << "the frame's end commits them";
    // The engine and the store are both gone before the forks below, so no child inherits an open
    // SQLite connection, which must not be used across a fork.
    engine::Engine::Destroy();
    engine::Settings::Shutdown();
  }

  struct Case {
    const char* name;
    bool killInsideTheFrame;
    int gold;
    std::vector<int> lockArr;
  };
  // The order matters because both cases use the same file. The kill inside the frame has to leave
  // 25000 for the next case, and the second one then changes the save for good.
  const Case cases[] = {
      {"killed during the purchase", true, 25000, {1, 0, 0, 0, 0}},
      {"killed after the frame", false, 22000, {1, 1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      engine::Settings::Install(std::make_unique<engine::SqliteSettingsStore>(path));
      engine::Engine::Create();
      engine::Engine::Get().AddHook(engine::Hook::Input, [&] {
        purchase();
        // SIGKILL can't be caught, so no destructor or shutdown code gets a chance to commit what
        // is pending.
        if (c.killInsideTheFrame) ::kill(::getpid(), SIGKILL);
      });
      // When the frame returns, the child kills itself as well. What the parent then finds was
      // committed by the end of the frame and not by an orderly exit.
      engine::Engine::Get().Frame(1.0f / 60.0f);
      ::kill(::getpid(), SIGKILL);
      ::_exit(1);
    }
    int status = 0;
    // The parent opens the file only after the child is gone, so it reads the state the kill left
    // behind.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child that ended in any other way, for instance through _exit, would not have tested the
    // kill, so the case stops here.
    ASSERT_TRUE(WIFSIGNALED(status)) << c.name;
    engine::Settings::Install(std::make_unique<engine::SqliteSettingsStore>(path));
    EXPECT_EQ(GameDataManager::GetInt("GoldStore"), c.gold) << c.name;
    EXPECT_EQ(GameDataManager::GetIntList("lockArr"), c.lockArr) << c.name;
    engine::Settings::Shutdown();
  }
  engine::Log::SetQuiet(false);
  // With an error code, remove_all reports a failed clean-up there instead of throwing out of the
  // test.
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

// On the real file store outside any frame (a tool): only SetInt makes writes durable; every
// other setter waits for it.
TEST(GameDataManagerFileTest, OnlySetIntFlushes) {
  char pattern[] = "/tmp/dino-gdm-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string dir = pattern;
  const std::string path = dir + "/settings.db";
  engine::Log::SetQuiet(true);

  struct Case {
    const char* name;
    std::function<void()> write;
  };
  // The setters other than SetInt, one case each. The lambdas run later, against the file store
  // installed below.
  const Case cases[] = {
      {"SetFloat", [] { GameDataManager::SetFloat("f", 1.5f); }},
      {"SetString", [] { GameDataManager::SetString("lastDay", "today"); }},
      {"SetBool", [] { GameDataManager::SetBool("music", true); }},
      {"SetIntArray", [] { GameDataManager::SetIntArray("payArr1", {1, 1}); }},
      {"SetStringArray", [] { GameDataManager::SetStringArray("names", {"a"}); }},
      {"SetIntList", [] { GameDataManager::SetIntList("lockArr", {1, 1, 0, 0, 0}); }},
      {"SetStringList", [] { GameDataManager::SetStringList("dioArr", {"恐龙红色"}); }},
  };
  auto* store = new engine::SqliteSettingsStore(path);
  engine::Settings::Install(std::unique_ptr<engine::SettingsStore>(store));
  for (const Case& c : cases) {
    c.write();
    // Nothing is flushed between the cases, so the pending writes add up. A setter that flushed
    // would bring the count to 0, even with the writes of earlier cases waiting.
    EXPECT_GT(store->PendingCount(), 0u) << c.name << " must not flush";
  }
  GameDataManager::SetInt("GoldStore", 3000);
  EXPECT_EQ(store->PendingCount(), 0u) << "SetInt flushes everything pending";

  // And durable means it survives a killed game: a child writes a list, then is killed before
  // and after a SetInt.
  engine::Settings::Shutdown();
  // The run without SetInt comes first, while giftChar1 has never reached the file. In the other
  // order the list would already be there and the empty result could not be checked.
  for (bool thenSetInt : {false, true}) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      engine::Settings::Install(std::make_unique<engine::SqliteSettingsStore>(path));
      GameDataManager::SetIntList("giftChar1", {0, 3});
      // A different key is set on purpose: flushing StarStore has to take the waiting giftChar1
      // entries with it.
      if (thenSetInt) GameDataManager::SetInt("StarStore", 20);
      ::kill(::getpid(), SIGKILL);
      ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    engine::Settings::Install(std::make_unique<engine::SqliteSettingsStore>(path));
    // Without the SetInt the list is lost with the child and reads as empty. With it, both
    // elements are back.
    EXPECT_EQ(GameDataManager::GetIntList("giftChar1"), thenSetInt ? (std::vector<int>{0, 3}) : std::vector<int>{});
    // The gold and the unlocked dinosaur were flushed by the parent's SetInt before the forks, so
    // they must be there after either kill.
    EXPECT_EQ(GameDataManager::GetInt("GoldStore"), 3000);
    EXPECT_EQ(GameDataManager::GetIntList("lockArr"), (std::vector<int>{1, 1, 0, 0, 0}));
    engine::Settings::Shutdown();
  }
  engine::Log::SetQuiet(false);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}

}  // namespace
