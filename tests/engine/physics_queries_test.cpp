// Ray casts, box overlaps and box sweeps: the nearest hit, sorted all-hit results, caller
// buffers, layer masks, trigger handling, exact shapes (not bounding boxes) and colliders seen
// before any physics step.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/PhysicsTestUtil.h"

namespace physics_test {
namespace {

// Keeps the order of the hits, so comparing the names checks the order as well. Every hit must
// have a collider; unused buffer slots may not be passed in.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
  std::vector<std::string> out;
  for (auto& h : hits) out.push_back(h.collider->gameObject().name);
  return out;
}

std::vector<std::string> Names(const std::vector<Collider*>& cs) {
  std::vector<std::string> out;
  for (auto* c : cs) out.push_back(c->gameObject().name);
  return out;
}

// Three boxes along +x, made out of order so that creation order differs from distance order.
class RowTest : public PhysicsTest {
 public:
  // The base SetUp has to run before any object is made. The boxes are unit cubes, so a ray from
  // the origin along +x meets their faces at 1.5, 4.5 and 7.5.
  void SetUp() override {
    PhysicsTest::SetUp();
    far = StaticBox("far", Vector3(8, 0, 0));
    near = StaticBox("near", Vector3(2, 0, 0));
    middle = StaticBox("middle", Vector3(5, 0, 0));
  }
  GameObject *near = nullptr, *middle = nullptr, *far = nullptr;
};

TEST_F(RowTest, RaycastHitsTheNearestCollider) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(1, 0, 0), hit));
  EXPECT_EQ(hit.collider, near->GetComponent<BoxCollider>());
  // The box's centre is at x = 2 and its half width 0.5, so the face is at 1.5. The normal checked
  // below points back towards the ray's start.
  EXPECT_NEAR(hit.distance, 1.5f, 1e-4f);
  EXPECT_NEAR(hit.point.x, 1.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
  EXPECT_EQ(hit.transform(), &near->transform);
  EXPECT_EQ(hit.rigidbody(), nullptr);

  // Distances are in metres, not in multiples of the direction: a direction of length 3 still
  // gives 1.5 and not 0.5.
  auto h = Physics::Raycast(Vector3(0, 0, 0), Vector3(3, 0, 0));  // direction need not be unit length
  ASSERT_TRUE(h);
  EXPECT_NEAR(h->distance, 1.5f, 1e-4f);
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(1, 0, 0), 1.4f)) << "too short";
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(-1, 0, 0))) << "nothing behind";
  // A zero direction cannot be normalised. The query answers with a plain miss.
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 0))) << "no direction";
  EXPECT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(1, 0, 0), 10.0f, Physics::AllLayers, hit));
}

TEST_F(RowTest, RaycastAllIsSortedByDistance) {
  std::vector<RaycastHit> hits = Physics::RaycastAll(Vector3(0, 0, 0), Vector3(1, 0, 0));
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"near", "middle", "far"}));
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_NEAR(hits[0].distance, 1.5f, 1e-4f);
  EXPECT_NEAR(hits[1].distance, 4.5f, 1e-4f);
  EXPECT_NEAR(hits[2].distance, 7.5f, 1e-4f);
  // From the other end the order turns round.
  EXPECT_EQ(Names(Physics::RaycastAll(Vector3(20, 0, 0), Vector3(-1, 0, 0))),
            (std::vector<std::string>{"far", "middle", "near"}));

  // Room for two of the three hits. The nearest two are kept, in order, and the return value is
  // the number written and not the number met.
  std::array<RaycastHit, 2> buffer;
  EXPECT_EQ(Physics::RaycastNonAlloc(Vector3(0, 0, 0), Vector3(1, 0, 0), buffer), 2);
  EXPECT_EQ(buffer[0].collider, near->GetComponent<BoxCollider>());
  EXPECT_EQ(buffer[1].collider, middle->GetComponent<BoxCollider>());
  // Within 5 m lie the faces at 1.5 and 4.5; within 3 m, in the next line, only the one at 1.5.
  EXPECT_EQ(Physics::RaycastNonAlloc(Vector3(0, 0, 0), Vector3(1, 0, 0), buffer, 5.0f), 2);
  EXPECT_EQ(Physics::RaycastNonAlloc(Vector3(0, 0, 0), Vector3(1, 0, 0), buffer, 3.0f), 1);
}

struct MaskCase {
  const char* name;
  friend void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }
  int nearLayer;
  // One bit per layer: an object on layer n is met if bit n is set.
  int mask;
  const char* expected;  // first hit, "" for none
};

