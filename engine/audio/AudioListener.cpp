// The listener's volume and pause live in the engine's audio service.
#include "audio/AudioListener.h"

#include "audio/AudioService.h"

namespace engine {

float AudioListener::volume() { return audio::AudioService::Get().listenerVolume(); }
void AudioListener::SetVolume(float volume) { audio::AudioService::Get().SetListenerVolume(volume); }
bool AudioListener::pause() { return audio::AudioService::Get().listenerPaused(); }
void AudioListener::SetPause(bool paused) { audio::AudioService::Get().SetListenerPaused(paused); }

}  // namespace engine
