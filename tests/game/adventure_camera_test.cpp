// The follow camera: it keeps the dinosaur in view round trunks and under crowns, stays above
// the hills, lets a struck crate stop hiding the dinosaur, and turns with a drag.
#include <gtest/gtest.h>

#include "adventure_fixture.h"

namespace {

using testadventure::AdventureRun;
using engine::Vector3;

AdventureScene::DriftCamera& Drift() { return *engine::Find("Main Camera")->GetComponent<AdventureScene::DriftCamera>(); }

TEST_F(AdventureRun, ATreeBehindTheDinosaurDoesNotHideItForLong) {
  OpenAdventure(0, 120);
  QuietEnemies();
  // A tree of the field, and the dinosaur just in front of it seen from the camera's side.
  engine::GameObject* tree = nullptr;
  float tallest = 0;
  for (auto& child : terrain().gameObject().children())
    if (auto* c = child->GetComponent<engine::CapsuleCollider>(); c && child->name == "tree" && c->height > tallest &&
                                                                  terrain().IsInside(child->transform.position() * 1.2f)) {
      tallest = c->height;
      tree = child.get();
    }
  ASSERT_NE(tree, nullptr);
  const Vector3 t = tree->transform.position();
  const Vector3 offset = Drift().originPositionNormalized * Drift().distance;
  const Vector3 flat = glm::normalize(Vector3(offset.x, 0, offset.z));
  Place(t.x - flat.x * 1.6f, t.z - flat.z * 1.6f, 0);
  ASSERT_TRUE(Drift().IsCrossObs(player().cameraFocusPoint()->position() + offset)) << "the usual spot is behind the tree";
  Seconds(1.5);
  const Vector3 cam = engine::Find("Main Camera")->transform.position();
  EXPECT_FALSE(Drift().IsCrossObs(cam));
  EXPECT_GT(cam.y, terrain().GroundHeight(cam.x, cam.z, -100.0f) + 0.5f);
}

TEST_F(AdventureRun, ATreeCrownBetweenTheCameraAndTheDinosaurBringsTheCameraNearer) {
  OpenAdventure(0, 120);
  QuietEnemies();
  const Vector3 offset = Drift().originPositionNormalized * Drift().distance;
  const Vector3 flat = glm::normalize(Vector3(offset.x, 0, offset.z));
  const Vector3 side(-flat.z, 0, flat.x);
  // A spot where the leaves of a tree, not its trunk, stand between the dinosaur and the
  // camera's usual place: the dinosaur a few steps in front of the tree, a little to its side.
  bool found = false;
  Vector3 usual{0.0f};
  for (const auto& crown : terrain().m_crowns) {
    if (!terrain().IsInside(crown.base * 1.25f)) continue;
    for (float back : {2.5f, 3.0f, 3.5f})
      for (float across : {0.7f, 0.9f, 1.1f}) {
        Place(crown.base.x - flat.x * back + side.x * across, crown.base.z - flat.z * back + side.z * across, 0);
        usual = player().cameraFocusPoint()->position() + offset;
        if (!Drift().IsCrossObs(usual) && terrain().CrownFreeShare(player().cameraFocusPoint()->position(), usual) < 0.6f) {
          found = true;
          break;
        }
      }
    if (found) break;
  }
  ASSERT_TRUE(found) << "no tree of the field has a crown to hide behind";
  Seconds(1.5);
  const Vector3 focus = player().cameraFocusPoint()->position();
  const Vector3 cam = engine::Find("Main Camera")->transform.position();
  EXPECT_EQ(terrain().CrownFreeShare(focus, cam), 1.0f) << "the leaves still hide the dinosaur";
  EXPECT_LT(glm::length(cam - focus), glm::length(offset) - 0.5f);
  // Still behind the dinosaur in the same direction, so the joystick's forward is unchanged.
  const Vector3 seen = glm::normalize(Vector3(cam.x - focus.x, 0, cam.z - focus.z));
  EXPECT_GT(glm::dot(seen, flat), std::cos(glm::radians(3.0f)));
}

TEST_F(AdventureRun, TheCameraStaysAboveTheHills) {
  OpenAdventure(0, 120);
  QuietEnemies();
  // At the foot of the rim hills, the camera's usual spot lies inside a hill.
  const Vector3 corner = terrain().edgeVertices()[6];
  const Vector3 spot = terrain().ClampInside(corner, 1.0f);
  const float yaw = glm::degrees(std::atan2(-spot.x, -spot.z));  // facing the middle: the camera is behind, over the hill
  Place(spot.x, spot.z, yaw);
  auto* turn = engine::Find("Main Camera")->GetComponent<AdventureScene::ManualRotateCameraY>();
  turn->Rotate(yaw - glm::degrees(std::atan2(Drift().originPositionNormalized.x, Drift().originPositionNormalized.z)) + 180.0f);
  for (int i = 0; i < 90; ++i) {
    Frames(1);
    const Vector3 cam = engine::Find("Main Camera")->transform.position();
    ASSERT_GT(cam.y, terrain().GroundHeight(cam.x, cam.z, -100.0f)) << "frame " << i;
  }
}

TEST_F(AdventureRun, AStruckCrateNoLongerHidesTheDinosaur) {
  OpenAdventure(0, 120);
  QuietEnemies();
  AdventureScene::BreakableObject* crate = engine::Find("crate0")->GetComponent<AdventureScene::BreakableObject>();
  const Vector3 c = crate->transform().position();
  Place(c.x, c.z + 3.0f, 0);
  const Vector3 behindCrate(c.x, c.y + 1.0f, c.z - 3.0f);
  EXPECT_TRUE(Drift().IsCrossObs(behindCrate));
  crate->OnDinosaurAttacked();
  EXPECT_FALSE(Drift().IsCrossObs(behindCrate));
}

TEST_F(AdventureRun, DraggingTurnsTheCameraAndTheDinosaur) {
  OpenAdventure(0, 120);
  QuietEnemies();
  Place(0, 0, 0);
  Seconds(1.0);
  auto* turn = engine::Find("Main Camera")->GetComponent<AdventureScene::ManualRotateCameraY>();
  turn->Rotate(90.0f);
  Seconds(1.5);
  EXPECT_NEAR(player().transform().forward().x, 1.0f, 0.05f);
  // The camera has swung round behind it: it now sits on the dinosaur's -x side.
  const Vector3 cam = engine::Find("Main Camera")->transform.position();
  EXPECT_LT(cam.x - player().transform().position().x, -4.0f);
}

}  // namespace
