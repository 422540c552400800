// Checks the pictures, sounds and music the build generates into the asset folder: everything
// the game loads by path is there; pictures have their listed size and real content; sounds are
// in the format the mixer expects, short, unclipped and click-free; the music loops last an
// exact number of beats, stay under the effects and join without a seam.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Checks generated assets against the tab-separated lists in the manifest folder. ReadList
// supplies the rows, ResourceFile turns a listed path into a file below "res", and Picture or
// ReadWav decodes it for measuring. The required names are written out in the tests, so an asset
// missing from both list and disk is still noticed. An ASSERT inside a loop ends that whole test,
// leaving later assets unchecked until the first is repaired.
const fs::path kAssets = DINO_ASSET_DIR;
constexpr int kSampleRate = 44100;
constexpr double kFullScale = 32767.0;

// Converts a sample level to decibels below full scale: 32767 gives 0 and 16384 about -6. The tiny
// floor keeps the logarithm finite for silence, which comes out near -270.
double Dbfs(double level) { return 20.0 * std::log10(std::max(level, 1e-9) / kFullScale); }

// ---- the lists the asset tools write last ----------------------------------------------------

std::vector<std::vector<std::string>> ReadList(const std::string& name) {
  std::vector<std::vector<std::string>> rows;
  // A list that can't be opened yields no rows rather than an error, which is why the tests assert
  // that their list isn't empty.
  std::ifstream in(kAssets / "manifest" / name);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::vector<std::string> fields;
    std::stringstream split(line);
    // Splitting on tabs keeps an empty field in the middle of a line but drops one at the end,
    // which matters where callers check the field count.
    std::string field;
    while (std::getline(split, field, '\t')) fields.push_back(field);
    rows.push_back(fields);
  }
  return rows;
}

struct ListedSprite {
  std::string path;
  int width = 0, height = 0;
};

std::vector<ListedSprite> Sprites() {
  std::vector<ListedSprite> out;
  for (const auto& row : ReadList("sprites.txt")) {
    // Rows without exactly three fields are left out silently; a size that isn't a number makes
    // std::stoi throw.
    if (row.size() == 3) out.push_back({row[0], std::stoi(row[1]), std::stoi(row[2])});
  }
  return out;
}

// Takes the first column only; the set removes duplicates and sorts the paths.
std::set<std::string> ListedPaths(const std::string& name) {
  std::set<std::string> out;
  for (const auto& row : ReadList(name)) {
    if (!row.empty()) out.insert(row[0]);
  }
  return out;
}

fs::path ResourceFile(const std::string& path, const char* extension) {
  // The extension is appended as text, so a dot inside a path would not be cut off.
  return kAssets / "res" / (path + extension);
}

// ---- pictures -------------------------------------------------------------------------------

struct Picture {
  cairo_surface_t* surface = nullptr;
  // Cairo returns a surface object even when loading fails, with the error in its status. Ok must
  // therefore be asked before pixels are read, and the destructor can release the surface in
  // either case.
  explicit Picture(const fs::path& file) : surface(cairo_image_surface_create_from_png(file.c_str())) {}
  ~Picture() { cairo_surface_destroy(surface); }
  // A copy would destroy the same surface twice.
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  bool Ok() const { return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS; }
  int Width() const { return cairo_image_surface_get_width(surface); }
  int Height() const { return cairo_image_surface_get_height(surface); }
  // Expects a surface with four bytes a pixel and coordinates inside it; nothing is checked here.
  // In ARGB32 the value holds alpha in its top byte, hence the shifts by 24 in the tests. Rows are
  // stepped by the stride because cairo may pad them.
  std::uint32_t Pixel(int x, int y) const {
    const unsigned char* row = cairo_image_surface_get_data(surface) +
                               static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface);
    std::uint32_t p;
    std::memcpy(&p, row + 4 * x, 4);
    return p;
  }
};

// Returns the largest difference among the four channels, not their sum: 0xFF102030 against
// 0xFF13202E differs by 3, 0 and 2, giving 3.
int ChannelDistance(std::uint32_t a, std::uint32_t b) {
  int worst = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  }
  return worst;
}

// ---- sounds ---------------------------------------------------------------------------------

struct Wav {
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<std::int16_t> samples;
};

