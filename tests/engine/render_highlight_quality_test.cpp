// The outline glow's switching and fading as the GPU backend sees it, and the quality table with
// its shadow distance.
#include <gtest/gtest.h>

#include "core/Object.h"
#include "render/Highlighter.h"
#include "render/MeshFilter.h"
#include "render/MeshRenderer.h"
#include "render/Quality.h"
#include "render_test_util.h"

using namespace engine;

namespace {

// Drives a highlighter frame by frame and reads back its glow state, fade and colour, then checks
// the quality settings on the same fixture. The slot is a parent and a child that each have a
// renderer, so the tests can tell whether the glow reaches down the hierarchy. Fades advance only
// as frames run, while the immediate calls take effect without one.
class RenderHighlight : public dino_test::RenderTest {
 protected:
  Highlighter* MakeSlot() {
    GameObject* go = CreateObject("mc3");
    go->AddComponent<MeshFilter>(Mesh::Box());
    go->AddComponent<MeshRenderer>();
    GameObject* bolt = CreateObject("bolt", &go->transform);
    bolt->AddComponent<MeshFilter>(Mesh::Sphere());
    bolt->AddComponent<MeshRenderer>();
    return go->AddComponent<Highlighter>();
  }
};

}  // namespace

TEST_F(RenderHighlight, ConstantGlowFadesInAndOut) {
  Highlighter* h = MakeSlot();
  h->transitionDuration = 0.25f;
  EXPECT_FALSE(h->isGlowing());
  h->ConstantOn(Color(0, 1, 0, 1));
  Frame();
  EXPECT_TRUE(h->isGlowing());
  // One default frame is 1/60 s, so a 0.25 s fade has covered about 0.067 of its way.
  EXPECT_NEAR(h->fade(), (1.0f / 60) / 0.25f, 1e-4f);
  // Twenty more frames add 0.33 s, longer than the whole fade, so the value must stop at 1.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_FLOAT_EQ(h->fade(), 1.0f);
  EXPECT_EQ(h->glowColor(), Color(0, 1, 0, 1));
  h->ConstantOff();
  // Six frames are 0.1 s of the 0.25 s fade, which leaves the glow at about 0.6.
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_GT(h->fade(), 0.0f) << "still fading out";
  EXPECT_LT(h->fade(), 1.0f);
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_FALSE(h->isGlowing());
}

TEST_F(RenderHighlight, ImmediateSwitchesAndDisabling) {
  Highlighter* h = MakeSlot();
  h->ConstantOnImmediate(Color(1, 1, 0, 0.5f));
  EXPECT_EQ(h->glowColor(), Color(1, 1, 0, 0.5f)) << "alpha of the colour is the strength";
  h->SetEnabled(false);
  EXPECT_FALSE(h->isGlowing()) << "a disabled highlighter shows nothing";
  h->SetEnabled(true);
  EXPECT_FLOAT_EQ(h->fade(), 0.0f) << "enabled again, it fades in anew";
  // Without a transition the next frame takes the fade from 0 straight to 1; the switch itself
  // outlived the disabling.
  h->transition = false;
  Frame();
  EXPECT_FLOAT_EQ(h->fade(), 1.0f);
  h->ConstantOffImmediate();
  EXPECT_FALSE(h->isGlowing());
  // The glow covers the object's renderers and its children's.
  EXPECT_EQ(h->renderers().size(), 2u);
  // An inactive child drops out of the list, so the renderers are gathered from the current
  // hierarchy.
  h->transform().GetChild(0)->gameObject().SetActive(false);
  EXPECT_EQ(h->renderers().size(), 1u);
}

TEST_F(RenderHighlight, FlashingMovesBetweenItsColours) {
  Highlighter* h = MakeSlot();
  h->transition = false;
  h->FlashingOn(Color(1, 0, 0, 1), Color(0, 0, 1, 1), 1.0f);
  Frame(0.001f);
  EXPECT_GT(h->glowColor().r, 0.99f);
  // The two steps add up to 0.5 s, half of the 1 s cycle.
  Frame(0.499f);
  EXPECT_GT(h->glowColor().b, 0.99f) << "half a period later: the other colour";
}

TEST_F(RenderHighlight, QualityLevelSetsItsShadowDistance) {
  EXPECT_EQ(Quality::level(), 3);
  EXPECT_EQ(Quality::names().size(), 6u);
  Quality::SetLevel(2);
  EXPECT_EQ(Quality::level(), 2);
  EXPECT_FLOAT_EQ(Quality::shadowDistance(), Quality::levels()[2].shadowDistance);
  Quality::SetShadowDistance(290);
  EXPECT_FLOAT_EQ(Quality::shadowDistance(), 290);
  // Levels run from 0 to 5, so 99 is clamped to the last one; a negative distance is likewise
  // clamped to 0 below.
  Quality::SetLevel(99);
  EXPECT_EQ(Quality::level(), 5);
  Quality::SetShadowDistance(-3);
  EXPECT_FLOAT_EQ(Quality::shadowDistance(), 0);
  // A fresh engine starts from the defaults again.
  Engine::Create();
  EXPECT_EQ(Quality::level(), 3);
}
