// The small effect components on their own objects: the picture that changes at each press, the
// breathing button, the runner that runs while the pointer is held, and its track.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Engine.h"
#include "core/Input.h"
#include "core/Log.h"
#include "core/Random.h"
#include "render/Animator.h"
#include "render/Sprite.h"
#include "render/Texture.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "workshop/ImageSpriteFitSwitcher.h"
#include "workshop/TestImage.h"
#include "workshop/btnBreathe.h"
#include "workshop/longAct.h"
#include "workshop/longControl.h"
#include "workshop/mapAdd.h"

namespace {

// Runs small components one at a time on bare objects, in an engine built for each test and torn
// down after it. A test wires up the components, runs a frame so they can start, then feeds mouse
// input or fixed time steps and reads back the resulting state. Time advances only through the
// frames a test asks for, so distances and scales can be worked out exactly from frame count times
// step.
class SmallEffects : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetQuiet(true);
    engine::Engine::Create();
    // Input is reached through static calls rather than through the engine instance, so it is
    // reset on its own, here and again in teardown, to keep a held button from reaching another
    // test.
    engine::Input::Reset();
  }
  void TearDown() override {
    engine::Engine::Destroy();
    engine::Input::Reset();
  }
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine::Engine::Get().Frame(dt);
  }
  // Queues the button and runs one frame to take it in. The button then stays down until Release,
  // so that frame already counts as held time.
  void Press() {
    engine::Input::QueueMouseButton(0, true);
    Frames(1);
  }
  void Release() {
    engine::Input::QueueMouseButton(0, false);
    Frames(1);
  }
};

TEST_F(SmallEffects, EachPressShowsTheNextPictureRoundAndRound) {
  engine::GameObject* g = engine::CreateObject("picture");
  g->AddComponent<engine::RectTransform>();
  auto* image = g->AddComponent<engine::Image>();
  g->AddComponent<ImageSpriteFitSwitcher>();
  auto* cycle = g->AddComponent<TestImage>();
  // Three pictures of different shapes, so each shows in its own fitted size too.
  const engine::Vector2 sizes[] = {{400, 100}, {100, 400}, {200, 200}};
  for (engine::Vector2 s : sizes)
    cycle->sprites.push_back(engine::Sprite::Create(engine::Texture::Create(static_cast<int>(s.x), static_cast<int>(s.y))));
  Frames(1);
  EXPECT_EQ(image->overrideSprite, nullptr) << "nothing changes before a press";
  // Five presses over three pictures: the fourth wraps from index 2 back to 0.
  const int order[] = {0, 1, 2, 0, 1};
  // The longer side ends at 200 and the shape is kept: 400x100 is halved to 200x50, while 200x200
  // stays as it is.
  const engine::Vector2 fitted[] = {{200, 50}, {50, 200}, {200, 200}};
  for (int k : order) {
    Press();
    EXPECT_EQ(image->overrideSprite, cycle->sprites[static_cast<size_t>(k)]);
    EXPECT_EQ(g->GetComponent<engine::RectTransform>()->sizeDelta, fitted[k]);
    Release();
    Frames(3);
    EXPECT_EQ(image->overrideSprite, cycle->sprites[static_cast<size_t>(k)]) << "holding or letting go shows no other";
  }
}

TEST_F(SmallEffects, TheBreathingButtonSwellsByAFifthAndBackEverySecond) {
  engine::GameObject* g = engine::CreateObject("goOnBtn");
  g->transform.localScale = {2.0f, 2.0f, 1.0f};
  g->AddComponent<btnBreathe>();
  // A frame of zero length lets the component start without using up any of the breath, so the
  // next four quarter seconds make exactly one second.
  Frames(1, 0.0f);
  Frames(4, 0.25f);
  EXPECT_NEAR(g->transform.localScale.x, 2.2f, 1e-5f);
  // The swelling is an amount added to each axis, not a factor: z goes from 1 to 1.2 just as x
  // goes from 2 to 2.2.
  EXPECT_NEAR(g->transform.localScale.z, 1.2f, 1e-5f);
  Frames(4, 0.25f);
  EXPECT_NEAR(g->transform.localScale.y, 2.0f, 1e-5f);
  Frames(42, 0.25f);  // ten and a half seconds on: half-way back, still breathing
  EXPECT_GT(g->transform.localScale.x, 2.0f);
  EXPECT_LT(g->transform.localScale.x, 2.2f);
}

