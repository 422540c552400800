// Sources, sounds at a point and the listener on the headless recorder: what is recorded when a
// sound starts, how mute and volume reach sounds that are already playing, how long a sound
// plays in game time, and how sources stop with their objects.
#include <gtest/gtest.h>

#include "audio/AudioClip.h"
#include "audio/AudioListener.h"
#include "audio/AudioRecorder.h"
#include "audio/AudioSource.h"
#include "core/Ref.h"
#include "engine/audio_test_util.h"

namespace {

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioSource;
using engine::GameObject;
using engine::PlayedSound;
using engine::PlayingSound;
using engine::Vector3;
using engine::audio::SoundKind;
namespace Recorder = engine::AudioRecorder;

// Clip lengths turn into whole frames at this step: 0.25 s is 15 frames and 0.5 s is 30. The frame
// counts in the tests below rest on that, so changing a clip length in the fixture means
// recounting them.
constexpr float kFrame = 1.0f / 60.0f;

// GoogleTest builds a new fixture for each test, so every test starts with its own AudioWorld and
// freshly loaded clips. The sound files have to be written before they are loaded, because a clip
// whose file is missing comes back empty and plays nothing.
class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    w_.WriteClip("Sounds/click", 0.25);
    w_.WriteClip("Sounds/music", 0.5);
    w_.WriteClip("Sounds/roar", 0.5);
    click_ = engine::Resources::Load<AudioClip>("Sounds/click");
    music_ = engine::Resources::Load<AudioClip>("Sounds/music");
    roar_ = engine::Resources::Load<AudioClip>("Sounds/roar");
  }

  /// A source on a new object, set up while the object is inactive (as a scene builder does), then
  /// activated.
  AudioSource* MakeSource(const char* name, std::shared_ptr<AudioClip> clip, bool playOnAwake = false, bool loop = false,
                          Vector3 at = Vector3(0.0f)) {
    // The object is switched off before the component is added because playOnAwake is on by
    // default: on an active object the source could wake before its clip and flags are set. With
    // playOnAwake true the sound starts inside the last SetActive call, so a mark taken after
    // MakeSource returns does not see that start.
    GameObject* go = engine::CreateObject(name);
    go->SetActive(false);
    go->transform.SetPosition(at);
    auto* s = go->AddComponent<AudioSource>();
    s->SetClip(std::move(clip));
    s->playOnAwake = playOnAwake;
    s->loop = loop;
    go->SetActive(true);
    return s;
  }

  // Returns the first sound with this path, or null when there is none. The pointer goes into the
  // caller's list, so it is valid only until that vector is reassigned or destroyed. Callers
  // dereference it directly and so must look up a path they know is playing.
  static const PlayingSound* FindPlaying(const std::vector<PlayingSound>& list, const std::string& path) {
    for (auto& p : list)
      if (p.path == path) return &p;
    return nullptr;
  }

  // Declared before the clips, so it is constructed first and destroyed last: the clips are
  // released while the world still exists.
  audio_test::AudioWorld w_;
  std::shared_ptr<AudioClip> click_, music_, roar_;
};

TEST_F(AudioSourceTest, PlayRecordsPathKindMuteVolumeTimeAndPlace) {
  // Running some frames first makes the expected start time nonzero, which shows that the recorded
  // time is game time and not time since the sound began.
  w_.Frames(12);  // 0.2 s of game time
  AudioSource* s = MakeSource("BackMusic", music_, false, true, Vector3(1, 2, 3));
  s->SetVolume(0.5f);
  int mark = Recorder::Mark();
  s->Play();
  std::vector<PlayedSound> played = Recorder::PlayedSince(mark);
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].path, "Sounds/music");
  EXPECT_EQ(played[0].kind, SoundKind::Play);
  EXPECT_TRUE(played[0].loop);
  EXPECT_FALSE(played[0].muted);
  EXPECT_FLOAT_EQ(played[0].volume, 0.5f);
  EXPECT_NEAR(played[0].time, 0.2f, 1e-4f);
  EXPECT_EQ(played[0].position, Vector3(1, 2, 3));
  EXPECT_EQ(Recorder::PathsSince(mark), std::vector<std::string>{"Sounds/music"});
  EXPECT_TRUE(s->isPlaying());
  EXPECT_TRUE(Recorder::IsRecording());
}

