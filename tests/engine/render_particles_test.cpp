// The particle system: emission (bursts, rate, cap), lifetime and motion, reading and writing
// the live particles, the custom simulation space, and drawing them in one batch on the UI.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/Random.h"
#include "render/ParticleSystem.h"
#include "render/Texture.h"
#include "ui/UiParticleRenderer.h"
#include "ui_test_util.h"

namespace {

using namespace engine;

// Drives particle systems by hand: MakeSystem gives a stopped, empty emitter with no rate and no
// speed, and a test sets what it needs before Play. Time then moves mostly through Simulate in
// known steps, so counts, distances and lifetimes can be worked out on paper. Frame follows a
// Destroy between runs and, in the drawing test, fills the UI draw list that is read afterwards.
class Particles : public dino_test::UiTest {
 protected:
  ParticleSystem* MakeSystem(Transform* parent = nullptr) {
    GameObject* g = CreateObject("coins", parent);
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->Stop();  // it played when it was added, before playOnAwake was turned off
    // Drops whatever that first play emitted, which would otherwise add to the counts.
    ps->Clear();
    ps->rateOverTime = 0;
    ps->startLifetime = 1.0f;
    ps->startSpeed = 0.0f;
    return ps;
  }
};

TEST_F(Particles, BurstsRateAndTheCapDecideHowManyLive) {
  struct Case {
    std::vector<ParticleBurst> bursts;
    float rate;
    int cap;
    float seconds;
    int expected;
  };
  const Case cases[] = {
      {{{0.0f, 50}}, 0.0f, 1000, 0.0f, 50},             // a burst at 0 is out at Play
      {{{0.5f, 7}}, 0.0f, 1000, 0.4f, 0},               // a later burst waits for its time
      {{{0.5f, 7}}, 0.0f, 1000, 0.6f, 7},
      {{}, 10.0f, 1000, 0.95f, 9},                      // ten a second
      {{{0.0f, 80}}, 0.0f, 30, 0.0f, 30},               // never more than the cap
  };
  for (const Case& c : cases) {
    ParticleSystem* ps = MakeSystem();
    ps->bursts = c.bursts;
    ps->rateOverTime = c.rate;
    ps->maxParticles = c.cap;
    // Longer than the longest run here (0.95 s), so no particle dies and the live count equals the
    // number born.
    ps->startLifetime = 5.0f;
    ps->Play();
    // The 1e-4 margin absorbs the rounding of repeated 0.05 additions: 0 s takes no step, 0.4 s
    // takes 8 and 0.95 s takes 19. One step too many would reach 1 s and bring the tenth particle.
    for (float t = 0; t + 1e-4f < c.seconds; t += 0.05f) ps->Simulate(0.05f);
    EXPECT_EQ(ps->particleCount(), c.expected) << "rate " << c.rate << " after " << c.seconds << " s";
    Destroy(&ps->gameObject());
    Frame();
  }
}

TEST_F(Particles, ParticlesMoveAgeAndDieAndTheSystemThenStops) {
  ParticleSystem* ps = MakeSystem();
  ps->looping = false;
  ps->duration = 0.5f;
  ps->bursts = {{0.0f, 10}};
  ps->startSpeed = 100.0f;
  ps->startLifetime = 1.0f;
  ps->Play();
  ASSERT_TRUE(ps->isPlaying());
  ps->Simulate(0.5f);
  for (const Particle& p : ps->particles()) {
    // The length is compared rather than the position, because the test does not set the direction
    // a particle flies in.
    EXPECT_NEAR(glm::length(p.position), 50.0f, 1e-3f) << "100 units a second for half a second";
    EXPECT_NEAR(p.remainingLifetime, 0.5f, 1e-5f);
  }
  // 1.1 s in total, past the 1 s lifetime and the 0.5 s duration; with looping off no new burst
  // refills the system.
  ps->Simulate(0.6f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(Particles, WrittenParticlesAreWhatTheSystemMovesAndDraws) {
  ParticleSystem* ps = MakeSystem();
  ps->bursts = {{0.0f, 4}};
  ps->Play();
  std::vector<Particle> buf(8);
  ASSERT_EQ(ps->GetParticles(buf), 4);
  buf[0].position = {10, 20, 0};
  buf[1].remainingLifetime = 0;  // a particle written dead is gone
  // Passes only the four slots that GetParticles filled; the other four still hold default
  // particles.
  ps->SetParticles(std::span<const Particle>(buf.data(), 4));
  EXPECT_EQ(ps->particleCount(), 3);
  std::vector<Particle> again(8);
  ASSERT_EQ(ps->GetParticles(again), 3);
  EXPECT_EQ(again[0].position, Vector3(10, 20, 0));
  // Reading into a short buffer reads only what fits.
  std::vector<Particle> small(2);
  EXPECT_EQ(ps->GetParticles(small), 2);
}

TEST_F(Particles, InACustomSpaceParticlesLiveRelativeToTheTarget) {
  GameObject* target = CreateObject("target");
  target->transform.localPosition = {300, 400, 0};
  GameObject* emitterParent = CreateObject("emitterParent");
  emitterParent->transform.localPosition = {100, 100, 0};
  ParticleSystem* ps = MakeSystem(&emitterParent->transform);
  ps->simulationSpace = ParticleSystem::SimulationSpace::Custom;
  ps->customSimulationSpace = target;
  ps->bursts = {{0.0f, 3}};
  ps->Play();
  for (const Particle& p : ps->particles()) {
    // Emitter (100, 100) minus target (300, 400) gives (-200, -300); with zero speed the particles
    // stay there.
    EXPECT_EQ(p.position, Vector3(-200, -300, 0)) << "born at the emitter, kept relative to the target";
    EXPECT_EQ(ps->SimulationToWorld(p.position), Vector3(100, 100, 0));
  }
  // Only the target moves: the stored offset is unchanged, so the world position becomes 0 - 200,
  // 0 - 300.
  target->transform.localPosition = {0, 0, 0};
  EXPECT_EQ(ps->SimulationToWorld(ps->particles()[0].position), Vector3(-200, -300, 0)) << "they follow the target";
}

TEST_F(Particles, TheSameSeedGivesTheSameParticles) {
  auto run = [&] {
    // Reseeding at the start of each run makes both draw the same random sequence.
    Random::InitState(7);
    ParticleSystem* ps = MakeSystem();
    ps->bursts = {{0.0f, 20}};
    // Ranges instead of constants, so that speed and size depend on the random draws.
    ps->startSpeed = {10.0f, 200.0f};
    ps->startSize = {1.0f, 3.0f};
    ps->Play();
    ps->Simulate(0.3f);
    // Copied out, since the system is destroyed before the lambda returns.
    std::vector<Particle> out(ps->particles().begin(), ps->particles().end());
    Destroy(&ps->gameObject());
    Frame();
    return out;
  };
  std::vector<Particle> a = run(), b = run();
  // Guards against two empty runs comparing equal; at 0.3 s none of the 20 has reached its 1 s
  // lifetime.
  ASSERT_EQ(a.size(), 20u);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_EQ(a[i].size, b[i].size);
  }
}

TEST_F(Particles, OnTheInterfaceAllParticlesAreOneDrawOfTwoTrianglesEach) {
  Canvas* canvas = MakeCanvas();
  RectTransform* rect = MakeRect("coins", canvas->transform());
  auto* ps = rect->gameObject().AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->Stop();
  ps->Clear();
  ps->rateOverTime = 0;
  // Without speed all 50 squares stay on the element's centre, so the extent measured below is
  // that of a single particle.
  ps->startSpeed = 0.0f;
  ps->startSize = 40.0f;
  ps->bursts = {{0.0f, 50}};
  auto* draw = rect->gameObject().AddComponent<UiParticleRenderer>();
  draw->raycastTarget = false;
  ps->Play();
  Frame();
  const ui::UiDrawList& list = ui::CurrentDrawList();
  ASSERT_EQ(list.commands.size(), 1u);
  EXPECT_EQ(list.triangleCount(), 100);
  // Centred on the element: the middle of the 1080 × 1920 screen, 40 canvas units wide.
  float minX = 1e9f, maxX = -1e9f;
  for (const ui::UiVertex& v : list.vertices) {
    minX = std::min(minX, v.position.x);
    maxX = std::max(maxX, v.position.x);
  }
  // The centre is 1080 / 2 = 540, and half of the size 40 on either side gives 520 to 560.
  EXPECT_NEAR(minX, 520.0f, 0.5f);
  EXPECT_NEAR(maxX, 560.0f, 0.5f);
}

}  // namespace
