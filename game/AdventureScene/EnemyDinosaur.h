// An enemy dinosaur, cloned from the terrain's template onto a ground point.
#pragma once
#include "core/Object.h"
#include "core/Ref.h"

namespace AdventureScene {

class DinosaurBehaviour;
class TerrainObject;

class EnemyDinosaur : public engine::Component {
 public:
  /// Strikes of the player's dinosaur that an enemy takes.
  static constexpr int kHitPoints = 2;

  engine::Ref<TerrainObject> m_terrainObject;
  /// The ground point it was placed on (and comes back to).
  int randomPointIndex = 0;

  /// One strike of the player's dinosaur.
  void OnPlayerDinosaurAttack();
  int hp() const { return m_hp; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<DinosaurBehaviour> m_dinosaurBehaviour;
  int m_hp = kHitPoints;
};

}  // namespace AdventureScene