// What a sound is heard at when it starts: listener × source volume × one-shot scale, 0 when the
// source is muted, clamped to 1.
struct VolumeCase {
  // The fields are not all used by every kind: Play ignores the scale, and a sound at a point
  // ignores sourceVolume and mute, which are still set on a source that is never asked to play.
  const char* name;
  SoundKind kind;
  float sourceVolume;
  bool mute;
  float scale;  // one-shot scale, or the volume of a sound at a point
  float listener;
  float heard;
};

void PrintTo(const VolumeCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter without a second Test base class, so the cases can use the
// fixture's clips and MakeSource.
class AudioStartVolume : public AudioSourceTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(AudioStartVolume, IsRecordedAsHeard) {
  const VolumeCase& c = GetParam();
  AudioSource* s = MakeSource("KongLongSound", roar_);
  s->SetVolume(c.sourceVolume);
  s->SetMute(c.mute);
  // All three settings are in place before the sound starts, so the recorded volume is the one
  // worked out at the start and not a later update to a playing sound.
  AudioListener::SetVolume(c.listener);
  int mark = Recorder::Mark();
  switch (c.kind) {
    case SoundKind::Play: s->Play(); break;
    case SoundKind::OneShot: s->PlayOneShot(roar_, c.scale); break;
    case SoundKind::AtPoint: AudioSource::PlayClipAtPoint(click_, Vector3(0, 1, -10), c.scale); break;
  }
  std::vector<PlayedSound> played = Recorder::PlayedSince(mark);
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].kind, c.kind);
  // A sound at a point belongs to no source, so it is recorded as not muted even in the case that
  // mutes the source.
  EXPECT_EQ(played[0].muted, c.kind != SoundKind::AtPoint && c.mute);
  EXPECT_NEAR(played[0].volume, c.heard, 1e-6f);
  if (c.kind == SoundKind::AtPoint) {
    EXPECT_EQ(played[0].position, Vector3(0, 1, -10));
  }
}

// The clamp applies to the product, not to the scale alone: in OneShotScaleClampedToFull 0.5 × 3 ×
// 1 gives 1.5, heard as 1, whereas clamping the scale first would give 0.5. PlayListenerHalf
// multiplies 0.5 by 0.5 for 0.25.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioStartVolume,
    ::testing::Values(VolumeCase{"PlayFull", SoundKind::Play, 1, false, 1, 1, 1},
                      VolumeCase{"PlayHalf", SoundKind::Play, 0.5f, false, 1, 1, 0.5f},
                      VolumeCase{"PlayMuted", SoundKind::Play, 1, true, 1, 1, 0},
                      VolumeCase{"PlayListenerHalf", SoundKind::Play, 0.5f, false, 1, 0.5f, 0.25f},
                      VolumeCase{"PlayDuringAd", SoundKind::Play, 1, false, 1, 0, 0},
                      VolumeCase{"OneShotScaled", SoundKind::OneShot, 0.5f, false, 0.5f, 1, 0.25f},
                      VolumeCase{"OneShotScaleClampedToFull", SoundKind::OneShot, 0.5f, false, 3, 1, 1},
                      VolumeCase{"OneShotOnMutedSource", SoundKind::OneShot, 1, true, 1, 1, 0},
                      VolumeCase{"AtPoint", SoundKind::AtPoint, 1, false, 0.7f, 1, 0.7f},
                      VolumeCase{"AtPointIgnoresSourceMute", SoundKind::AtPoint, 1, true, 1, 1, 1},
                      VolumeCase{"AtPointDuringAd", SoundKind::AtPoint, 1, false, 1, 0, 0}),
    [](const ::testing::TestParamInfo<VolumeCase>& i) { return std::string(i.param.name); });

TEST_F(AudioSourceTest, MuteAndVolumeReachPlayingSoundsAtOnce) {
  AudioSource* s = MakeSource("BackMusic", music_, false, true);
  s->Play();
  s->PlayOneShot(roar_, 0.5f);
  // No frame runs between the change and the check: the player hears it on the spot.
  s->SetMute(true);
  auto now = Recorder::Playing();
  ASSERT_EQ(now.size(), 2u);
  for (auto& p : now) {
    EXPECT_TRUE(p.muted) << p.path;
    EXPECT_EQ(p.volume, 0.0f) << p.path;
  }
  EXPECT_TRUE(s->isPlaying());  // muted, not stopped

  s->SetMute(false);
  s->SetVolume(0.8f);
  now = Recorder::Playing();
  ASSERT_EQ(now.size(), 2u);
  EXPECT_NEAR(FindPlaying(now, "Sounds/music")->volume, 0.8f, 1e-6f);
  // The one-shot keeps its own scale of 0.5 and still follows its source: 0.8 × 0.5 = 0.4.
  EXPECT_NEAR(FindPlaying(now, "Sounds/roar")->volume, 0.4f, 1e-6f);
  EXPECT_FALSE(FindPlaying(now, "Sounds/music")->muted);
}

