// Enemy dinosaurs: what they see, when they stop and fight, what two strikes do, how they come
// back, their own tint, and the obstacles they step round.
#include <gtest/gtest.h>

#include <set>

#include "AdventureScene/Mathk.h"
#include "adventure_fixture.h"
#include "render/Material.h"
#include "render/Renderer.h"

namespace {

using testadventure::AdventureRun;
using AdventureScene::EnemyDinosaur;
using engine::Vector3;

class EnemyRun : public AdventureRun {
 protected:
  /// The first enemy, alone: the others are switched off far away.
  EnemyDinosaur& Lone() {
    auto& list = terrain().enemyDinosaurs();
    EXPECT_FALSE(list.empty());
    for (size_t i = 1; i < list.size(); ++i)
      if (list[i]) {
        list[i]->SetEnabled(false);
        list[i]->transform().SetPosition(Vector3(-40.0f + static_cast<float>(i), 30.0f, -30.0f));
      }
    return *list[0];
  }
  /// Puts the enemy at (x, z) facing yawDeg, heading for a far target.
  void PlaceEnemy(EnemyDinosaur& e, float x, float z, float yawDeg) {
    e.transform().SetPosition(Vector3(x, terrain().GroundHeight(x, z, 0) + 0.05f, z));
    e.transform().SetRotation(engine::EulerToQuat({0.0f, yawDeg, 0.0f}));
  }
};

TEST_F(EnemyRun, EnemiesAreTintedOnTheirOwnCopies) {
  OpenAdventure(0, 120);
  Frames(2);
  ASSERT_EQ(terrain().enemyDinosaurs().size(), 12u);
  const std::set<std::string> tints{"0.80,0.80,0.80", "1.00,0.00,1.00", "1.00,0.97,0.00", "0.38,0.46,1.00"};
  for (auto& e : terrain().enemyDinosaurs()) {
    ASSERT_TRUE(e);
    EXPECT_EQ(e->gameObject().name.rfind("EnemyDinosaur ", 0), 0u);
    engine::Renderer* body = e->gameObject().FindChild("visual/rig/body")->GetComponent<engine::Renderer>();
    const auto& mats = body->sharedMaterials();
    bool tinted = false;
    for (auto& m : mats) {
      if (m->name.rfind("Model", 0) == 0) continue;
      char text[40];
      std::snprintf(text, sizeof text, "%.2f,%.2f,%.2f", m->color.r, m->color.g, m->color.b);
      EXPECT_TRUE(tints.count(text)) << text;
      EXPECT_NE(m->name.find("(Instance)"), std::string::npos);
      tinted = true;
    }
    EXPECT_TRUE(tinted);
  }
  // The player's dinosaur keeps the colours the player painted.
  for (auto* r : player().gameObject().GetComponentsInChildren<engine::Renderer>())
    for (auto& m : r->sharedMaterials()) EXPECT_EQ(m->name.find("(Instance)"), std::string::npos);
}

TEST_F(EnemyRun, WhatAnEnemySees) {
  OpenAdventure(0, 120);
  EnemyDinosaur& e = Lone();
  Place(0, 0, 0);
  struct Case {
    float x, z, yaw;
    bool seen, inRange;
  };
  // The enemy faces north (+z); the player stands at the origin.
  for (const Case& c : {Case{0, -9, 0, true, false}, Case{0, -4.9f, 0, true, true},
                        Case{-7.8f, -4.5f, 0, false, false},  // 9 units away, 60° to the side
                        Case{0, -11, 0, false, false},        // too far
                        Case{0, 9, 0, false, false},          // behind it
                        Case{0, 4.9f, 0, false, true}}) {     // behind it but close enough to fight
    PlaceEnemy(e, c.x, c.z, c.yaw);
    Vector3 p;
    EXPECT_EQ(e.HasPlayerInFront(10, 45, p), c.seen) << c.x << "," << c.z;
    EXPECT_EQ(e.WithinRangeOfAttack(p), c.inRange) << c.x << "," << c.z;
  }
}

TEST_F(EnemyRun, AnEnemyStopsNearThePlayerThenFightsAndItsHitsCount) {
  OpenAdventure(0, 120);
  EnemyDinosaur& e = Lone();
  Place(0, 0, 0);
  PlaceEnemy(e, 0, -4.5f, 0);
  Frames(3);
  EXPECT_EQ(e.stateName(), "pause");
  Seconds(1.6);
  EXPECT_EQ(e.stateName(), "attack");
  // It keeps attacking while the player stays within 5 units: every fifth landed hit costs a
  // hit point.
  Seconds(8.0);
  EXPECT_LT(player().hp(), 3);
}

TEST_F(EnemyRun, TwoStrikesDefeatAnEnemyWhichComesBackAtItsPoint) {
  OpenAdventure(0, 120);
  EnemyDinosaur& e = Lone();
  const std::string name = e.gameObject().name;
  const int point = e.randomPointIndex;
  e.SetEnabled(false);  // stands still for the strikes
  e.OnPlayerDinosaurAttack();
  EXPECT_EQ(e.strikesTaken(), 1);
  EXPECT_EQ(LiveCoins(), 0);
  e.OnPlayerDinosaurAttack();
  EXPECT_EQ(e.stateName(), "dead");
  EXPECT_EQ(LiveCoins(), 50);
  e.OnPlayerDinosaurAttack();  // a dead enemy takes no more
  EXPECT_EQ(LiveCoins(), 50);
  engine::Ref<EnemyDinosaur> dead(&e);
  Seconds(1.3);  // the death plays
  EXPECT_FALSE(dead->gameObject().activeSelf());
  Seconds(4.1);
  EXPECT_FALSE(dead);
  EnemyDinosaur* back = nullptr;
  for (auto& x : terrain().enemyDinosaurs())
    if (x && x->gameObject().name == name) back = x.get();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->randomPointIndex, point);
  EXPECT_EQ(back->stateName() == "dead", false);
  EXPECT_LT(glm::length(AdventureScene::Mathk::Flat(back->transform().position() - terrain().GetInsidePositionWithIndex(point))), 12.0f);
  EXPECT_EQ(terrain().enemyDinosaurs().size(), 12u);
}

