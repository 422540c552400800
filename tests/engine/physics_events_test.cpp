// Contact and trigger callbacks: their order, their normals, which pairs report at all, ignoring
// collisions, disabling and destroying colliders, and callbacks that destroy objects.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/PhysicsTestUtil.h"

namespace physics_test {
namespace {

using Calls = std::vector<std::string>;

// Folded joins neighbouring repeats of a call into one entry, so the order can be compared
// whatever the number of stays; Count gives the raw number.
TEST_F(PhysicsTest, CollisionEntersOnceStaysAndExitsOnceInOrder) {
  GameObject* floor = Floor(0.0f);
  GameObject* box = FallingBox("box", Vector3(0, 2, 0));
  auto* boxRec = box->AddComponent<Recorder>();
  auto* floorRec = floor->AddComponent<Recorder>();
  // 100 steps of 0.02 s are 2 s. The box's underside falls 1.5 m in about 0.55 s, some 28 steps,
  // which leaves about 70 resting steps, well above the 30 stays asked for below.
  Steps(100);
  EXPECT_EQ(boxRec->Folded(), (Calls{"CollisionEnter floor", "CollisionStay floor"}));
  EXPECT_EQ(floorRec->Folded(), (Calls{"CollisionEnter box", "CollisionStay box"}));
  EXPECT_GT(boxRec->Count("CollisionStay floor"), 30) << "a stay for every step while resting";

  // Only the collider is switched off. The floor object itself lives on, so floorRec can still be
  // read and must receive its own exit as well.
  floor->GetComponent<BoxCollider>()->SetEnabled(false);
  Steps(30);
  EXPECT_EQ(boxRec->Folded(), (Calls{"CollisionEnter floor", "CollisionStay floor", "CollisionExit floor"}));
  EXPECT_EQ(floorRec->Folded(), (Calls{"CollisionEnter box", "CollisionStay box", "CollisionExit box"}));
  // 30 steps are 0.6 s of free fall, about 1.8 m, which takes the centre from 0.5 to roughly -1.3.
  EXPECT_LT(box->transform.position().y, 0.0f) << "with the floor's collider off the box falls through";
  EXPECT_TRUE(boxRec->collisions.back().contacts.empty()) << "an exit has no contacts";
}

// Looks at one contact from both sides. Each recorder gets a normal that points from the other
// collider towards itself, and a relative velocity with the sign to match, so the box sees +1 and
// -7 where the floor sees -1 and +7.
TEST_F(PhysicsTest, ContactNormalsPointAwayFromTheOtherCollider) {
  GameObject* floor = Floor(0.0f);
  GameObject* box = FallingBox("box", Vector3(0, 3, 0));
  auto* boxRec = box->AddComponent<Recorder>();
  auto* floorRec = floor->AddComponent<Recorder>();
  // The underside has 2.5 m to fall, about 0.71 s or 36 steps, so the first hit lies well inside
  // these 60 steps.
  Steps(60);
  ASSERT_FALSE(boxRec->collisions.empty());
  // A reference into the recorder's vector. No Steps may run while it is in use, since another
  // recorded collision could move the elements.
  const Collision& hit = boxRec->collisions.front();
  EXPECT_EQ(hit.collider, floor->GetComponent<BoxCollider>());
  EXPECT_EQ(hit.rigidbody, nullptr) << "the floor is static";
  EXPECT_EQ(hit.transform(), &floor->transform);
  ASSERT_GT(hit.contactCount(), 0);
  for (const ContactPoint& cp : hit.contacts) {
    EXPECT_NEAR(cp.normal.y, 1.0f, 1e-3f);
    EXPECT_NEAR(cp.point.y, 0.0f, 0.15f);  // it may sink up to one step's travel into the floor
    // The contacts must lie under the unit box, which reaches 0.5 m either side of x = 0.
    EXPECT_LE(std::fabs(cp.point.x), 0.5f + 1e-3f);
    EXPECT_EQ(cp.thisCollider, box->GetComponent<BoxCollider>());
    EXPECT_EQ(cp.otherCollider, floor->GetComponent<BoxCollider>());
  }
  // It hit the floor falling at about sqrt(2 g h) = 7 m/s.
  EXPECT_NEAR(hit.relativeVelocity.y, -7.0f, 0.3f);
  const Collision& seen = floorRec->collisions.front();
  EXPECT_EQ(seen.rigidbody, box->GetComponent<Rigidbody>());
  EXPECT_NEAR(seen.relativeVelocity.y, 7.0f, 0.3f);
  EXPECT_NEAR(seen.GetContact(0).normal.y, -1.0f, 1e-3f);
}

TEST_F(PhysicsTest, ABallRollingIntoAWallSeesTheWallFacingIt) {
  // The wall is 1 m thick, so its near face is at x = 2.5 and a ball of radius 0.5 is stopped with
  // its centre at 2.0. At 4 m/s that takes 0.5 s, 25 of the 40 steps.
  StaticBox("wall", Vector3(3, 0, 0), Vector3(1, 4, 4));
  GameObject* ball = Ball("ball", Vector3(0, 0, 0), Vector3(4, 0, 0));
  auto* rec = ball->AddComponent<Recorder>();
  Steps(40);
  ASSERT_FALSE(rec->collisions.empty());
  Vector3 n = rec->collisions.front().GetContact(0).normal;
  Vector3 rolling(1, 0, 0);
  EXPECT_NEAR(n.x, -1.0f, 1e-3f);
  // A head-on hit has a normal opposite to the motion, so the sum is (1, 0, 0) + (-1, 0, 0), with
  // length 0. A wall merely brushed along its side would give a normal across the motion and a
  // length near 1.41.
  EXPECT_LT(glm::length(rolling + Vector3(n.x, 0, n.z)), 0.5f) << "the ball game's head-on test";
  EXPECT_LT(ball->transform.position().x, 2.05f) << "the wall stopped it";
}

// The ball of radius 0.5 overlaps the gate, which spans x = 2.5 to 3.5, while its centre is
// between 2 and 4. At 5 m/s that is from 0.4 s to 0.8 s, so the enter, the stays and the exit all
// fall within the run.
TEST_F(PhysicsTest, TriggerEntersAndExitsOnceAsABallPassesThrough) {
  GameObject* gate = StaticBox("boo3", Vector3(3, 0, 0), Vector3(1, 3, 3));
  gate->GetComponent<BoxCollider>()->isTrigger = true;
  auto* gateRec = gate->AddComponent<Recorder>();
  GameObject* ball = Ball("ball", Vector3(0, 0, 0), Vector3(5, 0, 0));
  auto* ballRec = ball->AddComponent<Recorder>();
  // Passes the gate's top edge with its bounding box overlapping the gate's, but the ball itself
  // stays 6.6 cm clear of it.
  GameObject* grazer = Ball("grazer", Vector3(0, 1.9f, 1.9f), Vector3(5, 0, 0));
  auto* grazerRec = grazer->AddComponent<Recorder>();
  Steps(100);  // two seconds: 10 m, well past the gate
  EXPECT_EQ(ballRec->Folded(), (Calls{"TriggerEnter boo3", "TriggerStay boo3", "TriggerExit boo3"}));
  EXPECT_EQ(gateRec->Folded(), (Calls{"TriggerEnter ball", "TriggerStay ball", "TriggerExit ball"}));
  // The gate's edge is at y = z = 1.5 and the ball's centre 0.4 m beyond it both ways: sqrt(0.4² +
  // 0.4²) = 0.566, more than the radius of 0.5. A test of bounding boxes alone would report this
  // pair, because the ball's box reaches down to 1.4.
  EXPECT_TRUE(grazerRec->calls.empty());
  EXPECT_NEAR(ball->GetComponent<Rigidbody>()->velocity().x, 5.0f, 1e-4f) << "a trigger does not slow it";
  EXPECT_NEAR(ball->transform.position().x, 10.0f, 1e-3f);
}

// Which pairs of colliders report, by what moves and what is a trigger.
struct PairCase {
  const char* name;
  // GoogleTest finds this friend by argument-dependent lookup and prints the case's name in
  // failures instead of the raw bytes of the struct.
  friend void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }
  // StaticMoved is a collider without a Rigidbody that is pushed along through its transform.
  enum Mover { Dynamic, Kinematic, StaticMoved } mover;
  bool moverTrigger, targetTrigger;
  // When false the target has no Rigidbody at all.
  bool targetHasKinematicBody;
  const char* expectedEnter;  // the call the mover's recorder gets, or "" for none
};

class PairRulesTest : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

// The table below pins down two rules. Two solid colliders report only if one of them has a
// dynamic body; a kinematic one is not enough. Once either collider is a trigger, any body on
// either side will do, even a kinematic one. Two colliders without bodies stay silent in both
// cases.
TEST_P(PairRulesTest, OnlyPairsWithABodyReport) {
  const PairCase& c = GetParam();
  GameObject* target = StaticBox("target", Vector3(3, 0, 0));
  target->GetComponent<BoxCollider>()->isTrigger = c.targetTrigger;
  if (c.targetHasKinematicBody) target->AddComponent<Rigidbody>()->isKinematic = true;
  GameObject* mover = Object("mover", Vector3(0, 0, 0));
  mover->AddComponent<BoxCollider>()->isTrigger = c.moverTrigger;
  if (c.mover != PairCase::StaticMoved) {
    auto* rb = mover->AddComponent<Rigidbody>();
    // Without this a dynamic mover would drop below the target before reaching it.
    rb->useGravity = false;
    rb->isKinematic = c.mover == PairCase::Kinematic;
  }
  auto* rec = mover->AddComponent<Recorder>();
  // The faces start 2 m apart, from x = 0.5 to 2.5. Both ways of moving cover 0.1 m a step (5 m/s
  // times 0.02 s), so the mover arrives after about 20 steps, and one that nothing stops has
  // passed right through by the end.
  for (int i = 0; i < 60; ++i) {
    // The velocity is set again before each step, so a dynamic mover keeps pressing on even after
    // the contact has slowed it.
    if (c.mover == PairCase::Dynamic)
      mover->GetComponent<Rigidbody>()->SetVelocity(Vector3(5, 0, 0));
    else
      mover->transform.Translate(Vector3(0.1f, 0, 0), Space::World);
    Steps(1);
  }
  if (std::string(c.expectedEnter).empty()) {
    // GoogleTest evaluates the streamed message only when the check fails, and then calls has a
    // front element.
    EXPECT_TRUE(rec->calls.empty()) << rec->calls.front();
  } else {
    ASSERT_FALSE(rec->calls.empty());
    // Only the first call is compared; the stays and exits that may follow differ between the
    // cases and are left open. The recorded call is a std::string, so this compares text and not
    // pointers.
    EXPECT_EQ(rec->calls.front(), c.expectedEnter);
  }
}

// The last argument turns each case's name into the test's suffix. GoogleTest needs these names to
// be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, PairRulesTest,
    ::testing::Values(PairCase{"DynamicIntoStatic", PairCase::Dynamic, false, false, false, "CollisionEnter target"},
                      PairCase{"DynamicIntoKinematic", PairCase::Dynamic, false, false, true, "CollisionEnter target"},
                      PairCase{"KinematicIntoStatic", PairCase::Kinematic, false, false, false, ""},
                      PairCase{"KinematicIntoKinematic", PairCase::Kinematic, false, false, true, ""},
                      PairCase{"KinematicIntoStaticTrigger", PairCase::Kinematic, false, true, false,
                               "TriggerEnter target"},
                      PairCase{"KinematicTriggerIntoStatic", PairCase::Kinematic, true, false, false,
                               "TriggerEnter target"},
                      PairCase{"StaticIntoStaticTrigger", PairCase::StaticMoved, false, true, false, ""},
                      PairCase{"StaticIntoKinematicTrigger", PairCase::StaticMoved, false, true, true,
                               "TriggerEnter target"},
                      PairCase{"StaticIntoStatic", PairCase::StaticMoved, false, false, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ChildCollidersReportToTheirOwnObjectAndTheBodysObject) {
  Floor(0.0f);
  GameObject* body = Object("dino", Vector3(0, 3, 0));
  // The foot comes to rest on a post only 0.2 m wide. With rotation frozen it cannot tip off,
  // which the height check at the end relies on.
  body->AddComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotation;
  auto* bodyRec = body->AddComponent<Recorder>();
  GameObject* foot = Object("foot", Vector3(0, 2, 0), &body->transform);  // spans 1.5 .. 2.5
  foot->AddComponent<BoxCollider>();
  auto* footRec = foot->AddComponent<Recorder>();
  GameObject* sensor = Object("sensor", Vector3(0, 1.2f, 0), &body->transform);  // a trigger below the foot
  auto* sensorBall = sensor->AddComponent<SphereCollider>();
  sensorBall->radius = 0.3f;
  sensorBall->isTrigger = true;
  auto* sensorRec = sensor->AddComponent<Recorder>();
  // The post's top is at 0.6. The sensor's underside starts at 0.9 and the foot's at 1.5, so the
  // sensor meets the post first and the foot lands on it about 22 steps after the start, with its
  // centre at 0.6 + 0.5 = 1.1.
  StaticBox("post", Vector3(0, 0.5f, 0), Vector3(0.2f, 0.2f, 0.2f));
  Steps(80);
  EXPECT_EQ(footRec->Folded(), (Calls{"CollisionEnter post", "CollisionStay post"}));
  ASSERT_FALSE(sensorRec->calls.empty());
  // Only the sensor's first call is checked. When the foot has landed, the sensor has come down
  // 0.9 m as well and its lowest point is level with the floor, so calls about the floor may
  // follow.
  EXPECT_EQ(sensorRec->calls.front(), "TriggerEnter post");
  EXPECT_EQ(footRec->Count("TriggerEnter post"), 0) << "the sensor's calls go to its own object and the body's";
  // The body's object gets the calls of both children mixed together, so the checks ask whether a
  // call is there and not where it stands.
  auto has = [&](const std::string& call) {
    return std::find(bodyRec->calls.begin(), bodyRec->calls.end(), call) != bodyRec->calls.end();
  };
  EXPECT_TRUE(has("CollisionEnter post"));
  EXPECT_TRUE(has("TriggerEnter post"));
  for (auto& call : bodyRec->calls) {
    // A call reads as kind, space, name, so the leading space ties the match to the other object's
    // name. The sensor touches the foot from the start, which makes this a real pair to keep
    // quiet.
    EXPECT_EQ(call.find(" foot"), std::string::npos) << "no calls among its own parts";
    EXPECT_EQ(call.find(" sensor"), std::string::npos);
  }
  EXPECT_NEAR(foot->transform.position().y, 1.1f, 0.02f) << "the foot stands on the post";
}

TEST_F(PhysicsTest, IgnoredCollidersPassThroughEachOther) {
  GameObject* floor = Floor(0.0f);
  GameObject* a = FallingBox("a", Vector3(-2, 1, 0));
  GameObject* b = FallingBox("b", Vector3(2, 1, 0));
  auto* floorCollider = floor->GetComponent<BoxCollider>();
  Physics::IgnoreCollision(a->GetComponent<BoxCollider>(), floorCollider);
  // Asked with the colliders the other way round from the call above: an ignored pair has no
  // order.
  EXPECT_TRUE(Physics::GetIgnoreCollision(floorCollider, a->GetComponent<BoxCollider>()));
  EXPECT_FALSE(Physics::GetIgnoreCollision(floorCollider, b->GetComponent<BoxCollider>()));
  auto* aRec = a->AddComponent<Recorder>();
  Steps(60);
  EXPECT_LT(a->transform.position().y, -2.0f);
  EXPECT_TRUE(aRec->calls.empty());
  EXPECT_NEAR(b->transform.position().y, 0.5f, 0.02f);

  // Ignoring a resting pair lets it go at once, with an exit.
  auto* bRec = b->AddComponent<Recorder>();
  Physics::IgnoreCollision(b->GetComponent<BoxCollider>(), floorCollider);
  Steps(30);
  EXPECT_LT(b->transform.position().y, -0.5f);
  // The recorder was added when the box already lay on the floor, and no step ran before the pair
  // was ignored, so the earlier enter and stays are not in its list.
  EXPECT_EQ(bRec->Folded(), (Calls{"CollisionExit floor"}));

  // And colliding again catches a box that is still in reach.
  GameObject* c = FallingBox("c", Vector3(6, 0.5f, 0));
  Physics::IgnoreCollision(c->GetComponent<BoxCollider>(), floorCollider);
  // Three steps of free fall sink the box by only about 2 cm, so the floor can still push it back
  // up once the pair collides again.
  Steps(3);
  Physics::IgnoreCollision(c->GetComponent<BoxCollider>(), floorCollider, false);
  Steps(100);
  EXPECT_NEAR(c->transform.position().y, 0.5f, 0.05f);
}

// Thousands of ignored pairs, as a field full of coins and debris gathers: each pair holds until
// it is changed back or one of its colliders is destroyed, however many come and go.
TEST_F(PhysicsTest, ManyIgnoredPairsEachHoldUntilUndoneOrDestroyed) {
  constexpr int kCount = 90;  // 4005 pairs
  std::vector<Collider*> cs;
  for (int i = 0; i < kCount; ++i)
    cs.push_back(StaticBox("box" + std::to_string(i), Vector3(static_cast<float>(i) * 2, 0, 0))->GetComponent<BoxCollider>());
  // Ignores each pair once, lower index first. The next loop undoes some of them with the
  // arguments swapped, so an undo has to find the pair whichever way round it was stored.
  for (int i = 0; i < kCount; ++i)
    for (int j = i + 1; j < kCount; ++j) Physics::IgnoreCollision(cs[i], cs[j]);
  for (int i = 0; i < kCount; ++i)
    for (int j = i + 1; j < kCount; ++j)
      if ((i + j) % 3 == 0) Physics::IgnoreCollision(cs[j], cs[i], false);
  for (int i = 0; i < kCount; i += 7) Destroy(&cs[i]->gameObject());
  Steps(1);
  int wrong = 0;
  for (int i = 0; i < kCount; ++i) {
    // The boxes at multiples of 7 have been destroyed and their pointers in cs must not be used
    // any more. 13 of the 90 go, leaving 77 colliders and 2926 pairs to compare.
    if (i % 7 == 0) continue;
    for (int j = i + 1; j < kCount; ++j) {
      if (j % 7 == 0) continue;
      const bool expected = (i + j) % 3 != 0;
      // Mismatches are added up instead of being checked one by one, so a broken table gives one
      // failure with a count and not thousands.
      wrong += Physics::GetIgnoreCollision(cs[i], cs[j]) != expected ? 1 : 0;
    }
  }
  EXPECT_EQ(wrong, 0) << "of the pairs left among " << kCount << " colliders";
  Physics::IgnoreCollision(cs[1], cs[2]);  // (1 + 2) % 3 == 0: undone above, ignored again now
  EXPECT_TRUE(Physics::GetIgnoreCollision(cs[2], cs[1]));
}

// The body has no collider of its own, only two unit boxes 1 m to each side. Its rotation is left
// free, so it tips over the right box once nothing holds up the left one.
TEST_F(PhysicsTest, IgnoringOneColliderOfABodyKeepsTheOthersColliding) {
  Floor(0.0f);
  GameObject* body = Object("plank", Vector3(0, 1, 0));
  body->AddComponent<Rigidbody>();
  GameObject* left = Object("left", Vector3(-1, 1, 0), &body->transform);
  GameObject* right = Object("right", Vector3(1, 1, 0), &body->transform);
  auto* l = left->AddComponent<BoxCollider>();
  right->AddComponent<BoxCollider>();
  Physics::IgnoreCollision(l, Find("floor")->GetComponent<BoxCollider>());
  Steps(80);
  EXPECT_LT(left->transform.position().y, right->transform.position().y - 0.3f) << "the left end sinks through";
  EXPECT_GT(right->transform.position().y, 0.0f) << "the right end still stands on the floor";
}

// Turning a touching collider into a trigger ends the contact (an exit) before the trigger's
// enter; turning it back ends the trigger the same way.
TEST_F(PhysicsTest, SwitchingATouchingColliderToATriggerEndsTheContactFirst) {
  GameObject* floor = Floor(0.0f);
  GameObject* ball = Ball("ball", Vector3(0, 0.5f, 0));  // resting on the floor, no gravity
  auto* rec = ball->AddComponent<Recorder>();
  Steps(5);
  ASSERT_EQ(rec->Folded(), (Calls{"CollisionEnter floor", "CollisionStay floor"}));
  auto* floorBox = floor->GetComponent<BoxCollider>();
  // The ball has no gravity and stays where it is while the floor is a trigger, so the two still
  // touch when the floor turns solid again.
  floorBox->isTrigger = true;
  Steps(5);
  floorBox->isTrigger = false;
  Steps(5);
  // Folded joins only calls that follow one another, so the second contact shows up as a new enter
  // and stay after the trigger's calls.
  EXPECT_EQ(rec->Folded(), (Calls{"CollisionEnter floor", "CollisionStay floor", "CollisionExit floor", "TriggerEnter floor",
                                  "TriggerStay floor", "TriggerExit floor", "CollisionEnter floor", "CollisionStay floor"}));
}

// A body resting on another that lifts off by a few millimetres (the solver settling it, a
// wobble) stays in contact step after step, with no exit and enter again, until it is more than
// the contact offset (1 cm) away.
TEST_F(PhysicsTest, RestingWithinTheContactOffsetNeverFlickers) {
  struct Case {
    float lift;  // every other step, metres
    bool parts;  // the contact ends and begins again
  };
  for (const Case& c : {Case{0.004f, false}, Case{0.009f, false}, Case{0.03f, true}}) {
    SCOPED_TRACE(c.lift);
    Engine::Create();
    Floor(0.0f);
    GameObject* ball = Ball("ball", Vector3(0, 0.5f, 0));  // touching the floor, no gravity
    auto* rec = ball->AddComponent<Recorder>();
    Steps(3);
    // Even turns put the ball on the floor and odd ones lift it, so there are 10 lifts and the
    // last turn, i = 19, leaves it up.
    for (int i = 0; i < 20; ++i) {
      ball->transform.SetPosition(Vector3(0, 0.5f + (i % 2 ? c.lift : 0.0f), 0));
      Steps(1);
    }
    if (c.parts) {
      EXPECT_EQ(rec->Count("CollisionExit floor"), 10);
      // The first enter comes from the three steps before the loop. At i = 0 the ball has not left
      // yet, so only the 9 returns at i = 2, 4 ... 18 add another: 1 + 9 = 10.
      EXPECT_EQ(rec->Count("CollisionEnter floor"), 10);
    } else {
      EXPECT_EQ(rec->Folded(), (Calls{"CollisionEnter floor", "CollisionStay floor"}));
      // 3 + 20 = 23 steps ran. The first gave the enter and the other 22 a stay each.
      EXPECT_EQ(rec->Count("CollisionStay floor"), 22) << "a stay for every later step";
      // The contact reports the gap while the ball is up.
      ASSERT_FALSE(rec->collisions.empty());
      EXPECT_NEAR(rec->collisions.back().GetContact(0).normal.y, 1.0f, 1e-3f);
    }
  }
}

// Here the whole other object goes inactive, not just its collider, and the box must still be told
// that the contact is over.
TEST_F(PhysicsTest, DeactivatingTheOtherObjectEndsTheContactWithAnExit) {
  GameObject* floor = Floor(0.0f);
  GameObject* box = FallingBox("box", Vector3(0, 1, 0));
  auto* rec = box->AddComponent<Recorder>();
  Steps(40);
  floor->SetActive(false);
  Steps(5);
  EXPECT_EQ(rec->Folded(), (Calls{"CollisionEnter floor", "CollisionStay floor", "CollisionExit floor"}));
}

TEST_F(PhysicsTest, DisablingAColliderStopsItsContacts) {
  Floor(0.0f);
  GameObject* box = FallingBox("box", Vector3(0, 1, 0));
  auto* rec = box->AddComponent<Recorder>();
  Steps(40);
  EXPECT_NEAR(box->transform.position().y, 0.5f, 0.02f);
  box->GetComponent<BoxCollider>()->SetEnabled(false);
  Steps(30);
  EXPECT_EQ(rec->Folded(), (Calls{"CollisionEnter floor", "CollisionStay floor", "CollisionExit floor"}));
  EXPECT_LT(box->transform.position().y, -0.5f);
  // The query box reaches 10 m each way, so the fallen box at about y = -1.3 is still inside it.
  // It is missing from the result because its collider is off, not because it is out of reach.
  EXPECT_TRUE(Physics::OverlapBox(Vector3(0, 0.5f, 0), Vector3(10, 10, 10)).size() == 1) << "only the floor";
}

// Destroys objects from inside its own collision call.
class Smasher : public Component {
 public:
  bool destroySelf = false, destroyOther = false;
  int enters = 0;
  void OnCollisionEnter(const Collision& c) override {
    ++enters;
    if (destroyOther) Destroy(c.gameObject);
    // Destroying the own object comes last, so the method touches none of its own members after
    // asking for it.
    if (destroySelf) Destroy(&gameObject());
  }
};

// The three boxes fall from the same height and land together, so objects are destroyed while
// calls about the same floor are still being handed out. The recorder behind the smasher and the
// one on the floor make sure there are further receivers on both destroyed objects.
TEST_F(PhysicsTest, DestroyingObjectsInsideACollisionCallIsSafe) {
  GameObject* floor = Floor(0.0f);
  auto* floorRec = floor->AddComponent<Recorder>();
  GameObject* a = FallingBox("cake1", Vector3(-2, 1, 0));
  a->AddComponent<Smasher>()->destroySelf = true;
  auto* after = a->AddComponent<Recorder>();  // comes after the smasher on the same object
  GameObject* b = FallingBox("cake2", Vector3(2, 1, 0));
  b->AddComponent<Smasher>()->destroyOther = true;  // destroys the floor
  GameObject* c = FallingBox("cake3", Vector3(6, 1, 0));
  // These Refs turn false once their objects are gone. The raw pointers a and floor must not be
  // used after the steps below.
  Ref<GameObject> refA = a, refFloor = floor;
  Steps(60);
  EXPECT_FALSE(refA) << "cake1 is gone";
  EXPECT_FALSE(refFloor) << "the floor is gone";
  EXPECT_EQ(Find("cake1"), nullptr);
  EXPECT_NE(Find("cake2"), nullptr);
  (void)after;
  (void)floorRec;
  EXPECT_LT(c->transform.position().y, -1.0f) << "with the floor gone the last box falls";
  EXPECT_TRUE(errors.empty());
}

TEST_F(PhysicsTest, ADisabledComponentGetsNoCalls) {
  Floor(0.0f);
  GameObject* box = FallingBox("box", Vector3(0, 1, 0));
  auto* rec = box->AddComponent<Recorder>();
  Steps(30);
  rec->SetEnabled(false);
  size_t seen = rec->calls.size();
  Steps(10);
  // The box rests on the floor throughout, so an enabled recorder would have gained a stay in each
  // of these 10 steps.
  EXPECT_EQ(rec->calls.size(), seen);
  rec->SetEnabled(true);
  Steps(1);
  // The contact went on while the recorder was off, so the first call after it is enabled again is
  // a stay and not a second enter.
  EXPECT_EQ(rec->calls.back(), "CollisionStay floor");
}

}  // namespace
}  // namespace physics_test
