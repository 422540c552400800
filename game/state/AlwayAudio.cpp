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
  bool roarScene = false;
  for (const char* name : kRoarScenes)
    if (active->name() == name) roarScene = true;
  if (!roarScene) return;
  if (engine::GameObject* roars = engine::Find("KongLongSound"))
    if (auto* s = roars->GetComponent<engine::AudioSource>()) s->SetMute(!bgMusicBool);
}

void PlayEffect(const std::shared_ptr<engine::AudioClip>& clip) {
  engine::GameObject* music = engine::Find("BackMusic");
  AlwayAudio* always = music ? music->GetComponent<AlwayAudio>() : nullptr;
  if (!always || !always->effSoundBool || !clip) return;
  engine::Camera* cam = engine::Camera::main();
  engine::Vector3 at = cam ? cam->transform().position() : engine::Vector3(0.0f);
  engine::AudioSource::PlayClipAtPoint(clip, at, 1.0f);
}