class MaskTest : public RowTest, public ::testing::WithParamInterface<MaskCase> {};

// The three boxes lie on different layers: near on the case's layer, middle on 9, and far on the
// one it was created with. The name of the first hit therefore tells which layers the mask let
// through.
TEST_P(MaskTest, LayerMaskChoosesWhatTheRayMeets) {
  near->SetLayer(GetParam().nearLayer);
  middle->SetLayer(9);
  auto hit = Physics::Raycast(Vector3(0, 0, 0), Vector3(1, 0, 0), Physics::Infinity, GetParam().mask);
  std::string got = hit ? hit->collider->gameObject().name : "";
  EXPECT_EQ(got, GetParam().expected);
}

// ~(1 << 8) clears one bit, so only near drops out and middle is met. Layer 31 uses the sign bit
// of an int: its mask is a negative number, so masks have to be tested bit by bit and not with a
// greater-than-zero check.
INSTANTIATE_TEST_SUITE_P(Masks, MaskTest,
                         ::testing::Values(MaskCase{"AllLayers", 8, Physics::AllLayers, "near"},
                                           MaskCase{"OnlyItsLayer", 8, 1 << 8, "near"},
                                           MaskCase{"WithoutItsLayer", 8, ~(1 << 8), "middle"},
                                           MaskCase{"WithoutBothLayers", 8, ~((1 << 8) | (1 << 9)), "far"},
                                           MaskCase{"Nothing", 8, 0, ""},
                                           MaskCase{"LayerThirtyOne", 31, 1 << 31, "near"},
                                           MaskCase{"DefaultSkipsIgnoreRaycast", Physics::IgnoreRaycastLayer,
                                                    Physics::DefaultRaycastLayers, "middle"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TriggerCase {
  const char* name;
  friend void PrintTo(const TriggerCase& c, std::ostream* os) { *os << c.name; }
  // The value for Physics::SetQueriesHitTriggers. It counts only when the call passes UseGlobal;
  // Ignore and Collide decide for themselves.
  bool global;
  QueryTriggerInteraction interaction;
  const char* expected;
};

class TriggerQueryTest : public RowTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerQueryTest, TriggersAreHitAsAsked) {
  near->GetComponent<BoxCollider>()->isTrigger = true;
  Physics::SetQueriesHitTriggers(GetParam().global);
  auto hit = Physics::Raycast(Vector3(0, 0, 0), Vector3(1, 0, 0), Physics::Infinity, Physics::AllLayers,
                              GetParam().interaction);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->gameObject().name, GetParam().expected);
  // This box spans x = 1 to 9 and holds all three colliders, so whether near is listed depends on
  // the trigger rule alone. Ray casts and overlaps have to agree on it.
  auto overlaps = Physics::OverlapBox(Vector3(5, 0, 0), Vector3(4, 1, 1), Quaternion(1, 0, 0, 0), Physics::AllLayers,
                                      GetParam().interaction);
  // Comparing with exactly 1 also catches a collider that is listed twice.
  bool sawTrigger = std::count(overlaps.begin(), overlaps.end(), near->GetComponent<BoxCollider>()) == 1;
  EXPECT_EQ(sawTrigger, std::string(GetParam().expected) == "near");
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, TriggerQueryTest,
    ::testing::Values(TriggerCase{"DefaultHitsTriggers", true, QueryTriggerInteraction::UseGlobal, "near"},
                      TriggerCase{"GlobalOff", false, QueryTriggerInteraction::UseGlobal, "middle"},
                      TriggerCase{"Ignore", true, QueryTriggerInteraction::Ignore, "middle"},
                      TriggerCase{"CollideOverridesGlobal", false, QueryTriggerInteraction::Collide, "near"}),
    [](const auto& info) { return std::string(info.param.name); });

// No step runs anywhere in this test, so each query has to pick up creation, movement, resizing
// and disabling by itself.
TEST_F(PhysicsTest, RaySeesCollidersMadeOrMovedSinceTheLastStep) {
  GameObject* box = StaticBox("box", Vector3(0, 0, 5));
  EXPECT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1))) << "made this frame";
  box->transform.SetPosition(Vector3(0, 3, 5));
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1))) << "moved away";
  EXPECT_TRUE(Physics::Raycast(Vector3(0, 3, 0), Vector3(0, 0, 1)));
  // The box is centred at y = 3 by now. With a height of 8 it spans -1 to 7, which takes in the
  // ray at height 0 again.
  box->GetComponent<BoxCollider>()->size = Vector3(1, 8, 1);
  EXPECT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1))) << "grown back into the ray";
  box->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 3, 0), Vector3(0, 0, 1))) << "disabled";
}

