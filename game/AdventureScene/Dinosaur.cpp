// The player's dinosaur.
#include "AdventureScene/Dinosaur.h"

#include "AdventureScene/AdventureSound.h"
#include "AdventureScene/BreakableObject.h"
#include "AdventureScene/DinosaurBehaviour.h"
#include "AdventureScene/DirectionInput.h"
#include "AdventureScene/EnemyDinosaur.h"
#include "AdventureScene/KeyInput.h"
#include "AdventureScene/MainAdventure.h"
#include "AdventureScene/Mathk.h"
#include "AdventureScene/SceneObjectUtil.h"
#include "AdventureScene/TerrainObject.h"
#include "audio/AudioClip.h"
#include "audio/AudioSource.h"
#include "core/Resource.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "physics/Physics.h"
#include "render/Renderer.h"

namespace AdventureScene {

using engine::Vector3;

// Steers the player's dinosaur and settles its fights. FixedUpdate turns input into calls on
// DinosaurBehaviour; that component later raises onAttackPowerfulEvent, and the handler subscribed
// in Start runs AttackHitTest, so a blow lands at the animation's striking moment and not at the
// button press. Damage comes the other way, from OnEnemyAttack through OnInjured to the
// controller. Awake must fetch the behaviour before Start can subscribe to it.
void Dinosaur::Awake() {
  m_dinosaurBehaviour = GetComponent<DinosaurBehaviour>();
  m_capsuleCollider = GetComponent<engine::CapsuleCollider>();
  if (!m_mainAdventure) m_mainAdventure = MainAdventure::instance();
}

void Dinosaur::Start() {
  clip = engine::Resources::Load<engine::AudioClip>("Sounds/attack1");
  if (DinosaurBehaviour* b = m_dinosaurBehaviour.get()) {
    // The handler holds a Ref instead of a bare this, so it can test whether the dinosaur still
    // exists.
    engine::Ref<Dinosaur> self(this);
    m_subPowerful = b->onAttackPowerfulEvent.Subscribe([self] {
      if (!self) return;
      self->AttackHitTest();
      if (self->audioSource && self->clip) self->audioSource->PlayOneShot(self->clip);
    });
  }
}

void Dinosaur::OnDestroy() {
  if (DinosaurBehaviour* b = m_dinosaurBehaviour.get()) b->onAttackPowerfulEvent.Unsubscribe(m_subPowerful);
}

void Dinosaur::FixedUpdate() {
  MainAdventure* main = m_mainAdventure.get();
  DinosaurBehaviour* b = m_dinosaurBehaviour.get();
  if (!main || !b || !main->isGameing() || main->timeSpan() <= 0) return;
  if (m_attackKeyInput && m_attackKeyInput->isPressed()) {
    b->EndFrictionStopMotion();
    // Leaving here while an attack runs keeps a held button from replaying the sound every physics
    // step.
    if (b->isAttacking()) return;
    PlaySoundAt(main->GetAudioClip(0), transform().position());
    b->Attack();
    return;
  }
  // Normalising keeps only the stick's direction, so a slight push walks as fast as a full one.
  const engine::Vector2 stick = m_directionInput ? Mathk::Normalize(m_directionInput->directionSize()) : engine::Vector2(0.0f);
  if (glm::length(stick) > 0.0f) {
    if (b->isAttacking()) return;
    b->EndFrictionStopMotion();
    b->Walk2D(stick);
  } else {
    b->StartFrictionStopMotion();
  }
}

engine::Bounds Dinosaur::AttackVolume() const {
  engine::Bounds box = SceneObjectUtil::GetRenderersBounds(gameObject());
  if (m_headBoxCollider) box.Encapsulate(m_headBoxCollider->bounds());
  return box;
}

bool Dinosaur::IsInFront(Vector3 target) const {
  const Vector3 p = transform().position();
  const Vector3 o(target.x - p.x, 0.0f, target.z - p.z);
  // The sign tells front from back: facing +z with right at +x, a target 5 units ahead gives 5 and
  // one behind gives -5. A target exactly to the side gives 0 and is not in front.
  return Mathk::CrossY(o, transform().right()) > 0.0f;
}

void Dinosaur::AttackHitTest() {
  const Vector3 p = transform().position();
  const engine::Bounds volume = AttackVolume();
  // The identity rotation matches the volume, which is aligned to the world axes.
  const int n = engine::Physics::OverlapBox(volume.center, volume.extents, engine::Quaternion(1, 0, 0, 0), m_tempColliders);
  for (int i = 0; i < n; ++i) {
    engine::Collider* c = m_tempColliders[static_cast<size_t>(i)];
    if (!c) continue;
    BreakableObject* breakable = c->gameObject().GetComponentInParent<BreakableObject>();
    if (!breakable) continue;
    // The first breakable found ends the search even when it lies behind the dinosaur.
    if (IsInFront(breakable->transform().position())) breakable->OnDinosaurAttacked();
    break;  // one strike hits at most one breakable object
  }
  if (!m_terrainObject) return;
  for (auto& enemyRef : m_terrainObject->enemyDinosaurs()) {
    EnemyDinosaur* enemy = enemyRef.get();
    if (!enemy) continue;
    const Vector3 e = enemy->transform().position();
    // The flat distance is tested first, which spares far enemies the gathering of renderer
    // bounds; exactly 10 units still counts.
    if (glm::length(Mathk::Flat(e - p)) > kEnemyHitDistance) continue;
    if (SceneObjectUtil::GetRenderersBounds(enemy->gameObject()).Intersects(volume) && IsInFront(e))
      enemy->OnPlayerDinosaurAttack();
  }
}

void Dinosaur::OnEnemyAttack() {
  ++m_enemyAttackCount;
  // Hits 1 to 4 only count and the fifth costs a hit point, so 3 hit points last 15 hits.
  if (m_enemyAttackCount % kEnemyHitsPerHitPoint == 0) {
    m_enemyAttackCount = 0;
    OnInjured();
  }
}

void Dinosaur::OnInjured() {
  MainAdventure* main = m_mainAdventure.get();
  // Once time or hit points have run out, injuries do nothing, so this path reports game over just
  // once.
  if ((main && main->timeSpan() <= 0) || m_hp <= 0) return;
  --m_hp;
  if (m_hp == 0 && main) main->OnGameOver();
}

void Dinosaur::OnDead() {
  if (MainAdventure* main = m_mainAdventure.get()) main->OnGameOver();
}

void Dinosaur::OnCollisionEnter(const engine::Collision& collision) { WalkThroughDebris(collision); }
// Needed besides Enter because an object can blow apart while the dinosaur is already touching it.
void Dinosaur::OnCollisionStay(const engine::Collision& collision) { WalkThroughDebris(collision); }

void Dinosaur::WalkThroughDebris(const engine::Collision& collision) {
  if (!collision.gameObject || !m_capsuleCollider) return;
  BreakableObject* b = collision.gameObject->GetComponentInParent<BreakableObject>();
  if (b && b->isExplosioned()) engine::Physics::IgnoreCollision(m_capsuleCollider.get(), collision.collider, true);
}

}  // namespace AdventureScene
