// A mini-game in the headless runner for tests: starts the game, opens "Game1" or "Game3" from
// the hub as the chooser would (optionally changing the record first) and drives the pointer.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../GameFixture.h"
#include "audio/AudioRecorder.h"
#include "core/Input.h"
#include "core/Resource.h"
#include "core/Scene.h"
#include "minigames/litBtnChance.h"
#include "platform/AdNetwork.h"
#include "render/Camera.h"
#include "render/Sprite.h"
#include "state/Globe.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"

namespace testmini {

class MiniGameRun : public testgame::GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    engine::Input::Reset();
  }
  void TearDown() override {
    GameRun::TearDown();
    engine::Input::Reset();
  }

  /// Starts the game, lets `prepare` change the record once start-up has loaded it, reaches the
  /// hub and opens `game` from there.
  void Open(const std::string& game, const std::function<void(App&)>& prepare = {}, const std::string& lang = "cn") {
    Start(lang);
    Frames(1);
    if (prepare) prepare(app());
    Seconds(2.5);
    ASSERT_TRUE(IsActiveScene("ChoiceDio"));
    Globe::ChangeScene("ChoiceDio", game);
    Seconds(1.5);
    ASSERT_TRUE(IsActiveScene(game));
  }

  static bool Active(const std::string& name) { return engine::Find(name) != nullptr; }
  static std::string TextOf(const std::string& name) {
    engine::GameObject* g = engine::Find(name);
    engine::Text* t = g ? g->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "(none)";
  }
  /// True when the active object `name` shows the picture at `path`.
  static bool Shows(const std::string& name, const std::string& path) {
    engine::GameObject* g = engine::Find(name);
    engine::Image* image = g ? g->GetComponent<engine::Image>() : nullptr;
    return image && image->sprite && image->sprite == engine::Resources::Load<engine::Sprite>(path);
  }
  template <class T> static T* On(const std::string& name) {
    engine::GameObject* g = engine::Find(name);
    return g ? g->GetComponent<T>() : nullptr;
  }
  litBtnChance& panel() { return *On<litBtnChance>("goldBan"); }

  static bool Contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
  }
  static int Count(const std::vector<std::string>& list, const std::string& item) {
    return static_cast<int>(std::count(list.begin(), list.end(), item));
  }

  /// Runs frames until `done` holds (at most `seconds` of game time); false if it never did.
  bool Until(const std::function<bool()>& done, double seconds = 10) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  // ---- the pointer (the mouse) ----
  void TapAt(engine::Vector2 p) {
    engine::Input::QueueMouseMove(p);
    engine::Input::QueueMouseButton(0, true);
    Frames(1);
    engine::Input::QueueMouseButton(0, false);
    Frames(1);
  }
  /// A finger on a touch screen: down, then up a frame later.
  void TouchAt(engine::Vector2 p) {
    engine::Input::SetTouchSupported(true);
    engine::Input::QueueTouch(0, engine::TouchPhase::Began, p);
    Frames(1);
    engine::Input::QueueTouch(0, engine::TouchPhase::Ended, p);
    Frames(1);
  }
  void TouchWorld(engine::Vector3 world) {
    engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    TouchAt({s.x, s.y});
  }
  /// Taps the centre of an active UI object.
  void Tap(const std::string& name) {
    engine::GameObject* g = engine::Find(name);
    ASSERT_NE(g, nullptr) << name << " is not on the screen";
    engine::Rect r = g->GetComponent<engine::RectTransform>()->ScreenRect();
    TapAt({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
  }
  /// Taps where a world point is on the screen.
  void TapWorld(engine::Vector3 world) {
    engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    TapAt({s.x, s.y});
  }
};

}  // namespace testmini
