// Reading the catalogue's text: the repair of escaped or padded documents (used only where it
// keeps valid JSON), the names and locations of pictures, and a loop of mutated documents and
// pictures that must come out as a clean refusal or as records that keep every promise.
#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include <zlib.h>

#include "core/Log.h"
#include "platform/NativeBridge.h"
#include "promo/CataloguePicture.h"
#include "promo/CatalogueText.h"
#include "promo/SeverManager.h"
#include "render/Texture.h"

namespace {

using Item = SeverManager::GameItem;

class CatalogueText : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetQuiet(true); }
};

// Each case goes through Parse twice: the server's text first, then the cache text that the first
// call wrote. A repair that yields the right records but stores something different therefore
// still fails.
TEST_F(CatalogueText, RepairsEscapedAndPaddedDocumentsOnlyWhereThatKeepsThemValid) {
  struct Case {
    const char* name;
    const char* text;
    int updateTime;
    std::vector<Item> list;
  };
  // Raw strings keep their backslashes, so the first case really starts with {\" and is no JSON
  // until they are dropped. The quoted "hi" case is the opposite: it is valid as it stands, and
  // dropping its backslashes would end the text early. Blanks and line breaks inside texts vanish,
  // so "a\nb" is expected as "ab". In the kept-backslash case four backslashes before the slash
  // come out as one. A record without an appid gets an empty one.
  const Case cases[] = {
      {"escaped by the server", R"({\"updateTime\":3,\"list\":[{\"appid\":\"1\",\"packageName\":\"com.a.b\",\"imgURL\":\"pic\/x.png\"}]})", 3,
       {{"1", "com.a.b", "pic/x.png"}}},
      {"blanks inside texts", "{ \"updateTime\" : 4,\r\n\t\"list\": [ {\"packageName\": \"com.a. b\", \"imgURL\": \"pic/ x.png?v = 2\"} ] }", 4,
       {{"", "com.a.b", "pic/x.png?v=2"}}},
      {"unicode escapes", R"({"updateTime":5,"list":[{"appid":"\u6e38\u620f\ud83e\udd96","packageName":"com.a.b","imgURL":"x.png"}]})", 5,
       {{"游戏🦖", "com.a.b", "x.png"}}},
      {"an escaped quote the repair would break", R"({"updateTime":6,"note":"say \"hi\"","list":[{"packageName":"com.a.b","imgURL":"x.png"}]})", 6,
       {{"", "com.a.b", "x.png"}}},
      {"an escaped line break", R"({"updateTime":7,"list":[{"appid":"a\nb","packageName":"com.a.b","imgURL":"x.png"}]})", 7,
       {{"ab", "com.a.b", "x.png"}}},
      {"a backslash the repair keeps", R"({\"updateTime\":9,\"list\":[{\"packageName\":\"com.a.b\",\"imgURL\":\"pic\\\\/x.png\"}]})", 9,
       {{"", "com.a.b", "pic\\/x.png"}}},
      {"other fields ignored", R"({"updateTime":8,"extra":{"deep":[1,2]},"list":[{"packageName":"com.a.b","imgURL":"x.png","rank":1}]})", 8,
       {{"", "com.a.b", "x.png"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string cacheText, error;
    auto data = catalogue::Parse(c.text, &cacheText, &error);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->updateTime, c.updateTime);
    EXPECT_EQ(data->list, c.list);
    // The cached text reads back as the same records.
    auto again = catalogue::Parse(cacheText, nullptr, nullptr, catalogue::Source::Cache);
    // A failure here prints the cache text, since that is what could not be read back, not the
    // case's own text.
    ASSERT_TRUE(again) << cacheText;
    EXPECT_EQ(again->updateTime, c.updateTime);
    EXPECT_EQ(again->list, c.list);
  }
}

