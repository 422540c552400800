// What automation scripts can read in the running game, and where named objects are on screen.
#include "ScriptQueries.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "DevEntry.h"
#include "core/Screen.h"
#include "platform/AdNetwork.h"
#include "backends/WindowRunner.h"
#include "RewardScript.h"
#include "SceneJump.h"
#include "TapPoint.h"
#include "minigames/MazeAutoPlay.h"
#include "minigames/MazeLevel.h"
#include "audio/AppPause.h"
#include "audio/AudioListener.h"
#include "audio/AudioRecorder.h"
#include "core/Input.h"
#include "core/Engine.h"
#include "core/Scene.h"
#include "core/Time.h"
#include "platform/HttpClient.h"
#include "platform/PlatformScript.h"
#include "platform/Vibration.h"
#include "platform/Worker.h"
#include "platform/Settings.h"
#include "promo/ParentalGate.h"
#include "render/Camera.h"
#include "render/Sprite.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace app {
namespace {

// Connects scripts to the running game by registering, on a Script, the locators, queries and
// actions that read or drive the engine. A query turns engine state into text, with lists joined
// by commas, and gives nullopt for what does not exist. An action does its work at once and
// returns "" or an error text, which the script counts as a failure. Most of this is stateless
// lambdas, but the sound query keeps a mark between checks. Registration must come before the
// script is parsed, because parsing refuses command words that are not yet known.
std::string Join(const std::vector<std::string>& parts) {
  std::string s;
  for (auto& p : parts) s += (s.empty() ? "" : ",") + p;
  return s;
}

}  // namespace

