// Music and sound effects: the switches mute the music at once, effects follow the sound switch,
// and the workshop roars follow the music switch.
#include "GameFixture.h"
#include "audio/AudioClip.h"
#include "audio/AudioRecorder.h"
#include "audio/AudioSource.h"
#include "core/Resource.h"
#include "core/Scene.h"
#include "state/AlwayAudio.h"
#include "state/KongLongSound.h"

using testgame::GameRun;

namespace {

// Starts the game, flips the music and sound switches on the AlwayAudio of BackMusic, and checks
// mute states and what was audible. Music looks the object up on each call, so it finds the
// current one after a restart, but it may be called only once the game has started.
AlwayAudio* Music() { return engine::Find("BackMusic")->GetComponent<AlwayAudio>(); }

// A recorded play carries its mute state and volume. Silent ones are dropped, so an empty list
// means that nothing could be heard since the mark.
std::vector<std::string> Heard(int mark) {
  std::vector<std::string> out;
  for (auto& s : engine::AudioRecorder::PlayedSince(mark))
    if (!s.muted && s.volume > 0) out.push_back(s.path);
  return out;
}

TEST_F(GameRun, MusicStartsOnTheHubClipAndSwitchesMuteItAtOnce) {
  Start();
  Seconds(3);
  AlwayAudio* music = Music();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->bgMusicBool);
  EXPECT_TRUE(music->effSoundBool);
  ASSERT_NE(music->source()->clip(), nullptr);
  EXPECT_EQ(music->source()->clip()->name, "Music/hub");
  music->closeSound();
  EXPECT_TRUE(music->source()->mute()) << "muted in the same frame";
  EXPECT_FALSE(music->effSoundBool);
  music->openSound();
  EXPECT_FALSE(music->source()->mute());
  EXPECT_TRUE(music->effSoundBool);
}

TEST_F(GameRun, EffectsFollowTheSoundSwitchAndRoarsFollowTheMusicSwitch) {
  Start();
  Seconds(3);
  // A workshop-like scene with the roaring object.
  engine::SceneManager::RegisterScene("Scene1", "Scene1", {[](engine::Scene&) {
    engine::GameObject* g = engine::CreateObject("KongLongSound");
    auto* src = g->AddComponent<engine::AudioSource>();
    auto* roars = g->AddComponent<KongLongSound>();
    roars->audioSource = src;
    roars->audioClips = {engine::Resources::Load<engine::AudioClip>("Sounds/roar1")};
    roars->times = {0.5f};
  }});
  engine::Scene* s = engine::SceneManager::LoadScene("Scene1");
  engine::SceneManager::SetActiveScene(s);
  auto click = engine::Resources::Load<engine::AudioClip>("Sounds/click");
  auto* roarSource = engine::Find("KongLongSound")->GetComponent<engine::AudioSource>();

  AlwayAudio* music = Music();
  // Only the music switch goes off; effSoundBool keeps its starting value of true. This tells the
  // two switches apart, which closeSound would not, as it clears effSoundBool too.
  music->bgMusicBool = false;  // the music switch of a menu
  music->source()->SetMute(true);
  Frames(1);
  EXPECT_TRUE(roarSource->mute()) << "the roars are muted within a frame";
  int mark = engine::AudioRecorder::Mark();
  PlayEffect(click);
  EXPECT_EQ(Heard(mark), (std::vector<std::string>{"Sounds/click"})) << "clicks still sound";

  music->bgMusicBool = true;
  music->effSoundBool = false;  // the sound switch
  Frames(1);
  EXPECT_FALSE(roarSource->mute()) << "the roars do not follow the sound switch";
  // This mark serves both checks below: first no click, then the roars of the next two seconds.
  mark = engine::AudioRecorder::Mark();
  PlayEffect(click);
  EXPECT_TRUE(Heard(mark).empty()) << "no click with effects off";
  Seconds(2);
  bool roared = false;
  // rfind with position 0 matches only at the start of the path, so any roar clip counts.
  for (auto& p : Heard(mark)) roared = roared || p.rfind("Sounds/roar", 0) == 0;
  EXPECT_TRUE(roared) << "the roar loop plays while the music switch is on";
}

TEST_F(GameRun, SwitchesAreOnAgainAfterARestart) {
  Start();
  Seconds(1);
  // closeSound leaves effSoundBool false, so a value carried over the restart would fail below.
  Music()->closeSound();
  Stop();
  Start();
  Frames(2);
  EXPECT_TRUE(Music()->bgMusicBool);
  EXPECT_TRUE(Music()->effSoundBool);
}

}  // namespace