// Joins four bytes, lowest first: 44 AC 00 00 in hex gives 44100. The top byte is made unsigned
// before the shift so that a value of 128 or more can't reach an int's sign bit. The caller must
// make sure all four bytes exist.
std::uint32_t Le32(const std::vector<unsigned char>& d, std::size_t at) {
  return d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | (static_cast<std::uint32_t>(d[at + 3]) << 24);
}
std::uint16_t Le16(const std::vector<unsigned char>& d, std::size_t at) {
  return static_cast<std::uint16_t>(d[at] | (d[at + 1] << 8));
}

// Reads a RIFF/WAVE file chunk by chunk, as a mixer would. Empty error means success.
std::string ReadWav(const fs::path& file, Wav& wav) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return "cannot open";
  std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The length test comes first so that the comparisons stay inside the buffer.
  if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 || std::memcmp(d.data() + 8, "WAVE", 4) != 0) {
    return "not a RIFF/WAVE file";
  }
  // The stored size leaves out the first eight bytes: a file of 1044 bytes must say 1036.
  if (Le32(d, 4) + 8 != d.size()) return "RIFF size does not match the file size";
  bool haveFormat = false, haveData = false;
  for (std::size_t at = 12; at + 8 <= d.size();) {
    std::uint32_t size = Le32(d, at + 4);
    // Checked before any payload is read, so the copies below can't run past the buffer.
    if (at + 8 + size > d.size()) return "a chunk runs past the end of the file";
    if (std::memcmp(d.data() + at, "fmt ", 4) == 0 && size >= 16) {
      // The payload starts 8 bytes into the chunk, after its name and size; the bit depth sits 14
      // bytes further, at 22.
      wav.format = Le16(d, at + 8);
      wav.channels = Le16(d, at + 10);
      wav.rate = static_cast<int>(Le32(d, at + 12));
      wav.bits = Le16(d, at + 22);
      haveFormat = true;
    } else if (std::memcmp(d.data() + at, "data", 4) == 0) {
      // The data is taken as 16-bit samples whatever the format chunk says, so results mean
      // something only once ExpectPcm16Mono holds. The plain copy also relies on a little-endian
      // machine.
      wav.samples.resize(size / 2);
      std::memcpy(wav.samples.data(), d.data() + at + 8, wav.samples.size() * 2);
      haveData = true;
    }
    // Chunks start at even offsets: a payload of 5 bytes is followed by one padding byte, so the
    // step is 14.
    at += 8 + size + (size & 1);
  }
  if (!haveFormat) return "no fmt chunk";
  if (!haveData) return "no data chunk";
  return {};
}

