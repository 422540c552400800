// The per-engine sound state: starting and stopping sounds through the backend, the gains that
// combine source and listener volume, and the choice of backend.
#include "audio/AudioService.h"

#include <cmath>

#include "audio/AudioClip.h"
#include "audio/HeadlessAudioBackend.h"
#include "audio/SdlMixerBackend.h"
#include "core/Engine.h"
#include "core/Log.h"

namespace engine::audio {
namespace {

// The counter sits outside the service, so a new engine's service goes on counting where the last
// one stopped. It begins at 1 because 0 means no sound.
VoiceId g_nextVoice = 1;

float Clamp01OrZero(float v) {
  if (!std::isfinite(v)) return 0;  // a NaN volume from a bad tween must not reach the mixer
  return Clamp01(v);
}

std::unique_ptr<AudioBackend> MakeBackend(Backend kind) {
  if (kind == Backend::Sdl) return std::make_unique<SdlMixerBackend>();
  return std::make_unique<HeadlessAudioBackend>();
}

}  // namespace

const char* SoundKindName(SoundKind kind) {
  switch (kind) {
    case SoundKind::Play: return "play";
    case SoundKind::OneShot: return "one-shot";
    case SoundKind::AtPoint: return "at point";
  }
  return "?";
}

// The headless backend is there from the start, and Use turns down a null one, so the other
// methods use backend_ without a check.
AudioService::AudioService() : backend_(std::make_unique<HeadlessAudioBackend>()) { AudioClip::RegisterLoader(); }

// voices_ is destroyed before backend_ and lets go of its clips, so the sounds are stopped first.
AudioService::~AudioService() {
  if (backend_) backend_->StopAll();
}

AudioService& AudioService::Get() { return Engine::Get().Service<AudioService>(); }

AudioService* AudioService::Find() { return Engine::Exists() ? Engine::Get().FindService<AudioService>() : nullptr; }

void AudioService::Use(Backend kind) { Use(kind, MakeBackend(kind)); }

// A null backend is ignored and the old one stays. The voices are cleared because their backend
// ids mean nothing to the new backend; ids still held by sources are then unknown here, and calls
// with them do nothing. Listener volume and pause are kept and apply to the next sounds.
void AudioService::Use(Backend kind, std::unique_ptr<AudioBackend> backend) {
  if (!backend) return;
  backend_->StopAll();
  voices_.clear();
  backend_ = std::move(backend);
  kind_ = kind;
}

// A listener volume of 0.5 and a localGain of 0.8 give 0.4; muted gives 0 whatever the two are.
float AudioService::Gain(const Voice& v) const { return v.muted ? 0.0f : Clamp01OrZero(listenerVolume_ * v.localGain); }

void AudioService::Prune() {
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (!backend_->IsPlaying(it->second.backendVoice)) {
      // The sound has ended, but a backend may still hold an entry for it; the headless one keeps
      // it until Stop.
      backend_->Stop(it->second.backendVoice);
      it = voices_.erase(it);
    } else {
      ++it;
    }
  }
}

VoiceId AudioService::Start(const std::shared_ptr<AudioClip>& clip, SoundKind kind, bool loop, float localGain, bool muted,
                            Vector3 position) {
  if (!clip || !clip->playable()) return 0;
  Prune();
  Voice v;
  v.clip = clip;
  v.kind = kind;
  v.loop = loop;
  v.localGain = Clamp01OrZero(localGain);
  v.muted = muted;
  VoiceStart start;
  start.clip = clip.get();
  start.kind = kind;
  start.loop = loop;
  start.muted = muted;
  // The gain is worked out before the backend starts the sound, so it is never heard at a wrong
  // level first.
  start.gain = Gain(v);
  start.position = position;
  v.backendVoice = backend_->Start(start);
  if (!v.backendVoice) return 0;
  // Only the backend is told to hold the sound. v.paused stays false, so the sound runs as soon as
  // the listener pause is lifted.
  if (listenerPaused_) backend_->SetPaused(v.backendVoice, true);
  VoiceId id = g_nextVoice++;
  voices_.emplace(id, std::move(v));
  return id;
}

void AudioService::SetLocalGain(VoiceId voice, float localGain, bool muted) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.localGain = Clamp01OrZero(localGain);
  it->second.muted = muted;
  backend_->SetGain(it->second.backendVoice, Gain(it->second));
}

void AudioService::Stop(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  backend_->Stop(it->second.backendVoice);
  voices_.erase(it);
}

void AudioService::SetPaused(VoiceId voice, bool paused) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.paused = paused;
  // A voice's own pause and the listener's are kept apart, and either one holds the sound.
  // Unpausing a voice while the listener is paused only takes effect later.
  backend_->SetPaused(it->second.backendVoice, paused || listenerPaused_);
}

bool AudioService::IsPlaying(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  if (backend_->IsPlaying(it->second.backendVoice)) return true;
  backend_->Stop(it->second.backendVoice);
  voices_.erase(it);
  return false;
}

bool AudioService::IsPaused(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && it->second.paused;
}

// IsPlaying drops an ended voice, so past this check the id is in voices_ and at() cannot throw.
double AudioService::Position(VoiceId voice) {
  if (!IsPlaying(voice)) return 0;
  return backend_->Position(voices_.at(voice).backendVoice);
}

void AudioService::SetListenerVolume(float volume) {
  if (!DINO_CHECK(std::isfinite(volume))) volume = 0;
  listenerVolume_ = Clamp01(volume);
  // Each voice keeps its localGain, so nothing is lost at volume 0: a voice at 0.5 goes to 0 and
  // comes back to 0.5 when the listener returns to 1.
  for (auto& [id, v] : voices_) backend_->SetGain(v.backendVoice, Gain(v));
}

void AudioService::SetListenerPaused(bool paused) {
  if (listenerPaused_ == paused) return;
  listenerPaused_ = paused;
  // v.paused is left alone, so sounds their source had paused stay held when the listener pause
  // ends.
  for (auto& [id, v] : voices_) backend_->SetPaused(v.backendVoice, v.paused || listenerPaused_);
}

std::vector<PlayingSound> AudioService::Playing() {
  Prune();
  std::vector<PlayingSound> out;
  // The map is sorted by id and ids only grow, which gives oldest first.
  for (auto& [id, v] : voices_) {
    PlayingSound s;
    s.path = v.clip->path();
    s.kind = v.kind;
    s.loop = v.loop;
    s.muted = v.muted;
    s.paused = v.paused || listenerPaused_;
    // Read back from the backend, so it can differ slightly from Gain(v): the SDL mixer has 128
    // steps, and 0.3 becomes 38/128, about 0.297.
    s.volume = backend_->Gain(v.backendVoice);
    s.time = static_cast<float>(backend_->Position(v.backendVoice));
    out.push_back(std::move(s));
  }
  return out;
}

// ---- the choice of backend ----

void UseBackend(Backend backend) {
  AudioService& service = AudioService::Get();
  service.Use(backend);
  Log::Info(std::string("audio: using the ") + service.backend().name() + " backend");
}

Backend CurrentBackend() { return AudioService::Get().kind(); }

}  // namespace engine::audio
