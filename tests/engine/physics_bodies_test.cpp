// Rigid bodies: falling and coming to rest on every collider shape, gravity, forces, explosion
// pushes, constraints, kinematic bodies, bodies made of child colliders, a fresh world per engine
// and the same result from the same run.
#include <cmath>
#include <ostream>
#include <cstring>
#include <functional>
#include <string>

#include "engine/PhysicsTestUtil.h"

namespace physics_test {
namespace {

// ---- coming to rest ----

struct RestCase {
  const char* name;
  friend void PrintTo(const RestCase& c, std::ostream* os) { *os << c.name; }
  std::function<void(GameObject&)> build;  // adds the collider (and may scale the object)
  float restingY;                          // object origin's height once at rest on y = 0
};

class RestTest : public PhysicsTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RestTest, FallsOntoTheFloorAndComesToRestAtItsHeight) {
  Floor(0.0f);
  GameObject* g = Object("thing", Vector3(0.3f, 3.0f, -0.2f));
  GetParam().build(*g);
  auto* rb = g->AddComponent<Rigidbody>();
  rb->constraints = RigidbodyConstraints::FreezeRotation;  // a capsule would topple otherwise

  Steps(10);
  EXPECT_LT(g->transform.position().y, 3.0f) << "it falls";
  Steps(190);
  Vector3 p = g->transform.position();
  EXPECT_NEAR(p.y, GetParam().restingY, 0.02f);
  EXPECT_NEAR(p.x, 0.3f, 1e-3f);
  EXPECT_NEAR(p.z, -0.2f, 1e-3f);
  EXPECT_LT(glm::length(rb->velocity()), 0.05f);
  EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RestTest,
    ::testing::Values(
        RestCase{"UnitBox", [](GameObject& g) { g.AddComponent<BoxCollider>(); }, 0.5f},
        RestCase{"ScaledBox",
                 [](GameObject& g) {
                   g.transform.localScale = Vector3(2.0f);
                   g.AddComponent<BoxCollider>();
                 },
                 1.0f},
        RestCase{"FlatBox", [](GameObject& g) { g.AddComponent<BoxCollider>()->size = Vector3(2, 0.2f, 2); }, 0.1f},
        RestCase{"OffsetBox",
                 [](GameObject& g) {
                   auto* box = g.AddComponent<BoxCollider>();
                   box->center = Vector3(0, 1, 0);
                 },
                 -0.5f},
        RestCase{"Sphere", [](GameObject& g) { g.AddComponent<SphereCollider>()->radius = 0.75f; }, 0.75f},
        RestCase{"SphereScaledByLargestAxis",
                 [](GameObject& g) {
                   g.transform.localScale = Vector3(1, 3, 1);
                   g.AddComponent<SphereCollider>();
                 },
                 1.5f},
        RestCase{"UprightCapsule", [](GameObject& g) { g.AddComponent<CapsuleCollider>(); }, 1.0f},
        RestCase{"LyingCapsule",
                 [](GameObject& g) {
                   auto* c = g.AddComponent<CapsuleCollider>();
                   c->direction = 2;
                   c->radius = 0.25f;
                 },
                 0.25f},
        RestCase{"ConvexMesh",
                 [](GameObject& g) {
                   auto* m = g.AddComponent<MeshCollider>();
                   m->convex = true;
                   // A pyramid standing on a 1 x 1 base, apex 1 up.
                   m->SetMesh({{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 1, 0}},
                              {0, 1, 2, 0, 2, 3, 0, 4, 1, 1, 4, 2, 2, 4, 3, 3, 4, 0});
                 },
                 0.01f},  // the hull keeps a 1 cm skin
        RestCase{"ConcaveMeshOnAMovingBodyUsesItsHull",
                 [](GameObject& g) {
                   auto* m = g.AddComponent<MeshCollider>();
                   m->SetMesh({{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f},
                               {0, 0.5f, 0}},
                              {0, 1, 2, 0, 2, 3});
                 },
                 0.51f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, BoxRestsOnATerrainAtTheHeightOfTheField) {
  // 11 x 11 samples, 1 m apart, flat at 2 m with one tall corner, so the height range (2 .. 6)
  // is not centred on the flat part.
  std::vector<float> heights(121, 2.0f);
  heights[120] = 6.0f;
  GameObject* terrain = Object("terrain", Vector3(-5, 0, -5));
  terrain->AddComponent<TerrainCollider>()->SetHeights(11, 11, heights, 1.0f);
  GameObject* box = FallingBox("box", Vector3(-2, 5, -2));
  Steps(200);
  EXPECT_NEAR(box->transform.position().y, 2.5f, 0.03f);
  EXPECT_TRUE(errors.empty());
}

TEST_F(PhysicsTest, BoxRestsOnAStaticConcaveMesh) {
  GameObject* ground = Object("ground", Vector3(0, 1, 0));
  ground->AddComponent<MeshCollider>()->SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
  GameObject* box = FallingBox("box", Vector3(0, 4, 0));
  Steps(200);
  EXPECT_NEAR(box->transform.position().y, 1.5f, 0.03f);
}

// A world left without bodies (a busy screen was left) lets its solver go; the next bodies are
// solved as in a new world: stacked boxes land on the floor and on each other.
TEST_F(PhysicsTest, AWorldEmptiedOfBodiesStillSolvesTheNextOnes) {
  Floor();
  std::vector<GameObject*> boxes;
  for (int i = 0; i < 8; ++i) boxes.push_back(FallingBox("box" + std::to_string(i), Vector3(0, 1 + 1.2f * i, 0)));
  Steps(150);
  for (GameObject* b : boxes) Destroy(b);
  Steps(5);
  GameObject* low = FallingBox("low", Vector3(2, 3, 2));
  GameObject* high = FallingBox("high", Vector3(2, 5, 2));
  Steps(200);
  EXPECT_NEAR(low->transform.position().y, 0.5f, 0.03f);
  EXPECT_NEAR(high->transform.position().y, 1.5f, 0.05f);
  EXPECT_TRUE(errors.empty());
}

// ---- gravity ----

struct FallCase {
  const char* name;
  friend void PrintTo(const FallCase& c, std::ostream* os) { *os << c.name; }
  Vector3 gravity;
  bool useGravity;
  float expectedDrop;  // metres after one second
};

class FallTest : public PhysicsTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallTest, FreeFallFollowsTheGravityInForce) {
  Physics::SetGravity(GetParam().gravity);
  GameObject* g = FallingBox("box", Vector3(0, 100, 0));
  g->GetComponent<Rigidbody>()->useGravity = GetParam().useGravity;
  Steps(50);
  // Bullet integrates velocity first: after n steps the drop is g dt^2 n (n + 1) / 2.
  EXPECT_NEAR(100.0f - g->transform.position().y, GetParam().expectedDrop, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Gravity, FallTest,
                         ::testing::Values(FallCase{"Default", Vector3(0, -9.81f, 0), true, 9.81f * 0.0004f * 1275},
                                           FallCase{"Adventure", Vector3(0, -20, 0), true, 20.0f * 0.0004f * 1275},
                                           FallCase{"GravityOff", Vector3(0, -9.81f, 0), false, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, GravityStartsAtTheDefaultInEveryNewEngine) {
  EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
  Physics::SetGravity(Vector3(0, -20, 0));
  EXPECT_EQ(Physics::gravity(), Vector3(0, -20, 0));
  Engine::Create();
  EXPECT_EQ(Physics::gravity(), Vector3(0, -9.81f, 0));
}

// ---- forces ----

struct ForceCase {
  const char* name;
  friend void PrintTo(const ForceCase& c, std::ostream* os) { *os << c.name; }
  ForceMode mode;
  float expectedSpeed;  // after one step, for 10 units on a 2 kg body
};

class ForceTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceTest, AddForceChangesVelocityAsItsModeSays) {
  GameObject* g = Ball("ball", Vector3(0, 10, 0));
  auto* rb = g->GetComponent<Rigidbody>();
  rb->mass = 2;
  rb->AddForce(Vector3(10, 0, 0), GetParam().mode);
  Steps(1);
  EXPECT_NEAR(rb->velocity().x, GetParam().expectedSpeed, 1e-4f);
  EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-6f);
  // A push lasts one step only.
  Steps(1);
  EXPECT_NEAR(rb->velocity().x, GetParam().expectedSpeed, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceTest,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 10.0f / 2 * 0.02f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 10.0f * 0.02f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 10.0f / 2},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, 10.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, TorqueImpulseSpinsTheBody) {
  GameObject* g = Ball("ball", Vector3(0, 10, 0));
  auto* rb = g->GetComponent<Rigidbody>();
  rb->angularDrag = 0;
  rb->AddTorque(Vector3(0, 2, 0), ForceMode::VelocityChange);
  Steps(25);
  EXPECT_NEAR(rb->angularVelocity().y, 2.0f, 1e-3f);
  // Half a second at 2 rad/s about y: turned by 1 radian.
  Vector3 forward = g->transform.forward();
  EXPECT_NEAR(std::atan2(forward.x, forward.z), 1.0f, 0.02f);
}

TEST_F(PhysicsTest, DragSlowsTheBodyAtItsRatePerSecond) {
  GameObject* g = Ball("ball", Vector3(0, 10, 0), Vector3(10, 0, 0));
  g->GetComponent<Rigidbody>()->drag = 1.0f;
  Steps(50);
  EXPECT_NEAR(g->GetComponent<Rigidbody>()->velocity().x, 10.0f * std::exp(-1.0f), 0.05f);
}

struct ExplosionCase {
  const char* name;
  friend void PrintTo(const ExplosionCase& c, std::ostream* os) { *os << c.name; }
  Vector3 bodyAt;
  float radius;
  float upwards;
  Vector3 expectedVelocity;  // force 100 as an impulse on a 1 kg body at the origin's right
};

class ExplosionTest : public PhysicsTest, public ::testing::WithParamInterface<ExplosionCase> {};

TEST_P(ExplosionTest, PushFallsOffLinearlyToTheRadius) {
  GameObject* g = Ball("ball", GetParam().bodyAt);
  auto* rb = g->GetComponent<Rigidbody>();
  rb->AddExplosionForce(100, Vector3(0, 0, 0), GetParam().radius, GetParam().upwards, ForceMode::Impulse);
  Steps(1);
  Vector3 v = rb->velocity();
  Vector3 want = GetParam().expectedVelocity;
  EXPECT_NEAR(v.x, want.x, 0.01f);
  EXPECT_NEAR(v.y, want.y, 0.01f);
  EXPECT_NEAR(v.z, want.z, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Pushes, ExplosionTest,
    ::testing::Values(ExplosionCase{"HalfWayOut", Vector3(2, 0, 0), 4, 0, Vector3(50, 0, 0)},
                      ExplosionCase{"NearTheCentre", Vector3(0, 0, -1), 10, 0, Vector3(0, 0, -90)},
                      ExplosionCase{"BeyondTheRadius", Vector3(5, 0, 0), 4, 0, Vector3(0)},
                      ExplosionCase{"RadiusZeroPushesFully", Vector3(50, 0, 0), 0, 0, Vector3(100, 0, 0)},
                      // The centre is lowered by 2: distance sqrt(8) along (1, 1)/sqrt(2).
                      ExplosionCase{"UpwardsLifts", Vector3(2, 0, 0), 0, 2, Vector3(70.7107f, 70.7107f, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ExplosionPushActsAsAForceForOneStep) {
  GameObject* g = Ball("ball", Vector3(0, 0, 3));
  auto* rb = g->GetComponent<Rigidbody>();
  rb->AddExplosionForce(1000, Vector3(0, 0, 0), 6);
  Steps(3);
  // Half the force (500 N) for one step of 0.02 s on 1 kg.
  EXPECT_NEAR(rb->velocity().z, 10.0f, 0.01f);
}

// ---- constraints ----

TEST_F(PhysicsTest, FrozenAxesNeitherMoveNorTurn) {
  GameObject* g = Ball("ball", Vector3(0, 10, 0));
  auto* rb = g->GetComponent<Rigidbody>();
  rb->constraints = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation;
  rb->AddForce(Vector3(5, 0, 5), ForceMode::VelocityChange);
  rb->AddTorque(Vector3(3, 3, 3), ForceMode::VelocityChange);
  Steps(20);
  Vector3 p = g->transform.position();
  EXPECT_FLOAT_EQ(p.x, 0.0f);
  EXPECT_NEAR(p.z, 5.0f * 0.4f, 1e-3f);
  Quaternion q = g->transform.rotation();
  EXPECT_FLOAT_EQ(std::fabs(q.w), 1.0f);
}

TEST_F(PhysicsTest, BoxDroppedOnAnEdgeDoesNotTipWithFrozenRotation) {
  StaticBox("ledge", Vector3(0, -0.5f, 0));
  // Most of each box hangs over its ledge's edge.
  GameObject* free = FallingBox("free", Vector3(0.85f, 1.0f, 0));
  GameObject* held = FallingBox("held", Vector3(0.85f, 1.0f, 3.0f));
  StaticBox("ledge2", Vector3(0, -0.5f, 3.0f));
  held->GetComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotation;
  Steps(60);
  EXPECT_LT(std::fabs(free->transform.rotation().w), 0.999f) << "an unconstrained box tips over";
  EXPECT_FLOAT_EQ(std::fabs(held->transform.rotation().w), 1.0f);
}

// ---- kinematic bodies and moved transforms ----

TEST_F(PhysicsTest, KinematicBodyMovedByItsTransformPushesADynamicOne) {
  Floor(0.0f);
  GameObject* pusher = Object("pusher", Vector3(-3, 0.5f, 0));
  pusher->AddComponent<BoxCollider>();
  pusher->AddComponent<Rigidbody>()->isKinematic = true;
  GameObject* box = FallingBox("box", Vector3(0, 0.5f, 0));
  Steps(10);
  float startX = box->transform.position().x;
  // 2 m/s along +x for 3 s.
  for (int i = 0; i < 150; ++i) {
    pusher->transform.Translate(Vector3(0.04f, 0, 0), Space::World);
    Steps(1);
  }
  EXPECT_NEAR(pusher->transform.position().x, 3.0f, 1e-3f) << "nothing pushes a kinematic body back";
  EXPECT_NEAR(pusher->transform.position().y, 0.5f, 1e-6f) << "and gravity does not pull it";
  EXPECT_GT(box->transform.position().x, startX + 4.0f);
  EXPECT_GT(box->transform.position().x, pusher->transform.position().x + 0.9f) << "the box stays ahead of it";
}

TEST_F(PhysicsTest, MovePositionTakesAKinematicBodyThereDuringTheNextStep) {
  GameObject* g = Object("lift", Vector3(0, 0, 0));
  g->AddComponent<BoxCollider>();
  auto* rb = g->AddComponent<Rigidbody>();
  rb->isKinematic = true;
  Steps(1);
  rb->MovePosition(Vector3(0, 0.1f, 0));
  rb->MoveRotation(EulerToQuat(Vector3(0, 90, 0)));
  EXPECT_EQ(g->transform.position(), Vector3(0.0f)) << "not before the step";
  Steps(1);
  EXPECT_EQ(g->transform.position(), Vector3(0, 0.1f, 0));
  EXPECT_NEAR(glm::dot(g->transform.rotation(), EulerToQuat(Vector3(0, 90, 0))), 1.0f, 1e-5f);
  EXPECT_NEAR(rb->velocity().y, 0.1f / 0.02f, 1e-3f);
}

TEST_F(PhysicsTest, MovingADynamicBodysTransformPlacesTheBodyThere) {
  Floor(0.0f);
  GameObject* box = FallingBox("box", Vector3(0, 0.5f, 0));
  Steps(20);
  box->transform.SetPosition(Vector3(4, 3, 1));
  Steps(1);
  Vector3 p = box->transform.position();
  EXPECT_NEAR(p.x, 4.0f, 1e-4f);
  EXPECT_NEAR(p.z, 1.0f, 1e-4f);
  EXPECT_NEAR(p.y, 3.0f, 0.01f);
  Steps(100);
  EXPECT_NEAR(box->transform.position().y, 0.5f, 0.02f) << "and it falls from there";
}

// A shelf that has stood still for a long while, then is moved by its transform (a static one and
// a kinematic one alike): what falls afterwards lands on it where it is now, and a ray finds it there.
class MovedShelfTest : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(MovedShelfTest, AShelfMovedAfterStandingLongCatchesWhatFalls) {
  GameObject* shelf = StaticBox("shelf", Vector3(20, 0, 0), Vector3(4, 1, 4));
  if (GetParam()) shelf->AddComponent<Rigidbody>()->isKinematic = true;
  Steps(100);
  shelf->transform.SetPosition(Vector3(0, 0, 0));
  Steps(1);
  GameObject* box = FallingBox("box", Vector3(0, 3, 0));
  Steps(150);
  EXPECT_NEAR(box->transform.position().y, 1.0f, 0.02f) << "resting on the shelf's top at 0.5";
  EXPECT_EQ(shelf->transform.position(), Vector3(0.0f));
  auto hit = Physics::Raycast(Vector3(0, -5, 1.5f), Vector3(0, 1, 0));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name, "shelf");
  EXPECT_FALSE(Physics::Raycast(Vector3(20, -5, 0), Vector3(0, 1, 0))) << "nothing left where it stood";
}

INSTANTIATE_TEST_SUITE_P(StaticAndKinematic, MovedShelfTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Kinematic" : "Static"); });

TEST_F(PhysicsTest, SwitchingKinematicOffLetsTheBodyFall) {
  GameObject* g = FallingBox("fragment", Vector3(0, 5, 0));
  auto* rb = g->GetComponent<Rigidbody>();
  rb->isKinematic = true;
  Steps(20);
  EXPECT_EQ(g->transform.position(), Vector3(0, 5, 0));
  rb->isKinematic = false;
  rb->AddExplosionForce(10, Vector3(0, 4, 0), 0, 0, ForceMode::VelocityChange);
  Steps(1);
  EXPECT_NEAR(rb->velocity().y, 10.0f - 9.81f * 0.02f, 1e-3f);
}

// ---- bodies made of several colliders ----

TEST_F(PhysicsTest, ChildCollidersMoveWithTheirParentsBody) {
  Floor(0.0f);
  GameObject* body = Object("body", Vector3(0, 5, 0));
  auto* rb = body->AddComponent<Rigidbody>();
  rb->constraints = RigidbodyConstraints::FreezeRotation;
  GameObject* foot = Object("foot", Vector3(0, 3, 0), &body->transform);  // 2 m below the body
  auto* box = foot->AddComponent<BoxCollider>();
  EXPECT_EQ(box->attachedRigidbody(), rb);
  Steps(200);
  EXPECT_NEAR(foot->transform.position().y, 0.5f, 0.02f);
  EXPECT_NEAR(body->transform.position().y, 2.5f, 0.02f);
  EXPECT_NEAR(rb->centerOfMass().y, -2.0f, 1e-4f);
}

TEST_F(PhysicsTest, BodiesAndCollidersChangedAtRunTimeTakeEffectAtTheNextStep) {
  Floor(0.0f);
  GameObject* box = FallingBox("box", Vector3(0, 0.5f, 0));
  Steps(20);
  // Grown to twice the size while resting: it stands taller.
  box->transform.localScale = Vector3(2.0f);
  Steps(60);
  EXPECT_NEAR(box->transform.position().y, 1.0f, 0.02f);

  // Without its rigid body it is a static box that another box can land on.
  Destroy(box->GetComponent<Rigidbody>());
  Steps(5);
  box->transform.SetPosition(Vector3(0, 5, 0));
  Steps(60);
  EXPECT_EQ(box->transform.position(), Vector3(0, 5, 0)) << "static now: it stays where it is put";
  GameObject* top = FallingBox("top", Vector3(0, 8, 0));
  Steps(120);
  EXPECT_NEAR(top->transform.position().y, 6.5f, 0.02f);

  // A loose collider put under a body moves with that body.
  GameObject* hat = StaticBox("hat", Vector3(3, 3, 0), Vector3(0.5f));
  hat->transform.SetParent(&top->transform);
  EXPECT_EQ(hat->GetComponent<BoxCollider>()->attachedRigidbody(), top->GetComponent<Rigidbody>());
  top->GetComponent<Rigidbody>()->SetVelocity(Vector3(0, 3, 0));
  Steps(10);
  EXPECT_GT(hat->transform.position().y, 3.2f) << "carried up with the body";
}

// ---- instantiating ----

TEST_F(PhysicsTest, ACloneCarriesTheSettingsAndFallsOnItsOwn) {
  Floor(0.0f);
  GameObject* original = Object("coin", Vector3(0, 0.25f, 0));
  auto* ball = original->AddComponent<SphereCollider>();
  ball->radius = 0.25f;
  auto* rb = original->AddComponent<Rigidbody>();
  rb->mass = 3;
  rb->drag = 0.5f;
  Steps(5);
  GameObject* clone = Instantiate(*original);
  clone->transform.SetPosition(Vector3(2, 4, 0));
  auto* cloneRb = clone->GetComponent<Rigidbody>();
  ASSERT_NE(cloneRb, nullptr);
  EXPECT_EQ(cloneRb->mass, 3.0f);
  EXPECT_EQ(cloneRb->drag, 0.5f);
  EXPECT_EQ(clone->GetComponent<SphereCollider>()->radius, 0.25f);
  Steps(150);
  EXPECT_NEAR(clone->transform.position().y, 0.25f, 0.02f);
  EXPECT_NEAR(clone->transform.position().x, 2.0f, 1e-3f);
  EXPECT_NEAR(original->transform.position().x, 0.0f, 1e-3f);
}

// ---- bounds ----

TEST_F(PhysicsTest, ColliderBoundsFollowTheTransform) {
  GameObject* g = Object("g", Vector3(1, 2, 3));
  g->transform.localScale = Vector3(2, 1, 1);
  g->transform.SetEulerAngles(Vector3(0, 90, 0));  // local x now runs along world -z
  auto* box = g->AddComponent<BoxCollider>();
  box->size = Vector3(1, 2, 4);
  Bounds b = box->bounds();
  EXPECT_NEAR(b.center.x, 1.0f, 1e-5f);
  EXPECT_NEAR(b.center.y, 2.0f, 1e-5f);
  EXPECT_NEAR(b.center.z, 3.0f, 1e-5f);
  EXPECT_NEAR(b.size().x, 4.0f, 1e-4f);
  EXPECT_NEAR(b.size().y, 2.0f, 1e-4f);
  EXPECT_NEAR(b.size().z, 2.0f, 1e-4f);

  GameObject* s = Object("s", Vector3(0, 1, 0));
  s->transform.localScale = Vector3(1, 3, 1);
  auto* sphere = s->AddComponent<SphereCollider>();
  sphere->center = Vector3(0, 1, 0);
  EXPECT_NEAR(sphere->bounds().center.y, 4.0f, 1e-5f);
  EXPECT_NEAR(sphere->bounds().extents.x, 1.5f, 1e-5f);

  GameObject* c = Object("c", Vector3(0, 0, 0));
  auto* capsule = c->AddComponent<CapsuleCollider>();
  capsule->direction = 0;
  capsule->height = 3;
  EXPECT_NEAR(capsule->bounds().extents.x, 1.5f, 1e-5f);
  EXPECT_NEAR(capsule->bounds().extents.y, 0.5f, 1e-5f);
}

// ---- refused data ----

TEST_F(PhysicsTest, BadTerrainAndMeshDataAreRefusedWithAnError) {
  GameObject* g = Object("terrain", Vector3(0.0f));
  auto* t = g->AddComponent<TerrainCollider>();
  t->SetHeights(3, 3, std::vector<float>(9, 1.0f), 2.0f);
  t->SetHeights(3, 3, std::vector<float>(8, 1.0f), 2.0f);
  t->SetHeights(1, 5, std::vector<float>(5, 1.0f), 2.0f);
  t->SetHeights(3, 3, std::vector<float>(9, 1.0f), 0.0f);
  EXPECT_EQ(errors.size(), 3u);
  EXPECT_EQ(t->width(), 3);
  EXPECT_EQ(t->cellSize(), 2.0f);

  auto* m = Object("mesh", Vector3(0.0f))->AddComponent<MeshCollider>();
  m->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3});
  m->SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1});
  EXPECT_EQ(errors.size(), 5u);
  EXPECT_TRUE(m->vertices().empty());
  Steps(2);  // an empty mesh collides with nothing and breaks nothing
}

// ---- determinism ----

// A pile of boxes and balls thrown about by an explosion, hashed after six seconds. With
// `burstBodies`, that many balls are born in one spot on a floor far off a second into the run
// (a gold burst: thousands of contacts for a step); only the pile is hashed.
uint64_t HashOfRun(int burstBodies = 0) {
  Engine::Create();
  PhysicsTest::Floor(0.0f);
  std::vector<GameObject*> things;
  for (int i = 0; i < 12; ++i) {
    float x = static_cast<float>(i % 3) * 0.6f - 0.6f, z = static_cast<float>(i / 3 % 2) * 0.7f;
    GameObject* g = PhysicsTest::Object("t" + std::to_string(i), Vector3(x, 1.0f + 1.1f * static_cast<float>(i), z));
    g->transform.SetEulerAngles(Vector3(static_cast<float>(i) * 17.0f, static_cast<float>(i) * 31.0f, 0));
    if (i % 2)
      g->AddComponent<SphereCollider>()->radius = 0.4f;
    else
      g->AddComponent<BoxCollider>()->size = Vector3(0.8f, 0.5f, 0.6f);
    g->AddComponent<Rigidbody>()->mass = 1.0f + static_cast<float>(i);
    things.push_back(g);
  }
  things[3]->GetComponent<Rigidbody>()->AddExplosionForce(300, Vector3(0, 0, 0), 10);
  PhysicsTest::Steps(50);
  if (burstBodies > 0) {
    const Vector3 far(5000, 0, 0);
    PhysicsTest::StaticBox("far floor", far + Vector3(0, -0.5f, 0), Vector3(400, 1, 400));
    for (int i = 0; i < burstBodies; ++i) {
      GameObject* g = PhysicsTest::Object("burst" + std::to_string(i), far + Vector3(0.01f * static_cast<float>(i % 7), 2.0f, 0.01f * static_cast<float>(i / 7)));
      g->AddComponent<SphereCollider>()->radius = 0.3f;
      g->AddComponent<Rigidbody>();
    }
  }
  PhysicsTest::Steps(250);
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    h = (h ^ bits) * 1099511628211ull;
  };
  for (GameObject* g : things) {
    Vector3 p = g->transform.position();
    Quaternion q = g->transform.rotation();
    for (float f : {p.x, p.y, p.z, q.w, q.x, q.y, q.z}) mix(f);
  }
  return h;
}

TEST_F(PhysicsTest, TheSameRunGivesTheSamePositions) {
  uint64_t first = HashOfRun();
  float y = Find("t11")->transform.position().y;
  EXPECT_LT(y, 1.0f + 1.1f * 11) << "the pile has moved";
  uint64_t second = HashOfRun();
  EXPECT_EQ(first, second);
}

// Bodies born in one spot make the solver grow for thousands of contacts for a step, and the
// world lets go of that once they have spread: a stack at rest elsewhere stays exactly at rest
// through it all, the burst settles on its own floor, and the run comes out the same each time.
TEST_F(PhysicsTest, ABurstOfBodiesInOneSpotLeavesTheRestOfTheWorldAsItWas) {
  Floor();
  std::vector<GameObject*> stack;
  for (int i = 0; i < 5; ++i) stack.push_back(FallingBox("stack" + std::to_string(i), Vector3(0, 0.5f + 1.0f * i, 0)));
  Steps(150);
  std::vector<float> rest;
  for (GameObject* b : stack) rest.push_back(b->transform.position().y);
  const Vector3 far(500, 0, 0);
  StaticBox("far floor", far + Vector3(0, -0.5f, 0), Vector3(400, 1, 400));
  std::vector<GameObject*> burst;
  for (int i = 0; i < 60; ++i) {
    GameObject* g = Object("burst" + std::to_string(i), far + Vector3(0.01f * static_cast<float>(i % 7), 2.0f, 0.01f * static_cast<float>(i / 7)));
    g->AddComponent<SphereCollider>()->radius = 0.3f;
    g->AddComponent<Rigidbody>();
    burst.push_back(g);
  }
  for (int s = 0; s < 10; ++s) {
    Steps(25);
    for (size_t i = 0; i < stack.size(); ++i)
      EXPECT_NEAR(stack[i]->transform.position().y, rest[i], 1e-3f) << "box " << i << " after " << (s + 1) * 25 << " steps";
  }
  Steps(250);
  for (GameObject* g : burst) {
    EXPECT_NEAR(g->transform.position().y, 0.3f, 0.05f) << g->name << " rests on the far floor";
    EXPECT_GT(g->transform.position().x, 100.0f) << g->name;
  }
  EXPECT_EQ(HashOfRun(60), HashOfRun(60));
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace physics_test