// Between two queries of one frame (no step between them) the scene changes in one way; the
// second query sees the change. A ray along +z at height 0 from x = 0 tells where "box" is.
struct ChangeCase {
  const char* name;
  friend void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }
  // Builds the scene around a unit box "box" at (0, 0, 5) that the ray hits at distance 4.5.
  std::function<GameObject*(PhysicsTest&)> build;
  // Gets the object that carries the collider. Cases that change a holder or a body reach it
  // through the box's parent.
  std::function<void(GameObject& box)> change;
  float distance;  // where the ray then meets the box; negative: it misses
};

class ChangeBetweenQueriesTest : public PhysicsTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(ChangeBetweenQueriesTest, TheNextQuerySeesIt) {
  GameObject* box = GetParam().build(*this);
  // The steps and the first ray make the physics side take in the scene as built, so the second
  // ray can only be right if the change itself is noticed.
  Steps(3);
  auto before = Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1));
  ASSERT_TRUE(before);
  EXPECT_NEAR(before->distance, 4.5f, 1e-3f);
  GetParam().change(*box);
  auto after = Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1));
  if (GetParam().distance < 0) {
    EXPECT_FALSE(after) << "at " << (after ? after->distance : 0.0f);
  } else {
    ASSERT_TRUE(after);
    // All builders name the collider's object "box", the ball included, so this check fits every
    // case.
    EXPECT_EQ(after->collider->gameObject().name, "box");
    EXPECT_NEAR(after->distance, GetParam().distance, 1e-3f);
  }
}

GameObject* LoneBox(PhysicsTest&) { return PhysicsTest::StaticBox("box", Vector3(0, 0, 5)); }
GameObject* LoneBall(PhysicsTest&) {
  GameObject* ball = PhysicsTest::Object("box", Vector3(0, 0, 5));
  ball->AddComponent<SphereCollider>();
  return ball;
}
// The holder stands at the box's own place, which makes the box's local position zero. Scaling the
// holder then stretches the box without moving it.
GameObject* BoxInAHolder(PhysicsTest&) {
  GameObject* holder = PhysicsTest::Object("holder", Vector3(0, 0, 5));
  GameObject* box = PhysicsTest::Object("box", Vector3(0, 0, 5), &holder->transform);
  box->AddComponent<BoxCollider>();
  return box;
}
// Makes the same unit box part of a kinematic body, so that its move goes through a Rigidbody and
// not through a static collider.
GameObject* KinematicBox(PhysicsTest&) {
  GameObject* box = PhysicsTest::StaticBox("box", Vector3(0, 0, 5));
  box->AddComponent<Rigidbody>()->isKinematic = true;
  return box;
}
// A body whose collider sits on a child 1 m behind the body's origin.
GameObject* BodyWithAChildCollider(PhysicsTest&) {
  GameObject* body = PhysicsTest::Object("body", Vector3(0, 0, 4));
  auto* rb = body->AddComponent<Rigidbody>();
  rb->useGravity = false;
  // Being kinematic, the body stays put during the steps before the first query.
  rb->isKinematic = true;
  GameObject* box = PhysicsTest::Object("box", Vector3(0, 0, 5), &body->transform);
  box->AddComponent<BoxCollider>();
  return box;
}

