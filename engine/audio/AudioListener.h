// The ear of the game: one global volume over every sound (the ad service sets it to 0 while an
// ad covers the screen and back to 1 after), and a global pause (for when the app is sent to
// the background). Both apply at once to everything playing and to every sound started later.
#pragma once

namespace engine {

class AudioListener {
 public:
  AudioListener() = delete;

  /// 0 … 1; 1 at start.
  static float volume();
  /// Clamped to 0 … 1.
  static void SetVolume(float volume);
  /// True while every sound is held.
  static bool pause();
  static void SetPause(bool paused);
};

}  // namespace engine
