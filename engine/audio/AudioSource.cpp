// Sources: their sounds are voices of the engine's audio service; the source keeps the ids and
// pushes mute and volume changes to them at once.
#include "audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioClip.h"
#include "audio/AudioService.h"
#include "core/Log.h"

namespace engine {

using audio::AudioService;
using audio::SoundKind;

// The voice ids are left out on purpose: with them, the copy would stop and change the original's
// sounds.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      clip_(other.clip_),
      mute_(other.mute_),
      volume_(other.volume_) {}

AudioSource::~AudioSource() {
  // Normally OnDisable has stopped everything already; this covers a source that is dropped
  // without the lifecycle (a template torn down with its engine).
  StopAllSounds();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  clip_ = std::move(clip);
  if (clipVoice_) {
    if (AudioService* s = AudioService::Find()) s->Stop(clipVoice_);
    // clipVoice_ is reset only after this, since the erase compares against it. lastVoice_ may
    // still name the stopped clip; the service no longer knows that id, so time() reads 0.
    std::erase_if(sounds_, [this](const Sound& x) { return x.voice == clipVoice_; });
    clipVoice_ = 0;
  }
}

void AudioSource::SetMute(bool mute) {
  if (mute_ == mute) return;
  mute_ = mute;
  ApplyGain();
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::isfinite(volume) ? Clamp01(volume) : 0.0f;
  ApplyGain();
}

// Uses Find, so setting a volume does not create the service; Start passes the current volume and
// mute anyway. At volume 0.5 the clip gets 0.5 and a one-shot of scale 0.8 gets 0.4.
void AudioSource::ApplyGain() {
  AudioService* s = AudioService::Find();
  if (!s) return;
  for (const Sound& x : sounds_) s->SetLocalGain(x.voice, volume_ * x.scale, mute_);
}

int AudioSource::Start(const std::shared_ptr<AudioClip>& clip, bool oneShot, float scale) {
  AudioService& s = AudioService::Get();
  // Ended sounds are dropped here, so a source that fires many one-shots does not pile up ids.
  std::erase_if(sounds_, [&s](const Sound& x) { return !s.IsPlaying(x.voice); });
  int voice = s.Start(clip, oneShot ? SoundKind::OneShot : SoundKind::Play, oneShot ? false : loop, volume_ * scale, mute_,
                      transform().position());
  // When nothing starts, lastVoice_ is unchanged and time() goes on reporting the earlier sound.
  if (!voice) return 0;
  sounds_.push_back(Sound{voice, scale});
  lastVoice_ = voice;
  return voice;
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("audio source on '" + name() + "' is disabled or inactive; Play does nothing");
    return;
  }
  // The running clip is stopped first, so the clip never overlaps itself the way one-shots do.
  if (clipVoice_) {
    AudioService::Get().Stop(clipVoice_);
    std::erase_if(sounds_, [this](const Sound& x) { return x.voice == clipVoice_; });
    clipVoice_ = 0;
  }
  clipVoice_ = Start(clip_, false, 1.0f);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip) {
    Log::Warning("audio source on '" + name() + "': PlayOneShot without a clip");
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Warning("audio source on '" + name() + "' is disabled or inactive; PlayOneShot does nothing");
    return;
  }
  // The scale has no upper limit here, as the service clamps the product: scale 2 at volume 0.5 is
  // heard at 1, and at 0.5 once the volume drops to 0.25.
  float scale = std::isfinite(volumeScale) && volumeScale > 0 ? volumeScale : 0.0f;
  Start(clip, true, scale);
}

void AudioSource::Stop() {
  StopAllSounds();
}

// Runs from OnDisable, OnDestroy and the destructor, perhaps after the engine is gone, hence Find.
// The ids are cleared either way, so a second call has nothing left to do.
void AudioSource::StopAllSounds() {
  if (AudioService* s = AudioService::Find())
    for (const Sound& x : sounds_) s->Stop(x.voice);
  sounds_.clear();
  clipVoice_ = 0;
  lastVoice_ = 0;
}

// Holds only the sounds started so far; the source keeps no pause flag, so a later Play or
// PlayOneShot is heard.
void AudioSource::Pause() {
  AudioService* s = AudioService::Find();
  if (!s) return;
  for (const Sound& x : sounds_) s->SetPaused(x.voice, true);
}

void AudioSource::UnPause() {
  AudioService* s = AudioService::Find();
  if (!s) return;
  for (const Sound& x : sounds_) s->SetPaused(x.voice, false);
}

bool AudioSource::isPlaying() const {
  AudioService* s = AudioService::Find();
  if (!s) return false;
  // IsPaused knows only the pause set through the source, so a listener pause alone does not make
  // this false.
  return std::any_of(sounds_.begin(), sounds_.end(), [s](const Sound& x) { return s->IsPlaying(x.voice) && !s->IsPaused(x.voice); });
}

float AudioSource::time() const {
  AudioService* s = AudioService::Find();
  return s && lastVoice_ ? static_cast<float>(s->Position(lastVoice_)) : 0.0f;
}

void AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> clip, Vector3 position, float volume) {
  if (!clip) {
    Log::Warning("PlayClipAtPoint without a clip");
    return;
  }
  // No source keeps the returned id, so disabling or destroying an object does not stop this
  // sound; the service holds the clip while it plays.
  AudioService::Get().Start(clip, SoundKind::AtPoint, false, std::isfinite(volume) ? volume : 0.0f, false, position);
}

void AudioSource::OnEnable() {
  // OnDisable has stopped and forgotten the earlier sounds, so the clip starts over instead of
  // resuming.
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { StopAllSounds(); }

void AudioSource::OnDestroy() { StopAllSounds(); }

}  // namespace engine
