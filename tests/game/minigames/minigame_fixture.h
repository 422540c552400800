// A mini-game in the headless runner for tests: starts the game, opens "Game1" or "Game3" from
// the hub as the chooser would (optionally changing the record first) and drives the pointer.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "../PointerFixture.h"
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

class MiniGameRun : public testgame::PointerRun {
 protected:

  /// Starts the game, lets `prepare` change the record once start-up has loaded it, reaches the
  /// hub and opens `game` from there.
  void Open(const std::string& game, const std::function<void(App&)>& prepare = {}, const std::string& lang = "cn") {
    StartPrepared(lang, prepare);
    Seconds(2.5);
    ASSERT_TRUE(IsActiveScene("ChoiceDio"));
    Globe::ChangeScene("ChoiceDio", game);
    Seconds(1.5);
    ASSERT_TRUE(IsActiveScene(game));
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

  // ---- the pointer: the mouse (TapAt, Tap) or a finger ----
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
  /// Taps where a world point is on the screen.
  void TapWorld(engine::Vector3 world) {
    engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    TapAt({s.x, s.y});
  }
};

}  // namespace testmini
