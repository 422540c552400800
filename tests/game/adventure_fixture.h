// The adventure in the headless runner for tests: boots to the hub, opens the adventure through
// its development entry (or the loading screen's hand-over), and gives the controller, the
// player's dinosaur, the field and the breakables, plus the keys and fingers to drive them.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdventureScene/AllComponents.h"
#include "AdventureScene/TestLoad.h"
#include "GameFixture.h"
#include "core/Input.h"
#include "core/Scene.h"

namespace testadventure {

class AdventureRun : public testgame::GameRun {
 protected:

  /// Boots, waits for the hub and opens the adventure for dinosaur index `index`.
  /// With `touch`, as on a phone: the on-screen joystick and attack button are in use.
  void OpenAdventure(int index = 0, int seconds = 60, const std::string& lang = "cn", bool touch = false) {
    Start(lang);
    Seconds(3);
    ASSERT_TRUE(IsActiveScene("ChoiceDio"));
    engine::Input::SetTouchSupported(touch);
    AdventureScene::TestLoad::Open(index, seconds, "ChoiceDio");
    for (int i = 0; i < 120 && !(main() && main()->isGameing()); ++i) Frames(1);
    ASSERT_NE(main(), nullptr);
    ASSERT_TRUE(main()->isGameing());
    ASSERT_TRUE(IsActiveScene("Adventure"));
  }

  static AdventureScene::MainAdventure* main() { return AdventureScene::MainAdventure::instance(); }
  static AdventureScene::Dinosaur& player() { return *main()->currentDinosaur(); }
  static AdventureScene::DinosaurBehaviour& behaviour() { return *player().behaviour(); }
  static AdventureScene::TerrainObject& terrain() { return *main()->terrainObject(); }
  static std::vector<AdventureScene::BreakableObject*> breakables() {
    return engine::FindObjectsOfType<AdventureScene::BreakableObject>();
  }
  static int LiveCoins() { return terrain().liveGoldCount(); }
  /// The coins of the bursts since the gold count was `goldBefore`: on the field, flying to the
  /// counter or already counted (a coin that lands by the dinosaur is picked up at once).
  static int CoinsSince(int goldBefore) {
    const int icons = static_cast<int>(engine::FindObjectsOfType<AdventureScene::TweenGold>().size());
    return LiveCoins() + icons + (main()->goldCount() - goldBefore) / 12;
  }
  static std::vector<AdventureScene::Gold*> Coins() { return engine::FindObjectsOfType<AdventureScene::Gold>(); }

  /// Puts the player's dinosaur at (x, ground, z) facing `yawDeg` (0 = +z), at rest.
  void Place(float x, float z, float yawDeg) {
    engine::Transform& t = player().transform();
    t.SetPosition(engine::Vector3(x, terrain().GroundHeight(x, z, 0.0f) + 0.05f, z));
    t.SetRotation(engine::EulerToQuat({0.0f, yawDeg, 0.0f}));
    if (auto* body = behaviour().rigidbody()) body->SetVelocity(engine::Vector3(0.0f));
    Frames(1);
  }
  /// Puts the dinosaur just behind a breakable object, facing it.
  void FaceBreakable(AdventureScene::BreakableObject& b, float distance = 1.6f) {
    const engine::Vector3 at = b.transform().position();
    Place(at.x, at.z - distance, 0.0f);
  }
  static void Hold(engine::KeyCode key) { engine::Input::QueueKey(key, true); }
  static void Release(engine::KeyCode key) { engine::Input::QueueKey(key, false); }
  /// One press of the attack key, held until the attack has struck and ended.
  void Strike() {
    Hold(engine::KeyCode::J);
    Frames(2);
    Release(engine::KeyCode::J);
    Seconds(1.0);
  }
  /// Switches every enemy off, far from the middle (for tests about something else).
  static void QuietEnemies() {
    int i = 0;
    for (auto& e : terrain().enemyDinosaurs())
      if (e) {
        e->SetEnabled(false);
        e->transform().SetPosition(engine::Vector3(-40.0f + static_cast<float>(i++) * 2.0f, 30.0f, -30.0f));
      }
  }
  static bool Inside() { return terrain().IsInside(player().transform().position()); }
};

}  // namespace testadventure
