// The autoplayer on one screen of a headless game: the game is started, the record prepared, the
// screen opened, and the bot then plays it through the script runner as `dinoworks --autoplay`
// does, until a condition holds or the game time runs out.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "../GameFixture.h"
#include "Script.h"
#include "ScriptQueries.h"
#include "autoplay/Bot.h"
#include "core/Engine.h"
#include "core/Input.h"
#include "core/Scene.h"
#include "state/Globe.h"

namespace testbot {

class BotRun : public testgame::GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    engine::Input::Reset();
  }
  void TearDown() override {
    bot.reset();
    GameRun::TearDown();
    engine::Input::Reset();
  }

  /// Starts the game, lets `prepare` change the record once start-up has loaded it, reaches the
  /// hub and (unless `scene` is the hub) opens `scene` from there.
  void Open(const std::string& scene, const std::function<void(App&)>& prepare = {}) {
    Start("en");
    Frames(1);
    if (prepare) prepare(app());
    Seconds(2.5);
    ASSERT_TRUE(IsActiveScene("ChoiceDio"));
    if (scene != "ChoiceDio") {
      Globe::ChangeScene("ChoiceDio", scene);
      Seconds(1.5);
      ASSERT_TRUE(IsActiveScene(scene));
    }
  }

  /// The bot with this seed and course, fed by the script runner.
  app::autoplay::Bot& MakeBot(uint32_t seed, app::autoplay::Course course = app::autoplay::Course::Full) {
    app::AddScriptQueries(script);
    script.SetQuiet(true);
    bot = std::make_unique<app::autoplay::Bot>(script, seed, course);
    app::autoplay::Bot* b = bot.get();
    script.SetFeeder([b] { return b->Feed(); });
    script.SetFrameHook([b] { b->OnFrame(); });
    return *bot;
  }

  /// Lets the bot play until `done` holds (checked every frame) or `seconds` of game time have
  /// passed; false if `done` never held. `everyFrame` runs before each frame.
  bool PlayUntil(const std::function<bool()>& done, double seconds, const std::function<void()>& everyFrame = {}) {
    engine::Engine& e = engine::Engine::Get();
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      if (everyFrame) everyFrame();
      if (!script.BeforeFrame()) return done();
      e.Frame(1.0f / 60.0f);
    }
    return done();
  }

  app::Script script;
  std::unique_ptr<app::autoplay::Bot> bot;
};

}  // namespace testbot
