// The hub in the headless runner for tests: opens the game on the hub (optionally changing the
// record first, as a returning player's save would), finds the carousel and the controller, and
// drives the pointer as a mouse or as fingers on a touch screen.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "core/Input.h"
#include "core/Screen.h"
#include "hub/ChoiceGame.h"
#include "hub/LockIconGroup.h"
#include "hub/SliderBox.h"
#include "hub/SliderBoxIcon.h"
#include "ui/Button.h"
#include "ui/RectTransform.h"

namespace testhub {

class HubRun : public testgame::GameRun {
 protected:
  void SetUp() override {
    GameRun::SetUp();
    engine::Input::Reset();
    SliderBox::focusIconID = 0;
  }
  void TearDown() override {
    GameRun::TearDown();
    engine::Input::Reset();
    SliderBox::focusIconID = 0;
  }

  /// Starts the game and runs until the hub has settled. `prepare` changes the record after
  /// start-up has loaded it and before the hub opens. With closeMystery, a mystery box that
  /// happens to open is closed, so that the carousel runs.
  void OpenHub(const std::string& lang = "cn", const std::function<void(App&)>& prepare = {}, bool closeMystery = true) {
    Start(lang);
    Frames(1);  // the record has started (loaded or written the save)
    if (prepare) prepare(app());
    Seconds(3);
    ASSERT_TRUE(IsActiveScene("ChoiceDio"));
    if (closeMystery && Active("mystery")) {
      game().closeMySteryBox();
      Frames(1);
    }
    Settle();
  }

  static bool Active(const std::string& name) { return engine::Find(name) != nullptr; }
  /// True once a change of screen away from the hub has begun (the loading screen or a workshop
  /// is loaded, or the hub is gone).
  static bool LeavingHub() {
    if (!engine::SceneManager::GetSceneByName("ChoiceDio") || engine::SceneManager::GetSceneByName("Loading")) return true;
    for (int n = 1; n <= 5; ++n)
      if (engine::SceneManager::GetSceneByName("Scene" + std::to_string(n))) return true;
    return false;
  }

  SliderBox& box() { return *engine::Find("SliderBox")->GetComponent<SliderBox>(); }
  ChoiceGame& game() { return *engine::Find("ChoiceGame")->GetComponent<ChoiceGame>(); }
  SliderBoxIcon* Icon(int id) {
    for (auto& icon : box().m_sliderBoxIcons)
      if (icon && icon->id() == id) return icon;
    return nullptr;
  }
  LockIconGroup* Group(int id) {
    SliderBoxIcon* icon = Icon(id);
    return icon && icon->m_lockIconGroup ? icon->m_lockIconGroup->GetComponent<LockIconGroup>() : nullptr;
  }
  /// Carousel ids from top to bottom.
  std::vector<int> Order() {
    std::vector<int> ids;
    for (auto& icon : box().m_sliderBoxIcons) ids.push_back(icon ? icon->id() : -1);
    return ids;
  }
  /// The id of the entry just below entry `id` in the carousel's order.
  int Below(int id) {
    const std::vector<int> ids = Order();
    for (size_t i = 0; i + 1 < ids.size(); ++i)
      if (ids[i] == id) return ids[i + 1];
    ADD_FAILURE() << "no entry below " << id;
    return -1;
  }
  float FocusY() { return box().FocusPoint().y; }
  float CarouselY() { return box().transform().position().y; }
  /// World units per screen pixel, vertically.
  float UnitsPerPixel() { return box().ScreenToWorldAtDepth({0, 1}).y - box().ScreenToWorldAtDepth({0, 0}).y; }

  /// Runs frames until the carousel has stood still for a few frames.
  void Settle(int maxFrames = 600) {
    int still = 0;
    for (int i = 0; i < maxFrames && still < 4; ++i) {
      const float before = CarouselY();
      Frames(1);
      still = (CarouselY() == before && box().velocityY() == 0) ? still + 1 : 0;
    }
  }

  /// Moves the carousel (paused or not) so that entry `id` lies `distance` from the focus line
  /// (above for a positive distance); with `exact`, to the last bit as the entry measures it.
  void PlaceEntry(int id, float distance, bool exact = false) {
    SliderBoxIcon* icon = Icon(id);
    ASSERT_NE(icon, nullptr);
    const float f = FocusY();
    engine::Vector3 p = box().transform().position();
    p.y += (f + distance) - icon->y();
    box().transform().SetPosition(p);
    // Float sums rarely land exactly: step by single floats until the entry's own measure agrees.
    for (int i = 0; exact && i < 64 && std::fabs(icon->y() - f) != std::fabs(distance); ++i) {
      const bool tooFar = std::fabs(icon->y() - f) > std::fabs(distance);
      const bool above = icon->y() > f;
      p.y = std::nextafter(p.y, (tooFar == above) ? -1e9f : 1e9f);
      box().transform().SetPosition(p);
    }
    if (exact)
      ASSERT_EQ(std::fabs(icon->y() - f), std::fabs(distance));
    else
      ASSERT_NEAR(icon->y() - f, distance, 1e-5f);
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
  /// Press, move to `to` over `frames` frames, hold `hold` frames, release.
  void Drag(engine::Vector2 from, engine::Vector2 to, int frames = 10, int hold = 0) {
    Down(from);
    Frames(1);
    for (int i = 1; i <= frames; ++i) {
      Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
      Frames(1);
    }
    Frames(hold);
    Up(to);
    Frames(1);
  }
  /// The centre of an active UI object on the screen.
  static engine::Vector2 CentreOf(const std::string& name) {
    engine::GameObject* g = engine::Find(name);
    EXPECT_NE(g, nullptr) << name << " is not on the screen";
    if (!g) return {0, 0};
    engine::Rect r = g->GetComponent<engine::RectTransform>()->ScreenRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  }
  /// Presses and releases on a point (two frames).
  void TapAt(engine::Vector2 p) {
    Down(p);
    Frames(1);
    Up(p);
    Frames(1);
  }
  void Tap(const std::string& name) { TapAt(CentreOf(name)); }
};

}  // namespace testhub