// Gives the middle of a UI object's rectangle, or the projected position of any other object. The
// result is nullopt when there is nothing to point at, which the script reports as a failed
// command.
std::optional<engine::Vector2> ScreenPositionOf(const std::string& name) {
  // "adClose": the close button of the ad card covering the window, once it may be closed.
  if (name == "adClose") {
    engine::AdNetwork& ads = engine::AdNetwork::Get();
    if (!ads.cardUp() || !ads.card() || !ads.card()->canClose) return std::nullopt;
    // The layout is worked out anew from the current window size, so the point stays right after a
    // resize.
    const engine::Rect r = engine::LayoutAdCard(engine::Screen::width(), engine::Screen::height()).closeButton;
    return engine::Vector2(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
  }
  engine::GameObject* g = engine::Find(name);
  if (!g) return std::nullopt;
  // UI objects are tried first because their rectangle is already in screen terms and needs no
  // camera.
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

void AddScriptQueries(Script& script) {
  script.SetLocator(ScreenPositionOf);
  // `tap NAME` asks TapPointOf, while the named ends of a `drag` still use ScreenPositionOf.
  script.SetTapLocator(TapPointOf);
  AddRewardScript(script);

  // An absent key reads as "(none)", which differs from a key stored with an empty value.
  script.AddQuery("store", [](const std::string& key) -> std::optional<std::string> {
    for (const auto& e : engine::Settings::Entries())
      if (e.key == key) return e.value;
    return std::nullopt;
  });
  // Gives "false" for a missing object and not nullopt, so a script writes `expect active NAME ==
  // false`.
  script.AddQuery("active", [](const std::string& name) -> std::optional<std::string> {
    return engine::Find(name) ? "true" : "false";
  });
  script.AddQuery("text", [](const std::string& name) -> std::optional<std::string> {
    engine::GameObject* g = engine::Find(name);
    engine::Text* t = g ? g->GetComponent<engine::Text>() : nullptr;
    // A missing object and an object without a Text both read as "(none)"; a Text that is empty
    // reads as empty text.
    if (!t) return std::nullopt;
    return t->text;
  });
  // The picture an image shows (its override picture, if it has one) by resource path.
  script.AddQuery("sprite", [](const std::string& name) -> std::optional<std::string> {
    engine::GameObject* g = engine::Find(name);
    engine::Image* image = g ? g->GetComponent<engine::Image>() : nullptr;
    if (!image || !image->activeSprite()) return std::nullopt;
    return image->activeSprite()->path;
  });
  script.AddQuery("volume", [](const std::string&) -> std::optional<std::string> {
    char text[32];
    // %g drops trailing zeros, so full volume prints as "1" and half as "0.5".
    std::snprintf(text, sizeof text, "%g", engine::AudioListener::volume());
    return std::string(text);
  });
  script.AddQuery("scene", [](const std::string& name) -> std::optional<std::string> {
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
      engine::Scene* s = engine::SceneManager::GetSceneAt(i);
      // Either the name or the path matches. A scene about to be unloaded is passed over, so it
      // already reads as "unloaded" unless another one matches.
      if (!s || (s->name() != name && s->path() != name) || s->unloadPending_) continue;
      // Tested before the active check, so the active scene still reads as "loading" until it is
      // loaded.
      if (!s->isLoaded()) return "loading";
      return s == active ? "active" : "loaded";
    }
    return "unloaded";
  });
  // An empty list gives empty text and not "(none)", so `expect ads ==` with no value holds for
  // it.
  script.AddQuery("ads", [](const std::string&) -> std::optional<std::string> { return Join(engine::PlatformScript::TakeAdLog()); });
  script.AddQuery("vibrations", [](const std::string&) -> std::optional<std::string> {
    return std::to_string(engine::Vibration::count());
  });
  script.AddQuery("market", [](const std::string&) -> std::optional<std::string> {
    return Join(engine::PlatformScript::TakeStoreRequests());
  });
  script.AddAction("ad", [](const std::vector<std::string>& args) -> std::string {
    std::string error;
    if (args.size() != 1) return "ad complete|skip|fail-load|fail-show|no-fill";
    // Only the number of words is checked here; the outcome word is judged by QueueAdOutcome,
    // whose own error text becomes the failure message.
    return engine::PlatformScript::QueueAdOutcome(args[0], &error) ? "" : error;
  });
  // The app sent to the background and back, as the window's minimise and restore do.
  script.AddAction("pause", [](const std::vector<std::string>& args) -> std::string {
    if (!args.empty()) return "pause takes nothing";
    // Pausing twice is an error, as is resuming while not paused, so a script that has lost track
    // of the state shows up as a failure.
    if (engine::AppPause::paused()) return "already paused";
    engine::AppPause::Set(true);
    return "";
  });
  script.AddAction("resume", [](const std::vector<std::string>& args) -> std::string {
    if (!args.empty()) return "resume takes nothing";
    if (!engine::AppPause::paused()) return "not paused";
    engine::AppPause::Set(false);
    return "";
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
      // stoi throws both for text without a number and for a number out of range; the catch turns
      // either into the usage error, so no exception leaves the action. Without a second word the
      // time stays at 300.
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
    // Builds the action for one direction, so `hold` and `release` share their checks and differ
    // only in `down`.
    return [down](const std::vector<std::string>& args) -> std::string {
      if (args.size() != 1) return down ? "hold KEY" : "release KEY";
      engine::KeyCode key = engine::KeyFromName(args[0]);
      if (key == engine::KeyCode::None) return "unknown key " + args[0];
      engine::Input::QueueKey(key, down);
      return "";
    };
  };
  // Queues the press alone, where the built-in `key` queues press and release. No frame is asked
  // for either, so a script puts `frames 30` or a wait between `hold J` and `release J` to keep
  // the key down that long.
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
    // Touch stays on afterwards, so later `tap` and `drag` commands are sent as touches too, until
    // `touch off`.
    engine::Input::SetTouchSupported(true);
    // Asks for no frame, so two `finger` lines in a row reach the same frame, as a pinch needs.
    // The script must let frames run between down, move and up itself.
    engine::Input::QueueTouch(id, phase, engine::Vector2(x, y));
    return "";
  });
  // A screenshot of the next frame drawn (the window runner only).
  script.AddAction("shot", [](const std::vector<std::string>& args) -> std::string {
    if (args.size() != 1) return "shot FILE";
    // Script::Execute knows this action by the name "shot" and adds one frame after it; a new name
    // has to be changed there as well.
    return engine::RequestScreenshot(args[0]) ? "" : "screenshots need the window";
  });
  script.AddAction("go", [](const std::vector<std::string>& args) -> std::string {
    if (args.size() != 1) return "go SCENE";
    std::string error;
    // Does not wait for the scene; a script follows it with `wait loaded` before it checks or taps
    // anything there.
    return GoToScene(args[0], error) ? "" : error;
  });
  script.AddAction("speed", [](const std::vector<std::string>& args) -> std::string {
    if (args.size() != 1) return "speed N";
    char* end = nullptr;
    const double n = std::strtod(args[0].c_str(), &end);
    // strtod stops at the first character that cannot belong to the number, so "2x" leaves end on
    // 'x' and is refused. Both 0.1 and 10 are allowed.
    if (*end != '\0' || n < 0.1 || n > 10) return "speed takes a factor from 0.1 to 10";
    engine::Time::SetTimeScale(static_cast<float>(n));
    return "";
  });
  // The ball game: one tap next to the ball, or the whole level played by the solver.
  script.AddAction("roll", [](const std::vector<std::string>& args) -> std::string {
    static const std::pair<const char*, int> dirs[] = {
        {"right", maze::kPlusX}, {"left", maze::kMinusX}, {"up", maze::kPlusZ}, {"down", maze::kMinusZ}};
    // The word count is tested inside the loop, so a wrong count matches no direction and falls
    // through to the usage text.
    for (auto [name, dir] : dirs)
      if (args.size() == 1 && args[0] == name) return MazeAutoPlay::RollToward(dir) ? "" : "the ball cannot roll now";
    return "roll left|right|up|down";
  });
  script.AddAction("solve", [](const std::vector<std::string>& args) -> std::string {
    if (!args.empty()) return "solve";
    engine::GameObject* ball = engine::Find("ball");
    if (!ball) return "no ball on the screen";
    // Added only once: a second `solve` finds the component in place and succeeds without adding
    // another.
    if (!ball->GetComponent<MazeAutoPlay>()) ball->AddComponent<MazeAutoPlay>();
    return "";
  });
  // Used by `wait loaded` and by realTimeWork(). It must turn false in the end, or the wait runs
  // to its full limit of 60 seconds.
  script.SetLoadingBusy([] {
    if (engine::SceneManager::GetSceneByName("Loading")) return true;
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i)
      if (engine::Scene* s = engine::SceneManager::GetSceneAt(i); s && !s->isLoaded()) return true;
    // Loaded, but the screen makes itself the active one on its first frame.
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    // No active scene counts as still loading, and so does "Boot". Without this test the wait
    // could end in the gap before the new screen takes over.
    return !active || active->name() == "Boot";
  });
  script.SetNetworkBusy([] {
    engine::Engine& e = engine::Engine::Get();
    auto* http = e.FindService<engine::HttpClient>();
    auto* worker = e.FindService<engine::Worker>();
    // Worker jobs count as well as downloads, so the wait does not end between a finished download
    // and the processing of its data. A service that is not there counts as idle.
    return (http && http->activeCount() > 0) || (worker && worker->pendingCount() > 0);
  });
  script.AddAction("gate", [](const std::vector<std::string>& args) -> std::string {
    if (args.size() != 1 || (args[0] != "pass" && args[0] != "fail")) return "gate pass|fail";
    ParentalGate* gate = ParentalGate::Current();
    // A gate that does not take the answer gives the same error as having no gate at all.
    if (!gate || !gate->ScriptAnswer(args[0] == "pass")) return "no grown-ups' gate is open";
    return "";
  });
  // What the player heard since the last check: muted or silent plays do not count.
  // Added before the engine starts (the script is checked first): the first check reports
  // every sound since the start.
  auto soundMark = std::make_shared<int>(0);
  // The mark is held by shared_ptr because the lambda's call is const and std::function may copy
  // it; all copies then move the same mark.
  script.AddQuery("sounds", [soundMark](const std::string&) -> std::optional<std::string> {
    std::vector<std::string> heard;
    // Each reading uses up what it reports: after sounds a and b the first check gives "a,b" and a
    // second one right after gives empty text. A `print` moves the mark just as an `expect` does,
    // and plays left out as muted or silent are passed over for good.
    for (const auto& s : engine::AudioRecorder::PlayedSince(*soundMark))
      if (!s.muted && s.volume > 0) heard.push_back(s.path);
    *soundMark = engine::AudioRecorder::Mark();
    return Join(heard);
  });
}

}  // namespace app
