// The boot scene: the log capture, the game-state record and the music player, all kept for
// the whole run.
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "core/Resource.h"
#include "promo/iphoneTest.h"
#include "scenes/Scenes.h"
#include "scenes/UiKit.h"
#include "state/AlwayAudio.h"
#include "state/App.h"
#include "state/SaveNotice.h"
#include "ui/Image.h"
#include "ui/Text.h"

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

  // The save notice: a strip near the top, over every screen and the loading screen.
  engine::GameObject* canvas = kit::MakeCanvas("SaveNoticeCanvas", 900);
  engine::Image* strip = kit::MakeImage(&canvas->transform, "SaveNotice", "", {0.5f, 0.86f}, {0, 0}, {1000, 140});
  strip->color = {0.1f, 0.08f, 0.06f, 0.8f};
  strip->raycastTarget = false;
  engine::Text* text = kit::MakeText(&strip->gameObject().transform, "SaveNoticeText", "", 40, kit::kWhite,
                                     {0.5f, 0.5f}, {0, 0}, {960, 120});
  auto* notice = canvas->AddComponent<SaveNotice>();
  notice->panel = &strip->gameObject();
  notice->message = text;
}

}  // namespace content
