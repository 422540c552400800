// The SDL_mixer backend on a machine without speakers: it opens on SDL's dummy driver (asked for
// directly, or fallen back to when the asked-for driver does not work), decodes clips, plays
// them and takes mute and volume on playing channels, without crashing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "audio/AudioClip.h"
#include "audio/AudioListener.h"
#include "audio/AudioRecorder.h"
#include "audio/AudioService.h"
#include "audio/AudioSource.h"
#include "audio/SdlMixerBackend.h"
#include "engine/audio_test_util.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
namespace Recorder = engine::AudioRecorder;

/// Sets SDL_AUDIODRIVER for the test and puts the old value back afterwards.
class DriverEnv {
 public:
  explicit DriverEnv(const char* driver) {
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
    ::setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~DriverEnv() {
    if (old_)
      ::setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
    else
      ::unsetenv("SDL_AUDIODRIVER");
  }

 private:
  std::optional<std::string> old_;
};

engine::audio::SdlMixerBackend* Mixer() {
  return dynamic_cast<engine::audio::SdlMixerBackend*>(&engine::audio::AudioService::Get().backend());
}

class AudioSdlBackend : public ::testing::TestWithParam<const char*> {};

TEST_P(AudioSdlBackend, OpensOnTheDummyDriverAndPlaysAClip) {
  DriverEnv env(GetParam());
  audio_test::AudioWorld w(engine::audio::Backend::Sdl);
  ASSERT_EQ(engine::audio::CurrentBackend(), engine::audio::Backend::Sdl);
  ASSERT_TRUE(Mixer());
  w.WriteClip("Sounds/music", 2.0);

  auto clip = engine::Resources::Load<AudioClip>("Sounds/music");  // first use: the device opens
  ASSERT_TRUE(Mixer()->deviceOpen());
  EXPECT_EQ(Mixer()->driverName(), "dummy");
  bool fellBack = false;
  for (auto& m : w.log.warnings) fellBack |= m.find("no sound device") != std::string::npos;
  EXPECT_EQ(fellBack, std::string(GetParam()) != "dummy");
  ASSERT_FALSE(clip->isEmpty);
  // Decoded (and resampled to the mixer's rate): the length stays 2 s to within a frame or two.
  EXPECT_NEAR(clip->length(), 2.0f, 1e-3f);

  engine::GameObject* go = engine::CreateObject("BackMusic");
  auto* s = go->AddComponent<AudioSource>();
  s->SetClip(clip);
  s->loop = true;
  s->Play();
  s->PlayOneShot(clip, 0.5f);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_GE(s->time(), 0.0f);
  EXPECT_LE(s->time(), clip->length());
  EXPECT_EQ(Recorder::Playing().size(), 2u);

  // Mute and volume land on the mixer's channels at once (read back from SDL_mixer).
  s->SetMute(true);
  for (auto& p : Recorder::Playing()) EXPECT_EQ(p.volume, 0.0f) << p.path;
  s->SetMute(false);
  engine::AudioListener::SetVolume(0.5f);
  auto now = Recorder::Playing();
  ASSERT_EQ(now.size(), 2u);
  EXPECT_NEAR(now[0].volume, 0.5f, 1.0f / 128);
  EXPECT_NEAR(now[1].volume, 0.25f, 1.0f / 128);

  w.Frames(3);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(Recorder::Playing().empty());
  // The real mixer keeps no record; only the headless backend does.
  EXPECT_FALSE(Recorder::IsRecording());
  EXPECT_TRUE(w.log.errors.empty());
}

// The music is minutes long: decoded whole it would hold tens of megabytes for the whole run.
// A long clip streams from its file on the music stream and still takes mute, volume, pause and
// its position; a second long sound while the stream is busy is decoded and plays beside it.
TEST(AudioSdlMusic, LongClipStreamsFromItsFile) {
  DriverEnv env("dummy");
  audio_test::AudioWorld w(engine::audio::Backend::Sdl);
  ASSERT_TRUE(Mixer());
  // 30 s: under 480 KB as written, about 2.6 MB in the mixer's 44.1 kHz.
  w.WriteClip("Music/hub", 30.0);
  auto clip = engine::Resources::Load<AudioClip>("Music/hub");
  ASSERT_FALSE(clip->isEmpty);
  EXPECT_NEAR(clip->length(), 30.0f, 1e-3f);

  engine::GameObject* go = engine::CreateObject("BackMusic");
  auto* s = go->AddComponent<AudioSource>();
  s->SetClip(clip);
  s->loop = true;
  s->Play();
  EXPECT_TRUE(Mixer()->streaming());
  EXPECT_TRUE(s->isPlaying());
  EXPECT_LT(Mixer()->decodedBytes(), 1u << 20);

  s->SetMute(true);
  ASSERT_EQ(Recorder::Playing().size(), 1u);
  EXPECT_EQ(Recorder::Playing()[0].volume, 0.0f);
  s->SetMute(false);
  engine::AudioListener::SetVolume(0.5f);
  EXPECT_NEAR(Recorder::Playing()[0].volume, 0.5f, 1.0f / 128);
  w.Frames(3);
  EXPECT_GE(s->time(), 0.0f);
  EXPECT_LE(s->time(), clip->length());
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(Mixer()->streaming());
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());

