// The boot scene: the log capture, the game-state record and the music player, all kept for
// the whole run.
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "core/Resource.h"
#include "promo/iphoneTest.h"
#include "scenes/Scenes.h"
#include "state/AlwayAudio.h"
#include "state/App.h"

namespace content {

void BuildBootScene(engine::Scene&) {
  // The log capture comes first, so that every line of the launch reaches this launch's file.
  engine::CreateObject("iphoneTest")->AddComponent<iphoneTest>();
  engine::CreateObject("App")->AddComponent<App>();

  engine::GameObject* music = engine::CreateObject("BackMusic");
  auto* source = music->AddComponent<engine::AudioSource>();
  source->loop = true;
  source->playOnAwake = false;
  source->SetVolume(0.6f);  // music stays below the effects
  auto* always = music->AddComponent<AlwayAudio>();
  always->audioArr = {engine::Resources::Load<engine::AudioClip>("Music/hub"),
                      engine::Resources::Load<engine::AudioClip>("Music/adventure")};
}

}  // namespace content
