// The random dinosaur roars of the workshops and the adventure, on the scene object
// "KongLongSound". Its source is muted with the music switch (AlwayAudio does that each frame).
#pragma once
#include <memory>
#include <vector>

#include "core/Object.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class KongLongSound : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::AudioClip>> audioClips;
  engine::Ref<engine::AudioSource> audioSource;
  /// Candidate pauses between roars, seconds.
  std::vector<float> times;

  void Start() override;

 private:
  engine::Routine RoarLoop();
  float RandomPause() const;
};