// Each distance is the collider's new centre on z less its half depth. Turned by 45 degrees a unit
// box leads with an edge sqrt(0.5) ahead of its centre, which gives 4.29. Scaled by 3 it has a
// half depth of 1.5, which gives 3.5. With its body moved to 6, the child 1 m behind is at 7,
// which gives 6.5. Moved to -1 within a body at 4 it is at 3, which gives 2.5.
INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeBetweenQueriesTest,
    ::testing::Values(
        ChangeCase{"MovedAway", LoneBox, [](GameObject& b) { b.transform.SetPosition(Vector3(0, 3, 5)); }, -1},
        ChangeCase{"MovedCloser", KinematicBox, [](GameObject& b) { b.transform.localPosition = Vector3(0, 0, 3); }, 2.5f},
        ChangeCase{"Turned", LoneBox, [](GameObject& b) { b.transform.SetRotation(EulerToQuat(Vector3(0, 45, 0))); },
                   5.0f - std::sqrt(0.5f)},
        ChangeCase{"Scaled", LoneBox, [](GameObject& b) { b.transform.localScale = Vector3(1, 1, 3); }, 3.5f},
        ChangeCase{"ItsParentMoved", BoxInAHolder,
                   [](GameObject& b) { b.parent()->transform.localPosition = Vector3(0, 0, 7); }, 6.5f},
        ChangeCase{"ItsParentScaled", BoxInAHolder,
                   [](GameObject& b) { b.parent()->transform.localScale = Vector3(1, 1, 3); }, 3.5f},
        ChangeCase{"GivenANewParent", BoxInAHolder,
                   [](GameObject& b) {
                     GameObject* other = PhysicsTest::Object("other", Vector3(0, 0, 2));
                     b.transform.SetParent(&other->transform, false);  // keeps its local place: other's origin
                   },
                   1.5f},
        ChangeCase{"ItsBodyMoved", BodyWithAChildCollider,
                   [](GameObject& b) { b.parent()->transform.localPosition = Vector3(0, 0, 6); }, 6.5f},
        ChangeCase{"MovedWithinItsBody", BodyWithAChildCollider,
                   [](GameObject& b) { b.transform.localPosition = Vector3(0, 0, -1); }, 2.5f},
        ChangeCase{"GrownByItsSize", LoneBox, [](GameObject& b) { b.GetComponent<BoxCollider>()->size = Vector3(1, 1, 5); }, 2.5f},
        ChangeCase{"GrownByItsRadius", LoneBall, [](GameObject& b) { b.GetComponent<SphereCollider>()->radius = 1.5f; }, 3.5f},
        ChangeCase{"ShiftedByItsCentre", LoneBall,
                   [](GameObject& b) { b.GetComponent<SphereCollider>()->center = Vector3(0, 0, 2); }, 6.5f},
        ChangeCase{"MovedAfterAThousandOtherChanges", LoneBox,
                   [](GameObject& b) {
                     GameObject* idle = PhysicsTest::Object("idle", Vector3(0.0f));
                     // The box's single move is wrapped in two batches of 1000 writes to an object
                     // without a collider. A list of changes with limited room would lose it here,
                     // whether it dropped its oldest entries or its newest.
                     for (int i = 0; i < 1000; ++i) idle->transform.localPosition = Vector3(static_cast<float>(i), 0, 0);
                     b.transform.localPosition = Vector3(0, 0, 3);
                     for (int i = 0; i < 1000; ++i) idle->transform.localPosition = Vector3(0, static_cast<float>(i), 0);
                   },
                   2.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, UnlimitedDownwardRayFindsTheLowestTerrainPoint) {
  // Terrain 21 x 21 samples, 0.5 m apart, heights rising with x; a tree above it.
  std::vector<float> heights(21 * 21);
  // Samples are stored row by row, with x running fastest, at index z * 21 + x. Sample 12 gives
  // 0.25 * 12 - 3 = 0, the ground height used below.
  for (int z = 0; z < 21; ++z)
    for (int x = 0; x < 21; ++x) heights[static_cast<size_t>(z * 21 + x)] = 0.25f * static_cast<float>(x) - 3.0f;
  // 20 gaps of 0.5 m make a field 10 m wide, so from this corner it covers -5 to 5 in x and z.
  // World x = 1 is (1 + 5) / 0.5 = sample 12.
  GameObject* terrain = Object("terrain", Vector3(-5, 0, -5));
  auto* field = terrain->AddComponent<TerrainCollider>();
  field->SetHeights(21, 21, heights, 0.5f);
  StaticBox("tree", Vector3(1, 2, 1), Vector3(1, 4, 1));
  // At x = 1 (sample 12) the ground is at 0.
  std::array<RaycastHit, 10> hits;
  // No maximum distance is given, so the ray goes on past the tree's top at y = 4 and reaches the
  // ground 100 m below its start. Hits come nearest first, which puts the lowest one last.
  int n = Physics::RaycastNonAlloc(Vector3(1, 100, 1), Vector3(0, -1, 0), hits);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(hits[0].collider->gameObject().name, "tree");
  EXPECT_EQ(hits[1].collider, field);
  EXPECT_NEAR(hits[1].point.y, 0.0f, 1e-3f);
  EXPECT_NEAR(hits[1].distance, 100.0f, 1e-3f);
  // At the field's far corner.
  auto h = Physics::Raycast(Vector3(4.9f, 100, 4.9f), Vector3(0, -1, 0));
  ASSERT_TRUE(h);
  // x = 4.9 lies at (4.9 + 5) / 0.5 = 19.8 samples, between two columns, so the height has to be
  // interpolated.
  EXPECT_NEAR(h->point.y, 0.25f * 19.8f - 3.0f, 1e-3f);
  // The ground rises 0.5 m per metre along x: its normal is (-0.5, 1, 0) normalised.
  EXPECT_NEAR(h->normal.x, -0.5f / std::sqrt(1.25f), 1e-3f);
  EXPECT_NEAR(h->normal.y, 1.0f / std::sqrt(1.25f), 1e-3f);
  EXPECT_FALSE(Physics::Raycast(Vector3(8, 100, 0), Vector3(0, -1, 0))) << "off the field";
}

TEST_F(PhysicsTest, RayHitsTheChildColliderOfABodyAndASphereRoundly) {
  GameObject* body = Object("dino", Vector3(0, 0, 0));
  body->AddComponent<Rigidbody>()->useGravity = false;
  GameObject* head = Object("head", Vector3(0, 2, 3), &body->transform);
  auto* headBall = head->AddComponent<SphereCollider>();
  GameObject* tail = Object("tail", Vector3(0, -2, 3), &body->transform);
  tail->AddComponent<BoxCollider>();
  // The ray passes 0.3 m above the ball's centre and enters at z = 3 - sqrt(0.25 - 0.09) = 2.6,
  // where the normal is (0, 0.6, -0.8). The ball's bounding box would have been met at 2.5 with a
  // normal straight along z.
  auto hit = Physics::Raycast(Vector3(0, 2.3f, 0), Vector3(0, 0, 1));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, headBall);
  // The head has no Rigidbody of its own; the hit names the one on its parent.
  EXPECT_EQ(hit->rigidbody(), body->GetComponent<Rigidbody>());
  Vector3 expectedNormal = glm::normalize(hit->point - Vector3(0, 2, 3));
  EXPECT_NEAR(glm::dot(hit->normal, expectedNormal), 1.0f, 1e-3f);
  EXPECT_NEAR(glm::length(hit->point - Vector3(0, 2, 3)), 0.5f, 1e-3f);
  auto low = Physics::Raycast(Vector3(0, -2, 0), Vector3(0, 0, 1));
  ASSERT_TRUE(low);
  EXPECT_EQ(low->collider->gameObject().name, "tail");
}