TEST_F(AudioSourceTest, ListenerVolumeReachesEverythingAtOnceAndComesBack) {
  AudioSource* s = MakeSource("BackMusic", music_, false, true);
  s->SetVolume(0.5f);
  s->Play();
  AudioSource::PlayClipAtPoint(click_, Vector3(0.0f), 1.0f);

  AudioListener::SetVolume(0);  // an ad opens
  EXPECT_EQ(AudioListener::volume(), 0.0f);
  auto now = Recorder::Playing();
  ASSERT_EQ(now.size(), 2u);
  for (auto& p : now) EXPECT_EQ(p.volume, 0.0f) << p.path;
  // A sound started while the listener is at 0 is still started and recorded, only at volume 0.
  int mark = Recorder::Mark();
  AudioSource::PlayClipAtPoint(click_, Vector3(0.0f), 1.0f);
  ASSERT_EQ(Recorder::PlayedSince(mark).size(), 1u);
  EXPECT_EQ(Recorder::PlayedSince(mark)[0].volume, 0.0f);

  AudioListener::SetVolume(1);  // the ad closes
  now = Recorder::Playing();
  EXPECT_NEAR(FindPlaying(now, "Sounds/music")->volume, 0.5f, 1e-6f);
  // Two clicks are playing by now and FindPlaying returns the first; both were started at volume
  // 1, so the expected value is the same for either.
  EXPECT_NEAR(FindPlaying(now, "Sounds/click")->volume, 1.0f, 1e-6f);

  // Values outside 0 to 1 are clamped to the nearer end when set, so 7 reads back as 1 and -1 as
  // 0.
  AudioListener::SetVolume(7);
  EXPECT_EQ(AudioListener::volume(), 1.0f);
  AudioListener::SetVolume(-1);
  EXPECT_EQ(AudioListener::volume(), 0.0f);
}

TEST_F(AudioSourceTest, ASoundEndsAfterItsLengthInGameTime) {
  AudioSource* s = MakeSource("Dino", roar_);  // 0.5 s
  s->Play();
  // Stops one frame short of the end: 29 frames are about 0.483 s, and the next frame reaches 0.5
  // s. After that the time reads 0 and does not stay at the clip's length.
  w_.Frames(29);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 29 * kFrame, 1e-4f);
  w_.Frames(1);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
  EXPECT_TRUE(Recorder::Playing().empty());
}

TEST_F(AudioSourceTest, ALoopingClipGoesOnAndItsTimeWraps) {
  AudioSource* s = MakeSource("BackMusic", music_, false, true);  // 0.5 s
  s->Play();
  w_.Frames(40);  // 0.667 s: one turn and a third
  EXPECT_TRUE(s->isPlaying());
  // 40 frames are 0.667 s, and taking off one full turn of 0.5 s leaves 0.167 s.
  EXPECT_NEAR(s->time(), 40 * kFrame - 0.5f, 1e-4f);
  w_.Frames(600);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_LT(s->time(), 0.5f);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndTimeFollowsTheLastStarted) {
  AudioSource* s = MakeSource("KongLongSound", roar_);
  int mark = Recorder::Mark();
  s->PlayOneShot(roar_);  // 0.5 s
  w_.Frames(12);
  s->PlayOneShot(click_);  // 0.25 s, over the roar
  w_.Frames(6);
  EXPECT_EQ(Recorder::PathsSince(mark), (std::vector<std::string>{"Sounds/roar", "Sounds/click"}));
  EXPECT_EQ(Recorder::Playing().size(), 2u);
  EXPECT_NEAR(s->time(), 6 * kFrame, 1e-4f);  // the click's, not the roar's 0.3 s
  w_.Frames(9);                                // click ends at 15 frames after it started
  EXPECT_TRUE(s->isPlaying());                 // the roar still sounds
  // The time does not fall back to the roar, although the roar is still playing.
  EXPECT_EQ(s->time(), 0.0f);                  // the last one started has ended
  w_.Frames(3);                                // roar: 12 + 6 + 9 + 3 = 30 frames
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsTimeAndUnPauseGoesOn) {
  AudioSource* s = MakeSource("Dino", roar_);  // 0.5 s
  s->Play();
  w_.Frames(6);
  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  // 120 frames are 2 s, four times the clip's length, so the sound would be long over if a pause
  // let its time run.
  w_.Frames(120);
  EXPECT_NEAR(s->time(), 6 * kFrame, 1e-4f);
  // A paused sound stays in the Playing list, marked as paused, even though isPlaying is false for
  // its source.
  ASSERT_EQ(Recorder::Playing().size(), 1u);
  EXPECT_TRUE(Recorder::Playing()[0].paused);
  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  w_.Frames(23);
  EXPECT_TRUE(s->isPlaying());
  w_.Frames(1);  // 6 + 24 frames of playing
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, StopSilencesTheClipAndTheOneShots) {
  AudioSource* s = MakeSource("BackMusic", music_, false, true);
  s->Play();
  s->PlayOneShot(roar_);
  w_.Frames(3);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
  EXPECT_TRUE(Recorder::Playing().empty());
}

