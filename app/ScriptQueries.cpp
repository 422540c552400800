// What automation scripts can read in the running game, and where named objects are on screen.
#include "ScriptQueries.h"

#include <memory>

#include "DevEntry.h"
#include "audio/AudioRecorder.h"
#include "core/Input.h"
#include "core/Engine.h"
#include "core/Scene.h"
#include "platform/PlatformScript.h"
#include "platform/Settings.h"
#include "render/Camera.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace app {
namespace {

std::string Join(const std::vector<std::string>& parts) {
  std::string s;
  for (auto& p : parts) s += (s.empty() ? "" : ",") + p;
  return s;
}

std::optional<engine::Vector2> ScreenPositionOf(const std::string& name) {
  engine::GameObject* g = engine::Find(name);
  if (!g) return std::nullopt;
  if (auto* rect = g->GetComponent<engine::RectTransform>()) {
    engine::Rect r = rect->ScreenRect();
    return engine::Vector2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
  }
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return std::nullopt;
  engine::Vector3 p = cam->WorldToScreenPoint(g->transform.position());
  if (p.z < 0) return std::nullopt;  // behind the camera
  return engine::Vector2(p.x, p.y);
}

}  // namespace

void AddScriptQueries(Script& script) {
  script.SetLocator(ScreenPositionOf);

  script.AddQuery("store", [](const std::string& key) -> std::optional<std::string> {
    for (const auto& e : engine::Settings::Entries())
      if (e.key == key) return e.value;
    return std::nullopt;
  });
  script.AddQuery("active", [](const std::string& name) -> std::optional<std::string> {
    return engine::Find(name) ? "true" : "false";
  });
  script.AddQuery("text", [](const std::string& name) -> std::optional<std::string> {
    engine::GameObject* g = engine::Find(name);
    engine::Text* t = g ? g->GetComponent<engine::Text>() : nullptr;
    if (!t) return std::nullopt;
    return t->text;
  });
  script.AddQuery("scene", [](const std::string& name) -> std::optional<std::string> {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
      engine::Scene* s = engine::SceneManager::GetSceneAt(i);
      if (!s || (s->name() != name && s->path() != name) || s->unloadPending_) continue;
      if (!s->isLoaded()) return "loading";
      return s == active ? "active" : "loaded";
    }
    return "unloaded";
  });
  script.AddQuery("ads", [](const std::string&) -> std::optional<std::string> { return Join(engine::PlatformScript::TakeAdLog()); });
  script.AddQuery("market", [](const std::string&) -> std::optional<std::string> {
    return Join(engine::PlatformScript::TakeStoreRequests());
  });
  script.AddAction("ad", [](const std::vector<std::string>& args) -> std::string {
    std::string error;
    if (args.size() != 1) return "ad complete|skip|fail-load|fail-show|no-fill";
    return engine::PlatformScript::QueueAdOutcome(args[0], &error) ? "" : error;
  });
  script.AddAction("dialog", [](const std::vector<std::string>& args) -> std::string {
    std::string error;
    if (args.size() != 1) return "dialog confirm|cancel";
    return engine::PlatformScript::AnswerDialog(args[0], &error) ? "" : error;
  });
  // The development entry: "adventure N [SECONDS]" opens the adventure for dinosaur N.
  script.AddAction("adventure", [](const std::vector<std::string>& args) -> std::string {
    if (args.empty() || args.size() > 2) return "adventure N [SECONDS]";
    int dino = 0, seconds = 300;
    try {
      dino = std::stoi(args[0]);
      if (args.size() == 2) seconds = std::stoi(args[1]);
    } catch (...) {
      return "adventure N [SECONDS]: numbers expected";
    }
    std::string error;
    return OpenAdventureNow(dino, seconds, error) ? "" : error;
  });
  // Keys held over many frames: "hold J" ... "release J".
  auto keyAction = [](bool down) {
    return [down](const std::vector<std::string>& args) -> std::string {
      if (args.size() != 1) return down ? "hold KEY" : "release KEY";
      engine::KeyCode key = engine::KeyFromName(args[0]);
      if (key == engine::KeyCode::None) return "unknown key " + args[0];
      engine::Input::QueueKey(key, down);
      return "";
    };
  };
  script.AddAction("hold", keyAction(true));
  script.AddAction("release", keyAction(false));
  // Fingers held over many frames, several at once: "finger ID down X Y", "finger ID move X Y",
  // "finger ID up X Y" (screen pixels from the bottom-left).
  script.AddAction("finger", [](const std::vector<std::string>& args) -> std::string {
    if (args.size() != 4) return "finger ID down|move|up X Y";
    int id = 0;
    float x = 0, y = 0;
    try {
      id = std::stoi(args[0]);
      x = std::stof(args[2]);
      y = std::stof(args[3]);
    } catch (...) {
      return "finger ID down|move|up X Y: numbers expected";
    }
    engine::TouchPhase phase;
    if (args[1] == "down") phase = engine::TouchPhase::Began;
    else if (args[1] == "move") phase = engine::TouchPhase::Moved;
    else if (args[1] == "up") phase = engine::TouchPhase::Ended;
    else return "finger ID down|move|up X Y";
    engine::Input::SetTouchSupported(true);
    engine::Input::QueueTouch(id, phase, engine::Vector2(x, y));
    return "";
  });
  // What the player heard since the last check: muted or silent plays do not count.
  auto soundMark = std::make_shared<int>(engine::AudioRecorder::Mark());
  script.AddQuery("sounds", [soundMark](const std::string&) -> std::optional<std::string> {
    std::vector<std::string> heard;
    for (const auto& s : engine::AudioRecorder::PlayedSince(*soundMark))
      if (!s.muted && s.volume > 0) heard.push_back(s.path);
    *soundMark = engine::AudioRecorder::Mark();
    return Join(heard);
  });
}

}  // namespace app
