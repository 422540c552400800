// The contract between the sound system and the thing that makes (or pretends to make) sound.
// Two backends fulfil it: SdlMixerBackend plays through SDL_mixer, HeadlessAudioBackend plays
// nothing, keeps time from the game clock and records what was played. Sources, clips and the
// listener talk only to this interface; no SDL type crosses it.
#pragma once
#include <memory>
#include <string>

#include "core/Math.h"

namespace engine {
class AudioClip;
}

namespace engine::audio {

/// Which backend the app runs on: the real mixer (window runner) or the recorder (headless
/// runner, tests, the autoplay bot).
enum class Backend { Sdl, Headless };

/// How a sound was started: a source's own clip (Play), an extra sound on a source
/// (PlayOneShot), or a fire-and-forget sound at a point (PlayClipAtPoint).
enum class SoundKind { Play, OneShot, AtPoint };

/// "play", "one-shot" or "at point" (what logs and the automation print).
const char* SoundKindName(SoundKind kind);

/// A backend's handle of one playing sound; 0 is none.
using BackendVoice = int;

/// Everything a backend needs to start a sound.
struct VoiceStart {
  const AudioClip* clip = nullptr;
  SoundKind kind = SoundKind::Play;
  bool loop = false;
  bool muted = false;
  /// What is heard, 0 … 1: listener volume × source volume × one-shot scale, and 0 when muted.
  float gain = 1.0f;
  /// World position for sounds at a point (every sound is heard flat; kept for the record).
  Vector3 position{0.0f};
};

/// The answer of AudioBackend::Decode.
enum class DecodeResult {
  NotDecoding,  ///< this backend does not decode clips ahead (the header gives the length)
  Decoded,      ///< decoded; `seconds` holds the exact length
  Failed,       ///< the file cannot be played; `error` says why
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  /// Short name for logs, e.g. "headless", "sdl-mixer".
  virtual const char* name() const = 0;
  /// Decodes a clip's file ahead of its first play (the SDL backend opens its device here on
  /// first use). `seconds` gets the decoded length, `hold` what keeps the decoded samples: they
  /// go once every hold on that file is gone, when no sound plays them any more.
  virtual DecodeResult Decode(const AudioClip& clip, double& seconds, std::shared_ptr<void>& hold, std::string& error) {
    return DecodeResult::NotDecoding;
  }
  /// Starts a sound now; 0 if it cannot be played (no free channel, undecodable file).
  virtual BackendVoice Start(const VoiceStart& start) = 0;
  /// Stops a sound for good; unknown or finished voices are ignored.
  virtual void Stop(BackendVoice voice) = 0;
  virtual void SetPaused(BackendVoice voice, bool paused) = 0;
  /// Changes what a playing sound is heard at, 0 … 1, at once.
  virtual void SetGain(BackendVoice voice, float gain) = 0;
  /// The gain the sound is heard at now, as the backend holds it (0 for unknown voices).
  virtual float Gain(BackendVoice voice) const = 0;
  /// True while the sound plays or is paused; false once it ended by itself or was stopped.
  virtual bool IsPlaying(BackendVoice voice) const = 0;
  /// Seconds into the clip (within the current turn for a looping sound); 0 for unknown voices.
  virtual double Position(BackendVoice voice) const = 0;
  virtual void StopAll() = 0;
};

/// Picks the backend every sound of the current engine goes through (call at boot). Sounds that
/// play on the previous backend stop. Without a call the engine runs on the headless recorder,
/// so tests and tools never touch a sound device.
void UseBackend(Backend backend);
Backend CurrentBackend();

}  // namespace engine::audio
