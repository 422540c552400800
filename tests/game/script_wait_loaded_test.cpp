// `wait loaded` in an automation script: it runs frames until the screen changed to is up, so
// the next line sees it active (the tour waits so on a slow machine before each picture).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Cli.h"
#include "GameFixture.h"

namespace {

int RunMain(std::vector<std::string> args) {
  args.insert(args.begin(), "dinoworks");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return app::Main(static_cast<int>(argv.size()), argv.data());
}

struct Change {
  const char* command;  // what changes the screen
  const char* screen;   // the screen then active
};

class WaitLoaded : public ::testing::TestWithParam<Change> {};

TEST_P(WaitLoaded, TheNextLineSeesTheNewScreenActive) {
  const Change c = GetParam();
  const std::string dir = testgame::MakeTempDir();
  const std::string script = dir + "/loaded.txt";
  std::ofstream(script) << "wait 3\n"
                        << c.command << "\n"
                        << "frames 1\n"
                           "expect scene "
                        << c.screen
                        << " != active\n"
                           "wait loaded\n"
                           "expect scene "
                        << c.screen
                        << " == active\n"
                           "expect scene Loading == unloaded\n";
  EXPECT_EQ(RunMain({"--headless", "--data-dir", dir + "/save", "--assets", DINO_ASSET_DIR, "--script", script}), 0);
  std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Screens, WaitLoaded,
                         ::testing::Values(Change{"go Game3", "Game3"}, Change{"go Scene2", "Scene2"},
                                           Change{"adventure 2 20", "Adventure"}));

}  // namespace