TEST_F(AudioSourceTest, PlayRestartsTheClipAndKeepsOneShots) {
  AudioSource* s = MakeSource("BackMusic", music_, false, true);
  s->Play();
  s->PlayOneShot(roar_);
  w_.Frames(12);
  // The second Play replaces the clip's running sound and does not add another, so the count stays
  // at two. No frame runs after it, which is why the clip's time is exactly 0 while the roar's is
  // 0.2 s.
  s->Play();
  auto now = Recorder::Playing();
  ASSERT_EQ(now.size(), 2u);
  EXPECT_EQ(FindPlaying(now, "Sounds/music")->time, 0.0f);
  EXPECT_NEAR(FindPlaying(now, "Sounds/roar")->time, 12 * kFrame, 1e-4f);
}

TEST_F(AudioSourceTest, ChangingTheClipStopsTheOldClipOnly) {
  AudioSource* s = MakeSource("BackMusic", music_, false, true);
  s->Play();
  s->PlayOneShot(click_);
  // SetClip ends the old clip's sound at once but starts nothing itself: the roar is heard only
  // after the Play below.
  s->SetClip(roar_);  // the adventure swaps the music
  auto now = Recorder::Playing();
  ASSERT_EQ(now.size(), 1u);
  EXPECT_EQ(now[0].path, "Sounds/click");
  int mark = Recorder::Mark();
  s->Play();
  EXPECT_EQ(Recorder::PathsSince(mark), std::vector<std::string>{"Sounds/roar"});
}

TEST_F(AudioSourceTest, ASoundAtAPointPlaysToItsEndOnItsOwn) {
  GameObject* camera = engine::CreateObject("Main Camera");
  AudioSource::PlayClipAtPoint(click_, Vector3(0.0f), 1.0f);  // 0.25 s
  // The sound must not depend on any object in the scene, the camera included: it still sounds
  // after 14 frames and ends on the 15th, at 0.25 s.
  engine::Destroy(camera);
  w_.Frames(14);
  ASSERT_EQ(Recorder::Playing().size(), 1u);
  EXPECT_EQ(Recorder::Playing()[0].kind, SoundKind::AtPoint);
  w_.Frames(1);
  EXPECT_TRUE(Recorder::Playing().empty());
}

TEST_F(AudioSourceTest, ADestroyedSourceStops) {
  AudioSource* s = MakeSource("KongLongSound", music_, false, true);
  // The Ref turns false once the component is gone. After the frame below, the raw pointer s must
  // not be used, so only the Ref is checked.
  engine::Ref<AudioSource> ref(s);
  s->Play();
  s->PlayOneShot(roar_);
  engine::Destroy(&s->gameObject());
  w_.Frames(1);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(Recorder::Playing().empty());
}

