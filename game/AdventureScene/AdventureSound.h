// The adventure's one-off sounds: played where they happen, only while the effects switch of
// "BackMusic" is on.
#pragma once
#include <memory>

#include "core/Math.h"

namespace engine {
class AudioClip;
}

namespace AdventureScene {

void PlaySoundAt(const std::shared_ptr<engine::AudioClip>& clip, engine::Vector3 position);

}  // namespace AdventureScene
