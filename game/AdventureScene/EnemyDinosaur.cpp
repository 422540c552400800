// An enemy dinosaur.
#include "AdventureScene/EnemyDinosaur.h"

#include "AdventureScene/DinosaurBehaviour.h"
#include "AdventureScene/MainAdventure.h"
#include "AdventureScene/TerrainObject.h"

namespace AdventureScene {

void EnemyDinosaur::Awake() { m_dinosaurBehaviour = GetComponent<DinosaurBehaviour>(); }

void EnemyDinosaur::Start() {
  if (!m_terrainObject)
    if (MainAdventure* main = MainAdventure::instance()) m_terrainObject = main->terrainObject();
  if (m_terrainObject) m_terrainObject->AddEnemyDinosaur(this);
}

void EnemyDinosaur::OnDestroy() {
  if (m_terrainObject) m_terrainObject->RemoveEnemyDinosaur(this);
}

void EnemyDinosaur::OnPlayerDinosaurAttack() {
  if (m_hp <= 0) return;
  --m_hp;
  if (m_hp > 0) return;
  if (m_dinosaurBehaviour) m_dinosaurBehaviour->Dead();
  if (m_terrainObject) m_terrainObject->CreateExplosionGolds(transform().position() + engine::Vector3(0, 1, 0));
}

}  // namespace AdventureScene
