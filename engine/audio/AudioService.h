// The sound system's state for one engine (an Engine service, so every test gets a fresh one):
// the backend in use, the listener's volume and pause, and every sound that is playing with the
// gain its source gave it. Internal to engine/audio and its tests; game code uses AudioSource,
// AudioListener and AudioRecorder.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioBackend.h"
#include "audio/AudioRecorder.h"

namespace engine::audio {

/// The sound system's id of a playing sound; 0 is none. Ids are never reused, not even across
/// engines, so an id kept by a source can never name somebody else's sound.
using VoiceId = int;

class AudioService {
 public:
  AudioService();
  ~AudioService();
  AudioService(const AudioService&) = delete;
  AudioService& operator=(const AudioService&) = delete;

  /// The current engine's service (made on first use).
  static AudioService& Get();
  /// The current engine's service if it has been made, else nullptr (for destructors and
  /// loaders that must not create an engine or a service).
  static AudioService* Find();

  /// Switches backends; sounds on the old one stop.
  void Use(Backend kind);
  void Use(Backend kind, std::unique_ptr<AudioBackend> backend);
  Backend kind() const { return kind_; }
  AudioBackend& backend() { return *backend_; }

  /// Starts `clip`. `localGain` is the source's volume × scale (0 … 1, clamped); the listener
  /// volume and `muted` are applied here. 0 when nothing plays (no clip, empty clip, no channel).
  VoiceId Start(const std::shared_ptr<AudioClip>& clip, SoundKind kind, bool loop, float localGain, bool muted,
                Vector3 position = Vector3(0.0f));
  void SetLocalGain(VoiceId voice, float localGain, bool muted);
  void Stop(VoiceId voice);
  void SetPaused(VoiceId voice, bool paused);
  /// Playing or paused.
  bool IsPlaying(VoiceId voice);
  bool IsPaused(VoiceId voice) const;
  /// Seconds into the clip; 0 once the sound has ended.
  double Position(VoiceId voice);

  float listenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float volume);
  bool listenerPaused() const { return listenerPaused_; }
  void SetListenerPaused(bool paused);

  /// The sounds that are playing or paused now, oldest first.
  std::vector<PlayingSound> Playing();

 private:
  struct Voice {
    BackendVoice backendVoice = 0;
    std::shared_ptr<AudioClip> clip;  // kept alive while it plays
    SoundKind kind = SoundKind::Play;
    bool loop = false;
    float localGain = 1;
    bool muted = false;
    bool paused = false;
  };

  float Gain(const Voice& v) const;
  /// Forgets sounds that have ended by themselves.
  void Prune();

  Backend kind_ = Backend::Headless;
  std::unique_ptr<AudioBackend> backend_;
  std::map<VoiceId, Voice> voices_;
  float listenerVolume_ = 1;
  bool listenerPaused_ = false;
};

}  // namespace engine::audio
