// Particle emission and motion.
#include "render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/Random.h"
#include "core/Time.h"

namespace engine {

// Draws from the generator only when the range is open, so a constant or reversed range returns
// min and leaves the random sequence untouched.
float ParticleSystem::Pick(const ParticleRange& r) {
  if (r.max <= r.min) return r.min;
  return std::uniform_real_distribution<float>(r.min, r.max)(rng_);
}

// Null means world space: the conversions below then pass points through unchanged. A Custom space
// whose object is gone ends up here too.
const Transform* ParticleSystem::SpaceTransform() const {
  switch (simulationSpace) {
    case SimulationSpace::Local: return &transform();
    case SimulationSpace::Custom: return customSimulationSpace ? &customSimulationSpace->transform : nullptr;
    case SimulationSpace::World: break;
  }
  return nullptr;
}

Vector3 ParticleSystem::SimulationToWorld(Vector3 p) const {
  const Transform* t = SpaceTransform();
  return t ? t->TransformPoint(p) : p;
}

Vector3 ParticleSystem::WorldToSimulation(Vector3 p) const {
  const Transform* t = SpaceTransform();
  return t ? t->InverseTransformPoint(p) : p;
}

float ParticleSystem::SimulationScale() const {
  const Transform* t = SpaceTransform();
  return t ? t->lossyScale().x : 1.0f;
}

// The four playback calls share this walk, each passing its own Do method as a member pointer.
void ParticleSystem::ForEachSystem(bool withChildren, void (ParticleSystem::*op)()) {
  if (!withChildren) {
    (this->*op)();
    return;
  }
  for (ParticleSystem* ps : gameObject().GetComponentsInChildren<ParticleSystem>(true)) (ps->*op)();
}

void ParticleSystem::DoPlay() {
  // Resuming only lifts the pause, so the clock, the generator and the emission debt carry on
  // where they stood.
  if (paused_) {
    paused_ = false;
    return;
  }
  if (playing_) return;
  playing_ = true;
  emitting_ = true;
  time_ = 0;
  rateDebt_ = 0;
  // Seeded before the bursts below, since EmitOne draws from this generator.
  rng_.seed(static_cast<uint32_t>(Random::Range(1, 0x7fffffff)));
  // Bursts at time 0 go out at once, so a system played now shows on this frame.
  for (const ParticleBurst& b : bursts)
    if (b.time <= 0)
      for (int i = 0; i < b.count; ++i) EmitOne();
}

// Lifting the pause lets living particles play out. playing_ stays true until Simulate has removed
// the last one.
void ParticleSystem::DoStop() {
  emitting_ = false;
  paused_ = false;
  if (particles_.empty()) playing_ = false;
}

void ParticleSystem::DoPause() {
  if (playing_) paused_ = true;
}

// Emptying a system that no longer emits ends its playback; one still emitting plays on and
// refills.
void ParticleSystem::DoClear() {
  particles_.clear();
  if (!emitting_) playing_ = false;
}

void ParticleSystem::Play(bool withChildren) { ForEachSystem(withChildren, &ParticleSystem::DoPlay); }
void ParticleSystem::Stop(bool withChildren) { ForEachSystem(withChildren, &ParticleSystem::DoStop); }
void ParticleSystem::Pause(bool withChildren) { ForEachSystem(withChildren, &ParticleSystem::DoPause); }
void ParticleSystem::Clear(bool withChildren) { ForEachSystem(withChildren, &ParticleSystem::DoClear); }

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
  Vector3 dir;
  if (planar) {
    const float a = std::uniform_real_distribution<float>(0.0f, kTau)(rng_);
    dir = {std::cos(a), std::sin(a), 0.0f};
  } else {
    // A uniform z with a circle radius of sqrt(1 - z * z) spreads directions evenly over the
    // sphere, without crowding at the poles.
    const float z = std::uniform_real_distribution<float>(-1.0f, 1.0f)(rng_);
    const float a = std::uniform_real_distribution<float>(0.0f, kTau)(rng_);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    dir = {r * std::cos(a), r * std::sin(a), z};
  }
  // The square root spreads planar starts evenly over the disc: a draw of 0.25 gives half the
  // radius, which encloses a quarter of the area.
  const float along = shapeRadius * std::sqrt(std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_));
  // Born on the emitter's shape, in the emitter's axes; then taken into the simulation space.
  const Vector3 worldPos = transform().TransformPoint(dir * along);
  const Vector3 worldDir = transform().TransformDirection(dir);
  Particle p;
  p.position = WorldToSimulation(worldPos);
  Vector3 simDir = worldDir;
  if (const Transform* t = SpaceTransform()) simDir = t->InverseTransformDirection(worldDir);
  // Normalised again so that a scaled simulation space cannot alter the picked speed.
  const float len = glm::length(simDir);
  if (len > 0) simDir /= len;
  p.velocity = simDir * Pick(startSpeed);
  p.size = Pick(startSize);
  p.rotation = Pick(startRotation);
  p.rotationSpeed = Pick(startRotationSpeed);
  p.color = startColor;
  // The floor keeps a new particle from being born dead and gives age01 a divisor above zero.
  p.startLifetime = std::max(1e-3f, Pick(startLifetime));
  p.remainingLifetime = p.startLifetime;
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (paused_ || dt <= 0) return;
  // Emission over this step.
  if (emitting_) {
    const float from = time_;
    const float to = time_ + dt;
    // The interval excludes its start and includes its end, so a burst falling on a step boundary
    // fires once. Bursts at time 0 come from DoPlay or from the wrap below.
    for (const ParticleBurst& b : bursts)
      if (b.time > from && b.time <= to)
        for (int i = 0; i < b.count; ++i) EmitOne();
    if (rateOverTime > 0) {
      // Fractions carry over between steps: at 10 a second and steps of 0.016 s the debt grows by
      // 0.16, so the seventh step reaches 1.12, emits one and keeps 0.12.
      rateDebt_ += rateOverTime * dt;
      while (rateDebt_ >= 1.0f) {
        EmitOne();
        // Paid even when EmitOne refuses at maxParticles, so a full system builds up no backlog.
        rateDebt_ -= 1.0f;
      }
    }
    time_ = to;
    if (time_ >= duration) {
      if (looping) {
        // Keeps the overshoot: with a duration of 5, a time of 5.1 becomes 0.1, and bursts up to
        // 0.1 in the new cycle fire now. The floor avoids a division by zero.
        time_ = std::fmod(time_, std::max(duration, 1e-3f));
        for (const ParticleBurst& b : bursts)
          if (b.time <= time_)
            for (int i = 0; i < b.count; ++i) EmitOne();
      } else {
        emitting_ = false;
      }
    }
  }
  // Motion and ageing.
  const float keep = drag > 0 ? std::exp(-drag * dt) : 1.0f;
  // Particles emitted in this step also move and age by the full dt. Velocity changes before
  // position, so each move uses the new speed.
  for (Particle& p : particles_) {
    p.velocity *= keep;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    p.rotation += p.rotationSpeed * dt;
    p.remainingLifetime -= dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
  if (!emitting_ && particles_.empty()) playing_ = false;
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
  const size_t n = std::min(out.size(), particles_.size());
  std::copy_n(particles_.begin(), n, out.begin());
  return static_cast<int>(n);
}

// The old particles are cleared before `in` is read, so `in` must not view this system's own
// storage.
void ParticleSystem::SetParticles(std::span<const Particle> in) {
  particles_.clear();
  for (const Particle& p : in) {
    if (static_cast<int>(particles_.size()) >= maxParticles) break;
    if (p.remainingLifetime > 0) particles_.push_back(p);
  }
}

// Only this system is started, because child systems run their own OnEnable and follow their own
// playOnAwake.
void ParticleSystem::OnEnable() {
  if (playOnAwake) Play(false);
}

void ParticleSystem::LateUpdate() {
  if (playing_) Simulate(Time::deltaTime());
}

}  // namespace engine