TEST_F(CatalogueText, CacheNamesAndLocations) {
  struct Case {
    const char* imgURL;
    const char* name;
    bool safe;
    const char* location;  // "" = refused
  };
  // SEVER_URL is static and shared with other tests, so it is put back at the end. The checks in
  // between are all EXPECT, which carry on after a failure; an ASSERT would return before the
  // restore.
  const std::string saved = SeverManager::SEVER_URL;
  SeverManager::SEVER_URL = "http://127.0.0.1:9/app/";
  // The name is what follows the last slash, cut at the question mark: "pic/icons/a.png?v=3" gives
  // "a.png". A query with nothing before it stays whole, as "?v=3" shows. Name and location are
  // judged separately: the file: address has an acceptable name but no location, while "pic/.."
  // has a location but a refused name. The catalogue's own file name is refused because a picture
  // stored under it would replace the cached catalogue.
  const Case cases[] = {
      {"pic/icons/a.png?v=3", "a.png", true, "http://127.0.0.1:9/app/pic/icons/a.png?v=3"},
      {"?v=3", "?v=3", true, "http://127.0.0.1:9/app/?v=3"},
      {"https://127.0.0.1:9/x/b.png", "b.png", true, "https://127.0.0.1:9/x/b.png"},
      {"file:///etc/passwd?http", "passwd", true, ""},
      {"pic/..", "..", false, "http://127.0.0.1:9/app/pic/.."},
      {"pic/.hidden", ".hidden", false, "http://127.0.0.1:9/app/pic/.hidden"},
      {"pic/a..b.png", "a..b.png", false, "http://127.0.0.1:9/app/pic/a..b.png"},
      {"pic/a\\b.png", "a\\b.png", false, "http://127.0.0.1:9/app/pic/a\\b.png"},
      {"pic/moregamesandroid.json", "moregamesandroid.json", false, "http://127.0.0.1:9/app/pic/moregamesandroid.json"},
      {"pic/a.png.part", "a.png.part", false, "http://127.0.0.1:9/app/pic/a.png.part"},
      {"pic/", "", false, "http://127.0.0.1:9/app/pic/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.imgURL);
    EXPECT_EQ(SeverManager::TransURLName(c.imgURL), c.name);
    EXPECT_EQ(SeverManager::IsSafeCacheName(c.name), c.safe);
    // A refused location is an empty optional, which value_or turns into the "" of the table.
    EXPECT_EQ(SeverManager::PictureLocation(c.imgURL).value_or(""), c.location);
  }
  // Only the length can be the reason here, as the letters themselves are harmless.
  EXPECT_FALSE(SeverManager::IsSafeCacheName(std::string(121, 'a')));
  // The explicit length 3 keeps the zero byte inside the string; without it the text would end
  // after "a" and test nothing.
  EXPECT_FALSE(SeverManager::IsSafeCacheName(std::string("a\0b", 3)));
  EXPECT_FALSE(SeverManager::IsSafeCacheName("a\nb.png"));
  SeverManager::SEVER_URL = saved;
}

// ---- mutated inputs ----

// Byte flips, inserted and removed runs, repeated slices and structural characters: enough to
// reach the parser's and the decoder's error paths from a good input.
std::string Mutate(const std::string& seed, std::mt19937& rng) {
  std::string s = seed;
  const int edits = 1 + static_cast<int>(rng() % 6);
  // The last two bytes are not valid UTF-8 on their own. The picks below use sizeof minus one to
  // leave out the closing zero.
  static const char kSpecial[] = "{}[]\":,\\u0123456789.-+eE \n\t\xff\x80";
  // An erase or a cut can empty the string, and the remainder by a size of zero would be
  // undefined, so the loop ends there.
  for (int e = 0; e < edits && !s.empty(); ++e) {
    const size_t at = rng() % s.size();
    switch (rng() % 6) {
      case 0: s[at] = static_cast<char>(rng()); break;
      case 1: s[at] = kSpecial[rng() % (sizeof kSpecial - 1)]; break;
      case 2: s.erase(at, 1 + rng() % 16); break;
      case 3: s.insert(at, std::string(1 + rng() % 8, kSpecial[rng() % (sizeof kSpecial - 1)])); break;
      // substr makes a copy before the insert begins, and both it and erase stop at the end of the
      // string, so lengths need no clamping.
      case 4: s.insert(at, s.substr(rng() % s.size(), 1 + rng() % 64)); break;
      case 5: s.resize(at); break;
    }
  }
  return s;
}

// Gives every whole chunk of a mutated PNG its right checksum again, so the mutation reaches
// the decoder past the checksum test.
void FixPngChecksums(std::string& png) {
  // Chunks start after the eight-byte PNG signature; a shorter string never enters the loop.
  size_t at = 8;
  while (at + 12 <= png.size()) {
    // Without the step through unsigned char, a byte such as 0xff could be sign-extended and spoil
    // the other bits of the length.
    const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(png[i])); };
    const uint32_t length = byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
    // A mutated length may point past the end. The loop condition keeps this subtraction from
    // wrapping, and the chunks after such a length stay as they are.
    if (length > png.size() - at - 12) return;
    // The checksum covers the four type bytes and the data but not the length field, hence the
    // start at 4 and the extra 4 bytes.
    const uint32_t crc = static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(png.data() + at + 4), static_cast<uInt>(length + 4)));
    for (int i = 0; i < 4; ++i) png[at + 8 + length + static_cast<size_t>(i)] = static_cast<char>(crc >> (24 - 8 * i));
    // Twelve bytes are length, type and checksum: a header chunk with 13 data bytes at 8 puts the
    // next chunk at 33.
    at += 12 + length;
  }
}

// Stops a loop after `count` rounds or a few seconds, whichever comes first (a sanitizer build
// is many times slower; the rounds it does are the same ones).
class Rounds {
 public:
  // The time limit runs from construction, so build the object right at the loop.
  explicit Rounds(int count) : left_(count), end_(std::chrono::steady_clock::now() + std::chrono::seconds(4)) {}
  // Every call uses up a round, so call it once per pass. The clock is read only between rounds; a
  // round under way is finished.
  bool Next() { return left_-- > 0 && std::chrono::steady_clock::now() < end_; }

