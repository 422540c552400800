// The log capture: the file's name from the local start time, its two lines per message in
// UTF-8, one file per launch, the last lines at quit, and the red screen lines (plain messages
// only, at most 21).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "core/Object.h"
#include "engine/platform/PlatformTestUtil.h"
#include "platform/DataDir.h"
#include "promo/iphoneTest.h"
#include "ui/Overlay.h"

namespace {

using Lines = std::vector<std::string>;

// Month, day, hour, minute and second are all single digits, so the expected name
// 20240307090502.txt comes out right only if each of them is padded to two digits.
const engine::DateTime kLaunch{2024, 3, 7, 9, 5, 2};

// Points the data directory at a temporary folder and fixes the local clock, so a test knows the
// log's name beforehand. Launch starts a capture, Frames lets it write its queue, and FileLines
// reads the result back.
class LogCaptureTest : public servicestest::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    engine::DataDir::SetOverride(dir.Path());
    engine::Clock::SetLocal(kLaunch);
  }
  // The override is cleared only after the base has shut down. The folder itself is a member, so
  // it is still there during all of TearDown.
  void TearDown() override {
    ServicesTest::TearDown();
    engine::DataDir::ClearOverride();
  }
  iphoneTest* Launch() {
    engine::GameObject* go = engine::CreateObject("iphoneTest");
    iphoneTest* capture = go->AddComponent<iphoneTest>();
    Frames(1);  // Start logs the file's path
    return capture;
  }
  /// A new engine, as a new launch of the game.
  void Relaunch() {
    // The clock is set again after the new engine is made, so that the next Launch arrives at the
    // same file name as the one before.
    engine::Engine::Create();
    engine::Clock::SetLocal(kLaunch);
  }
  // Returns the lines without their breaks and keeps empty ones: "a\n\nb\n" gives "a", "" and "b".
  // An empty or unreadable file gives no lines and no failure here, so callers check the count
  // themselves.
  Lines FileLines(const std::string& path) {
    // Binary mode keeps the bytes as written; text mode on Windows would hide a carriage return
    // before the line feed.
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Lines lines;
    size_t start = 0;
    // After the loop, start is one past the last line feed. It equals the text's size only when
    // nothing follows that line feed, which the check below relies on.
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) lines.push_back(text.substr(start, nl - start));
    EXPECT_EQ(start, text.size()) << "every line ends with a line break";
    return lines;
  }

  dino_test::TempDir dir;
};

