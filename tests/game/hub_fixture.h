// The hub in the headless runner for tests: opens the game on the hub (optionally changing the
// record first, as a returning player's save would), finds the carousel and the controller, and
// drives the pointer as a mouse or as fingers on a touch screen.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "PointerFixture.h"
#include "core/Screen.h"
#include "hub/ChoiceGame.h"
#include "hub/LockIconGroup.h"
#include "hub/SliderBox.h"
#include "hub/SliderBoxIcon.h"
#include "ui/Button.h"

namespace testhub {

class HubRun : public testgame::PointerRun {
 protected:
  void SetUp() override {
    PointerRun::SetUp();
    SliderBox::focusIconID = 0;
  }
  void TearDown() override {
    PointerRun::TearDown();
    SliderBox::focusIconID = 0;
  }

  /// Starts the game and runs until the hub has settled. `prepare` changes the record after
  /// start-up has loaded it and before the hub opens. With closeMystery, a mystery box that
  /// happens to open is closed, so that the carousel runs.
  void OpenHub(const std::string& lang = "cn", const std::function<void(App&)>& prepare = {}, bool closeMystery = true) {
    StartPrepared(lang, prepare);
    Seconds(3);
    ASSERT_TRUE(IsActiveScene("ChoiceDio"));
    if (closeMystery && Active("mystery")) {
      game().closeMySteryBox();
      Frames(1);
    }
    Settle();
  }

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
};

}  // namespace testhub
