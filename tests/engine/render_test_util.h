// Shared set-up of the render tests: a fresh engine, a portrait 540 × 960 screen, the render
// resource loaders, a private resource folder and a record of the warnings logged.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/Resource.h"
#include "core/Screen.h"
#include "render/RenderResources.h"

namespace dino_test {

// Builds a private engine and temporary folder for each test and undoes both afterwards. The
// previous resource root and the listener id are kept in fields so that TearDown can restore the
// one and remove the other. Resources resolve under ResDir, while Dir is one level above it, for
// files that must lie outside the root.
class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    engine::Engine::Create();
    engine::Screen::Reset();
    engine::Screen::SetSize(540, 960);
    // A writable array, because mkdtemp replaces the X's in place.
    char pattern[] = "/tmp/dino-render-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    dir_ = made;
    std::filesystem::create_directories(dir_ + "/res");
    oldRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(dir_ + "/res");
    engine::RegisterRenderResources();
    listener_ = engine::Log::AddListener([this](const std::string& m, const std::string&, engine::LogType t) {
      if (t == engine::LogType::Warning) warnings_.push_back(m);
      if (t == engine::LogType::Error) errors_.push_back(m);
    });
  }
  void TearDown() override {
    // The listener captures this fixture, so it must go before the fixture does.
    engine::Log::RemoveListener(listener_);
    engine::Engine::Destroy();
    engine::Resources::SetRoot(oldRoot_);
    engine::Screen::Reset();
    // With an error code, a failed clean-up does not throw.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  void Frame(float dt = 1.0f / 60.0f) { engine::Engine::Get().Frame(dt); }
  const std::string& Dir() const { return dir_; }
  std::string ResDir() const { return dir_ + "/res"; }

  std::vector<std::string> warnings_, errors_;

 private:
  std::string dir_, oldRoot_;
  int listener_ = 0;
};

}  // namespace dino_test
