// The field's edge holds every dinosaur: walking at it, at a corner, very fast, through a long
// frame, and when something pushes the dinosaur over.
#include <gtest/gtest.h>

#include "adventure_fixture.h"
#include "core/Engine.h"
#include "ui/RectTransform.h"

namespace {

using testadventure::AdventureRun;

TEST_F(AdventureRun, WalkingAtTheEdgeStopsShortOfIt) {
  OpenAdventure(0, 120);
  QuietEnemies();
  const auto corners = terrain().edgeVertices();
  ASSERT_GE(corners.size(), 3u);
  struct Case {
    const char* what;
    float speed;
    bool atCorner;
    float frameSeconds;  // the real length of each frame (a spike when long)
    float reach;         // at least this share of the way to the edge is walked
  };
  for (const Case& c : {Case{"straight", 10, false, 1 / 60.0f, 0.7f}, Case{"corner", 10, true, 1 / 60.0f, 0.7f},
                        Case{"spike", 10, true, 0.5f, 0.7f}, Case{"fast", 400, false, 1 / 60.0f, 0.0f},
                        Case{"fast corner", 400, true, 0.5f, 0.0f}}) {
    SCOPED_TRACE(c.what);
    // From half way out, straight at the first corner or at the middle of the first edge.
    const engine::Vector3 goal = c.atCorner ? corners[0] : (corners[0] + corners[1]) * 0.5f;
    const float yaw = glm::degrees(std::atan2(goal.x, goal.z));
    Place(goal.x * 0.5f, goal.z * 0.5f, yaw);
    behaviour().m_speed = c.speed;
    Hold(engine::KeyCode::UpArrow);
    bool stayed = true;
    const int frames = c.frameSeconds > 0.1f ? 30 : 180;
    for (int f = 0; f < frames; ++f) {
      engine::Engine::Get().RunFrames(1, c.frameSeconds);
      stayed = stayed && Inside();
    }
    Release(engine::KeyCode::UpArrow);
    Frames(30);
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(Inside());
    const engine::Vector3 p = player().transform().position();
    EXPECT_GE(glm::length(engine::Vector3(p.x, 0, p.z)), glm::length(goal) * (0.5f + 0.5f * c.reach) - 10.0f - 1e-3f);
  }
}

TEST_F(AdventureRun, ADinosaurPushedOverTheEdgeIsPutBackInside) {
  OpenAdventure(0, 120);
  QuietEnemies();
  const engine::Vector3 c = terrain().edgeVertices()[3];
  // Outside the corner, and then flung outward between two steps.
  player().transform().SetPosition(engine::Vector3(c.x * 1.1f, 20.0f, c.z * 1.1f));
  Frames(2);
  EXPECT_TRUE(Inside());
  behaviour().rigidbody()->SetVelocity(engine::Vector3(c.x, 0, c.z) * 10.0f);
  Frames(1);
  EXPECT_TRUE(Inside());
}

TEST_F(AdventureRun, KeysSteerRelativeToTheHeading) {
  OpenAdventure(0, 60);
  Place(0, 0, 0);
  Hold(engine::KeyCode::UpArrow);
  Seconds(1.0);
  Release(engine::KeyCode::UpArrow);
  Frames(40);  // the keyboard axis eases back to rest
  engine::Vector3 p = player().transform().position();
  EXPECT_GT(p.z, 5.0f);
  EXPECT_NEAR(p.x, 0.0f, 0.5f);
  EXPECT_EQ(player().GetComponent<AdventureScene::DinosaurAnimatorManager>()->currentState(), "idle");
  // Held to the right the dinosaur keeps turning right; pulled back it does not back away.
  const float zBefore = p.z;
  Hold(engine::KeyCode::DownArrow);
  Seconds(0.5);
  Release(engine::KeyCode::DownArrow);
  Frames(40);
  EXPECT_NEAR(player().transform().position().z, zBefore, 0.3f);
  Hold(engine::KeyCode::RightArrow);
  Seconds(1.0);
  Release(engine::KeyCode::RightArrow);
  Frames(3);
  EXPECT_GT(player().transform().forward().x, 0.5f);
}

}  // namespace

namespace {

engine::Vector2 Centre(const char* name) {
  engine::Rect r = engine::Find(name)->GetComponent<engine::RectTransform>()->ScreenRect();
  return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

// On a touch screen the joystick and the attack button work at once, each with its own finger,
// and a finger that lands beside the stick never moves it.
TEST_F(AdventureRun, TwoFingersWalkAndStrikeAtOnce) {
  OpenAdventure(0, 120, "cn", true);
  QuietEnemies();
  Place(0, 0, 0);
  ASSERT_NE(engine::Find("slidingArea"), nullptr);
  ASSERT_NE(engine::Find("attackBtn"), nullptr);
  const engine::Vector2 base = Centre("slidingArea");
  auto* stick = engine::Find("Joystick")->GetComponent<AdventureScene::DirectionInput>();
  // A finger beside the touchable area does nothing, even when it slides in.
  engine::Input::QueueTouch(3, engine::TouchPhase::Began, {base.x + 400, base.y + 700});
  Frames(1);
  engine::Input::QueueTouch(3, engine::TouchPhase::Moved, base);
  Frames(2);
  EXPECT_EQ(glm::length(stick->directionSize()), 0.0f);
  engine::Input::QueueTouch(3, engine::TouchPhase::Ended, base);
  Frames(1);
  // Finger 1 pushes the stick forward past the rim (still inside the touchable area); finger 2 holds the attack button.
  engine::Input::QueueTouch(1, engine::TouchPhase::Began, base);
  Frames(1);
  engine::Input::QueueTouch(1, engine::TouchPhase::Moved, {base.x, base.y + stick->radius() * 1.5f});
  Frames(1);
  EXPECT_NEAR(glm::length(stick->directionSize()), 1.0f, 1e-4f);
  const engine::Vector3 from = player().transform().position();
  Seconds(0.5);
  // (The stray finger turned the dinosaur, as a drag on the field does; it walks where it faces.)
  const engine::Vector3 moved = player().transform().position() - from;
  EXPECT_GT(glm::length(engine::Vector3(moved.x, 0, moved.z)), 2.0f);
  EXPECT_GT(glm::dot(glm::normalize(engine::Vector3(moved.x, 0, moved.z)), player().transform().forward()), 0.9f);
  engine::Input::QueueTouch(2, engine::TouchPhase::Began, Centre("attackBtn"));
  Frames(3);
  EXPECT_TRUE(behaviour().isAttacking());
  EXPECT_TRUE(stick->isHeld());
  engine::Input::QueueTouch(2, engine::TouchPhase::Ended, Centre("attackBtn"));
  engine::Input::QueueTouch(1, engine::TouchPhase::Ended, {base.x, base.y + stick->radius() * 1.5f});
  Seconds(1.0);
  EXPECT_FALSE(stick->isHeld());
  EXPECT_LT(glm::length(stick->directionSize()), 1e-5f);  // eased back home
  engine::Input::SetTouchSupported(false);
}

}  // namespace
