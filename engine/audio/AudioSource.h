// A component that plays sounds from its object: its own clip (music, a looping engine hum) with
// Play / Stop / Pause, and any number of overlapping extra sounds with PlayOneShot.
//
// What the game can rely on:
// - mute and volume apply at once to everything the source is playing;
// - deactivating the object, disabling the source or destroying it stops its sounds; a source
//   with playOnAwake starts its clip each time it becomes enabled and active again;
// - isPlaying() is true while any of its sounds plays (not while paused);
// - time() is the position, in seconds, of the sound started last on it (the clip, or the last
//   one-shot); within the current turn for a looping clip. Once that sound has ended or been
//   stopped it reads 0; while paused it reads where it was paused.
// - every sound is heard flat (no distance fall-off); positions are only recorded.
#pragma once
#include <memory>
#include <vector>

#include "core/Object.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
 public:
  AudioSource() = default;
  /// A copy (Instantiate) has the same clip and settings, and plays nothing yet.
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  /// The clip Play() plays. Changing it to another clip stops the clip that is playing
  /// (one-shots go on); the next Play() starts the new one.
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<AudioClip> clip);

  /// Repeat the clip for ever; read when Play() starts it.
  bool loop = false;
  /// Start the clip whenever the source becomes enabled and active.
  bool playOnAwake = true;

  bool mute() const { return mute_; }
  void SetMute(bool mute);
  /// 0 … 1 (clamped).
  float volume() const { return volume_; }
  void SetVolume(float volume);

  /// (Re)starts the clip from its beginning; one-shots already playing go on. Does nothing, with
  /// a warning, on a disabled or inactive source, and nothing for a missing or empty clip.
  void Play();
  /// Stops the clip and every one-shot of this source.
  void Stop();
  /// Holds every sound of this source where it is; UnPause goes on from there.
  void Pause();
  void UnPause();
  /// Plays `clip` once over whatever plays already, at volume × volumeScale (clamped to 0 … 1).
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

  bool isPlaying() const;
  float time() const;

  /// Plays `clip` once, on its own, not tied to any object: it plays to its end even if the scene
  /// that asked for it unloads. Heard at `volume` × the listener volume.
  static void PlayClipAtPoint(std::shared_ptr<AudioClip> clip, Vector3 position, float volume = 1.0f);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Sound {
    int voice = 0;
    float scale = 1;  // one-shot volume scale; 1 for the clip
  };
  void ApplyGain();
  void StopAllSounds();
  int Start(const std::shared_ptr<AudioClip>& clip, bool oneShot, float scale);

  std::shared_ptr<AudioClip> clip_;
  bool mute_ = false;
  float volume_ = 1;
  // Sounds of this source that may still play; ended ones are dropped when the next one starts.
  std::vector<Sound> sounds_;
  int clipVoice_ = 0;  // the clip started by Play()
  int lastVoice_ = 0;  // the sound started last (what time() reports)
};

}  // namespace engine