int Peak(const std::vector<std::int16_t>& s) {
  int peak = 0;
  // Widened to int first, because the absolute value of -32768 doesn't fit in 16 bits.
  for (std::int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

// Root of the mean square, summed in double so that long loops can't overflow. The caller must
// supply at least n samples; an n of zero gives 0.
double Rms(const std::int16_t* s, std::size_t n) {
  double sum = 0;
  for (std::size_t i = 0; i < n; ++i) sum += static_cast<double>(s[i]) * s[i];
  return n ? std::sqrt(sum / static_cast<double>(n)) : 0;
}

void ExpectPcm16Mono(const Wav& wav, const std::string& path) {
  EXPECT_EQ(wav.format, 1) << path << " is not PCM";
  EXPECT_EQ(wav.channels, 1) << path << " is not mono";
  EXPECT_EQ(wav.rate, kSampleRate) << path;
  EXPECT_EQ(wav.bits, 16) << path;
}

}  // namespace

// ---- tests ----------------------------------------------------------------------------------

TEST(GeneratedSprites, EveryPictureTheGameLoadsIsMade) {
  // Loaded by path by the hub, its settings menu, its reward panels and the loading screen.
  const char* required[] = {
      "soundOpen", "soundClose", "En/musicEn", "En/gift", "En/claim", "En/notGoldEn", "En/playEn",
      "getThing/300金币", "getThing/200金币", "getThing/500金币", "getThing/1k金币", "bgPic/bgMap1",
      "Skies/sky1", "Skies/sky2", "Skies/sky3", "Skies/sky4", "Skies/sky5",
      "UI/logo", "UI/loadingBack", "UI/barBack", "UI/barFill"};
  std::set<std::string> listed = ListedPaths("sprites.txt");
  // Stops here when the list is empty, so one message replaces a failure for every path.
  ASSERT_FALSE(listed.empty()) << "no sprite list in " << kAssets << ": build the assets first";
  std::vector<std::string> paths(std::begin(required), std::end(required));
  // The workshop shop's page tabs, plain and lit, in both languages (they carry the page names).
  for (const char* language : {"", "En/"})
    for (const char* look : {"道具普通", "道具发光"})
      for (int page = 1; page <= 5; ++page) paths.push_back(std::string(language) + look + std::to_string(page));
  // The 21 fixed names and 20 tabs (two languages, two looks, five pages) make 41 paths. List and
  // file are checked separately, since either can be present without the other.
  for (const std::string& path : paths) {
    EXPECT_TRUE(listed.count(path)) << path << " is not in the sprite list";
    EXPECT_TRUE(fs::is_regular_file(ResourceFile(path, ".png"))) << path << ".png is missing";
  }
}

TEST(GeneratedSprites, EachPictureHasItsListedSizeAndRealContent) {
  std::vector<ListedSprite> sprites = Sprites();
  ASSERT_FALSE(sprites.empty()) << "no sprite list in " << kAssets;
  for (const ListedSprite& s : sprites) {
    SCOPED_TRACE(s.path);
    Picture picture(ResourceFile(s.path, ".png"));
    ASSERT_TRUE(picture.Ok()) << "unreadable PNG";
    // Cairo loads a PNG without alpha in a different format, so an opaque picture fails here.
    EXPECT_EQ(cairo_image_surface_get_format(picture.surface), CAIRO_FORMAT_ARGB32) << "no alpha channel";
    ASSERT_EQ(picture.Width(), s.width);
    ASSERT_EQ(picture.Height(), s.height);
    std::set<std::uint32_t> colours;
    std::size_t visible = 0;
    for (int y = 0; y < picture.Height(); ++y) {
      for (int x = 0; x < picture.Width(); ++x) {
        std::uint32_t p = picture.Pixel(x, y);
        // Collecting stops at 64 colours to keep the set small; the check below needs only 16.
        if (colours.size() < 64) colours.insert(p);
        // Counts pixels that are at least half opaque.
        if ((p >> 24) >= 128) ++visible;
      }
    }
    EXPECT_GE(colours.size(), 16u) << "nearly a single colour";
    // A picture of 200 by 100 needs more than 2000 such pixels.
    EXPECT_GT(visible, static_cast<std::size_t>(s.width) * s.height / 10) << "almost all transparent";
  }
}

// The pictures drawn from the models: every shop item's reward picture (shown on the reward
// panel, in the gift list and on the shop's buttons) and the shop's free first platforms, each
// one filled well enough that a child sees the item, not a few dots.
TEST(GeneratedPartPictures, EveryShopItemHasAPictureAChildCanSee) {
  struct Items {
    const char* prefix;
    int count;
  };
  // Prefixes and counts repeat rewardPrefix and shopItems in the rows of WorkshopRow.cpp, so a
  // change there must be made here too. They add up to 107 pictures, and the platforms bring the
  // total to 112.
  const Items dinosaurs[] = {{"pic/tPic", 21}, {"pic2/sPic", 19}, {"pic3/jPic", 18}, {"pic4/xPic", 24}, {"pic5/yPic", 25}};
  std::vector<std::string> paths;
  for (const Items& d : dinosaurs)
    for (int i = 1; i <= d.count; ++i) paths.push_back(d.prefix + std::to_string(i));
  for (int dino = 1; dino <= 5; ++dino) paths.push_back("platforms/dino" + std::to_string(dino));
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    Picture picture(ResourceFile(path, ".png"));
    ASSERT_TRUE(picture.Ok()) << "missing or unreadable";
    std::size_t visible = 0;
    for (int y = 0; y < picture.Height(); ++y)
      for (int x = 0; x < picture.Width(); ++x)
        if ((picture.Pixel(x, y) >> 24) >= 128) ++visible;
    EXPECT_GT(visible, static_cast<std::size_t>(picture.Width()) * picture.Height() / 12) << "almost all transparent";
  }
}

