// Music switches and the sound-effect rule.
#include "state/AlwayAudio.h"

#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "core/Scene.h"
#include "render/Camera.h"

namespace {
constexpr const char* kRoarScenes[] = {"Scene1", "Scene2", "Scene3", "Scene4", "Scene5", "Adventure"};
}

engine::AudioSource* AlwayAudio::source() const { return GetComponent<engine::AudioSource>(); }

void AlwayAudio::openSound() {
  bgMusicBool = true;
  effSoundBool = true;
  if (auto* s = source()) s->SetMute(false);
}

void AlwayAudio::closeSound() {
  bgMusicBool = false;
  effSoundBool = false;
  if (auto* s = source()) s->SetMute(true);
}

void AlwayAudio::SelectClip(int index) {
  auto* s = source();
  if (!s || index < 0 || index >= static_cast<int>(audioArr.size())) return;
  s->SetClip(audioArr[static_cast<size_t>(index)]);
}

void AlwayAudio::Start() {
  engine::DontDestroyOnLoad(&gameObject());
  bgMusicBool = true;
  effSoundBool = true;
}

void AlwayAudio::Update() {
  engine::Scene* active = engine::SceneManager::GetActiveScene();
  if (!active) return;
  if (active->handle() != roarSceneHandle_) {
    // A new screen: decide once whether it is one with roars, and find its roar player again.
    roarSceneHandle_ = active->handle();
    roarScene_ = false;
    for (const char* name : kRoarScenes)
      if (active->name() == name) roarScene_ = true;
    roars_ = nullptr;
    framesToRoarSearch_ = 0;
  }
  if (!roarScene_) return;
  if (!roars_ && --framesToRoarSearch_ <= 0) {
    // Looked up by name as seldom as possible: a screen may have no roars, or wake them later.
    framesToRoarSearch_ = kRoarSearchFrames;
    if (engine::GameObject* g = engine::Find("KongLongSound")) roars_ = g->GetComponent<engine::AudioSource>();
  }
  if (engine::AudioSource* s = roars_.get(); s && s->mute() == bgMusicBool) s->SetMute(!bgMusicBool);
}

void PlayEffect(const std::shared_ptr<engine::AudioClip>& clip) {
  engine::GameObject* music = engine::Find("BackMusic");
  AlwayAudio* always = music ? music->GetComponent<AlwayAudio>() : nullptr;
  if (!always || !always->effSoundBool || !clip) return;
  engine::Camera* cam = engine::Camera::main();
  engine::Vector3 at = cam ? cam->transform().position() : engine::Vector3(0.0f);
  engine::AudioSource::PlayClipAtPoint(clip, at, 1.0f);
}
