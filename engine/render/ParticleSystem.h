// A particle system: an emitter that sends out particles (bursts at set times and a steady rate
// over time), moves them each frame (speed, drag, gravity, spin) and lets them die at the end of
// their lifetime. The live particles can be read and written by game code (GetParticles /
// SetParticles), which is how a component steers them. Drawing is left to a renderer that reads
// the particles once a frame and draws them all in one batch (ui/UiParticleRenderer.h for the
// user interface).
//
// Positions and velocities are in the simulation space: the system's own object (Local), the
// world (World), or another object's space (Custom, e.g. a target the particles fly to); sizes
// and speeds are in that space's units. Random choices come from the system's own generator,
// seeded from the engine's random source when the system starts playing, so a run is the same
// for the same seed.
#pragma once
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "core/Math.h"
#include "core/Object.h"
#include "core/Ref.h"

namespace engine {

struct Particle {
  Vector3 position{0.0f};
  Vector3 velocity{0.0f};
  /// Degrees about the view axis, and degrees a second.
  float rotation = 0;
  float rotationSpeed = 0;
  /// Diameter, simulation-space units.
  float size = 1;
  Color color = Color::White();
  float startLifetime = 1;
  /// Seconds left; the particle dies when it reaches 0.
  float remainingLifetime = 1;
  /// 0 at birth, 1 at death.
  float age01() const { return startLifetime > 0 ? 1.0f - remainingLifetime / startLifetime : 1.0f; }
};

/// A value picked uniformly between min and max (a constant when they are equal).
struct ParticleRange {
  float min = 0, max = 0;
  ParticleRange() = default;
  ParticleRange(float v) : min(v), max(v) {}  // NOLINT: a constant reads as a plain number
  ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
  /// Seconds after the start of a cycle.
  float time = 0;
  int count = 0;
};

class ParticleSystem : public Component {
 public:
  enum class SimulationSpace { Local, World, Custom };

  // ---- main ----
  /// Length of one emission cycle, seconds.
  float duration = 5;
  /// Starts a new cycle after each one; otherwise emission stops after `duration`.
  bool looping = true;
  /// Plays each time the object becomes active.
  bool playOnAwake = true;
  int maxParticles = 1000;
  ParticleRange startLifetime{5.0f};
  ParticleRange startSpeed{5.0f};
  ParticleRange startSize{1.0f};
  ParticleRange startRotation{0.0f};
  ParticleRange startRotationSpeed{0.0f};
  Color startColor = Color::White();
  /// Downward acceleration along the simulation space's -y, units per second squared.
  float gravity = 0;
  /// Share of the speed lost per second (0 = none).
  float drag = 0;
  /// Fade the particles out over the last part of their life (0 = no fade).
  float fadeOut = 0.25f;
  SimulationSpace simulationSpace = SimulationSpace::Local;
  /// The space of SimulationSpace::Custom (falls back to World when it is gone).
  Ref<GameObject> customSimulationSpace;

  // ---- emission ----
  /// Particles a second.
  float rateOverTime = 10;
  std::vector<ParticleBurst> bursts;

  // ---- shape ----
  /// Particles start within this radius of the emitter (its own units), moving outward.
  float shapeRadius = 0;
  /// Directions in the emitter's x-y plane only (for the user interface); else in all directions.
  bool planar = true;

  // ---- playback ----
  /// Starts (or resumes) emitting; with children, also the systems below this object.
  void Play(bool withChildren = true);
  /// Stops emitting; living particles play out.
  void Stop(bool withChildren = true);
  /// Freezes emission and motion.
  void Pause(bool withChildren = true);
  /// Removes every particle.
  void Clear(bool withChildren = true);
  /// Sends out `count` particles now (whether playing or not).
  void Emit(int count);
  /// Advances the system by `seconds` (also what each frame does with its delta).
  void Simulate(float seconds);

  /// Emitting, or still showing particles of its last cycle.
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  /// Not playing and no particle left.
  bool isStopped() const { return !playing_ && particles_.empty(); }
  bool isEmitting() const { return emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// Seconds into the current cycle.
  float time() const { return time_; }

  // ---- particles ----
  /// Copies up to out.size() live particles into `out`; returns how many.
  int GetParticles(std::span<Particle> out) const;
  /// Replaces the live particles by the first `count` of `in` (at most maxParticles); particles
  /// with no lifetime left are dropped.
  void SetParticles(std::span<const Particle> in);
  /// The live particles, read only (for renderers).
  std::span<const Particle> particles() const { return particles_; }

  /// Positions between the simulation space and the world.
  Vector3 SimulationToWorld(Vector3 p) const;
  Vector3 WorldToSimulation(Vector3 p) const;
  /// World units per simulation unit (the space's scale along x).
  float SimulationScale() const;

  void OnEnable() override;
  void LateUpdate() override;

 private:
  const Transform* SpaceTransform() const;
  void EmitOne();
  void ForEachSystem(bool withChildren, void (ParticleSystem::*op)());
  void DoPlay();
  void DoStop();
  void DoPause();
  void DoClear();
  float Pick(const ParticleRange& r);

  std::vector<Particle> particles_;
  std::mt19937 rng_{1u};
  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;
  float time_ = 0;
  float rateDebt_ = 0;
};

}  // namespace engine