TEST_F(EnemyRun, PlayerStrikesHitEnemiesInFrontWithinTen) {
  OpenAdventure(0, 120);
  EnemyDinosaur& e = Lone();
  e.SetEnabled(false);
  Place(0, 0, 0);
  PlaceEnemy(e, 0, 2.2f, 180);
  Frames(1);
  Strike();
  EXPECT_EQ(e.strikesTaken(), 1);
  PlaceEnemy(e, 0, -2.2f, 0);  // behind
  Frames(1);
  Strike();
  EXPECT_EQ(e.strikesTaken(), 1);
}

TEST_F(EnemyRun, ObstaclesAheadAndTheBoundedSearch) {
  OpenAdventure(0, 120);
  EnemyDinosaur& e = Lone();
  e.SetEnabled(false);
  Place(-30, -30, 0);
  AdventureScene::BreakableObject* crate = engine::Find("crate0")->GetComponent<AdventureScene::BreakableObject>();
  const Vector3 c = crate->transform().position();
  // A few units short of the crate, on level enough ground that the look-ahead from the
  // capsule's top meets it.
  PlaceEnemy(e, c.x, c.z - 3.2f, 0);
  Frames(1);
  EXPECT_TRUE(e.HasObstacleInFront(Vector3(0, 0, 1), e.transform().rotation(), EnemyDinosaur::kBreakable));
  EXPECT_FALSE(e.HasObstacleInFront(Vector3(0, 0, -1), engine::EulerToQuat({0, 180, 0}), EnemyDinosaur::kBreakable));
  // Every ground point is drawn at most a bounded number of times; with all of them near, the
  // farthest drawn is taken instead of drawing for ever.
  PlaceEnemy(e, 0, 0, 0);
  e.behaviour()->m_speed = 500.0f;
  e.SetRandomTargetPoint();
  const Vector3 t = e.targetPoint();
  EXPECT_EQ(t.y, 0.0f);
  bool isGroundPoint = false;
  for (int i = 0; i < terrain().insidePositionCount(); ++i)
    isGroundPoint = isGroundPoint || glm::length(AdventureScene::Mathk::Flat(terrain().GetInsidePositionWithIndex(i)) - t) < 1e-4f;
  EXPECT_TRUE(isGroundPoint);
}

}  // namespace
