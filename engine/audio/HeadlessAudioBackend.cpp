// The recorder backend: sounds are entries with a start time; they end when the game clock has
// run past their length.
#include "audio/HeadlessAudioBackend.h"

#include <cmath>

#include "audio/AudioClip.h"
#include "core/Engine.h"

namespace engine::audio {
namespace {

// Game time adds float frame deltas, so 30 frames of 1/60 s land a hair off 0.5 s; a sound of
// 0.5 s must read as ended after exactly those 30 frames.
constexpr double kEndTolerance = 1e-6;

double FrameTime() {
  // The frame's game time, also inside fixed steps (where Time::time() reads the step's time).
  return Engine::Exists() ? Engine::Get().time_ : 0.0;
}

}  // namespace

HeadlessAudioBackend::HeadlessAudioBackend(std::function<double()> now) : now_(now ? std::move(now) : FrameTime) {}

BackendVoice HeadlessAudioBackend::Start(const VoiceStart& start) {
  if (!start.clip) return 0;
  BackendVoice id = nextVoice_++;
  Voice v;
  v.length = start.clip->lengthAsDouble();
  v.loop = start.loop;
  v.startedAt = now_();
  v.gain = start.gain;
  voices_[id] = v;
  PlayedSound rec;
  rec.path = start.clip->path();
  rec.kind = start.kind;
  rec.loop = start.loop;
  rec.muted = start.muted;
  rec.volume = start.gain;
  rec.time = static_cast<float>(v.startedAt);
  rec.position = start.position;
  log_.push_back(std::move(rec));
  return id;
}

void HeadlessAudioBackend::Stop(BackendVoice voice) { voices_.erase(voice); }

void HeadlessAudioBackend::SetPaused(BackendVoice voice, bool paused) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.paused == paused) return;
  Voice& v = it->second;
  double now = now_();
  if (paused) {
    v.pausedAt = now;
  } else {
    v.pausedFor += now - v.pausedAt;
  }
  v.paused = paused;
}

void HeadlessAudioBackend::SetGain(BackendVoice voice, float gain) {
  auto it = voices_.find(voice);
  if (it != voices_.end()) it->second.gain = gain;
}

double HeadlessAudioBackend::Elapsed(const Voice& v) const {
  double until = v.paused ? v.pausedAt : now_();
  double e = until - v.startedAt - v.pausedFor;
  return e < 0 ? 0 : e;
}

bool HeadlessAudioBackend::IsPlaying(BackendVoice voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  return it->second.loop || Elapsed(it->second) + kEndTolerance < it->second.length;
}

double HeadlessAudioBackend::Position(BackendVoice voice) const {
  if (!IsPlaying(voice)) return 0;
  const Voice& v = voices_.at(voice);
  double e = Elapsed(v);
  if (v.loop) return v.length > 0 ? std::fmod(e, v.length) : 0;
  return e < v.length ? e : v.length;
}

void HeadlessAudioBackend::StopAll() { voices_.clear(); }

std::vector<PlayedSound> HeadlessAudioBackend::PlayedSince(int mark) const {
  if (mark < 0) mark = 0;
  if (mark >= static_cast<int>(log_.size())) return {};
  return std::vector<PlayedSound>(log_.begin() + mark, log_.end());
}

float HeadlessAudioBackend::Gain(BackendVoice voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.0f : it->second.gain;
}

}  // namespace engine::audio
