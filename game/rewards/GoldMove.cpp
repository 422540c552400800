// The coin pull.
#include "rewards/GoldMove.h"

#include "core/Log.h"

// Keeps the particle system and a buffer sized to its particle limit. SetTarget makes the target
// the origin of the simulation, Play starts a stopped system, and Update rewrites the live
// particles' positions while it plays. Without a target or a particle system, Update does nothing.
void GoldMove::Awake() {
  par = GetComponent<engine::ParticleSystem>();
  if (par) {
    arrPar.resize(static_cast<size_t>(std::max(0, par->maxParticles)));
    if (target) SetTarget(&target->transform);
  }
}

void GoldMove::SetTarget(engine::Transform* t) {
  target = t ? &t->gameObject() : nullptr;
  if (!par) par = GetComponent<engine::ParticleSystem>();
  if (!par) return;
  par->simulationSpace = engine::ParticleSystem::SimulationSpace::Custom;
  par->customSimulationSpace = target;
}

void GoldMove::Play() {
  if (!par || !par->isStopped()) return;
  par->Play(true);
  engine::Log::Info("调用");
}

void GoldMove::Play(engine::Transform* t) {
  SetTarget(t);
  Play();
}

void GoldMove::Update() {
  if (!target || !par || !par->isPlaying()) return;
  if (arrPar.size() < static_cast<size_t>(par->maxParticles)) arrPar.resize(static_cast<size_t>(par->maxParticles));
  arrCount = par->GetParticles(arrPar);
  // Positions are relative to the target, so shrinking them is the pull: at speed 0.1, 100 becomes
  // 90, then 81.
  for (int i = 0; i < arrCount; ++i) arrPar[static_cast<size_t>(i)].position *= (1.0f - speed);
  par->SetParticles(std::span<const engine::Particle>(arrPar.data(), static_cast<size_t>(arrCount)));
}