TEST_F(PhysicsTest, RayHitsAConcaveMesh) {
  // A V-shaped trough: the ray down the middle meets its bottom edge.
  GameObject* g = Object("trough", Vector3(0, 0, 0));
  // The four triangles form two slopes with y = |x|, open at the top. At x = 0.5 the surface is at
  // 0.5, while a convex hull round the same points would close the trough and be hit at y = 2.
  g->AddComponent<MeshCollider>()->SetMesh({{-2, 2, -1}, {0, 0, -1}, {2, 2, -1}, {-2, 2, 1}, {0, 0, 1}, {2, 2, 1}},
                                           {0, 1, 4, 0, 4, 3, 1, 2, 5, 1, 5, 4});
  auto hit = Physics::Raycast(Vector3(0.5f, 10, 0), Vector3(0, -1, 0));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 0.5f, 1e-3f);
  EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
}

TEST_F(PhysicsTest, RayStartingInsideAColliderMissesIt) {
  StaticBox("room", Vector3(0, 0, 0), Vector3(4, 4, 4));
  GameObject* ball = Object("ball", Vector3(0, 0, 0));
  ball->AddComponent<SphereCollider>();
  StaticBox("beyond", Vector3(0, 0, 6));
  auto hits = Physics::RaycastAll(Vector3(0, 0, 0), Vector3(0, 0, 1));
  // The ray starts inside both the room and the ball. Neither is reported, not even at distance 0
  // or on the way out.
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"beyond"}));
  // From outside, the same colliders are met on the way in.
  EXPECT_EQ(Names(Physics::RaycastAll(Vector3(0, 0, -10), Vector3(0, 0, 1))),
            (std::vector<std::string>{"room", "ball", "beyond"}));
}

// ---- box overlap ----

class GridTest : public PhysicsTest {
 public:
  // Balls of radius 0.25 on a 5 x 5 grid in the x-z plane, 1 m apart, from (0, 0, 0) to (4, 0, 4).
  void SetUp() override {
    PhysicsTest::SetUp();
    for (int z = 0; z < 5; ++z)
      for (int x = 0; x < 5; ++x) {
        // The name holds x first and then z, while z is the outer loop, so the balls are created
        // as b00, b10, b20 and so on. The buffer test below depends on this order.
        GameObject* g = Object("b" + std::to_string(x) + std::to_string(z),
                               Vector3(static_cast<float>(x), 0, static_cast<float>(z)));
        g->AddComponent<SphereCollider>()->radius = 0.25f;
      }
  }
};

