// The command line: help, version, bad flags, and the headless run and save view.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "Cli.h"
#include "GameFixture.h"
#include "platform/Settings.h"
#include "platform/SqliteSettingsStore.h"
#include "state/GameDataManager.h"

namespace {

using testgame::RunMain;

TEST(Cli, BadFlagsAndValuesExitWithUsage) {
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"}, {"--frames"}, {"--frames", "ten"}, {"--seconds", "-1"}, {"--seed", "x"},
      {"--lang", "fr"}, {"--window", "540"}, {"--safe-area", "0,0,0"}, {"--data-dir"}};
  for (const auto& args : bad) EXPECT_EQ(RunMain(args), 2) << args[0];
  EXPECT_EQ(RunMain({"--help"}), 0);
  EXPECT_EQ(RunMain({"--version"}), 0);
}

TEST(Cli, OptionsParse) {
  app::Options o;
  std::string error;
  std::vector<std::string> args = {"x", "--headless", "--frames", "12", "--seed", "9", "--window", "1080x2340",
                                   "--safe-area", "0,80,1080,2180", "--lang", "en"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  ASSERT_TRUE(app::ParseOptions(static_cast<int>(argv.size()), argv.data(), o, error)) << error;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 12);
  EXPECT_EQ(o.seed, 9u);
  EXPECT_EQ(o.windowWidth, 1080);
  EXPECT_EQ(o.windowHeight, 2340);
  EXPECT_TRUE(o.hasSafeArea);
  EXPECT_FLOAT_EQ(o.safeArea[1], 80);
  EXPECT_EQ(o.lang, "en");
}

class CliRun : public ::testing::Test {
 protected:
  void SetUp() override { dir = testgame::MakeTempDir(); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string dir;
};

TEST_F(CliRun, ScriptChecksPassAndFail) {
  std::string ok = dir + "/ok.txt", bad = dir + "/bad.txt";
  std::ofstream(ok) << "# boot to the hub\nwait 3\nexpect scene ChoiceDio == active\nexpect scene Loading == unloaded\n"
                       "expect store First == 1\nset App.GoldStore 5000\nexpect field App.GoldStore > 4999\n"
                       "expect field App.lockArr == 1,0,0,0,0\n";
  std::ofstream(bad) << "frames 2\nexpect field App.GoldStore == 1\n";
  EXPECT_EQ(RunMain({"--headless", "--data-dir", dir, "--assets", DINO_ASSET_DIR, "--script", ok}), 0);
  EXPECT_EQ(RunMain({"--headless", "--data-dir", dir, "--assets", DINO_ASSET_DIR, "--script", bad}), 1);
  std::ofstream(bad) << "jump 3\n";
  EXPECT_EQ(RunMain({"--headless", "--data-dir", dir, "--assets", DINO_ASSET_DIR, "--script", bad}), 2);
}

// A run that stops on its command line or its script (status 2) has not touched the data folder:
// no folder, no save, no log file.
TEST_F(CliRun, RunThatStopsOnItsScriptLeavesTheDiskUntouched) {
  const std::string unknown = dir + "/unknown.txt";
  std::ofstream(unknown) << "wait 1\njump 3\n";
  const std::string fresh = dir + "/fresh";
  const std::vector<std::vector<std::string>> runs = {
      {"--headless", "--script", unknown},
      {"--headless", "--script", dir + "/missing.txt"},
      {"--headless", "--frames", "-3"},
      {"--headless", "--scene", "Nowhere"},
  };
  for (auto args : runs) {
    args.insert(args.end(), {"--data-dir", fresh, "--assets", DINO_ASSET_DIR});
    EXPECT_EQ(RunMain(args), 2) << args[2];
    EXPECT_FALSE(std::filesystem::exists(fresh)) << args[2];
  }
}

// Every launch writes its log file, named after the start time, into the data folder.
TEST_F(CliRun, EveryLaunchWritesItsLogFile) {
  EXPECT_EQ(RunMain({"--headless", "--seconds", "1", "--data-dir", dir, "--assets", DINO_ASSET_DIR}), 0);
  // The headless clock starts at 2026-01-01 08:00:00.
  std::ifstream in(dir + "/20260101080000.txt");
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first, dir + "/20260101080000.txt") << "the capture logs its own file first";
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\nQuit\n"), std::string::npos) << text;
}

// A script sends the app to the background and back as the window's minimise and restore do:
// the return shows the app-open ad, which silences the game while it covers the screen. The
// pictures an English hub shows are read by their resource paths.
TEST_F(CliRun, PauseResumeSpriteAndVolume) {
  const std::string script = dir + "/pause.txt";
  std::ofstream(script) << "wait 3\nprint ads\nexpect sprite goto0 == En/goBtnEn\n"
                           "tap menuBtn\nexpect sprite menuImage == En/musicEn\nexpect sprite anniu11 == soundOpen\n"
                           "expect sprite musicLabel == (none)\n"
                           "pause\nframes 5\nexpect ads ==\nexpect volume == 1\n"
                           "resume\nframes 1\nexpect ads == show app-open\nexpect volume == 0\n"
                           "wait 5\nexpect volume == 1\n";
  EXPECT_EQ(RunMain({"--headless", "--lang", "en", "--data-dir", dir, "--assets", DINO_ASSET_DIR, "--script", script}), 0);
  // Resuming an app that is not paused, or pausing twice, is a failed command.
  std::ofstream(script) << "frames 1\nresume\npause\npause\n";
  EXPECT_EQ(RunMain({"--headless", "--data-dir", dir, "--assets", DINO_ASSET_DIR, "--script", script}), 1);
}

