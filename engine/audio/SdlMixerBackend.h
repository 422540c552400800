// The real backend: plays clips through SDL_mixer, one mixer channel per sound; a long clip (the
// music) is streamed from its file on the mixer's music stream instead of being decoded whole
// (mute, volume, pause and position work on it as on a channel). A file's samples are kept while
// a clip of it lives (a screen's sounds go with the screen).
// The device opens on first use. With no sound device it switches SDL to its "dummy" driver and
// goes on silently; if even that fails it keeps time like the headless backend. No SDL type
// appears here.
#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "audio/AudioBackend.h"

namespace engine::audio {

class SdlMixerBackend : public AudioBackend {
 public:
  SdlMixerBackend();
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  const char* name() const override { return "sdl-mixer"; }
  DecodeResult Decode(const AudioClip& clip, double& seconds, std::shared_ptr<void>& hold, std::string& error) override;
  BackendVoice Start(const VoiceStart& start) override;
  void Stop(BackendVoice voice) override;
  void SetPaused(BackendVoice voice, bool paused) override;
  void SetGain(BackendVoice voice, float gain) override;
  float Gain(BackendVoice voice) const override;
  bool IsPlaying(BackendVoice voice) const override;
  double Position(BackendVoice voice) const override;
  void StopAll() override;

  /// Opens the device if that has not been tried yet; true when the mixer runs (on a real or
  /// the dummy driver).
  bool EnsureOpen();
  bool deviceOpen() const;
  /// The SDL audio driver in use ("pulseaudio", "alsa", "dummy", …); empty before the first
  /// use or when no driver worked.
  const std::string& driverName() const;
  /// Mixer output rate in frames per second (0 when not open).
  int outputRate() const;
  /// Bytes of decoded clips the mixer holds now (streamed clips hold only a small buffer).
  size_t decodedBytes() const;
  /// True while a voice plays (or is paused) on the music stream.
  bool streaming() const;

 private:
  struct Impl;
  // Shared so that a clip's hold on its samples can tell whether the backend is still there.
  std::shared_ptr<Impl> impl_;
};

}  // namespace engine::audio
