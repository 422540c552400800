// Movement, attack and death of every adventure dinosaur.
#include "AdventureScene/DinosaurBehaviour.h"

#include <algorithm>
#include <cmath>

#include "AdventureScene/DinosaurAnimatorManager.h"
#include "AdventureScene/Mathk.h"
#include "AdventureScene/TerrainObject.h"
#include "core/Log.h"
#include "core/Time.h"
#include "physics/Rigidbody.h"

namespace AdventureScene {

using engine::Vector3;

namespace {
// Moves a dinosaur's rigidbody and keeps its attacking, stopping and dead flags. Attack sets the
// attacking flag, and only the animation's complete or cancel event, subscribed in Start, clears
// it. FixedUpdate brakes first and checks the field's edge last, so the check sees the final
// velocity of the step. Changes of velocity replace x and z and keep y, which leaves falling to
// the physics.
constexpr float kStoppedSpeed = 0.03f;
constexpr float kZeroVelocity = 1e-4f;
}  // namespace

void DinosaurBehaviour::Awake() { m_rigidbody = GetComponent<engine::Rigidbody>(); }

void DinosaurBehaviour::Start() {
  // A manager assigned beforehand is kept; otherwise the one on the same object is used.
  if (!m_dinosaurAnimatorManager) m_dinosaurAnimatorManager = GetComponent<DinosaurAnimatorManager>();
  DinosaurAnimatorManager* m = m_dinosaurAnimatorManager.get();
  if (!m) return;
  engine::Ref<DinosaurBehaviour> self(this);
  m_subPowerful = m->onAttackPowerfulEvent.Subscribe([self] {
    if (self) self->onAttackPowerfulEvent.Invoke();
  });
  m_subComplete = m->onAttackCompleteEvent.Subscribe([self] {
    if (!self) return;
    // Cleared before the event is passed on, so a listener can start the next attack at once;
    // Attack would refuse while the flag is set.
    self->m_flags &= ~FlagAttacking;
    self->onAttackCompleteEvent.Invoke();
  });
  // A cancel ends the attack without telling this component's own listeners.
  m_subCancel = m->onCancelAttackEvent.Subscribe([self] {
    if (self) self->m_flags &= ~FlagAttacking;
  });
  m_subDead = m->onDeadCompleteEvent.Subscribe([self] {
    if (self) self->onDeadCompleteEvent.Invoke();
  });
}

void DinosaurBehaviour::OnDestroy() {
  if (DinosaurAnimatorManager* m = m_dinosaurAnimatorManager.get()) {
    m->onAttackPowerfulEvent.Unsubscribe(m_subPowerful);
    m->onAttackCompleteEvent.Unsubscribe(m_subComplete);
    m->onCancelAttackEvent.Unsubscribe(m_subCancel);
    m->onDeadCompleteEvent.Unsubscribe(m_subDead);
  }
}

void DinosaurBehaviour::Idle() {
  if (m_dinosaurAnimatorManager) m_dinosaurAnimatorManager->PlayAnimation(m_dinosaurAnimatorManager->stateIdle());
}

void DinosaurBehaviour::Walk2D(engine::Vector2 direction) {
  // Pulling the stick back never walks backwards: (0.6, -0.8) becomes (0.6, 0, 0), a turn to the
  // right at reduced speed.
  Vector3 v(direction.x, 0.0f, std::max(direction.y, 0.0f));
  v = transform().rotation() * v;
  v = Mathk::Flat(v);
  // The step length doubles as the turning share: with a step of 0.02 s, each step turns 2% of the
  // remaining way.
  Walk3D(v, engine::Time::fixedDeltaTime());
}

void DinosaurBehaviour::Walk3D(Vector3 directionV3, float rotationT) {
  const float t = std::clamp(rotationT, 0.0f, 1.0f);
  const Vector3 flat = Mathk::Flat(directionV3);
  if (glm::length(flat) > 0.0f) {
    const engine::Quaternion target = engine::LookRotation(Mathk::Normalize(flat));
    engine::Quaternion from = transform().rotation();
    // Take the short way round (q and -q are the same turn).
    engine::Quaternion to = glm::dot(from, target) < 0.0f ? -target : target;
    // A component-wise lerp shortens the quaternion, so it is brought back to unit length before
    // use as a rotation.
    transform().SetRotation(glm::normalize(glm::lerp(from, to, t)));
  }
  if (!m_rigidbody) return;
  Vector3 velocity = directionV3 * m_speed;
  velocity.y = m_rigidbody->velocity().y;
  // Only the horizontal motion is dropped; the turn above has been applied, so a dinosaur at the
  // edge can still turn away from it.
  if (IsOutTerrainEdge(velocity)) velocity.x = velocity.z = 0.0f;
  m_rigidbody->SetVelocity(velocity);
  if (m_dinosaurAnimatorManager) m_dinosaurAnimatorManager->PlayAnimation(m_dinosaurAnimatorManager->stateWalk());
}

void DinosaurBehaviour::Attack() {
  if (isAttacking()) return;
  m_flags |= FlagAttacking;
  if (m_dinosaurAnimatorManager) m_dinosaurAnimatorManager->PlayAnimation(m_dinosaurAnimatorManager->stateAttack());
}

void DinosaurBehaviour::Dead() {
  // Nothing in this class clears the dead flag, so death takes effect once.
  if (isDead()) return;
  m_flags |= FlagDead;
  if (m_rigidbody) {
    Vector3 v = m_rigidbody->velocity();
    m_rigidbody->SetVelocity(Vector3(0.0f, v.y, 0.0f));
  }
  if (m_dinosaurAnimatorManager && m_dinosaurAnimatorManager->hasDeadClip())
    m_dinosaurAnimatorManager->PlayAnimation(m_dinosaurAnimatorManager->stateDead());
}

bool DinosaurBehaviour::IsOutTerrainEdge(Vector3 velocity) const {
  const Vector3 v = Mathk::Flat(velocity);
  // A velocity this small has no usable direction for the ray, so it counts as not crossing.
  if (glm::length(v) < kZeroVelocity) {
    engine::Log::Warning("velocity 不能为0");
    return false;
  }
  if (!m_terrainObject) return false;
  const Vector3 p = Mathk::Flat(transform().position());
  const TerrainObject::Edge edge = m_terrainObject->GetCloestRayIntersectEdge(p, v);
  if (!edge.isValid()) return false;
  const Vector3 s = edge.startPoint, d = edge.endPoint - edge.startPoint;
  // Zero or more means on or beyond the edge line. With an edge from (0,0,0) to (0,0,10), a
  // position at x = 3 gives -30, inside.
  if (Mathk::CrossY(p - s, d) >= 0.0f) return true;
  // The velocity is per second, so this looks a full second ahead: from x = 3 with velocity x =
  // -10 the point is x = -7, which gives 70, and the walk is refused.
  return Mathk::CrossY((p + v) - s, d) >= 0.0f;
}

void DinosaurBehaviour::FixedUpdate() {
  if (isFrictionStopMotioning() && m_rigidbody) {
    Vector3 v = m_rigidbody->velocity();
    v = Vector3(0.0f, v.y, 0.0f);  // interpolating toward rest with factor 1
    if (std::fabs(v.x) + std::fabs(v.z) < kStoppedSpeed) {
      EndFrictionStopMotion();
      Vector3 w = m_rigidbody->angularVelocity();
      m_rigidbody->SetAngularVelocity(Vector3(w.x, 0.0f, w.z));
      // Idle would replace a running attack or death animation, so both are left to play on.
      if (!isAttacking() && !isDead()) Idle();
    }
    m_rigidbody->SetVelocity(v);
  }
  KeepInsideEdge();
}

// The edge check above looks along the walking direction only; a push from another body, a
// velocity kept through an attack, a corner the ray slips past or a very long frame could still
// carry a dinosaur over. So before every physics step the move of this step is checked against
// the polygon itself: a dinosaur outside is put back just inside, and a step that would leave
// loses its horizontal part.
void DinosaurBehaviour::KeepInsideEdge() {
  if (!m_terrainObject || !m_rigidbody) return;
  const TerrainObject& terrain = *m_terrainObject;
  Vector3 p = transform().position();
  if (!terrain.IsInside(p)) {
    p = terrain.ClampInside(p, kEdgeMargin);
    transform().SetPosition(p);
    Vector3 v = m_rigidbody->velocity();
    m_rigidbody->SetVelocity(Vector3(0.0f, v.y, 0.0f));
    // The horizontal velocity is already zero, so the look at the next position is not needed.
    return;
  }
  Vector3 v = m_rigidbody->velocity();
  // Unlike IsOutTerrainEdge, this looks one physics step ahead: 10 units per second over 0.02 s is
  // 0.2 units.
  const Vector3 next = p + Mathk::Flat(v) * engine::Time::fixedDeltaTime();
  if (!terrain.IsInside(next)) m_rigidbody->SetVelocity(Vector3(0.0f, v.y, 0.0f));
}

}  // namespace AdventureScene
