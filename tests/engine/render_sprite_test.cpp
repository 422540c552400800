// Pictures: PNG reading and writing, texture space with its origin at the bottom-left, sprites
// loaded by resource path, and the empty stand-ins for paths that do not resolve.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "core/Resource.h"
#include "render/Sprite.h"
#include "render/Texture.h"
#include "render_test_util.h"

using namespace engine;

namespace {

class RenderSprite : public dino_test::RenderTest {};

// 3 × 2 picture: top row red, green, blue; bottom row white, black, half-transparent yellow.
std::vector<uint8_t> TestPixels() {
  return {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,  //
          255, 255, 255, 255, 0, 0, 0, 255, 255, 255, 0, 128};
}

}  // namespace

TEST_F(RenderSprite, LoadsAPictureWrittenToTheResourceFolder) {
  std::filesystem::create_directories(ResDir() + "/En");
  std::string error;
  ASSERT_TRUE(SavePng(ResDir() + "/En/claim.png", 3, 2, TestPixels(), &error)) << error;

  auto sprite = Resources::Load<Sprite>("En/claim");
  ASSERT_NE(sprite, nullptr);
  EXPECT_FALSE(sprite->isEmpty);
  EXPECT_EQ(sprite->name, "claim");
  ASSERT_NE(sprite->texture, nullptr);
  EXPECT_EQ(sprite->texture->width, 3);
  EXPECT_EQ(sprite->texture->height, 2);
  EXPECT_EQ(sprite->texture->Pixels(), TestPixels());
  EXPECT_EQ(sprite->rect, (Rect{0, 0, 3, 2}));
  EXPECT_EQ(sprite->uvRect(), Vector4(0, 0, 1, 1));
  // (0, 0) is the bottom-left pixel: white; the top-left is red.
  EXPECT_EQ(sprite->texture->GetPixel(0, 0), Color(1, 1, 1, 1));
  EXPECT_EQ(sprite->texture->GetPixel(0, 1), Color(1, 0, 0, 1));
  EXPECT_NEAR(sprite->texture->GetPixel(2, 0).a, 128 / 255.0f, 1e-6f);
  EXPECT_EQ(Resources::Load<Sprite>("En/claim"), sprite) << "loaded once, then from the cache";
  EXPECT_TRUE(warnings_.empty());
}

TEST_F(RenderSprite, MissingPictureGivesAnEmptySpriteAndOneWarning) {
  auto a = Resources::Load<Sprite>("pic/tPic3");
  auto b = Resources::Load<Sprite>("pic/tPic3");
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->isEmpty);
  ASSERT_NE(a->texture, nullptr);
  EXPECT_EQ(a->texture->width, 1);
  EXPECT_EQ(a->texture->GetPixel(0, 0), Color::White());
  EXPECT_EQ(a, b);
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("pic/tPic3"), std::string::npos);
}

TEST_F(RenderSprite, UnreadableAndUnsafePathsGiveEmptySprites) {
  // Not a PNG at all.
  { std::ofstream(ResDir() + "/broken.png") << "not a picture"; }
  EXPECT_TRUE(Resources::Load<Sprite>("broken")->isEmpty);
  // A picture outside the resource folder is never reached through "..".
  ASSERT_TRUE(SavePng(Dir() + "/outside.png", 3, 2, TestPixels()));
  EXPECT_TRUE(Resources::Load<Sprite>("../outside")->isEmpty);
  EXPECT_TRUE(Resources::Load<Texture>("/etc/passwd")->isEmpty);
  EXPECT_FALSE(Resources::IsSafePath("a/../../b"));
  EXPECT_TRUE(Resources::IsSafePath("pic5/地台1"));
  EXPECT_TRUE(Resources::IsSafePath("a..b/c"));
}