TEST(GeneratedSprites, NineSlicePanelsStretchCleanly) {
  // The panels are stretched by keeping 60 px corners: between them every row must be the same
  // across (so stretching it sideways changes nothing) and change only gently downwards.
  const int corner = 60;
  for (const char* path : {"UI/panelCream", "UI/panelBlue"}) {
    SCOPED_TRACE(path);
    Picture picture(ResourceFile(path, ".png"));
    ASSERT_TRUE(picture.Ok());
    // Strictly larger than two corners, so that at least one column lies between them.
    ASSERT_GT(picture.Width(), 2 * corner);
    ASSERT_GT(picture.Height(), 2 * corner);
    int worstAcross = 0, worstDown = 0;
    for (int y = 0; y < picture.Height(); ++y) {
      for (int x = corner; x < picture.Width() - corner; ++x) {
        // Each pixel is compared with the first one after the left corner, not with its neighbour,
        // so a slow drift across the row adds up and is caught.
        worstAcross = std::max(worstAcross, ChannelDistance(picture.Pixel(x, y), picture.Pixel(corner, y)));
      }
    }
    for (int x = 0; x < picture.Width(); ++x) {
      // Here neighbours are compared, which allows a gradient as long as each single step is
      // small. In a panel 200 high, the last pair is rows 138 and 139.
      for (int y = corner; y + 1 < picture.Height() - corner; ++y) {
        worstDown = std::max(worstDown, ChannelDistance(picture.Pixel(x, y), picture.Pixel(x, y + 1)));
      }
    }
    EXPECT_LE(worstAcross, 1);
    EXPECT_LE(worstDown, 2);
  }
}

TEST(GeneratedSounds, EverySoundTheGameLoadsIsMade) {
  const char* required[] = {"Sounds/click",  "Sounds/goldBling", "Sounds/gold",    "Sounds/boom",
                            "Sounds/ping",   "Sounds/ballHit",   "Sounds/attack1", "Sounds/jumpDown",
                            "Sounds/roar1"};
  std::set<std::string> listed = ListedPaths("sounds.txt");
  ASSERT_FALSE(listed.empty()) << "no sound list in " << kAssets << ": build the assets first";
  for (const char* path : required) {
    EXPECT_TRUE(listed.count(path)) << path << " is not in the sound list";
    EXPECT_TRUE(fs::is_regular_file(ResourceFile(path, ".wav"))) << path << ".wav is missing";
  }
  // The roars are a numbered family: roar1 ... roarN with no gap, several of them.
  int roars = 0;
  while (listed.count("Sounds/roar" + std::to_string(roars + 1))) ++roars;
  // Counts every listed path that begins with the roar prefix, whatever follows. With roar1, roar2
  // and roar4 the loop above stops at 2 while this gives 3, which exposes the gap.
  int listedRoars = static_cast<int>(std::count_if(listed.begin(), listed.end(), [](const std::string& p) {
    return p.rfind("Sounds/roar", 0) == 0;
  }));
  EXPECT_GE(roars, 3);
  EXPECT_EQ(roars, listedRoars) << "the roar numbers have a gap";
}

TEST(GeneratedSounds, EffectsAreShortUnclippedAndClickFree) {
  std::set<std::string> listed = ListedPaths("sounds.txt");
  ASSERT_FALSE(listed.empty());
  // Comes to 29203 of 32767, which leaves a little headroom below clipping.
  const int clipLimit = static_cast<int>(kFullScale * std::pow(10.0, -1.0 / 20));  // -1 dBFS
  // One percent of full scale, 327: a first or last sample further from zero would be a jump from
  // or to silence, heard as a click.
  const int nearZero = static_cast<int>(kFullScale * 0.01);
  for (const std::string& path : listed) {
    SCOPED_TRACE(path);
    Wav wav;
    std::string error = ReadWav(ResourceFile(path, ".wav"), wav);
    ASSERT_TRUE(error.empty()) << error;
    ExpectPcm16Mono(wav, path);
    // More than 882 samples; this also guarantees that front and back below have something to
    // read.
    ASSERT_GT(wav.samples.size(), static_cast<std::size_t>(kSampleRate / 50)) << "shorter than 20 ms";
    EXPECT_LE(wav.samples.size(), static_cast<std::size_t>(3 * kSampleRate)) << "longer than 3 s";
    int peak = Peak(wav.samples);
    EXPECT_LE(peak, clipLimit) << "peaks at " << Dbfs(peak) << " dBFS";
    // At -12 dBFS the peak is about 8231, so that is the quietest an effect may be.
    EXPECT_GE(Dbfs(peak), -12.0) << "too quiet to hear over the music";
    EXPECT_LE(std::abs(wav.samples.front()), nearZero) << "starts with a click";
    EXPECT_LE(std::abs(wav.samples.back()), nearZero) << "ends with a click";
  }
}

