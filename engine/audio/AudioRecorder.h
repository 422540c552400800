// What the headless backend heard: every sound started since a mark, with its path, kind, mute
// state, volume and game time, so tests and the automation's `sounds` check can assert on sounds.
// Playing() lists what sounds right now and works on every backend.
#pragma once
#include <string>
#include <vector>

#include "audio/AudioBackend.h"
#include "core/Math.h"

namespace engine {

/// One sound as it was started.
struct PlayedSound {
  std::string path;  ///< the clip's resource path, e.g. "Sounds/click"
  audio::SoundKind kind = audio::SoundKind::Play;
  bool loop = false;
  bool muted = false;
  /// What it was heard at when it started, 0 … 1: listener × source volume × one-shot scale,
  /// and 0 when muted or while the listener volume is 0.
  float volume = 0;
  /// Game seconds since start when it started.
  float time = 0;
  /// Where it was played (sounds at a point; the source's object position otherwise).
  Vector3 position{0.0f};
};

/// One sound that is playing (or paused) now.
struct PlayingSound {
  std::string path;
  audio::SoundKind kind = audio::SoundKind::Play;
  bool loop = false;
  bool muted = false;
  bool paused = false;
  /// What it is heard at now, 0 … 1 (0 when muted).
  float volume = 0;
  /// Seconds into the clip.
  float time = 0;
};

namespace AudioRecorder {

/// True when the current engine runs on the headless recorder.
bool IsRecording();
/// A mark to pass to PlayedSince: the number of sounds recorded so far (0 when not recording).
int Mark();
/// Sounds started since `mark`, in order (empty when not recording).
std::vector<PlayedSound> PlayedSince(int mark);
/// Just their paths (what the automation's `sounds` check prints).
std::vector<std::string> PathsSince(int mark);
/// Sounds playing or paused now, oldest first, with their current volume.
std::vector<PlayingSound> Playing();

}  // namespace AudioRecorder

}  // namespace engine