struct OverlapCase {
  const char* name;
  friend void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }
  // half holds half extents: the box reaches that far from its centre in both directions of each
  // axis.
  Vector3 center, half;
  float yawDegrees;
  size_t expected;
};

class OverlapTest : public GridTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapTest, CountsTheCollidersInsideTheBox) {
  const OverlapCase& c = GetParam();
  auto found = Physics::OverlapBox(c.center, c.half, EulerToQuat(Vector3(0, c.yawDegrees, 0)));
  EXPECT_EQ(found.size(), c.expected);
}

// ThreeByTwo spans x = -0.1 to 2.1 and z = -0.1 to 1.1, which takes in 3 columns and 2 rows. In
// CornersOfTheBoundingBoxes the nearest point is 0.18 m from a ball's centre on each axis, 0.31 m
// in all, beyond the radius of 0.25. TurnedDiamond reaches 0.8 * sqrt(2) = 1.13 m along x and z,
// enough for the centre ball and its four neighbours at 1 m; the diagonal ones at 1.41 m lie
// outside its faces.
INSTANTIATE_TEST_SUITE_P(
    Boxes, OverlapTest,
    ::testing::Values(OverlapCase{"Everything", Vector3(2, 0, 2), Vector3(3, 1, 3), 0, 25},
                      OverlapCase{"ThreeByTwo", Vector3(1, 0, 0.5f), Vector3(1.1f, 0.1f, 0.6f), 0, 6},
                      OverlapCase{"OneBall", Vector3(3, 0, 3), Vector3(0.1f, 0.1f, 0.1f), 0, 1},
                      OverlapCase{"BetweenBalls", Vector3(2.5f, 0, 2.5f), Vector3(0.2f, 0.2f, 0.2f), 0, 0},
                      // Reaches into the balls' bounding boxes but not the balls themselves.
                      OverlapCase{"CornersOfTheBoundingBoxes", Vector3(2.5f, 0.5f, 2.5f), Vector3(0.32f, 0.32f, 0.32f),
                                  0, 0},
                      OverlapCase{"TurnedDiamond", Vector3(2, 0, 2), Vector3(0.8f, 0.1f, 0.8f), 45, 5},
                      OverlapCase{"AboveTheGrid", Vector3(2, 2, 2), Vector3(3, 0.5f, 3), 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GridTest, OverlapBoxFillsTheBufferInCreationOrderAndStops) {
  std::array<Collider*, 10> buffer{};
  // The box holds all 25 balls, but the call fills the 10 slots and returns 10. It gives no sign
  // that more would have matched.
  int n = Physics::OverlapBox(Vector3(2, 0, 2), Vector3(3, 1, 3), Quaternion(1, 0, 0, 0), buffer);
  EXPECT_EQ(n, 10);
  std::vector<Collider*> got(buffer.begin(), buffer.end());
  // The full first row and then the second: creation order, as overlaps have no distance to sort
  // by.
  EXPECT_EQ(Names(got), (std::vector<std::string>{"b00", "b10", "b20", "b30", "b40", "b01", "b11", "b21", "b31", "b41"}));
  Find("b11")->SetLayer(5);
  // The mask leaves out only layer 5, where b11 now is, and that is the one ball this small box
  // touches. The next call asks for layer 5 alone and finds it.
  n = Physics::OverlapBox(Vector3(1, 0, 1), Vector3(0.1f, 0.1f, 0.1f), Quaternion(1, 0, 0, 0), buffer, ~(1 << 5));
  EXPECT_EQ(n, 0);
  n = Physics::OverlapBox(Vector3(1, 0, 1), Vector3(0.1f, 0.1f, 0.1f), Quaternion(1, 0, 0, 0), buffer, 1 << 5);
  EXPECT_EQ(n, 1);
}

TEST_F(PhysicsTest, OverlapBoxFindsBodiesTerrainAndTriggers) {
  std::vector<float> flat(16, 0.0f);
  Object("terrain", Vector3(-2, 0, -2))->AddComponent<TerrainCollider>()->SetHeights(4, 4, flat, 1.0f);
  GameObject* enemy = Object("enemy", Vector3(0, 1, 0));
  enemy->AddComponent<CapsuleCollider>();
  enemy->AddComponent<Rigidbody>()->isKinematic = true;
  StaticBox("zone", Vector3(0, 1, 0), Vector3(4, 2, 4))->GetComponent<BoxCollider>()->isTrigger = true;
  // The box spans y = -0.1 to 1.9, so it just dips through the flat ground at 0 and also holds the
  // middle of the enemy and the zone. The zone is listed although it is a trigger, as no
  // interaction is passed.
  auto found = Physics::OverlapBox(Vector3(0, 0.9f, 0), Vector3(0.5f, 1.0f, 0.5f));
  EXPECT_EQ(Names(found), (std::vector<std::string>{"terrain", "enemy", "zone"}));
}

// ---- box sweep ----

TEST_F(PhysicsTest, BoxCastFindsTheFirstSurfaceInItsWay) {
  Floor(0.0f);
  StaticBox("crate", Vector3(0, 0.5f, 4));
  RaycastHit hit;
  ASSERT_TRUE(Physics::BoxCast(Vector3(0, 5, 0), Vector3(0.5f), Vector3(0, -1, 0), Quaternion(1, 0, 0, 0), 10.0f, hit));
  EXPECT_EQ(hit.collider->gameObject().name, "floor");
  // The distance is how far the box travels, not how far its centre was from the surface: 5 less
  // the half height of 0.5 is 4.5. The hit point still lies on the floor.
  EXPECT_NEAR(hit.distance, 4.5f, 0.01f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(hit.point.y, 0.0f, 0.01f);

  // With its centre at 0.6 and a half height of 0.4 the box glides 0.2 m above the floor and
  // cannot catch on it. The crate's face is at z = 3.5, less the half depth of 0.4 gives 3.1,
  // which is why a limit of 3.0 below finds nothing.
  ASSERT_TRUE(Physics::BoxCast(Vector3(0, 0.6f, 0), Vector3(0.4f), Vector3(0, 0, 1), hit));
  EXPECT_EQ(hit.collider->gameObject().name, "crate");
  EXPECT_NEAR(hit.distance, 3.1f, 0.01f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);

  EXPECT_FALSE(Physics::BoxCast(Vector3(0, 0.6f, 0), Vector3(0.4f), Vector3(0, 0, 1), Quaternion(1, 0, 0, 0), 3.0f,
                                hit))
      << "stops short";
  EXPECT_FALSE(Physics::BoxCast(Vector3(0, 5, 0), Vector3(0.5f), Vector3(0, 1, 0), hit)) << "nothing above";
}

TEST_F(PhysicsTest, BoxCastAllListsStartOverlapsFirstThenTheRestInOrder) {
  // The capsule overlaps the box where the sweep begins, as when an enemy sweeps ahead from its
  // own position. BoxCast leaves such a collider out, while BoxCastAll and BoxCastNonAlloc list it
  // first.
  GameObject* self = Object("enemy", Vector3(0, 1, 0));
  self->AddComponent<CapsuleCollider>();
  // Tree, rock and gate are created in a different order from their distances, so the order of the
  // results can only come from sorting.
  StaticBox("tree", Vector3(0, 1.5f, 6));
  StaticBox("rock", Vector3(0, 1.5f, 3));
  GameObject* gate = StaticBox("gate", Vector3(0, 1.5f, 4.5f));
  gate->GetComponent<BoxCollider>()->isTrigger = true;
  Vector3 top(0, 2, 0);
  RaycastHit single;
  ASSERT_TRUE(Physics::BoxCast(top, Vector3(0.5f), Vector3(0, 0, 1), single));
  EXPECT_EQ(single.collider->gameObject().name, "rock") << "the box's own starting overlap is not the first hit";

  auto hits = Physics::BoxCastAll(top, Vector3(0.5f), Vector3(0, 0, 1), Quaternion(1, 0, 0, 0), 8.0f);
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"enemy", "rock", "gate", "tree"}));
  ASSERT_EQ(hits.size(), 4u);
  // An overlap at the start has a distance of exactly 0. The others are the near face less the
  // box's half depth: 2.5 - 0.5 = 2, 4 - 0.5 = 3.5 and 5.5 - 0.5 = 5.
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_NEAR(hits[1].distance, 2.0f, 0.01f);
  EXPECT_NEAR(hits[2].distance, 3.5f, 0.01f);
  EXPECT_NEAR(hits[3].distance, 5.0f, 0.01f);

  std::array<RaycastHit, 10> buffer;
  int n = Physics::BoxCastNonAlloc(top, Vector3(0.5f), Vector3(0, 0, 1), buffer, Quaternion(1, 0, 0, 0), 8.0f,
                                   Physics::AllLayers, QueryTriggerInteraction::Ignore);
  // Ignoring triggers takes out the gate, which leaves enemy, rock and tree.
  EXPECT_EQ(n, 3);
  EXPECT_EQ(buffer[2].collider->gameObject().name, "tree");
  std::array<RaycastHit, 2> small;
  // The overlap at the start takes up a slot of the buffer too, so of two slots only one is left
  // for something ahead.
  EXPECT_EQ(Physics::BoxCastNonAlloc(top, Vector3(0.5f), Vector3(0, 0, 1), small), 2);
  EXPECT_EQ(small[1].collider->gameObject().name, "rock");
}

