// The roar loop: a random pause, a random roar, wait for the source's playback time, repeat.
#include "state/KongLongSound.h"

#include "audio/AudioSource.h"
#include "core/Random.h"

void KongLongSound::Start() { StartCoroutine(RoarLoop()); }

float KongLongSound::RandomPause() const {
  if (times.empty()) return 5.0f;
  return times[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(times.size())))];
}

engine::Routine KongLongSound::RoarLoop() {
  co_await engine::WaitForSeconds{RandomPause()};
  while (true) {
    if (audioSource && !audioClips.empty()) {
      auto clip = audioClips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(audioClips.size())))];
      audioSource->PlayOneShot(clip);
      co_await engine::WaitForSeconds{audioSource->time()};
    }
    co_await engine::WaitForSeconds{RandomPause()};
  }
}