TEST(LogCaptureName, FileNameIsTheLocalStartTime) {
  struct Case {
    engine::DateTime t;
    const char* name;
  };
  const Case cases[] = {
      {{2024, 3, 7, 9, 5, 2}, "20240307090502.txt"},
      {{2023, 12, 31, 23, 59, 59}, "20231231235959.txt"},
      {{2025, 1, 1, 0, 0, 0}, "20250101000000.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(iphoneTest::FileName(c.t), c.name);
}

TEST_F(LogCaptureTest, EveryMessageGoesToTheFileWithItsStack) {
  iphoneTest* capture = Launch();
  EXPECT_EQ(capture->outpath, dir.File("20240307090502.txt"));
  engine::Log::Write(engine::LogType::Log, "gold 300", "at OpenBox::Claim");
  engine::Log::Write(engine::LogType::Warning, "slow frame", "");
  engine::Log::Write(engine::LogType::Error, "恐龙 missing", "at Loading::Update\nat Engine::Frame");
  EXPECT_EQ(iphoneTest::mWriteTxt().size(), 6u) << "queued until the frame writes them";
  Frames(1);
  EXPECT_TRUE(iphoneTest::mWriteTxt().empty());
  const Lines lines = FileLines(capture->outpath);
  // The path message and its stack take the first two lines. The three messages then take 2, 2 and
  // 3: an empty stack still writes one empty line, and a stack with a line break in it fills two.
  ASSERT_EQ(lines.size(), 2u + 7u);
  EXPECT_EQ(lines[0], capture->outpath);  // logged when the component started
  EXPECT_EQ(Lines(lines.begin() + 2, lines.end()),
            (Lines{"gold 300", "at OpenBox::Claim", "slow frame", "", "恐龙 missing", "at Loading::Update", "at Engine::Frame"}));
}

TEST_F(LogCaptureTest, ScreenShowsPlainMessagesOnly) {
  Launch();
  engine::Log::Info("plain");
  engine::Log::Warning("a warning");
  engine::Log::Error("an error");
  engine::Log::Exception("an exception");
  const Lines screen = iphoneTest::mLines();
  ASSERT_FALSE(screen.empty());
  // The other three were logged after "plain", so if one of them had reached the screen it would
  // be last instead.
  EXPECT_EQ(screen.back(), "plain");
  for (const auto& l : screen) EXPECT_EQ(l.find("an "), std::string::npos) << l;
}

TEST_F(LogCaptureTest, ScreenKeepsTheLast21Lines) {
  Launch();
  // Messages m0 to m29 are 30 lines; keeping 21 drops the first nine, m0 to m8, and with them
  // anything logged at launch.
  for (int i = 0; i < 30; ++i) engine::Log::Info("m" + std::to_string(i));
  const Lines screen = iphoneTest::mLines();
  ASSERT_EQ(screen.size(), 21u);
  EXPECT_EQ(screen.front(), "m9");
  EXPECT_EQ(screen.back(), "m29");
}

TEST_F(LogCaptureTest, ScreenLinesAreDrawnInRedTopToBottomOnlyWhenAsked) {
  engine::ui::InstallOverlay();
  Launch();
  iphoneTest::Log({"hidden"});
  Frames(1);
  EXPECT_TRUE(engine::Overlay::Lines().empty()) << "a child's screen shows no log lines";
  iphoneTest::s_showOnScreen = true;
  iphoneTest::Log({"a", "b", "c"});
  Frames(1);
  const Lines screen = iphoneTest::mLines();
  // The entries of one Log call are joined with commas into a single screen line.
  EXPECT_EQ(screen.back(), "a,b,c");
  const auto& drawn = engine::Overlay::Lines();
  ASSERT_EQ(drawn.size(), screen.size());
  for (size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_EQ(drawn[i].text, screen[i]);
    EXPECT_EQ(drawn[i].color, engine::Color(1, 0, 0, 1));
  }
  // The flag is static and outlives the component, so it is put back for whatever runs later in
  // the same process.
  iphoneTest::s_showOnScreen = false;
}

TEST_F(LogCaptureTest, SecondLaunchInTheSameSecondStartsTheFileAfresh) {
  iphoneTest* first = Launch();
  engine::Log::Info("first launch");
  Frames(1);
  // Copied before Relaunch, so that the later checks do not read through a component of the
  // previous engine.
  const std::string path = first->outpath;
  ASSERT_EQ(FileLines(path).size(), 4u);
  Relaunch();
  iphoneTest* second = Launch();
  EXPECT_EQ(second->outpath, path);
  engine::Log::Info("second launch");
  Frames(1);
  const Lines lines = FileLines(path);
  // Two lines for the path message and two for this one; had the file been appended to, there
  // would be eight.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], "second launch");
  EXPECT_EQ(dir.Names(), Lines{"20240307090502.txt"});
}

// The folder keeps the last 20 launches' files: the oldest go, this launch's file stays even
// when the clock was set back, and files of any other name are left alone.
TEST_F(LogCaptureTest, KeepsTheLastTwentyLogFiles) {
  struct Case {
    const char* what;
    int year;  // of the 25 earlier launches, one a minute from noon on 1 January
  };
  // kLaunch is 2024-03-07: launches of 2024 are older, launches of 2025 came before a clock
  // that was set back.
  const Case cases[] = {{"later launch", 2024}, {"clock set back", 2025}};
  // The last two are near misses that a loose match would delete: one has 13 digits instead of 14,
  // the other has the right length but starts with a letter.
  const Lines others = {"settings.db", "notes.txt", "2024030709050.txt", "x0240307090502.txt"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Relaunch();
    // Both cases share one folder, so the second must not find what the first left behind.
    std::filesystem::remove_all(dir.Path());
    std::filesystem::create_directories(dir.Path());
    Lines earlier;
    for (int i = 0; i < 25; ++i) {
      earlier.push_back(iphoneTest::FileName({c.year, 1, 1, 12, i, 0}));
      std::ofstream(dir.File(earlier.back())) << "old\n";
    }
    for (const std::string& o : others) std::ofstream(dir.File(o)) << "keep\n";
    iphoneTest* capture = Launch();
    // 26 log files with this launch's: the six oldest of the earlier ones go.
    Lines expected = others;
    // Minutes 0 to 24 make the names ascend, so the first six are the oldest and 19 stay beside
    // this launch's file. In the 2025 case this launch's name sorts before all the earlier ones,
    // yet it must remain.
    expected.insert(expected.end(), earlier.begin() + 6, earlier.end());
    expected.push_back("20240307090502.txt");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dir.Names(), expected);
    engine::Destroy(&capture->gameObject());
    Frames(1);
  }
}

TEST_F(LogCaptureTest, QuitIsWrittenEvenWithoutAnotherFrame) {
  iphoneTest* capture = Launch();
  engine::Log::Info("last words");
  engine::Engine::Get().NotifyQuit();
  const Lines lines = FileLines(capture->outpath);
  ASSERT_GE(lines.size(), 6u);
  // Each message takes two lines here, so the file ends with "last words", its stack, "Quit" and
  // its stack. No frame runs after NotifyQuit, so the quit itself must write the queue.
  EXPECT_EQ(lines[lines.size() - 4], "last words");
  EXPECT_EQ(lines[lines.size() - 2], "Quit");
}

TEST_F(LogCaptureTest, SurvivesSceneChangesAndStopsListeningWhenDestroyed) {
  iphoneTest* capture = Launch();
  EXPECT_EQ(capture->gameObject().scene(), engine::SceneManager::PersistentScene());
  const std::string path = capture->outpath;
  engine::Destroy(&capture->gameObject());
  Frames(1);
  // Counted after the frame that carries out the destruction, so lines written while the component
  // goes away do not blur the comparison.
  const size_t before = FileLines(path).size();
  engine::Log::Info("after the end");
  Frames(1);
  EXPECT_EQ(FileLines(path).size(), before);
  // An empty queue shows that the message was not even collected, which the unchanged file alone
  // would not prove.
  EXPECT_TRUE(iphoneTest::mWriteTxt().empty());
}

}  // namespace