TEST(GeneratedMusic, LoopsLastWholeBeatsStayUnderTheEffectsAndJoinWithoutASeam) {
  auto loops = ReadList("music.txt");
  std::set<std::string> paths;
  for (const auto& row : loops) paths.insert(row.empty() ? "" : row[0]);
  ASSERT_TRUE(paths.count("Music/hub")) << "no hub music listed in " << kAssets;
  ASSERT_TRUE(paths.count("Music/adventure")) << "no adventure music listed";

  // Starts at the top of the range, so each readable sound can only lower it.
  int quietestEffect = static_cast<int>(kFullScale);
  for (const std::string& path : ListedPaths("sounds.txt")) {
    Wav wav;
    // Unreadable sounds are skipped here because the effects test reports them.
    if (ReadWav(ResourceFile(path, ".wav"), wav).empty()) quietestEffect = std::min(quietestEffect, Peak(wav.samples));
  }

  // Any loop other than the hub's sets the adventure tempo, so with several of them the last row
  // counts.
  int hubBpm = 0, adventureBpm = 0;
  for (const auto& row : loops) {
    ASSERT_EQ(row.size(), 3u);
    const std::string& path = row[0];
    SCOPED_TRACE(path);
    int bpm = std::stoi(row[1]), beats = std::stoi(row[2]);
    (path == "Music/hub" ? hubBpm : adventureBpm) = bpm;
    Wav wav;
    std::string error = ReadWav(ResourceFile(path, ".wav"), wav);
    ASSERT_TRUE(error.empty()) << error;
    ExpectPcm16Mono(wav, path);
    // A minute has 2646000 samples: 120 beats a minute gives 22050 a beat, while 110 doesn't
    // divide evenly and would make the loop drift from the beat.
    ASSERT_EQ(static_cast<long long>(kSampleRate) * 60 % bpm, 0) << "a beat is not a whole number of samples";
    // Dividing before multiplying is exact thanks to the assertion above; 64 beats at 120 come to
    // 1411200 samples.
    EXPECT_EQ(wav.samples.size(), static_cast<std::size_t>(kSampleRate) * 60 / bpm * beats)
        << "the loop is not exactly " << beats << " beats";
    EXPECT_EQ(beats % 4, 0) << "the loop does not end on a bar line";
    // With four beats to a bar, the shortest loop accepted is 64 beats.
    EXPECT_GE(beats / 4, 16) << "fewer than 16 bars";

    int peak = Peak(wav.samples);
    EXPECT_LE(Dbfs(peak), -6.0) << "music peaks at " << Dbfs(peak) << " dBFS";
    EXPECT_GE(Dbfs(peak), -14.0) << "music too quiet";
    // The fixed limits alone allow music at -6 dBFS beside an effect at -12, so the peaks are also
    // compared directly.
    EXPECT_LT(peak, quietestEffect) << "music is as loud as an effect";

    // The jump from the last sample to the first must look like the steps of the tune around
    // it (a cut-off note or a missing echo shows as a jump several times larger), and the tune
    // must be sounding on both sides of the seam (no gap of silence).
    const auto& s = wav.samples;
    const std::size_t n = s.size(), around = 64;
    double localSteps = 0;
    for (std::size_t k = 0; k + 1 < 2 * around; ++k) {
      if (k + 1 == around) continue;  // the seam itself
      // The modulo wraps the walk from the last 64 samples into the first 64, as playback does; at
      // k = 63, a is the last sample and b the first.
      std::size_t a = (n - around + k) % n, b = (n - around + k + 1) % n;
      double step = static_cast<double>(s[b]) - s[a];
      localSteps += step * step;
    }
    // The 128 samples have 127 steps between them, and leaving out the seam makes 126, the divisor
    // here.
    localSteps = std::sqrt(localSteps / static_cast<double>(2 * around - 2));
    double seam = std::abs(static_cast<double>(s.front()) - s.back());
    // With typical steps of 50 the seam may jump by up to 208; the constant 8 leaves some room
    // where the tune is nearly flat.
    EXPECT_LE(seam, 4 * localSteps + 8) << "a click where the loop wraps";
    // A twentieth of a second, 2205 samples.
    const std::size_t window = kSampleRate / 20;
    double head = Rms(s.data(), window), tail = Rms(s.data() + s.size() - window, window);
    EXPECT_GT(Dbfs(head), -40.0) << "silence at the start of the loop";
    EXPECT_GT(Dbfs(tail), -40.0) << "silence at the end of the loop";
    // A factor of four is about 12 dB between the two ends.
    EXPECT_LT(std::max(head, tail) / std::min(head, tail), 4.0) << "the level jumps at the seam";
  }
  EXPECT_GE(hubBpm, 100);
  EXPECT_LE(hubBpm, 120);
  // Together with the bounds above, the adventure loop must be faster than a hub loop of 100 to
  // 120 beats a minute.
  EXPECT_GT(adventureBpm, hubBpm) << "the adventure should be the faster loop";
}
