// A workshop in the headless runner for tests: opens the game, changes the record as a returning
// player's save would, goes to workshop N the way the hub's go button does, and drives the tray,
// the loose parts and the reward panel with the mouse or a finger.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../PointerFixture.h"
#include "core/Scene.h"
#include "platform/Settings.h"
#include "state/Globe.h"
#include "workshop/TabChance.h"
#include "workshop/sumCount.h"

namespace testworkshop {

class WorkshopRun : public testgame::PointerRun {
 protected:
  void SetUp() override {
    PointerRun::SetUp();
    dragFrames = 20;  // a part carried at a child's pace
  }

  /// Starts the game and opens workshop `dino` (through the loading screen, as from the hub).
  /// `prepare` changes the record before the workshop opens; the tutorial is over unless it says
  /// otherwise.
  void OpenWorkshop(int dino, const std::function<void(App&)>& prepare = {}, const std::string& lang = "cn") {
    StartPrepared(lang, [&](App& a) {
      a.isTeach = 2;
      if (prepare) prepare(a);
    });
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