  s->PlayOneShot(clip, 1.0f);
  EXPECT_EQ(Recorder::Playing().size(), 2u);
  EXPECT_GT(Mixer()->decodedBytes(), 2u << 20);

  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FALSE(Mixer()->streaming());
  EXPECT_TRUE(Recorder::Playing().empty());
  EXPECT_TRUE(w.log.errors.empty());
}

// A screen's sounds are decoded when it loads them; once the last clip of a file is gone (the
// screen unloaded and its assets released), so are its samples, but a sound still playing them
// plays on and lets them go when it stops.
TEST(AudioSdlClips, SamplesGoWithTheLastClipOfTheirFile) {
  DriverEnv env("dummy");
  audio_test::AudioWorld w(engine::audio::Backend::Sdl);
  ASSERT_TRUE(Mixer());
  w.WriteClip("Sounds/roar", 2.0);
  w.WriteClip("Sounds/click", 0.2);
  auto click = engine::Resources::Load<AudioClip>("Sounds/click");
  const size_t withClick = Mixer()->decodedBytes();
  ASSERT_GT(withClick, 0u);
  // 2 s in the mixer's 44.1 kHz, one channel: about 176 KB.
  auto roar = engine::Resources::Load<AudioClip>("Sounds/roar");
  auto sameFile = AudioClip::FromFile("Sounds/roar", roar->filePath());
  const size_t withRoar = Mixer()->decodedBytes();
  EXPECT_GT(withRoar, withClick + 150'000);
  EXPECT_LT(withRoar, withClick + 200'000) << "held in one channel: every sound of the game is mono";
  EXPECT_FALSE(sameFile->isEmpty);

  const engine::audio::BackendVoice voice = Mixer()->Start({.clip = roar.get(), .loop = true});
  ASSERT_NE(voice, 0);
  roar.reset();
  engine::Resources::UnloadUnusedAssets();
  EXPECT_EQ(Mixer()->decodedBytes(), withRoar) << "another clip of the file is still there";
  sameFile.reset();
  EXPECT_TRUE(Mixer()->IsPlaying(voice));
  EXPECT_EQ(Mixer()->decodedBytes(), withRoar) << "still playing";
  Mixer()->Stop(voice);
  EXPECT_EQ(Mixer()->decodedBytes(), withClick);

  // Loaded again, it is decoded again and plays.
  roar = engine::Resources::Load<AudioClip>("Sounds/roar");
  EXPECT_EQ(Mixer()->decodedBytes(), withRoar);
  const engine::audio::BackendVoice again = Mixer()->Start({.clip = roar.get()});
  EXPECT_TRUE(Mixer()->IsPlaying(again));
  Mixer()->StopAll();
  EXPECT_TRUE(w.log.errors.empty());
}

// "dummy" is asked for directly; "no-such-driver" cannot open, so the backend falls back to dummy.
INSTANTIATE_TEST_SUITE_P(Drivers, AudioSdlBackend, ::testing::Values("dummy", "no-such-driver"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                           return std::string(i.param) == "dummy" ? std::string("Dummy") : std::string("FallsBackToDummy");
                         });

}  // namespace