TEST_F(CliRun, BackKeyAsksToQuitAndOnlyConfirmQuits) {
  std::string script = dir + "/quit.txt";
  // Cancel leaves the game running; confirm ends the run (the frames after it never come).
  std::ofstream(script) << "wait 3\nkey Escape\ndialog cancel\nframes 5\nexpect scene Boot == loaded\n"
                           "set App.dinoTotalTime 77\nkey Escape\ndialog confirm\nframes 600\n"
                           "expect field App.GoldStore == -1\n";
  EXPECT_EQ(RunMain({"--headless", "--data-dir", dir, "--assets", DINO_ASSET_DIR, "--script", script}), 0)
      << "the check after the confirmed quit never runs";
  std::vector<engine::SettingsEntry> entries;
  std::string error;
  ASSERT_TRUE(engine::ReadSettingsFile(dir + "/settings.db", entries, error));
  std::string saved;
  for (auto& e : entries)
    if (e.key == "dinoTotalTime") saved = e.value;
  EXPECT_EQ(saved, "77") << "the quit saves the adventure wait";
}

// A save on read-only media: the game plays with the real progress and tells the player once
// that nothing will be saved; the file stays as it was. Checked as an ordinary user, since root
// may write anywhere.
TEST_F(CliRun, ReadOnlyMediaPlaysWithTheRealProgress) {
  if (::geteuid() == 0) {
    // As the ordinary user the game's pictures must still be in reach: a checkout inside a
    // folder only root may enter (a mktemp -d folder, say) hides them.
    std::fflush(stdout);
    const pid_t probe = ::fork();
    ASSERT_GE(probe, 0);
    if (probe == 0) {
      if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
      ::_exit(::access(DINO_ASSET_DIR "/res", R_OK | X_OK) == 0 ? 0 : 1);
    }
    int probed = 0;
    ASSERT_EQ(::waitpid(probe, &probed, 0), probe);
    if (!WIFEXITED(probed) || WEXITSTATUS(probed) != 0)
      GTEST_SKIP() << "user 65534 cannot read " << DINO_ASSET_DIR << ": the read-only check needs an ordinary user";
  }
  std::string media = dir + "/media";
  std::filesystem::create_directories(media);
  ASSERT_EQ(RunMain({"--headless", "--frames", "5", "--data-dir", media, "--assets", DINO_ASSET_DIR}), 0);
  {
    engine::Settings::Install(std::make_unique<engine::SqliteSettingsStore>(media + "/settings.db"));
    GameDataManager::SetInt("GoldStore", 4321);
    GameDataManager::SetIntList("lockArr", {1, 0, 1, 0, 0});
    engine::Settings::Shutdown();
  }
  const std::string script = dir + "/play.txt";
  std::ofstream(script) << "wait 1\n"
                           "expect field App.GoldStore == 4321\n"
                           "expect field App.lockArr == 1,0,1,0,0\n"
                           "expect text SaveNoticeText == Progress cannot be saved here: this game's progress will not be kept\n"
                           "set App.GoldStore 9\n"
                           "wait 7\n"
                           "expect active SaveNotice == false\n";
  const auto before = std::filesystem::last_write_time(media + "/settings.db");
  std::fflush(stdout);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::chown(dir.c_str(), 65534, 65534) != 0 || ::chown(media.c_str(), 65534, 65534) != 0 ||
        ::chown((media + "/settings.db").c_str(), 65534, 65534) != 0 || ::chown(script.c_str(), 65534, 65534) != 0))
      ::_exit(10);
    if (::chmod(media.c_str(), 0500) != 0) ::_exit(11);
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(12);
    ::_exit(RunMain({"--headless", "--data-dir", media, "--assets", DINO_ASSET_DIR, "--lang", "en", "--script", script}));
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "a check of the script failed (see above)";
  ::chmod(media.c_str(), 0700);
  EXPECT_EQ(std::filesystem::last_write_time(media + "/settings.db"), before);
  EXPECT_FALSE(std::filesystem::exists(media + "/settings.db-wal"));
}