TEST_F(RenderSprite, PngEncodeDecodeRoundTrip) {
  std::vector<uint8_t> bytes;
  std::string error;
  ASSERT_TRUE(EncodePng(3, 2, TestPixels(), bytes, &error)) << error;
  ASSERT_GT(bytes.size(), 8u);
  EXPECT_EQ(bytes[1], 'P');
  auto t = Texture::DecodePng(bytes, &error);
  ASSERT_NE(t, nullptr) << error;
  EXPECT_EQ(t->rgba, TestPixels());
  // Garbage and wrong sizes are refused with a reason, not a crash.
  EXPECT_EQ(Texture::DecodePng({1, 2, 3, 4, 5}, &error), nullptr);
  EXPECT_FALSE(error.empty());
  error.clear();
  EXPECT_FALSE(SavePng(Dir() + "/short.png", 4, 4, TestPixels(), &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(std::filesystem::exists(Dir() + "/short.png"));
}

TEST_F(RenderSprite, SubRectanglesAndPixelEdits) {
  auto t = Texture::Create(4, 2, Color::Black());
  int v = t->version;
  t->SetPixel(3, 0, Color(0, 1, 0));
  t->Apply();
  EXPECT_GT(t->version, v);
  EXPECT_EQ(t->GetPixel(3, 0), Color(0, 1, 0));
  // Bottom row in the array is the last one.
  EXPECT_EQ(t->rgba[(1 * 4 + 3) * 4 + 1], 255);
  EXPECT_EQ(t->GetPixel(9, 9), Color::Clear());
  auto s = Sprite::Create(t, Rect{2, 0, 2, 1});
  EXPECT_EQ(s->uvRect(), Vector4(0.5f, 0, 1, 0.5f));
}

TEST_F(RenderSprite, ReleasedPicturesAreReadAgainButEditsAreKept) {
  std::string error;
  ASSERT_TRUE(SavePng(ResDir() + "/pic.png", 3, 2, TestPixels(), &error)) << error;
  auto fromFile = Texture::LoadPngDeferred(ResDir() + "/pic.png", &error);
  ASSERT_NE(fromFile, nullptr) << error;
  ASSERT_EQ(fromFile->Pixels(), TestPixels());
  // Once the GPU has its copy the decoded pixels go, and come back from the file when asked.
  fromFile->ReleasePixels();
  EXPECT_TRUE(fromFile->rgba.empty());
  EXPECT_EQ(fromFile->Pixels(), TestPixels());
  EXPECT_EQ(fromFile->GetPixel(0, 1), Color(1, 0, 0, 1));

  // A picture painted on keeps its paint: it cannot be read again from anywhere.
  fromFile->SetPixel(0, 0, Color(0, 0, 1, 1));
  fromFile->Apply();
  fromFile->ReleasePixels();
  EXPECT_EQ(fromFile->GetPixel(0, 0), Color(0, 0, 1, 1));
  auto made = Texture::Create(2, 2, Color(0, 1, 0, 1));
  made->ReleasePixels();
  EXPECT_EQ(made->GetPixel(1, 1), Color(0, 1, 0, 1));
}

TEST_F(RenderSprite, PixelsComeBottomRowFirstForTheGpuFromTheFileOrFromMemory) {
  std::string error;
  ASSERT_TRUE(SavePng(ResDir() + "/pic.png", 3, 2, TestPixels(), &error)) << error;
  std::vector<uint8_t> bottomUp = TestPixels();
  std::rotate(bottomUp.begin(), bottomUp.begin() + 12, bottomUp.end());  // the two rows swapped
  std::vector<uint8_t> out;
  // Not decoded yet: straight from the file, and still not decoded after.
  auto deferred = Texture::LoadPngDeferred(ResDir() + "/pic.png", &error);
  ASSERT_NE(deferred, nullptr) << error;
  ASSERT_TRUE(deferred->PixelsBottomUp(out));
  EXPECT_EQ(out, bottomUp);
  EXPECT_TRUE(deferred->rgba.empty());
  EXPECT_EQ(deferred->Pixels(), TestPixels());
  // Decoded, or painted on: from memory.
  out.clear();
  ASSERT_TRUE(deferred->PixelsBottomUp(out));
  EXPECT_EQ(out, bottomUp);
  auto made = Texture::Create(1, 2, Color(0, 1, 0, 1));
  made->SetPixel(0, 1, Color(1, 0, 0, 1));
  ASSERT_TRUE(made->PixelsBottomUp(out));
  EXPECT_EQ(out, (std::vector<uint8_t>{0, 255, 0, 255, 255, 0, 0, 255}));
  // A file that changed size since its header was read: the ordinary decode's white stand-in.
  auto changed = Texture::LoadPngDeferred(ResDir() + "/pic.png", &error);
  ASSERT_TRUE(SavePng(ResDir() + "/pic.png", 2, 2, std::vector<uint8_t>(16, 0), &error)) << error;
  ASSERT_TRUE(changed->PixelsBottomUp(out));
  EXPECT_EQ(out, std::vector<uint8_t>(3 * 2 * 4, 255));
  // No pixels for the size: nothing.
  auto broken = Texture::Create(2, 2);
  broken->rgba.resize(4);
  out = {7};
  EXPECT_FALSE(broken->PixelsBottomUp(out));
  EXPECT_EQ(out, std::vector<uint8_t>{7});
}
