// Start-up of the game: a first run seeds every saved key, a second run loads them back, and the
// boot scene hands over to the hub through the loading screen.
#include <functional>
#include <set>

#include "GameFixture.h"
#include "core/Fields.h"
#include "platform/Settings.h"
#include "platform/SqliteSettingsStore.h"
#include "state/DinoTable.h"
#include "state/GameDataManager.h"
#include "state/Globe.h"

using testgame::GameRun;

namespace {

// Every key a first run writes: "First" and each saved field with its encoding.
std::set<std::string> ExpectedFirstRunKeys() {
  // The expected set is derived from the dinosaur table instead of a fixed list, so a changed
  // part, weapon or tool count in the table changes the expected keys with it.
  std::set<std::string> keys{"First"};
  auto add = [&](const std::string& k) { keys.insert(k); };
  // Adds the count entry, whose key has no index, and then one key per element. For example
  // list("lockArr", "IntList", 5) adds lockArrIntList and lockArrIntList0 to lockArrIntList4, six
  // keys in all.
  auto list = [&](const std::string& k, const char* suffix, int n) {
    add(k + suffix);
    for (int i = 0; i < n; ++i) add(k + suffix + std::to_string(i));
  };
  for (const char* k : {"GoldStore", "StarStore", "game1Level", "game3Level", "game3Lock", "isTeach", "drawCount",
                        "TotalTime", "drawTime", "cakePlayNum", "goldAmount", "dinoChance", "dinoPlayTime", "dinoTotalTime"})
    add(k);
  for (int d = 1; d <= 5; ++d) {
    const dino::DinoInfo& info = dino::Info(d);
    // Dinosaur 1 has no number in most of its keys, the others do: d = 1 gives artArr1 and
    // puzCount, d = 3 gives art3Arr1 and puzCount3.
    std::string n = d == 1 ? "" : std::to_string(d);
    std::string art = d == 1 ? "artArr" : "art" + n + "Arr";
    list(art + "1", "IntArray", info.rangeA);
    list(art + "2", "IntArray", info.rangeB);
    list(art + "3", "IntArray", info.rangeC);
    // payArr breaks that rule and is numbered for dinosaur 1 too (payArr1). It has the same length
    // as picArr but is saved as an array, not a list, so the suffixes differ.
    list("payArr" + std::to_string(d), "IntArray", info.payLength());
    add("puzCount" + n);
    add("ranCount" + n);
    list("picArr" + n, "IntList", info.payLength());
    list("dioArr" + n, "StringList", info.partCount);
    list("gunColorArr" + n, "StringList", info.weaponCount);
    list("gunsArr" + n, "IntList", info.weaponCount);
    list("toolArr" + n, "IntList", info.toolCount);
  }
  list("lockArr", "IntList", 5);
  list("redArr", "IntList", 3);
  list("signArr", "IntList", 3);
  // The gift lists start empty, so a first run writes their count entry and no element entries.
  add("giftChar1IntList");
  add("giftChar2IntList");
  return keys;
}

// The keys are compared as whole sets, so a new saved field fails this test until
// ExpectedFirstRunKeys knows it, just as a missing one does.
TEST_F(GameRun, FirstRunSeedsExactlyTheSaveKeysAndArrivesAtTheHub) {
  Start();
  Seconds(3);
  EXPECT_TRUE(IsActiveScene("ChoiceDio"));
  EXPECT_EQ(engine::SceneManager::GetSceneByName("Loading"), nullptr) << "the loading screen unloads itself";
  Stop();

  auto store = Store();
  std::set<std::string> keys;
  for (auto& [k, v] : store) keys.insert(k);
  EXPECT_EQ(keys, ExpectedFirstRunKeys());

  EXPECT_EQ(store["First"], "1");
  // The key without an index holds the number of elements, here 5, not a value of the list.
  EXPECT_EQ(store["lockArrIntList"], "5");
  std::vector<std::string> lock;
  for (int i = 0; i < 5; ++i) lock.push_back(store["lockArrIntList" + std::to_string(i)]);
  EXPECT_EQ(lock, (std::vector<std::string>{"1", "0", "0", "0", "0"}));
  EXPECT_EQ(store["dioArrStringList"], "40");
  for (int i = 0; i < 40; ++i) EXPECT_EQ(store["dioArrStringList" + std::to_string(i)], "恐龙红色");
  EXPECT_EQ(store["dioArr5StringList"], "64");
  EXPECT_EQ(store["dioArr5StringList63"], "翼龙白");
  EXPECT_EQ(store["picArrIntList"], "21");
  // The 21 entries start as their own indexes, 0 to 20.
  for (int i = 0; i <= 20; ++i) EXPECT_EQ(store["picArrIntList" + std::to_string(i)], std::to_string(i));
  EXPECT_EQ(store["TotalTime"], "1");
  EXPECT_EQ(store["dinoPlayTime"], "60");
  EXPECT_EQ(store["dinoChance"], "1");
  EXPECT_EQ(store["ranCount2"], "3");
  EXPECT_EQ(store["gunColorArr2StringList0"], "新增武器红");
  EXPECT_EQ(store["toolArr3IntList"], "6");
}

TEST_F(GameRun, SecondRunLoadsEveryFieldBackButTheDrawCountdown) {
  Start();
  Frames(5);
  Stop();
  {
    // Progress made in the first run, as the screens would save it.
    engine::Settings::Install(std::make_unique<engine::SqliteSettingsStore>(dataDir + "/settings.db"));
    GameDataManager::SetInt("GoldStore", 4321);
    GameDataManager::SetIntList("lockArr", {1, 1, 0, 0, 0});
    GameDataManager::SetStringList("dioArr2", std::vector<std::string>(47, "新增恐龙蓝实体"));
    // The saved 300 must not come back: the field reads 1 after the restart. With drawTime saved
    // as 0 the countdown has something to do, and that single second is what the last check waits
    // for.
    GameDataManager::SetInt("TotalTime", 300);
    GameDataManager::SetInt("drawTime", 0);
    GameDataManager::SetInt("puzCount4", 12);
    engine::Settings::Shutdown();
  }
  Start();
  Frames(1);
  EXPECT_EQ(app().GoldStore, 4321);
  EXPECT_EQ(app().lockArr, (std::vector<int>{1, 1, 0, 0, 0}));
  EXPECT_EQ(app().dioArr2[46], "新增恐龙蓝实体");
  EXPECT_EQ(app().puzCount4, 12);
  EXPECT_EQ(app().TotalTime, 1) << "the countdown starts anew at every start-up";
  EXPECT_EQ(app().drawTime, 0);
  Seconds(1);
  EXPECT_EQ(app().drawTime, 1) << "a player with no draw gets one after a second";
}

// Lists that belong to a table are cut or filled to its length while the elements that fit are
// kept. A list without a fixed length is left as saved.
TEST_F(GameRun, TamperedListLengthsAreFittedToTheTables) {
  Start();
  Frames(2);
  Stop();
  {
    engine::Settings::Install(std::make_unique<engine::SqliteSettingsStore>(dataDir + "/settings.db"));
    GameDataManager::SetStringList("dioArr3", {"剑龙蓝", "剑龙绿"});              // too short
    // Seven entries for five dinosaurs: the first five stay and the last two are dropped, although
    // they are 1.
    GameDataManager::SetIntList("lockArr", {1, 1, 0, 0, 0, 1, 1});              // too long
    GameDataManager::SetIntArray("payArr2", {1});                               // too short
    GameDataManager::SetIntList("giftChar1", {0, 1, 2});                        // grows in play: kept
    GameDataManager::SetInt("GoldStore", 1);
    engine::Settings::Shutdown();
  }
  Start();
  Frames(1);
  // The size is asserted, not just expected, because index 51 is read below. Elements 0 and 1 are
  // the saved ones, and 2 to 51 are filled with the starting colour.
  ASSERT_EQ(app().dioArr3.size(), 52u);
  EXPECT_EQ(app().dioArr3[0], "剑龙蓝");
  EXPECT_EQ(app().dioArr3[1], "剑龙绿");
  EXPECT_EQ(app().dioArr3[51], "剑龙红");
  EXPECT_EQ(app().lockArr, (std::vector<int>{1, 1, 0, 0, 0}));
  ASSERT_EQ(app().payArr2.size(), 19u);
  EXPECT_EQ(app().payArr2[0], 1);
  EXPECT_EQ(app().giftChar1, (std::vector<int>{0, 1, 2}));
  Seconds(3);
  EXPECT_TRUE(IsActiveScene("ChoiceDio"));
}

// A returning player's save that is damaged keeps its progress: a bad "First" never makes the
// game seed over it, and keys that are missing or of the wrong kind are completed from a new
// player's values (said in one log line) and written back, instead of reading as zeros.
TEST_F(GameRun, DamagedReturningSavesKeepTheirProgressAndAreCompleted) {
  struct Case {
    const char* name;
    // Runs while the test has the settings store installed, between two runs of the game, and
    // changes entries directly.
    std::function<void()> damage;
    int gold;  // what the player sees afterwards
  };
  // Each case spoils one aspect of a complete save. Negative gold is the odd one out: it becomes 0
  // and is not reported as a completion.
  const Case cases[] = {
      {"First missing", [] { engine::Settings::DeleteKey("First"); }, 4321},
      {"First of the wrong kind", [] { engine::Settings::SetString("First", "1"); }, 4321},
      {"First neither 0 nor 1", [] { engine::Settings::SetInt("First", 7); }, 4321},
      {"First 0", [] { engine::Settings::SetInt("First", 0); }, 4321},
      {"keys missing after First",
       [] {
         // Deleting picArrIntList removes just the count, while the element entries stay in the
         // store. The list must still come back with 21 elements.
         for (const char* k : {"puzCount", "ranCount", "dinoChance", "dinoPlayTime", "game1Level", "picArrIntList"})
           engine::Settings::DeleteKey(k);
       },
       4321},
      {"an element of the wrong kind", [] { engine::Settings::SetString("toolArrIntList0", "x"); }, 4321},
      {"negative gold", [] { engine::Settings::SetInt("GoldStore", -5000); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ec;
    // Each case starts from an empty folder, so the first Start seeds a whole save and no damage
    // carries over from the case before.
    std::filesystem::remove_all(dataDir, ec);
    std::filesystem::create_directories(dataDir);
    Start();
    Frames(2);
    Stop();
    {
      engine::Settings::Install(std::make_unique<engine::SqliteSettingsStore>(dataDir + "/settings.db"));
      GameDataManager::SetInt("GoldStore", 4321);
      GameDataManager::SetIntList("lockArr", {1, 1, 0, 0, 0});
      // The damage comes after the progress is written. The other way round, SetInt would
      // overwrite the negative gold with 4321.
      c.damage();
      engine::Settings::Shutdown();
    }
    std::vector<std::string> completions;
    // Listening begins before Start because the save is completed during start-up.
    int listener = engine::Log::AddListener([&](const std::string& m, const std::string&, engine::LogType) {
      if (m.find("completed") != std::string::npos) completions.push_back(m);
    });
    Start();
    Frames(2);
    // The listener refers to completions, which ends with this pass of the loop, so it is removed
    // before then.
    engine::Log::RemoveListener(listener);
    EXPECT_EQ(app().GoldStore, c.gold);
    // A save seeded anew would read 1,0,0,0,0 here, so the second 1 shows that the progress was
    // not overwritten.
    EXPECT_EQ(app().lockArr, (std::vector<int>{1, 1, 0, 0, 0})) << "the bought dinosaur stays bought";
    EXPECT_EQ(app().puzCount, 1);
    EXPECT_EQ(app().ranCount, 4);
    EXPECT_EQ(app().dinoChance, 1);
    EXPECT_EQ(app().dinoPlayTime, 60);
    EXPECT_EQ(app().game1Level, 1);
    EXPECT_EQ(app().picArr.size(), 21u);
    EXPECT_EQ(app().toolArr[0], 1) << "a decoration entry of the wrong kind is hidden";
    // Gold of 0 marks the negative gold case, which logs nothing. The others log a single line,
    // even when six keys were missing at once.
    EXPECT_EQ(completions.size(), c.gold == 0 ? 0u : 1u) << "one line says what was completed";
    Stop();
    auto store = Store();
    std::set<std::string> keys;
    for (auto& [k, v] : store) keys.insert(k);
    EXPECT_EQ(keys, ExpectedFirstRunKeys()) << "the save is whole again";
    EXPECT_EQ(store["First"], "1");
    EXPECT_EQ(store["GoldStore"], std::to_string(c.gold));
    EXPECT_EQ(store["lockArrIntList1"], "1");
    EXPECT_EQ(store["dinoPlayTime"], "60");
    EXPECT_EQ(store["toolArrIntList0"], "1");
  }
}

TEST_F(GameRun, PrizeDrawCountdown) {
  Start();
  Seconds(3);
  // A draw started: 300 seconds to the next free one.
  app().drawTime = 0;
  app().TotalTime = 300;
  // The routine counts TotalTime down once a second while drawTime is 0. From 300 it shows 04:59
  // after one second and 00:01 after 299, and the 300th second brings 00:00 and the draw.
  app().StartCoroutine(app().startTime());
  Seconds(1);
  EXPECT_EQ(app().TimeText, "04:59");
  Seconds(298);
  EXPECT_EQ(app().TimeText, "00:01");
  EXPECT_EQ(app().drawTime, 0);
  Seconds(1);
  EXPECT_EQ(app().TimeText, "00:00");
  EXPECT_EQ(app().drawTime, 1);
  EXPECT_EQ(app().runningRoutineCount(), 0) << "the countdown ends with a draw in hand";
  // Started while a draw is in hand it ends at once and changes nothing.
  app().TotalTime = 300;
  app().StartCoroutine(app().startTime());
  Seconds(2);
  EXPECT_EQ(app().TotalTime, 300);
  EXPECT_EQ(app().runningRoutineCount(), 0);
}

TEST_F(GameRun, AdventureCountdownGivesAPlayBack) {
  Start();
  Seconds(3);  // on the hub, whose reward controller has started (and ended) its own countdown
  app().dinoChance = 0;
  app().dinoTotalTime = 65;
  // 65 seconds show as 01:04 after the first one, and the remaining 64 bring the clock to 00:00
  // and the play back. A second countdown running alongside would make the numbers fall faster.
  app().StartCoroutine(app().dinoTime());
  Seconds(1);
  EXPECT_EQ(app().dinoTimeText, "01:04");
  Seconds(64);
  EXPECT_EQ(app().dinoChance, 1);
  EXPECT_EQ(app().dinoTimeText, "00:00");
}

TEST_F(GameRun, ReInitResetsOnlyTheBuild) {
  Start();
  Frames(2);
  // The art, pay and picture arrays are changed to show that reInit leaves them alone. The
  // colours, weapons, tools and part counter changed after them must return to their starting
  // values.
  app().art3Arr1 = {1, 0, 1, 0};
  app().payArr3[2] = 1;
  app().picArr3 = {5, 6};
  app().dioArr3[7] = "剑龙蓝";
  app().gunsArr3[1] = 1;
  app().toolArr3[0] = 2;
  app().puzCount3 = 30;
  app().reInit(3);
  EXPECT_EQ(app().art3Arr1, (std::vector<int>{1, 0, 1, 0}));
  EXPECT_EQ(app().payArr3[2], 1);
  EXPECT_EQ(app().picArr3, (std::vector<int>{5, 6}));
  EXPECT_EQ(app().dioArr3, std::vector<std::string>(52, "剑龙红"));
  EXPECT_EQ(app().gunsArr3, std::vector<int>(6, 0));
  EXPECT_EQ(app().toolArr3, std::vector<int>(6, 1));
  EXPECT_EQ(app().puzCount3, 1);
  auto before = app().dioArr;
  app().reInit(9);  // not a dinosaur: nothing happens
  EXPECT_EQ(app().dioArr, before);
  Stop();
  auto store = Store();
  EXPECT_EQ(store["puzCount3"], "1");
  EXPECT_EQ(store["dioArr3StringList7"], "剑龙红");
  EXPECT_EQ(store["toolArr3IntList0"], "1");
}

TEST_F(GameRun, QuitSavesTheAdventureWait) {
  Start();
  Frames(2);
  app().dinoTotalTime = 123;  // changed in memory only, as the countdown does
  // The value was never passed to a setter by the test, so finding it in the store shows that
  // quitting writes it.
  Stop();
  EXPECT_EQ(Store()["dinoTotalTime"], "123");
}

TEST_F(GameRun, AutomationSeesTheRecord) {
  Start();
  Seconds(3);
  // Fields are read and written as text, a list with commas between its elements. An unknown name
  // gives no value, which value_or turns into a failed comparison.
  EXPECT_EQ(engine::Fields::Get("App.lockArr").value_or(""), "1,0,0,0,0");
  EXPECT_EQ(engine::Fields::Get("Globe.nextSceneName").value_or(""), "Scenes/ChoiceDio");
  EXPECT_TRUE(engine::Fields::Set("App.GoldStore", "5000"));
  EXPECT_EQ(app().GoldStore, 5000);
  // Text that is not a number is refused for an integer field, and the caller learns it from the
  // false result.
  EXPECT_FALSE(engine::Fields::Set("App.GoldStore", "lots"));
  // Checks just that the field can be reached by name, whatever its value.
  EXPECT_EQ(engine::Fields::Get("App.mysteryOnce").has_value(), true);
}

}  // namespace
