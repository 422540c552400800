// The recorder backend of the headless runner and the tests: plays nothing, lets each sound run
// for its clip's length on the game clock (so "is it still playing" and "how far in is it"
// answer as they would with a speaker), and keeps a log of every sound started. Being on the game
// clock, a time scale of 0 holds these sounds where the real mixer would play on in real time.
#pragma once
#include <functional>
#include <unordered_map>
#include <vector>

#include "audio/AudioBackend.h"
#include "audio/AudioRecorder.h"

namespace engine::audio {

class HeadlessAudioBackend : public AudioBackend {
 public:
  /// `now` is the clock sounds run on, in seconds; by default the game time of the current frame
  /// (so a sound started during a fixed step is timed like one started in update).
  explicit HeadlessAudioBackend(std::function<double()> now = {});

  const char* name() const override { return "headless"; }
  BackendVoice Start(const VoiceStart& start) override;
  void Stop(BackendVoice voice) override;
  void SetPaused(BackendVoice voice, bool paused) override;
  void SetGain(BackendVoice voice, float gain) override;
  float Gain(BackendVoice voice) const override;
  bool IsPlaying(BackendVoice voice) const override;
  double Position(BackendVoice voice) const override;
  void StopAll() override;

  /// Number of sounds recorded so far.
  int Mark() const { return static_cast<int>(log_.size()); }
  /// Sounds started since `mark` (a mark out of range gives everything or nothing, not a crash).
  std::vector<PlayedSound> PlayedSince(int mark) const;

 private:
  struct Voice {
    double length = 0;
    bool loop = false;
    double startedAt = 0;
    double pausedAt = 0;
    double pausedFor = 0;  // seconds spent paused before the current pause
    bool paused = false;
    float gain = 1;
  };
  double Elapsed(const Voice& v) const;

  std::function<double()> now_;
  std::unordered_map<BackendVoice, Voice> voices_;
  std::vector<PlayedSound> log_;
  BackendVoice nextVoice_ = 1;
};

}  // namespace engine::audio
