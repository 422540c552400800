// The one path for going to the background and coming back.
#include "audio/AppPause.h"

#include "audio/AudioListener.h"
#include "core/Engine.h"

namespace engine::AppPause {

void Set(bool paused) {
  if (!Engine::Exists() || Engine::Get().paused() == paused) return;
  AudioListener::SetPause(paused);
  Engine::Get().SetPaused(paused);
}

bool paused() { return Application::isPaused(); }

}  // namespace engine::AppPause