TEST_F(AudioSourceTest, DeactivationStopsAndReactivationRestartsPlayOnAwake) {
  AudioSource* music = MakeSource("BackMusic", music_, /*playOnAwake=*/true, /*loop=*/true);
  AudioSource* quiet = MakeSource("Other", roar_, /*playOnAwake=*/false);
  quiet->Play();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(quiet->isPlaying());

  music->gameObject().SetActive(false);
  quiet->gameObject().SetActive(false);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_FALSE(quiet->isPlaying());
  EXPECT_TRUE(Recorder::Playing().empty());

  // Taken after both sources have been stopped, so the list holds just what reactivation starts:
  // the playOnAwake music, and not the other source, which had been started by hand.
  int mark = Recorder::Mark();
  music->gameObject().SetActive(true);
  quiet->gameObject().SetActive(true);
  EXPECT_EQ(Recorder::PathsSince(mark), std::vector<std::string>{"Sounds/music"});
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FALSE(quiet->isPlaying());

  // Disabling the component alone, with its object still active, stops the sound as well.
  music->SetEnabled(false);
  EXPECT_FALSE(music->isPlaying());
}

TEST_F(AudioSourceTest, AnInactiveSourceDoesNotPlayAndSaysSo) {
  AudioSource* s = MakeSource("Dino", roar_);
  s->gameObject().SetActive(false);
  int mark = Recorder::Mark();
  s->Play();
  s->PlayOneShot(click_);
  EXPECT_TRUE(Recorder::PlayedSince(mark).empty());
  // One warning for each refused call, Play and PlayOneShot.
  EXPECT_EQ(w_.log.warnings.size(), 2u);
}

TEST_F(AudioSourceTest, AnInstantiatedCopyKeepsClipAndSettings) {
  GameObject* original = engine::CreateObject("Roarer");
  original->SetActive(false);
  auto* s = original->AddComponent<AudioSource>();
  s->SetClip(roar_);
  s->SetVolume(0.25f);
  s->SetMute(true);
  s->loop = true;
  // The original stays inactive throughout, so the single sound recorded after this mark comes
  // from the copy when it is activated.
  int mark = Recorder::Mark();
  GameObject* copy = engine::Instantiate(*original);
  copy->SetActive(true);
  auto played = Recorder::PlayedSince(mark);
  ASSERT_EQ(played.size(), 1u);  // playOnAwake is on by default
  EXPECT_EQ(played[0].path, "Sounds/roar");
  EXPECT_TRUE(played[0].loop);
  EXPECT_TRUE(played[0].muted);
  auto* c = copy->GetComponent<AudioSource>();
  ASSERT_TRUE(c);
  EXPECT_FLOAT_EQ(c->volume(), 0.25f);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEverySoundAndNewOnes) {
  AudioSource* s = MakeSource("Dino", roar_);  // 0.5 s
  s->Play();
  w_.Frames(6);
  AudioListener::SetPause(true);
  // Started during the pause, this sound is held from its beginning and is listed as paused along
  // with the older one.
  AudioSource::PlayClipAtPoint(click_, Vector3(0.0f));
  w_.Frames(120);
  auto now = Recorder::Playing();
  ASSERT_EQ(now.size(), 2u);
  for (auto& p : now) EXPECT_TRUE(p.paused) << p.path;
  EXPECT_NEAR(s->time(), 6 * kFrame, 1e-4f);
  AudioListener::SetPause(false);
  // The 120 paused frames do not count: 6 + 24 = 30 played frames make up the roar's 0.5 s.
  w_.Frames(24);
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, AFreshEngineStartsWithAFreshSoundSystem) {
  AudioSource* s = MakeSource("BackMusic", music_, false, true);
  s->Play();
  AudioListener::SetVolume(0);
  // The source s goes with the old engine, so nothing below touches it.
  engine::Engine::Create();  // the old engine, its objects and its sounds go
  // The headless backend is chosen again for the new engine before the recorder is read; its marks
  // start again from 0.
  engine::audio::UseBackend(engine::audio::Backend::Headless);
  EXPECT_EQ(AudioListener::volume(), 1.0f);
  EXPECT_EQ(Recorder::Mark(), 0);
  EXPECT_TRUE(Recorder::Playing().empty());
}

TEST_F(AudioSourceTest, SwitchingBackendsStopsWhatPlays) {
  AudioSource* s = MakeSource("BackMusic", music_, false, true);
  s->Play();
  // Choosing the headless backend when it is already the one in use still stops every sound.
  engine::audio::UseBackend(engine::audio::Backend::Headless);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(Recorder::Playing().empty());
}

}  // namespace
