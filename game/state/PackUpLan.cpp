// Folding the workshop's tray.
#include "state/PackUpLan.h"

#include "audio/AudioClip.h"
#include "core/Resource.h"
#include "state/AlwayAudio.h"

// Swaps the tray's two states by showing one object and hiding the other, skipping unset
// references; Start loads the click sound only if none was assigned.
void PackUpLan::Start() {
  lockVisble = false;
  if (!clip) clip = engine::Resources::Load<engine::AudioClip>("Sounds/click");
}

void PackUpLan::packUp() {
  PlayEffect(clip);
  if (obj5) obj5->SetActive(false);
  if (obj6) obj6->SetActive(true);
}

void PackUpLan::packDown() {
  if (obj5) obj5->SetActive(true);
  if (obj6) obj6->SetActive(false);
}
