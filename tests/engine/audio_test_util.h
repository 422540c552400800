// Helpers for the audio tests: a fresh engine on the headless recorder with its resource root in
// a temporary folder, WAV files written there, and a capture of warnings.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio/AudioBackend.h"
#include "core/Engine.h"
#include "core/Log.h"
#include "core/Resource.h"

namespace audio_test {

/// Bytes of a 16-bit PCM WAV file of `seconds` of silence.
inline std::string WavBytes(double seconds, int rate = 8000, int channels = 1, int bits = 16) {
  auto u32 = [](std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  auto u16 = [](std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
  };
  uint32_t frames = static_cast<uint32_t>(seconds * rate + 0.5);
  uint16_t blockAlign = static_cast<uint16_t>(channels * bits / 8);
  uint32_t dataBytes = frames * blockAlign;
  std::string s = "RIFF";
  u32(s, 36 + dataBytes);
  s += "WAVEfmt ";
  u32(s, 16);
  u16(s, 1);
  u16(s, static_cast<uint16_t>(channels));
  u32(s, static_cast<uint32_t>(rate));
  u32(s, static_cast<uint32_t>(rate) * blockAlign);
  u16(s, blockAlign);
  u16(s, static_cast<uint16_t>(bits));
  s += "data";
  u32(s, dataBytes);
  s.append(dataBytes, '\0');
  return s;
}

/// Collects warnings and errors while alive and keeps the test output quiet.
class LogCapture {
 public:
  LogCapture() {
    engine::Log::SetQuiet(true);
    id_ = engine::Log::AddListener([this](const std::string& message, const std::string&, engine::LogType type) {
      if (type == engine::LogType::Warning) warnings.push_back(message);
      if (type == engine::LogType::Error) errors.push_back(message);
    });
  }
  ~LogCapture() {
    engine::Log::RemoveListener(id_);
    engine::Log::SetQuiet(false);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> warnings;
  std::vector<std::string> errors;

 private:
  int id_ = 0;
};

/// A fresh engine on the headless backend whose resources come from a temporary folder.
class AudioWorld {
 public:
  explicit AudioWorld(engine::audio::Backend backend = engine::audio::Backend::Headless) {
    // (log is the first member, so it already listens while the engine starts)
    char pattern[] = "/tmp/dino-audio-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    root_ = made ? made : "";
    previousRoot_ = engine::Resources::Root();
    engine::Engine::Create();
    engine::Resources::SetRoot(root_);
    engine::audio::UseBackend(backend);
  }
  ~AudioWorld() {
    engine::Engine::Destroy();
    engine::Resources::SetRoot(previousRoot_);
    std::error_code ec;
    if (!root_.empty()) std::filesystem::remove_all(root_, ec);
  }
  AudioWorld(const AudioWorld&) = delete;
  AudioWorld& operator=(const AudioWorld&) = delete;

  /// Writes <root>/<path>.wav holding `seconds` of sound.
  void WriteClip(const std::string& path, double seconds, int rate = 8000) { WriteFile(path + ".wav", WavBytes(seconds, rate)); }
  void WriteFile(const std::string& relative, const std::string& bytes) {
    std::filesystem::path p = std::filesystem::path(root_) / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  /// Runs `n` frames of 1/60 s.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Get().Frame(1.0f / 60.0f);
  }
  const std::string& root() const { return root_; }

  LogCapture log;

 private:
  std::string root_;
  std::string previousRoot_;
};

}  // namespace audio_test
