// An automation script builds a dinosaur 2 part by part through the names a test of the flow
// needs: the tray piece, the loose part and its slot, the claim button; and reads back the
// counter, the controller and the buzzes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Cli.h"
#include "../GameFixture.h"

namespace {

using testgame::RunMain;

TEST(WorkshopScript, BuildsAPartByNameAndReadsTheLevelBack) {
  const std::string dir = testgame::MakeTempDir();
  const std::string script = dir + "/build.txt";
  std::ofstream(script) << "wait 3\n"
                           "go Scene2\n"
                           "wait 3\n"
                           "expect scene Scene2 == active\n"
                           "expect field sumCount.totalCount == 1\n"
                           "expect text payText == 0\n"
                           "drag pag1 to 100 700 frames 12\n"
                           "frames 2\n"
                           "expect active mo1 == true\n"
                           "expect field App.puzCount2 == 1\n"
                           "drag mo1 to mc1 frames 12\n"
                           "frames 2\n"
                           "expect field App.puzCount2 == 2\n"
                           "expect store puzCount2 == 2\n"
                           "expect field TabChance.pagNum == 2\n"
                           "wait 2\n"
                           "expect active goldTab == true\n"
                           "expect field TabChance.ranThing == 0\n"
                           "ad complete\n"
                           "tap getThingBtn1\n"
                           "wait 3\n"
                           "expect vibrations == 1\n"
                           "expect field App.GoldStore == 300\n"
                           "expect active pag2 == true\n";
  // Seed 2 makes the first offer a gold offer.
  EXPECT_EQ(RunMain({"--headless", "--seed", "2", "--data-dir", dir, "--assets", DINO_ASSET_DIR, "--script", script}), 0);
  std::filesystem::remove_all(dir);
}

}  // namespace