TEST_F(PhysicsTest, TurnedBoxCastSweepsTheTurnedBox) {
  StaticBox("wall", Vector3(0, 0, 5), Vector3(10, 10, 1));
  RaycastHit hit;
  // A 2 x 2 box turned 45 degrees about y leads with a corner: sqrt(2) ahead of its centre.
  ASSERT_TRUE(Physics::BoxCast(Vector3(0, 0, 0), Vector3(1, 1, 1), Vector3(0, 0, 1), EulerToQuat(Vector3(0, 45, 0)),
                               10.0f, hit));
  // The wall's face is at z = 4.5, so the turned box travels about 3.09 m. Sweeping the box
  // without its rotation would give 3.5.
  EXPECT_NEAR(hit.distance, 4.5f - std::sqrt(2.0f), 0.01f);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {

// A static collider that has stood still for a while is found where it is now after any change
// of it or of its ancestors, at the next query, without a step in between.
TEST_F(PhysicsTest, AQuerySeesEveryChangeOfAStillColliderAndItsAncestors) {
  struct Case {
    const char* what;
    std::function<void(GameObject& holder, GameObject& box)> change;
    Vector3 rayFrom;  // a ray along +z from here hits the box after the change, and not before
  };
  // Turning the holder by 90 degrees swings the box from (0, 0, 5) to (5, 0, 0), so that ray
  // starts at z = -5 to have it ahead. With the holder 8 times as tall the box spans y = -4 to 4
  // and reaches the ray at height 3.
  const Case cases[] = {
      {"the holder moved", [](GameObject& h, GameObject&) { h.transform.localPosition = Vector3(0, 3, 0); }, Vector3(0, 3, 0)},
      {"the holder turned", [](GameObject& h, GameObject&) { h.transform.localRotation = EulerToQuat({0, 90, 0}); }, Vector3(5, 0, -5)},
      {"the holder grew", [](GameObject& h, GameObject&) { h.transform.localScale = Vector3(1, 8, 1); }, Vector3(0, 3, 0)},
      {"the box moved in the holder", [](GameObject&, GameObject& b) { b.transform.localPosition = Vector3(-4, 0, 5); }, Vector3(-4, 0, 0)},
      {"the box given to a far parent", [](GameObject&, GameObject& b) {
         GameObject* far = CreateObject("far");
         far->transform.localPosition = Vector3(0, -6, 0);
         // With false the box keeps its local position (0, 0, 5) and so lands at (0, -6, 5), in
         // front of its ray.
         b.transform.SetParent(&far->transform, false);
       }, Vector3(0, -6, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* holder = Object("holder", Vector3(0.0f));
    GameObject* box = Object("box", Vector3(0, 0, 5), &holder->transform);
    box->AddComponent<BoxCollider>();
    // Lets the collider stand still for a few steps first, so the change comes to one that has
    // settled and not to one that was just made.
    Steps(3);
    RaycastHit hit;
    // Shows that the ray misses before the change, so the hit afterwards can only come from the
    // change. As an ASSERT it ends the whole test, not just this case.
    ASSERT_FALSE(Physics::Raycast(c.rayFrom, Vector3(0, 0, 1), hit, 20.0f));
    c.change(*holder, *box);
    EXPECT_TRUE(Physics::Raycast(c.rayFrom, Vector3(0, 0, 1), hit, 20.0f));
    Destroy(holder);
    // After the last change the box hangs under "far", which destroying the holder does not reach,
    // so that parent is destroyed as well.
    if (box->parent() != holder) Destroy(box->parent());
    Steps(1);
  }
}

}  // namespace physics_test