 private:
  int left_;
  std::chrono::steady_clock::time_point end_;
};

TEST_F(CatalogueText, MutatedCataloguesAreRefusedOrKeepEveryPromise) {
  const std::vector<std::string> seeds = {
      R"({"updateTime":3,"list":[{"appid":"1","packageName":"com.a.b","imgURL":"pic/x.png?v=1"},{"appid":"2","packageName":"com.c.d","imgURL":"http://127.0.0.1:9/y.png"}]})",
      R"({\"updateTime\":4,\"list\":[{\"appid\":\"\u6e38\",\"packageName\":\"com.a.b\",\"imgURL\":\"pic\/x.png\"}]})",
      "{ \"updateTime\": 5,\n \"list\": [ {\"packageName\": \"com.e.f\", \"imgURL\": \"a b.png\"} ], \"x\": [[1,2],{\"y\":null}] }",
  };
  // The fixed seed makes a failure repeatable with the same build; a slow run only stops earlier
  // in the same sequence.
  std::mt19937 rng(20260101);
  int accepted = 0, rounds = 0;
  for (Rounds r(40000); r.Next(); ++rounds) {
    const std::string text = Mutate(seeds[rng() % seeds.size()], rng);
    std::string cacheText;
    auto data = catalogue::Parse(text, &cacheText);
    // A refusal is a good result; only accepted documents have promises to check.
    if (!data) continue;
    ++accepted;
    ASSERT_LE(data->list.size(), SeverManager::kMaxItems) << text;
    for (const Item& item : data->list) {
      ASSERT_TRUE(engine::NativeBridge::IsValidPackageName(item.packageName)) << text;
      // The name becomes a file name in the cache folder, so no accepted record may carry one that
      // the name check refuses.
      ASSERT_TRUE(SeverManager::IsSafeCacheName(SeverManager::TransURLName(item.imgURL))) << text;
    }
    auto again = catalogue::Parse(cacheText, nullptr, nullptr, catalogue::Source::Cache);
    ASSERT_TRUE(again) << text << "\n-> " << cacheText;
    ASSERT_EQ(again->updateTime, data->updateTime);
    ASSERT_EQ(again->list, data->list) << text;
  }
  // Guards against a loop that the time limit ended almost at once and that would pass without
  // testing much.
  EXPECT_GT(rounds, 100);
  EXPECT_GT(accepted, 0);  // the loop reached the record checks, not only the parser's errors
}

TEST_F(CatalogueText, MutatedPicturesAreRefusedOrDecodeWithinTheLimits) {
  std::vector<std::string> seeds;
  // A square, a narrow and a flat picture give rows of different lengths.
  for (auto [w, h] : {std::pair{8, 8}, std::pair{3, 17}, std::pair{64, 2}}) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    // The values wrap at 256, so byte 7 is 259 - 256 = 3. Neighbouring pixels differ, and alpha
    // varies too.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 37);
    std::vector<uint8_t> png;
    ASSERT_TRUE(engine::EncodePng(w, h, rgba, png));
    seeds.emplace_back(png.begin(), png.end());
  }
  std::mt19937 rng(7);
  int decoded = 0, rounds = 0;
  for (Rounds r(20000); r.Next(); ++rounds) {
    std::string bytes = Mutate(seeds[rng() % seeds.size()], rng);
    // About half the inputs keep their broken checksums, so both the checksum test and the
    // decoding behind it are exercised.
    if (rng() % 2) FixPngChecksums(bytes);
    const std::vector<uint8_t> input(bytes.begin(), bytes.end());
    auto picture = catalogue::DecodePicture(input);
    auto cached = catalogue::RecodePicture(input);
    // Both functions must agree on every input: a picture that can be shown can also be cached,
    // and a refused one is never stored.
    ASSERT_EQ(picture != nullptr, cached.has_value());
    if (!picture) continue;
    ++decoded;
    ASSERT_LE(picture->width, SeverManager::kMaxPictureSide);
    ASSERT_LE(picture->height, SeverManager::kMaxPictureSide);
    // Four bytes for each pixel, with no padding; the cast makes the product a size_t before it
    // can overflow an int.
    ASSERT_EQ(picture->rgba.size(), static_cast<size_t>(picture->width) * picture->height * 4);
    // What the cache keeps is our own PNG of the same pixels.
    auto back = catalogue::DecodePicture(std::vector<uint8_t>(cached->begin(), cached->end()));
    ASSERT_TRUE(back);
    // Equal bytes, alpha included, show that recoding for the cache loses nothing.
    ASSERT_EQ(back->rgba, picture->rgba);
  }
  EXPECT_GT(rounds, 100);
  // Without one decoded picture the checks on size and recoding would never have run.
  EXPECT_GT(decoded, 0);
}

}  // namespace
