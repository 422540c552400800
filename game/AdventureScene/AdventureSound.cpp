// The adventure's one-off sounds.
#include "AdventureScene/AdventureSound.h"

#include "audio/AudioSource.h"
#include "core/Object.h"
#include "state/AlwayAudio.h"

namespace AdventureScene {

// Plays a clip at a position unless the effects switch on "BackMusic" is off; a null clip is
// ignored, and a missing object or component counts as on.
void PlaySoundAt(const std::shared_ptr<engine::AudioClip>& clip, engine::Vector3 position) {
  if (!clip) return;
  engine::GameObject* music = engine::Find("BackMusic");
  auto* always = music ? music->GetComponent<AlwayAudio>() : nullptr;
  if (always && !always->effSoundBool) return;
  engine::AudioSource::PlayClipAtPoint(clip, position);
}

}  // namespace AdventureScene
