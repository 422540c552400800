// Scale tweens: eased from the scale they found to the target, once or looped back and forth for
// ever, run by game time.
#include <gtest/gtest.h>

#include "core/Engine.h"
#include "core/Log.h"
#include "core/Tween.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    Engine::Create();
  }
  void TearDown() override { Engine::Destroy(); }
  // Quarter seconds keep the sums exact.
  void Run(int quarters) {
    for (int i = 0; i < quarters; ++i) Engine::Get().Frame(0.25f);
  }
};

TEST(TweenEase, EasesStartAtZeroEndAtOneAndOutQuadLeadsLinear) {
  for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::InOutSine}) {
    EXPECT_FLOAT_EQ(Evaluate(e, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(Evaluate(e, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(Evaluate(e, 2.0f), 1.0f) << "clamped";
  }
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InOutSine, 0.5f), 0.5f);
}

TEST_F(TweenTest, AYoyoGoesToTheTargetAndBackForEver) {
  GameObject* button = CreateObject("button");
  button->transform.localScale = Vector3(1.0f);
  ScaleTween::To(*button, Vector3(1.2f), 1.0f)->SetLoops(ScaleTween::kForever, LoopType::Yoyo).SetEase(Ease::Linear).Play();
  Engine::Get().Frame(0.0f);  // the tween's first frame
  // The way out, the way back, out again, … many legs later still going.
  const float expected[] = {1.05f, 1.1f, 1.15f, 1.2f, 1.15f, 1.1f, 1.05f, 1.0f, 1.05f};
  for (float e : expected) {
    Run(1);
    EXPECT_NEAR(button->transform.localScale.x, e, 1e-5f);
    EXPECT_NEAR(button->transform.localScale.z, e, 1e-5f);
  }
  Run(4 * 99);
  EXPECT_TRUE(button->GetComponent<ScaleTween>()->playing());
  EXPECT_NEAR(button->transform.localScale.y, 1.15f, 1e-4f) << "an odd number of seconds later: on the way back";
}

TEST_F(TweenTest, AOnceTweenStopsAtItsTargetAndAnUnplayedOneWaits) {
  GameObject* a = CreateObject("a");
  a->transform.localScale = Vector3(2.0f);
  ScaleTween* once = ScaleTween::To(*a, Vector3(4.0f), 1.0f);
  Engine::Get().Frame(0.0f);
  Run(2);
  EXPECT_FLOAT_EQ(a->transform.localScale.x, 2.0f) << "nothing moves before Play";
  once->Play();
  Run(2);
  EXPECT_FLOAT_EQ(a->transform.localScale.x, 2.0f + 2.0f * 0.75f) << "half-way along OutQuad, the default ease";
  Run(8);
  EXPECT_FLOAT_EQ(a->transform.localScale.x, 4.0f);
  EXPECT_FALSE(once->playing());
}

}  // namespace
