// Reading the facts a WAV file's header gives (format, rate, channels, length) without decoding
// the samples: enough for a clip's length when no sound device decodes it for us. Depends on the
// standard library only.
#pragma once
#include <cstdint>
#include <istream>
#include <string>

namespace engine::audio {

/// What the RIFF/WAVE header of a file says.
struct WavInfo {
  int formatTag = 0;      ///< 1 PCM, 3 IEEE float, 0xFFFE extensible, others compressed
  int channels = 0;
  int sampleRate = 0;     ///< frames per second, e.g. 44100
  int bitsPerSample = 0;
  int blockAlign = 0;     ///< bytes per frame
  uint64_t dataBytes = 0; ///< sample bytes actually present (clamped to the file)
  uint64_t frames = 0;    ///< sample frames in the data chunk
  /// Seconds of sound: frames / sampleRate.
  double Seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }
};

/// Parses the header of a WAV stream of `size` bytes. On failure returns false and says why in
/// `error` (not a RIFF/WAVE file, no format or data chunk, a format that makes no sense).
bool ReadWavInfo(std::istream& in, uint64_t size, WavInfo& out, std::string& error);
/// The same for a file on disk.
bool ReadWavInfoFromFile(const std::string& filePath, WavInfo& out, std::string& error);

}  // namespace engine::audio