// Bad input on the command line or in a script stops the run with status 2 and one clear line,
// before the data folder is touched; what it echoes is printable and short.
TEST_F(CliRun, BadInputStopsWithOneClearLine) {
  const std::string fresh = dir + "/fresh";
  const std::string file = dir + "/a-file";
  std::ofstream(file) << "x";
  const std::string fifo = dir + "/fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string big = dir + "/big.txt";
  {
    std::ofstream out(big);
    for (int i = 0; i < 70000; ++i) out << "frames 1 # a long script\n";
  }
  const std::string script = dir + "/s.txt";
  struct Case {
    const char* name;
    std::string scriptText;  // written to s.txt and passed with --script when not empty
    std::vector<std::string> args;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"a frame count past the limit", "frames 2000000000\n", {}, "frames takes a whole number"},
      {"a frame count past 32 bits", "frames 5000000000\n", {}, "frames takes a whole number"},
      {"a drag count past the limit", "drag 1 1 to 9 9 frames 3000000000\n", {}, "drag … frames N takes"},
      {"a date the clock cannot hold", "clock 9999-12-31T23:59:59\n", {}, "clock takes dates from 1970 to 2200"},
      {"a clock step the clock cannot take", "clock +1e300\n", {}, "clock +S takes seconds"},
      {"an endless wait", "wait 1e300\n", {}, "wait takes seconds"},
      {"a device as the script", "", {"--script", "/dev/zero"}, "is not a regular file"},
      {"a folder as the script", "", {"--script", dir}, "is not a regular file"},
      {"a FIFO as the script", "", {"--script", fifo}, "is not a regular file"},
      {"a script of megabytes", "", {"--script", big}, "is too large"},
      {"control characters and a huge word", "jump\x1b[2J" + std::string(100000, 'w') + "\n", {}, "unknown command"},
      {"a flag value of a megabyte", "", {"--lang", "\x1b[2J" + std::string(1 << 20, 'w')}, "bad value for --lang"},
      {"a file as the data folder", "", {"--data-dir", file}, "is not a folder"},
      {"a data folder inside a file", "", {"--data-dir", file + "/sub"}, "cannot be used"},
      {"no assets", "", {"--assets", dir + "/nowhere"}, "no game assets in"},
      {"a screenshot without a window", "", {"--screenshot", dir + "/shot.png"}, "--screenshot needs the window"},
      {"the save view of a device", "", {"--print-store", "--data-dir", "/dev/null"}, "/dev/null is not a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"--headless", "--data-dir", fresh, "--assets", DINO_ASSET_DIR};
    if (!c.scriptText.empty()) {
      std::ofstream(script, std::ios::trunc) << c.scriptText;
      args.insert(args.end(), {"--script", script});
    }
    args.insert(args.end(), c.args.begin(), c.args.end());
    testing::internal::CaptureStderr();
    const int status = RunMain(args);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2);
    const std::string first = err.substr(0, err.find('\n'));
    EXPECT_EQ(first.rfind("dinoworks: ", 0), 0u) << first;
    EXPECT_NE(first.find(c.says), std::string::npos) << first;
    EXPECT_LT(first.size(), 300u) << "the line echoes too much";
    EXPECT_EQ(err.find('\x1b'), std::string::npos) << "a control character reached the terminal";
    EXPECT_FALSE(std::filesystem::exists(fresh)) << "the data folder was touched";
  }
}

// A save file that was made but never written (the game was stopped at once, or the disk was
// full) is an empty save to the game, and so to the save view.
TEST_F(CliRun, PrintStoreShowsAFileNeverWrittenAsEmpty) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
  };
  const Case cases[] = {
      {"zero bytes", [](const std::string& path) { std::ofstream(path) << ""; }},
      {"a database with no table yet",
       [](const std::string& path) {
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
         sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string where = dir + "/" + c.name;
    std::filesystem::create_directories(where);
    c.make(where + "/settings.db");
    testing::internal::CaptureStdout();
    EXPECT_EQ(RunMain({"--print-store", "--data-dir", where}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  }
}

TEST_F(CliRun, PrintStoreNeverChangesTheSave) {
  // No save yet: nothing to print, said on stderr; a folder that does not exist is not made.
  for (const std::string& where : {dir, dir + "/none"}) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunMain({"--print-store", "--data-dir", where}), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "dinoworks: no save yet (" + where + "/settings.db does not exist)\n");
  }
  EXPECT_FALSE(std::filesystem::exists(dir + "/settings.db"));
  EXPECT_FALSE(std::filesystem::exists(dir + "/none"));
  EXPECT_EQ(RunMain({"--headless", "--frames", "10", "--data-dir", dir, "--assets", DINO_ASSET_DIR}), 0);
  auto before = std::filesystem::last_write_time(dir + "/settings.db");
  auto size = std::filesystem::file_size(dir + "/settings.db");
  EXPECT_EQ(RunMain({"--print-store", "--data-dir", dir}), 0);
  EXPECT_EQ(std::filesystem::last_write_time(dir + "/settings.db"), before);
  EXPECT_EQ(std::filesystem::file_size(dir + "/settings.db"), size);
  // A file that is not a save is reported, and left alone.
  std::string other = dir + "/other";
  std::filesystem::create_directories(other);
  std::ofstream(other + "/settings.db") << "not a database";
  EXPECT_EQ(RunMain({"--print-store", "--data-dir", other}), 1);
  std::ifstream in(other + "/settings.db");
  std::string content;
  std::getline(in, content);
  EXPECT_EQ(content, "not a database");
}

}  // namespace
