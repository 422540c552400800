// Animation controllers: states with length and looping, normalized time, speed, playing by
// name, parameters and transitions, timed events calling bound methods, procedural poses.
#include <gtest/gtest.h>

#include "core/Object.h"
#include "render/Animator.h"
#include "render_test_util.h"

using namespace engine;

namespace {

// Keeps the called names in order, repeats included, so a test can compare the whole sequence or
// count the calls.
class EventReceiver : public Component {
 public:
  std::vector<std::string> calls;
  void Awake() override {
    // The bound name is the string that AddEvent refers to; the lambda holds this, so it is valid
    // only as long as the component lives.
    BindMethod("OnStar", [this] { calls.push_back("OnStar"); });
    BindMethod("OnStep", [this] { calls.push_back("OnStep"); });
  }
};

class RenderAnimator : public dino_test::RenderTest {
 protected:
  // The receiver sits on the same object as the animator, which is where the events find their
  // methods. A second call would replace the receiver pointer.
  Animator* MakeAnimator() {
    GameObject* go = CreateObject("giftBox");
    receiver = go->AddComponent<EventReceiver>();
    return go->AddComponent<Animator>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  EventReceiver* receiver = nullptr;
};

}  // namespace

TEST_F(RenderAnimator, DefaultStateAndNormalizedTime) {
  Animator* a = MakeAnimator();
  a->AddState("idle", 2.0f, true);
  a->AddState("open", 0.5f, false);
  // The state added first is entered without a call to Play. A frame is 1/60 s, so 30 frames are
  // 0.5 s, a quarter of the 2 s state.
  Frames(30);
  AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("idle"));
  EXPECT_TRUE(info.IsName("Base Layer.idle"));
  EXPECT_FALSE(info.IsName("open"));
  EXPECT_NEAR(info.normalizedTime, 0.25f, 1e-4f);
  EXPECT_FLOAT_EQ(info.length, 2.0f);
  // A clip that does not loop keeps counting past 1.
  a->Play("open");
  // 60 frames are 1 s, twice the 0.5 s length, hence 2.0.
  Frames(60);
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.0f, 1e-3f);
}

TEST_F(RenderAnimator, SpeedEnabledFlagAndPlayAtATime) {
  Animator* a = MakeAnimator();
  a->AddState("walk", 1.0f, true);
  a->speed = 2;
  // 15 frames are 0.25 s, and speed 2 makes that 0.5 of the 1 s state.
  Frames(15);
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
  a->speed = 0;
  Frames(15);
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
  // Speed goes back to 1 first, so that only the enabled flag can hold the time still.
  a->speed = 1;
  a->SetEnabled(false);
  Frames(15);
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f) << "a disabled animator stands still";
  a->SetEnabled(true);
  a->Play("walk", -1, 0.9f);
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.9f, 1e-6f) << "Play takes effect at once";
  // Cleared so that the count covers just the next call. An unknown state name leaves the current
  // state playing and warns once.
  warnings_.clear();
  a->Play("fly");
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("walk"));
  EXPECT_EQ(warnings_.size(), 1u);
}

TEST_F(RenderAnimator, EventsCallBoundMethodsWhenTheirTimePasses) {
  Animator* a = MakeAnimator();
  a->AddState("star", 1.0f, false);
  a->AddEvent("star", 0.5f, "OnStar");
  // 29 frames reach 0.483 s and 31 reach 0.517 s. The checks avoid frame 30, which lands on the
  // event time itself, where rounding would decide.
  Frames(29);
  EXPECT_TRUE(receiver->calls.empty());
  Frames(2);
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"OnStar"}));
  // The time runs on to about 2.5, so a looping clip would have fired again at 1.5.
  Frames(120);
  EXPECT_EQ(receiver->calls.size(), 1u) << "a clip that does not loop fires once";
  // Replaying fires again; an event at the very start fires on entry.
  a->AddEvent("star", 0.0f, "OnStep");
  a->Play("star");
  // One frame reaches 0.017 s: past the event at 0 but short of the one at 0.5, so OnStar is not
  // repeated.
  Frames(1);
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"OnStar", "OnStep"}));
}

TEST_F(RenderAnimator, LoopingEventsFireEveryCycleInOrder) {
  Animator* a = MakeAnimator();
  a->AddState("run", 1.0f, true);
  a->AddEvent("run", 0.75f, "OnStep");
  // Added after the later event on purpose: the calls must come in order of time, not of adding.
  a->AddEvent("run", 0.25f, "OnStar");
  Frame();
  receiver->calls.clear();
  a->Advance(2.3f);  // from 1/60 to ~2.32: 0.25, 0.75, 1.25, 1.75 and 2.25; 2.75 is not reached
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"OnStar", "OnStep", "OnStar", "OnStep", "OnStar"}));
}

