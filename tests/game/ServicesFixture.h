// A bare engine for the platform service tests: quiet log, a driven wall clock, a portrait
// screen, and frames of 1/60 s stepped by hand. Nothing of the game's scenes is loaded.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Engine.h"
#include "core/Input.h"
#include "core/Log.h"
#include "core/Screen.h"
#include "core/Time.h"

namespace servicestest {

constexpr float kFrame = 1.0f / 60.0f;

class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    engine::Engine::Create();
    engine::Screen::Reset();
    engine::Clock::SetLocal(engine::DateTime{2024, 5, 1, 10, 0, 0});
    logId_ = engine::Log::AddListener([this](const std::string& m, const std::string&, engine::LogType t) {
      logs.push_back(m);
      if (t == engine::LogType::Warning) warnings.push_back(m);
    });
  }
  void TearDown() override {
    engine::Log::RemoveListener(logId_);
    engine::Engine::Destroy();
    engine::Screen::Reset();
    engine::Input::Reset();
    engine::Clock::UseSystemClock();
    engine::Log::SetQuiet(false);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::Get().Frame(kFrame);
  }
  /// Whole frames for `s` seconds.
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

  std::vector<std::string> logs;
  std::vector<std::string> warnings;

 private:
  int logId_ = 0;
};

}  // namespace servicestest
