// Pulls the coins of the particle system on the same object into a target on the screen (the
// gold counter): each frame every live particle covers a share `speed` of its remaining way.
// The system simulates in the target's space, so the target is the origin the coins move to.
#pragma once
#include <vector>

#include "core/Object.h"
#include "core/Ref.h"
#include "render/ParticleSystem.h"

class GoldMove : public engine::Component {
 public:
  /// Where the coins go.
  engine::Ref<engine::GameObject> target;
  /// Share of the remaining way covered each frame.
  float speed = 0.1f;
  /// Particles read in the current frame.
  int arrCount = 0;

  void SetTarget(engine::Transform* t);
  /// Plays the system (and those below it) if it is stopped.
  void Play();
  void Play(engine::Transform* t);

  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::ParticleSystem> par;
  std::vector<engine::Particle> arrPar;
};
