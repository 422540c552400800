// A sound loaded by resource path: Resources::Load<AudioClip>("Sounds/click") reads
// <resource root>/Sounds/click.wav. A path that does not resolve gives an empty clip (plays
// nothing) and one warning. The clip knows its length in seconds; the samples themselves are
// decoded and kept by the backend that plays them.
#pragma once
#include <memory>
#include <string>

#include "core/Resource.h"

namespace engine {

class AudioClip : public Resource {
 public:
  AudioClip() = default;
  ~AudioClip() override;

  /// Makes a clip from a WAV file on disk, known by `resourcePath`. A missing or unreadable file
  /// gives an empty clip (and, when unreadable, a warning saying why).
  static std::shared_ptr<AudioClip> FromFile(std::string resourcePath, std::string filePath);

  /// The resource path it was loaded by, e.g. "Sounds/click".
  const std::string& path() const { return path_; }
  /// The file it was read from (empty when the path was refused).
  const std::string& filePath() const { return filePath_; }
  /// Seconds of sound; 0 for an empty clip.
  float length() const { return static_cast<float>(seconds_); }
  double lengthAsDouble() const { return seconds_; }
  /// Sample frames per second and channels as the file gives them (0 for an empty clip).
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  /// True when playing it makes a sound (not empty and longer than nothing).
  bool playable() const { return !isEmpty && seconds_ > 0; }

  /// Registers the loader behind Resources::Load<AudioClip> (done at start-up; calling it
  /// again changes nothing).
  static void RegisterLoader();

 private:
  std::string path_;
  std::string filePath_;
  double seconds_ = 0;
  std::shared_ptr<void> samples_;  // keeps the backend's decoded samples of the file
  int frequency_ = 0;
  int channels_ = 0;
};

}  // namespace engine
