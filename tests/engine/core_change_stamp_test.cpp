// The transforms' change stamps: every kind of change to an object or to one of its ancestors
// moves its hierarchy stamp on, and reading a pose or changing an unrelated object does not.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/Engine.h"
#include "core/Log.h"

using namespace engine;

namespace {

// Every check follows one pattern: read ChangeClock::Now(), make a change, then compare a stamp
// with that reading. A stamp above the reading means the change was counted; one at or below it
// means it was not. The fixture builds a chain of root, parent and child, with a sibling beside
// the child and an unconnected object, so a change can be made above, beside or away from the
// child.
class ChangeStampTest : public ::testing::Test {
 public:
  void SetUp() override {
    Log::SetQuiet(true);
    Engine::Create();
    root = CreateObject("root");
    parent = CreateObject("parent", &root->transform);
    child = CreateObject("child", &parent->transform);
    sibling = CreateObject("sibling", &parent->transform);
    other = CreateObject("other");
  }
  void TearDown() override { Engine::Destroy(); }
  GameObject *root = nullptr, *parent = nullptr, *child = nullptr, *sibling = nullptr, *other = nullptr;
};

TEST_F(ChangeStampTest, WhatMovesAnObjectsStamp) {
  struct Case {
    const char* what;
    std::function<void(ChangeStampTest&)> change;
    bool moves;
  };
  // Order matters, because the cases share one hierarchy. The case that gives the child another
  // parent comes last: after it the child hangs under other, so moving other would move its stamp
  // and scaling the old parent would not.
  const Case cases[] = {
      {"reading poses", [](ChangeStampTest& t) {
         (void)t.child->transform.position();
         (void)t.child->transform.eulerAngles();
         (void)t.child->transform.TransformPoint(Vector3(1.0f));
       }, false},
      {"assigning its position", [](ChangeStampTest& t) { t.child->transform.localPosition = Vector3(1, 2, 3); }, true},
      {"adding to its position", [](ChangeStampTest& t) { t.child->transform.localPosition += Vector3(0, 1, 0); }, true},
      {"placing it in the world", [](ChangeStampTest& t) { t.child->transform.SetPosition(Vector3(4, 0, 0)); }, true},
      {"turning it", [](ChangeStampTest& t) { t.child->transform.Rotate(Vector3(0, 30, 0)); }, true},
      {"scaling its parent", [](ChangeStampTest& t) { t.parent->transform.localScale *= 2.0f; }, true},
      {"turning the root", [](ChangeStampTest& t) { t.root->transform.SetRotation(EulerToQuat({0, 90, 0})); }, true},
      {"moving its sibling", [](ChangeStampTest& t) { t.sibling->transform.localPosition = Vector3(9, 9, 9); }, false},
      {"moving an unrelated object", [](ChangeStampTest& t) { t.other->transform.SetPosition(Vector3(5, 5, 5)); }, false},
      {"giving it another parent", [](ChangeStampTest& t) { t.child->transform.SetParent(&t.other->transform); }, true},
  };
  for (const Case& c : cases) {  // in turn, on the same objects
    SCOPED_TRACE(c.what);
    // Read anew in each case, so that stamps left by earlier cases lie at or below it and only
    // this case's change can rise above it.
    const uint64_t seen = ChangeClock::Now();
    EXPECT_LE(child->transform.hierarchyStamp(), seen);
    c.change(*this);
    EXPECT_EQ(child->transform.hierarchyStamp() > seen, c.moves);
  }
}

TEST_F(ChangeStampTest, PoseAndScaleAreStampedApart) {
  uint64_t seen = ChangeClock::Now();
  child->transform.localScale = Vector3(2.0f);
  EXPECT_LE(child->transform.poseStamp(), seen) << "a new scale is not a move";
  EXPECT_GT(child->transform.scaleStamp(), seen);
  // A second reading, since the scale stamp already passed the first one and would fail the last
  // check.
  seen = ChangeClock::Now();
  child->transform.localRotation = EulerToQuat({10, 0, 0});
  EXPECT_GT(child->transform.poseStamp(), seen);
  EXPECT_LE(child->transform.scaleStamp(), seen) << "a turn is not a new scale";
}

}  // namespace
