// A workshop in the headless runner for tests: opens the game, changes the record as a returning
// player's save would, goes to workshop N the way the hub's go button does, and drives the tray,
// the loose parts and the reward panel with the mouse or a finger.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../GameFixture.h"
#include "core/Input.h"
#include "core/Scene.h"
#include "platform/Settings.h"
#include "render/Camera.h"
#include "state/Globe.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "workshop/TabChance.h"
#include "workshop/sumCount.h"

namespace testworkshop {

class WorkshopRun : public testgame::GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    engine::Input::Reset();
  }
  void TearDown() override {
    GameRun::TearDown();
    engine::Input::Reset();
  }

  /// Starts the game and opens workshop `dino` (through the loading screen, as from the hub).
  /// `prepare` changes the record before the workshop opens; the tutorial is over unless it says
  /// otherwise.
  void OpenWorkshop(int dino, const std::function<void(App&)>& prepare = {}, const std::string& lang = "cn") {
    Start(lang);
    Frames(1);
    app().isTeach = 2;
    if (prepare) prepare(app());
    Seconds(2.5);
    Globe::ChangeScene("ChoiceDio", "Scene" + std::to_string(dino));
    Seconds(2);
    ASSERT_TRUE(IsActiveScene("Scene" + std::to_string(dino)));
  }

  /// The value under a save key as the settings store holds it (written, perhaps not yet
  /// committed to the file), or "" when absent.
  static std::string Saved(const std::string& key) {
    for (const auto& e : engine::Settings::Entries())
      if (e.key == key) return e.value;
    return "";
  }

  TabChance& controller() { return *engine::Find("sumCount")->GetComponent<TabChance>(); }
  sumCount& counter() { return *engine::Find("sumCount")->GetComponent<sumCount>(); }
  static bool Active(const std::string& name) { return engine::Find(name) != nullptr; }
  static std::string TextOf(const std::string& name) {
    engine::GameObject* g = engine::Find(name);
    auto* t = g ? g->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "(none)";
  }

  // ---- the pointer ----
  bool touch = false;
  void UseTouch(bool on) {
    touch = on;
    engine::Input::SetTouchSupported(on);
  }
  void Down(engine::Vector2 p) {
    if (touch) {
      engine::Input::QueueTouch(0, engine::TouchPhase::Began, p);
    } else {
      engine::Input::QueueMouseMove(p);
      engine::Input::QueueMouseButton(0, true);
    }
  }
  void Move(engine::Vector2 p) {
    if (touch)
      engine::Input::QueueTouch(0, engine::TouchPhase::Moved, p);
    else
      engine::Input::QueueMouseMove(p);
  }
  void Up(engine::Vector2 p) {
    if (touch) {
      engine::Input::QueueTouch(0, engine::TouchPhase::Ended, p);
    } else {
      engine::Input::QueueMouseMove(p);
      engine::Input::QueueMouseButton(0, false);
    }
  }
  void Drag(engine::Vector2 from, engine::Vector2 to, int frames = 20) {
    Down(from);
    Frames(1);
    for (int i = 1; i <= frames; ++i) {
      Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
      Frames(1);
    }
    Up(to);
    Frames(1);
  }
  void Tap(const std::string& name) {
    const engine::Vector2 p = ScreenOf(name);
    Down(p);
    Frames(1);
    Up(p);
    Frames(1);
  }
  /// Where an active object is on the screen: a UI element's centre, a 3D object's projection.
  static engine::Vector2 ScreenOf(const std::string& name) {
    engine::GameObject* g = engine::Find(name);
    EXPECT_NE(g, nullptr) << name << " is not on the screen";
    if (!g) return {0, 0};
    if (auto* rect = g->GetComponent<engine::RectTransform>()) {
      engine::Rect r = rect->ScreenRect();
      return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(g->transform.position());
    return {p.x, p.y};
  }

  /// Drags the next part out of the tray onto its slot in one movement.
  void FitNextPart() {
    const int n = counter().totalCount;
    Drag(ScreenOf("pag" + std::to_string(n)), ScreenOf("mc" + std::to_string(n)));
    Frames(2);  // the fit, then the counter's reveal
  }
  /// Runs until the star has played and the reward panel is open (at most `seconds`).
  bool WaitForPanel(double seconds = 3) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !Active("goldTab"); ++i) Frames(1);
    return Active("goldTab");
  }
  /// Runs until the tray offers a part again.
  bool WaitForTray(double seconds = 4) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !Active("partsTray"); ++i) Frames(1);
    return Active("partsTray");
  }
};

}  // namespace testworkshop
