// Clips: the WAV header facts that give a clip its length, loading by resource path, and what a
// missing, refused or broken file gives (an empty clip that plays nothing, one warning).
#include <gtest/gtest.h>

#include <sstream>

#include "audio/AudioClip.h"
#include "audio/AudioRecorder.h"
#include "audio/AudioSource.h"
#include "audio/WavInfo.h"
#include "engine/audio_test_util.h"

namespace {

using engine::AudioClip;
using engine::AudioRecorder::Mark;
using engine::AudioRecorder::PlayedSince;
using engine::audio::ReadWavInfo;
using engine::audio::WavInfo;

// ---- building WAV bytes by hand ----

std::string U32(uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}
std::string U16(uint16_t v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
std::string Chunk(const std::string& id, const std::string& payload, uint32_t claimedSize = 0xFFFFFFF0u) {
  uint32_t size = claimedSize == 0xFFFFFFF0u ? static_cast<uint32_t>(payload.size()) : claimedSize;
  std::string s = id + U32(size) + payload;
  if (payload.size() % 2) s.push_back('\0');
  return s;
}
std::string Fmt(int tag, int channels, int rate, int blockAlign, int bits) {
  return Chunk("fmt ", U16(static_cast<uint16_t>(tag)) + U16(static_cast<uint16_t>(channels)) + U32(static_cast<uint32_t>(rate)) +
                           U32(static_cast<uint32_t>(rate * blockAlign)) + U16(static_cast<uint16_t>(blockAlign)) +
                           U16(static_cast<uint16_t>(bits)));
}
std::string Riff(const std::string& body) { return "RIFF" + U32(static_cast<uint32_t>(4 + body.size())) + "WAVE" + body; }

struct HeaderCase {
  const char* name;
  std::string bytes;
  bool ok;
  double seconds;
  int channels;
  int rate;
};

void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

class AudioWavHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(AudioWavHeader, GivesLengthAndFormatOrAReason) {
  const HeaderCase& c = GetParam();
  std::istringstream in(c.bytes);
  WavInfo info;
  std::string error;
  bool ok = ReadWavInfo(in, c.bytes.size(), info, error);
  ASSERT_EQ(ok, c.ok) << error;
  if (!ok) {
    EXPECT_FALSE(error.empty());
    return;
  }
  EXPECT_NEAR(info.Seconds(), c.seconds, 1e-9);
  EXPECT_EQ(info.channels, c.channels);
  EXPECT_EQ(info.sampleRate, c.rate);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AudioWavHeader,
    ::testing::Values(
        HeaderCase{"Mono16Bit", audio_test::WavBytes(1.0, 8000, 1, 16), true, 1.0, 1, 8000},
        HeaderCase{"Stereo8Bit", audio_test::WavBytes(0.5, 22050, 2, 8), true, 0.5, 2, 22050},
        // A metadata chunk of odd size (padded) before the format chunk.
        HeaderCase{"OddChunkFirst", Riff(Chunk("LIST", "abc") + Fmt(1, 1, 1000, 2, 16) + Chunk("data", std::string(500, '\0'))),
                   true, 0.25, 1, 1000},
        // A cut-off file: the data chunk claims 2000 bytes but 400 are there.
        HeaderCase{"CutOffData", Riff(Fmt(1, 1, 1000, 2, 16) + Chunk("data", std::string(400, '\0'), 2000)), true, 0.2, 1, 1000},
        // A recorder that never fixed the size up.
        HeaderCase{"StreamingSize", Riff(Fmt(1, 2, 1000, 4, 16) + Chunk("data", std::string(1200, '\0'), 0xFFFFFFFFu)), true, 0.3,
                   2, 1000},
        // Compressed (IMA ADPCM): the sample count comes from the fact chunk, after the data.
        HeaderCase{"CompressedWithFact",
                   Riff(Fmt(0x11, 1, 8000, 256, 4) + Chunk("data", std::string(256, '\0')) + Chunk("fact", U32(4000))), true, 0.5,
                   1, 8000},
        HeaderCase{"NotRiff", "RIFX" + U32(4) + "WAVE", false, 0, 0, 0},
        HeaderCase{"Empty", "", false, 0, 0, 0},
        HeaderCase{"NoDataChunk", Riff(Fmt(1, 1, 8000, 2, 16)), false, 0, 0, 0},
        HeaderCase{"NoFormatChunk", Riff(Chunk("data", std::string(100, '\0'))), false, 0, 0, 0},
        HeaderCase{"ZeroChannels", Riff(Fmt(1, 0, 8000, 2, 16) + Chunk("data", std::string(100, '\0'))), false, 0, 0, 0},
        HeaderCase{"ShortFormat", Riff(Chunk("fmt ", "abcd") + Chunk("data", std::string(100, '\0'))), false, 0, 0, 0}),
    [](const ::testing::TestParamInfo<HeaderCase>& i) { return std::string(i.param.name); });

// ---- loading by resource path ----

TEST(AudioClipLoad, ReadsTheWavUnderTheResourceRootOnce) {
  audio_test::AudioWorld w;
  w.WriteClip("Sounds/click", 0.25);
  auto clip = engine::Resources::Load<AudioClip>("Sounds/click");
  ASSERT_TRUE(clip);
  EXPECT_FALSE(clip->isEmpty);
  EXPECT_EQ(clip->path(), "Sounds/click");
  EXPECT_EQ(clip->filePath(), w.root() + "/Sounds/click.wav");
  EXPECT_NEAR(clip->length(), 0.25f, 1e-6f);
  EXPECT_EQ(clip->frequency(), 8000);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(engine::Resources::Load<AudioClip>("Sounds/click"), clip);
  EXPECT_TRUE(w.log.warnings.empty());
}

// A clip that is missing, refused or unreadable is empty, is warned about once however often it
// is asked for, and plays nothing in any of the three ways of playing.
struct BadClipCase {
  const char* name;
  const char* path;
  const char* fileBytes;  // written at <root>/<path>.wav when not null
  const char* warningMentions;
};

void PrintTo(const BadClipCase& c, std::ostream* os) { *os << c.name; }

class AudioBadClip : public ::testing::TestWithParam<BadClipCase> {};

TEST_P(AudioBadClip, IsEmptyWarnsOnceAndPlaysNothing) {
  const BadClipCase& c = GetParam();
  audio_test::AudioWorld w;
  // The real resource root is a folder inside the temp folder, so "../" paths point at files
  // that exist but must not be read.
  w.WriteClip("secret", 1.0);
  engine::Resources::SetRoot(w.root() + "/res");
  if (c.fileBytes) w.WriteFile(std::string("res/") + c.path + ".wav", c.fileBytes);

  auto clip = engine::Resources::Load<AudioClip>(c.path);
  auto again = engine::Resources::Load<AudioClip>(c.path);
  ASSERT_TRUE(clip);
  EXPECT_TRUE(clip->isEmpty);
  EXPECT_FALSE(clip->playable());
  EXPECT_EQ(clip->length(), 0.0f);
  EXPECT_EQ(again, clip);
  int mentioning = 0;
  for (auto& m : w.log.warnings) mentioning += m.find(c.path) != std::string::npos;
  EXPECT_GE(mentioning, 1);
  // Asking again does not warn again.
  size_t warningsAfterFirst = w.log.warnings.size();
  engine::Resources::Load<AudioClip>(c.path);
  EXPECT_EQ(w.log.warnings.size(), warningsAfterFirst);
  bool saysWhy = false;
  for (auto& m : w.log.warnings) saysWhy |= m.find(c.warningMentions) != std::string::npos;
  EXPECT_TRUE(saysWhy) << "no warning mentions '" << c.warningMentions << "'";

  engine::GameObject* go = engine::CreateObject("Player");
  auto* source = go->AddComponent<engine::AudioSource>();
  source->SetClip(clip);
  int mark = Mark();
  source->Play();
  source->PlayOneShot(clip);
  engine::AudioSource::PlayClipAtPoint(clip, engine::Vector3(0.0f));
  EXPECT_TRUE(PlayedSince(mark).empty());
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioBadClip,
                         ::testing::Values(BadClipCase{"Missing", "Sounds/nothing", nullptr, "not found"},
                                           BadClipCase{"NotAWav", "Sounds/broken", "this is not a sound", "cannot be read"},
                                           BadClipCase{"ParentFolder", "../secret", nullptr, "not a path inside"},
                                           BadClipCase{"ParentInside", "Sounds/../../secret", nullptr, "not a path inside"},
                                           BadClipCase{"Absolute", "/tmp/secret", nullptr, "not a path inside"}),
                         [](const ::testing::TestParamInfo<BadClipCase>& i) { return std::string(i.param.name); });

}  // namespace