TEST_F(RenderAnimator, EventWithoutReceiverWarns) {
  Animator* a = MakeAnimator();
  a->AddState("s", 1.0f, false);
  a->AddEvent("s", 0.1f, "Nobody");
  // This frame stops at 0.017 s, before the event at 0.1, so the warning counted below comes from
  // Advance.
  Frame();
  warnings_.clear();
  a->Advance(0.5f);
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("Nobody"), std::string::npos);
}

TEST_F(RenderAnimator, TransitionsOnTriggersBoolsAndExitTime) {
  Animator* a = MakeAnimator();
  a->AddState("idle", 1.0f, true);
  a->AddState("open", 0.5f, false);
  a->AddState("dead", 1.0f, false);
  // The first rule needs the trigger. The second has no condition and leaves "open" at normalized
  // time 1. The third has an empty source, which stands for any state.
  a->AddTransition({"idle", "open", {{ConditionMode::If, "open", 0}}, false, 1, false});
  a->AddTransition({"open", "idle", {}, true, 1.0f, false});
  a->AddTransition({"", "dead", {{ConditionMode::If, "isDead", 0}}, false, 1, false});
  Frames(5);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("idle"));
  a->SetTrigger("open");
  Frame();
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("open"));
  EXPECT_FALSE(a->IsTriggerSet("open")) << "the transition used the trigger";
  // The clip lasts 30 frames; the extra one keeps rounding from leaving it just short of its end.
  Frames(31);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("idle")) << "back once the clip has played";
  a->SetBool("isDead", true);
  Frame();
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("dead"));
  Frames(5);
  EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("dead")) << "no re-entry from any state into itself";
  // isDead stays true, so the rule's condition holds on every frame. Re-entry would keep resetting
  // the time to near 0, while five undisturbed frames give at least 0.083.
  EXPECT_GT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.05f);
}

TEST_F(RenderAnimator, PosesFollowTheClipPositionOnCopiesToo) {
  Animator* a = MakeAnimator();
  GameObject* leg = CreateObject("leg", &a->transform());
  (void)leg;
  a->AddState("walk", 1.0f, true);
  // The pose gets the animator it runs for and looks up the leg there. A captured leg pointer
  // would make the copy move the original's leg.
  a->SetPose("walk", [](Animator& self, float t) {
    self.transform().Find("leg")->SetLocalEulerAngles({t * 90.0f, 0, 0});
  });
  a->Advance(1.25f);
  EXPECT_NEAR(a->transform().Find("leg")->localEulerAngles().x, 22.5f, 1e-3f) << "looping: the fraction of the time";
  GameObject* copy = Instantiate(a->gameObject());
  auto* b = copy->GetComponent<Animator>();
  // Play applies the pose without waiting for a frame: 0.5 * 90 is 45 degrees.
  b->Play("walk", -1, 0.5f);
  EXPECT_NEAR(copy->transform.Find("leg")->localEulerAngles().x, 45.0f, 1e-3f);
  EXPECT_NEAR(a->transform().Find("leg")->localEulerAngles().x, 22.5f, 1e-3f) << "the original is not moved";
  // A clip that does not loop holds its last pose.
  std::vector<float> seen;
  a->AddState("jump", 1.0f, false);
  a->SetPose("jump", [&](float t) { seen.push_back(t); });
  a->Play("jump");
  // 3 s in a 1 s clip would be 3.0, but the pose receives a position held at exactly 1.
  a->Advance(3.0f);
  EXPECT_EQ(seen.back(), 1.0f);
}

// A star shown once per level plays from its beginning each time it is shown; a disabled
// animator on a shown object only pauses; keepStateOnDisable keeps the place.
TEST_F(RenderAnimator, ShowingTheObjectAgainStartsOverUnlessTheStateIsKept) {
  Animator* a = MakeAnimator();
  a->AddState("sing", 1.0f, false);
  Frames(45);
  ASSERT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f, 1e-4f);
  // Hiding and showing with no frame between is enough to restart the state. The next 15 frames
  // then give 0.25 instead of 1.0.
  a->gameObject().SetActive(false);
  a->gameObject().SetActive(true);
  Frames(15);
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f, 1e-4f) << "from the beginning";
  a->keepStateOnDisable = true;
  a->gameObject().SetActive(false);
  a->gameObject().SetActive(true);
  Frames(15);
  // 0.25 from before plus 15 frames more; a restart would give 0.25 again.
  EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f) << "kept";
}