TEST_F(SmallEffects, TheRunnerRunsWhileThePointerIsHeldAndItsAnimationFollows) {
  engine::GameObject* runner = engine::CreateObject("runner");
  runner->transform.localRotation = engine::EulerToQuat({0.0f, 90.0f, 0.0f});  // facing +x
  auto* control = runner->AddComponent<longControl>();
  auto* anim = runner->AddComponent<engine::Animator>();
  anim->AddState("miniLongRun", 0.5f, true);
  anim->AddState("stand", 1.0f, true);
  anim->SetDefaultState("stand");
  auto* act = runner->AddComponent<longAct>();
  // Both references are set before the first frame, because the end event is expected on the
  // running clip straight after it.
  act->_animator = anim;
  act->longObj = runner;
  Frames(1);
  EXPECT_FLOAT_EQ(control->speed, 10.0f);
  EXPECT_EQ(anim->GetInt("turnAct"), 0);
  ASSERT_EQ(anim->FindState("miniLongRun")->events.size(), 1u) << "the running clip reports its end";
  EXPECT_EQ(anim->FindState("miniLongRun")->events[0].functionName, "onActComplete");
  EXPECT_TRUE(anim->FindState("stand")->events.empty());

  Press();
  // The frame inside Press moves the runner too, so 1 + 59 frames at 1/60 second make one second,
  // and speed 10 gives 10 units along x.
  Frames(59);  // a second held in all
  EXPECT_TRUE(control->isRun);
  EXPECT_EQ(anim->GetInt("turnAct"), 1);
  EXPECT_NEAR(runner->transform.position().x, 10.0f, 1e-3f);
  EXPECT_NEAR(runner->transform.position().z, 0.0f, 1e-3f);
  Release();
  Frames(30);
  EXPECT_FALSE(control->isRun);
  EXPECT_EQ(anim->GetInt("turnAct"), 0);
  EXPECT_NEAR(runner->transform.position().x, 10.0f, 1e-3f) << "let go, it stands";
}

TEST_F(SmallEffects, TheTrackIsThreeRandomSegmentsEndToEndAfterTheStart) {
  // Segments of different lengths, each with its far end marked by its first child.
  auto segment = [](const std::string& name, float length) {
    engine::GameObject* g = engine::CreateObject(name);
    engine::GameObject* end = engine::CreateObject("end", &g->transform);
    end->transform.localPosition = {0.0f, 0.0f, length};
    return g;
  };
  // The choice of segments is random, so several seeds are tried and the checks hold for whichever
  // templates come up.
  for (int seed = 1; seed <= 6; ++seed) {
    engine::Random::InitState(seed);
    engine::GameObject* start = segment("QiDian", 5.0f);
    start->transform.localPosition = {1.0f, -2.0f, 3.0f};
    engine::GameObject* parent = engine::CreateObject("track");
    auto* track = engine::CreateObject("mapAdd")->AddComponent<mapAdd>();
    track->parentObj = parent;
    std::vector<engine::GameObject*> templates;
    for (float length : {4.0f, 7.0f, 11.0f}) {
      templates.push_back(segment("template", length));
      // Templates are switched off, yet the placed segments must be active.
      templates.back()->SetActive(false);
      track->maps.emplace_back(templates.back());
    }
    Frames(1);
    ASSERT_EQ(track->objs.size(), 4u);
    EXPECT_EQ(track->objs[0].get(), start);
    EXPECT_EQ(track->mapCount, 4);
    for (size_t i = 1; i < 4; ++i) {
      engine::GameObject* placed = track->objs[i].get();
      engine::GameObject* before = track->objs[i - 1].get();
      // The start counts as the first segment, so the placed ones are named map2 to map4.
      EXPECT_EQ(placed->name, "map" + std::to_string(i + 1));
      EXPECT_TRUE(placed->activeInHierarchy());
      EXPECT_EQ(placed->transform.parent(), &parent->transform);
      const engine::Vector3 at = placed->transform.position();
      EXPECT_FLOAT_EQ(at.x, 1.0f);
      EXPECT_FLOAT_EQ(at.y, -2.0f);
      // The start lies at z 3 with its end 5 further on, so the first placed segment begins at 8;
      // if that one is 4 long, the next begins at 12.
      EXPECT_FLOAT_EQ(at.z, before->children().front()->transform.position().z) << "begins where the last one ends";
    }
    engine::Destroy(start);
    engine::Destroy(parent);
    engine::Destroy(&track->gameObject());
    for (engine::GameObject* t : templates) engine::Destroy(t);
    // Runs a frame after the destroy calls, before the next seed builds another start with the
    // same name.
    Frames(1);
  }
}

}  // namespace
