// A picture averaged down to its next mipmap level: what a small or far picture shows.
#include <gtest/gtest.h>

#include <vector>

#include "render/Mipmap.h"

using namespace engine;

TEST(Mipmap, EachTexelIsTheRoundedAverageOfTheTexelsItCovers) {
  struct Case {
    const char* what;
    int width, height, channels;
    std::vector<uint8_t> in;
    int outWidth, outHeight;
    std::vector<uint8_t> out;
  };
  const std::vector<Case> cases = {
      {"2 x 2 grey to one", 2, 2, 1, {0, 100, 200, 255}, 1, 1, {139}},
      {"rounded to nearest", 2, 2, 1, {1, 1, 1, 2}, 1, 1, {1}},
      {"colour channels apart", 2, 1, 2, {10, 200, 30, 0}, 1, 1, {20, 100}},
      {"4 x 2 to two texels", 4, 2, 1, {0, 0, 255, 255, 0, 0, 255, 255}, 2, 1, {0, 255}},
      // An odd side gives its last column to the block before it.
      {"3 x 1: the last column joins", 3, 1, 1, {0, 0, 90}, 1, 1, {30}},
      {"1 x 1 stays", 1, 1, 4, {1, 2, 3, 4}, 1, 1, {1, 2, 3, 4}},
      {"1 x 4 halves its height only", 1, 4, 1, {0, 20, 40, 60}, 1, 2, {10, 50}},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> out;
    int w = 0, h = 0;
    HalvePicture(c.in, c.width, c.height, c.channels, out, w, h);
    EXPECT_EQ(w, c.outWidth) << c.what;
    EXPECT_EQ(h, c.outHeight) << c.what;
    EXPECT_EQ(out, c.out) << c.what;
  }
}

TEST(Mipmap, AWholeChainEndsInOneTexelOfTheAverageColour) {
  // 6 x 3, red on the left half and blue on the right: the last level is purple.
  std::vector<uint8_t> level;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 6; ++x) level.insert(level.end(), {uint8_t(x < 3 ? 255 : 0), 0, uint8_t(x < 3 ? 0 : 255), 255});
  int w = 6, h = 3, levels = 1;
  while (w > 1 || h > 1) {
    std::vector<uint8_t> next;
    HalvePicture(level, w, h, 4, next, w, h);
    level.swap(next);
    ++levels;
  }
  EXPECT_EQ(levels, 3);  // 6 x 3, 3 x 1, 1 x 1
  ASSERT_EQ(level.size(), 4u);
  EXPECT_NEAR(level[0], 128, 2);
  EXPECT_EQ(level[1], 0);
  EXPECT_NEAR(level[2], 128, 2);
  EXPECT_EQ(level[3], 255);
}
