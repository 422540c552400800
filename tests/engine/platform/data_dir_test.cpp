// Where the game keeps its private files, and which file names it accepts there.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "engine/platform/PlatformTestUtil.h"
#include "platform/DataDir.h"

namespace {

TEST(DataDirTest, ResolvesByThePlatformRules) {
  struct Case {
    const char* name;
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // The last three rows share one fallback: an XDG value that is null, empty or not absolute gives
  // way to the home folder. A trailing slash must not double, so "/data/xdg/" and "/data/xdg"
  // resolve alike.
  const Case cases[] = {
      {"xdg data home", "/data/xdg", "/home/kid", "/data/xdg/dinoworks"},
      {"xdg with trailing slash", "/data/xdg/", "/home/kid", "/data/xdg/dinoworks"},
      {"no xdg", nullptr, "/home/kid", "/home/kid/.local/share/dinoworks"},
      {"empty xdg", "", "/home/kid", "/home/kid/.local/share/dinoworks"},
      {"relative xdg is ignored", "data", "/home/kid", "/home/kid/.local/share/dinoworks"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(engine::DataDir::Resolve(c.xdg, c.home), c.expected) << c.name;
  }
}

TEST(DataDirTest, OverrideAndEnvironmentAreCreatedOnFirstUse) {
  dino_test::LogCapture log;
  dino_test::TempDir dir;
  const std::string nested = dir.File("a/b/c");
  // None of a, a/b or a/b/c exists yet, so the first Path() call has to make the whole chain, and
  // the slash added here must be gone from its result.
  engine::DataDir::SetOverride(nested + "/");
  EXPECT_EQ(engine::DataDir::Path(), nested);
  struct stat st;
  ASSERT_EQ(::stat(nested.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_EQ(st.st_mode & 0777, 0700u) << "the data folder is private";
  EXPECT_EQ(engine::DataDir::FilePath("settings.db"), nested + "/settings.db");

  // Without the override the environment decides.
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  // Copied because the setenv below may invalidate the pointer getenv returned.
  std::string savedXdg = oldXdg ? oldXdg : "";
  ::setenv("XDG_DATA_HOME", dir.File("xdg").c_str(), 1);
  engine::DataDir::ClearOverride();
  EXPECT_EQ(engine::DataDir::Path(), dir.File("xdg/dinoworks"));
  EXPECT_TRUE(dino_test::Exists(dir.File("xdg/dinoworks")));
  if (oldXdg) {
    ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }

  // A file where the folder should be is reported, not replaced.
  dino_test::WriteBytes(dir.File("blocked"), "a file");
  engine::DataDir::SetOverride(dir.File("blocked"));
  // Emptied so that the count of one belongs to the next Path() call alone.
  log.errors.clear();
  EXPECT_EQ(engine::DataDir::Path(), dir.File("blocked"));
  EXPECT_EQ(log.errors.size(), 1u);
  EXPECT_EQ(dino_test::ReadBytes(dir.File("blocked")), "a file");
  engine::DataDir::ClearOverride();
}

TEST(DataDirTest, FileNamesThatCouldLeaveTheFolderAreRefused) {
  dino_test::LogCapture log;
  dino_test::TempDir dir;
  engine::DataDir::SetOverride(dir.Path());
  const char* refused[] = {"", "/etc/passwd", "..", "../x", "a/../../x", "a//b", "./x", "a/", "cache/."};
  for (const char* name : refused) EXPECT_EQ(engine::DataDir::FilePath(name), "") << name;
  // One error per refused name, nine in all; counted before the next call adds to the log.
  EXPECT_EQ(log.errors.size(), std::size(refused));
  // The explicit length keeps the NUL inside the name; as a plain C string it would end after "a"
  // and be accepted.
  EXPECT_EQ(engine::DataDir::FilePath(std::string_view("a\0b", 3)), "");
  EXPECT_EQ(engine::DataDir::FilePath("cache/pic3.png"), dir.Path() + "/cache/pic3.png");
  // Only a path segment that is exactly ".." climbs, so a name merely starting with dots passes.
  EXPECT_EQ(engine::DataDir::FilePath("..hidden"), dir.Path() + "/..hidden");
  engine::DataDir::ClearOverride();
}

}  // namespace
