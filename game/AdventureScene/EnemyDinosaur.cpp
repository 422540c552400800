// An enemy dinosaur's decisions.
#include "AdventureScene/EnemyDinosaur.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "AdventureScene/AdventureSound.h"
#include "AdventureScene/BreakableObject.h"
#include "AdventureScene/Dinosaur.h"
#include "AdventureScene/DinosaurBehaviour.h"
#include "AdventureScene/MainAdventure.h"
#include "AdventureScene/Mathk.h"
#include "AdventureScene/SceneObjectUtil.h"
#include "AdventureScene/TerrainObject.h"
#include "core/Random.h"
#include "core/Time.h"
#include "physics/Collider.h"
#include "physics/Collision.h"
#include "render/Material.h"
#include "render/Renderer.h"

namespace AdventureScene {

using engine::Vector3;

namespace {

// Steers an enemy dinosaur by a small set of states stepped in FixedUpdate: it walks to a target
// point, pauses, then attacks or walks on. While it pauses, attacks or is dead, FixedUpdate
// decides nothing; the next move comes from the callback stored by Idle or from the events of
// DinosaurBehaviour. Those events land the blow, chain the next attack and start the comeback
// after death. Obstacle checks along the same way share one stored physics sweep.
constexpr float kPauseAtTargetMin = 1.0f, kPauseAtTargetMax = 2.5f;
constexpr float kPauseNearPlayerMin = 0.5f, kPauseNearPlayerMax = 1.5f;
constexpr float kChaseShare = 0.7f;
constexpr int kComeBackMin = 2, kComeBackMax = 4;

// "#RRGGBB" → colour; white for anything else.
engine::Color ParseHtmlColor(const char* text) {
  unsigned rgb = 0xFFFFFF;
  // "#FF00FF" is read as 0xFF00FF; the shifts below split it into 255, 0 and 255, giving (1, 0,
  // 1).
  if (text && text[0] == '#') rgb = static_cast<unsigned>(std::strtoul(text + 1, nullptr, 16));
  return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1.0f};
}

float Distance(Vector3 a, Vector3 b) { return glm::length(Mathk::Flat(a - b)); }

}  // namespace

void EnemyDinosaur::Awake() {
  m_dinosaurBehaviour = GetComponent<DinosaurBehaviour>();
  m_capsuleCollider = GetComponent<engine::CapsuleCollider>();
  BindMethod("OnIdleEnd", [this] {
    m_isIdleing = false;
    if (m_dinosaurBehaviour) m_dinosaurBehaviour->EndFrictionStopMotion();
    // The callback is moved out and the member cleared before the call, so that a callback which
    // starts another pause does not have its new follow-up wiped.
    auto callback = std::move(m_onIdleEndCallback);
    m_onIdleEndCallback = nullptr;
    if (callback) callback();
  });
  BindMethod("ReCreateAndDestroy", [this] {
    // The replacement takes its name and ground point from this object, so it is made before this
    // one is destroyed.
    if (m_terrainObject) m_terrainObject->CreateEnemyDinosaur(gameObject().name, randomPointIndex);
    engine::Destroy(&gameObject());
  });
}

void EnemyDinosaur::Start() {
  if (!m_terrainObject)
    if (MainAdventure* main = MainAdventure::instance()) m_terrainObject = main->terrainObject();
  // The terrain's list of enemies is joined here and left again in OnDestroy.
  if (m_terrainObject) m_terrainObject->AddEnemyDinosaur(this);
  Tint();
  if (DinosaurBehaviour* b = m_dinosaurBehaviour.get()) {
    // The handlers hold a Ref and test it before use, so an event that comes after this enemy has
    // gone does nothing.
    engine::Ref<EnemyDinosaur> self(this);
    m_subPowerful = b->onAttackPowerfulEvent.Subscribe([self] {
      if (self) self->CheckAttack();
    });
    m_subDead = b->onDeadCompleteEvent.Subscribe([self] {
      if (self) self->OnDeadComplete();
    });
    m_subComplete = b->onAttackCompleteEvent.Subscribe([self] {
      if (self) self->OnAttackComplete();
    });
  }
  // Without a first target the enemy would set off for the world's origin, the field's initial
  // value.
  SetRandomTargetPoint();
}

void EnemyDinosaur::Tint() {
  // The upper bound is exclusive, so 0 to 4 gives the indices of the four colours.
  const engine::Color tint = ParseHtmlColor(m_colorHtmlStrings[static_cast<size_t>(engine::Random::Range(0, 4))]);
  // The painted plates of every piece take the tint on this enemy's own copies; joints, bolts
  // and eyes keep their look.
  for (engine::Renderer* r : gameObject().GetComponentsInChildren<engine::Renderer>(true)) {
    // The test looks only at the start of the name: materials whose names begin with "Model" keep
    // their colour.
    for (auto& m : r->materials())
      if (m && m->name.rfind("Model", 0) != 0) m->color = tint;
  }
}

void EnemyDinosaur::OnDestroy() {
  if (DinosaurBehaviour* b = m_dinosaurBehaviour.get()) {
    b->onAttackPowerfulEvent.Unsubscribe(m_subPowerful);
    b->onDeadCompleteEvent.Unsubscribe(m_subDead);
    b->onAttackCompleteEvent.Unsubscribe(m_subComplete);
  }
  if (m_terrainObject) m_terrainObject->RemoveEnemyDinosaur(this);
}

Vector3 EnemyDinosaur::PlayerPosition() const {
  MainAdventure* main = MainAdventure::instance();
  Dinosaur* player = main ? main->currentDinosaur() : nullptr;
  // With no player the answer is a point so far off that every range test fails, which spares the
  // callers a separate check.
  return player ? Mathk::Flat(player->transform().position()) : Vector3(1e9f, 0.0f, 1e9f);
}

std::string EnemyDinosaur::stateName() const {
  const DinosaurBehaviour* b = m_dinosaurBehaviour.get();
  if (b && b->isDead()) return "dead";
  if (b && b->isAttacking()) return "attack";
  if (m_isIdleing) return "pause";
  return "walk";
}

void EnemyDinosaur::FixedUpdate() {
  DinosaurBehaviour* b = m_dinosaurBehaviour.get();
  // A pause, an attack or death must run its course; walking on here would move the enemy during
  // it.
  if (!b || b->isAttacking() || b->isDead() || m_isIdleing) return;
  // The checks below go by priority: arrival, then a player close enough to fight, then one in
  // view to chase, and obstacles last.
  Vector3 player;
  // The pauses' follow-ups run from this enemy's own delayed call, which ends with the enemy, so
  // they hold it by plain pointer (and cost no allocation).
  if (GotoPoint(m_targetPoint)) {
    Idle(engine::Random::Range(kPauseAtTargetMin, kPauseAtTargetMax), [this] {
      Vector3 p;
      // The player may have come or gone during the pause, so the range is asked again when it
      // ends.
      if (WithinRangeOfAttack(p)) Attack(p);
      else SetRandomTargetPoint();
    });
    return;
  }
  if (WithinRangeOfAttack(player)) {
    // If the player has left by the end of this pause, nothing is chosen and the walk to the old
    // target resumes.
    Idle(engine::Random::Range(kPauseNearPlayerMin, kPauseNearPlayerMax), [this] {
      Vector3 p;
      if (WithinRangeOfAttack(p)) Attack(p);
    });
    return;
  }
  if (HasPlayerInFront(FrontViewDistance, FrontViewAngle, player)) {
    const Vector3 here = Mathk::Flat(transform().position());
    // With the player 10 ahead the target is set 7 ahead. It is set anew in each step that sees
    // the player, so the enemy keeps closing in until attack range stops it.
    m_targetPoint = here + (player - here) * kChaseShare;
    return;
  }
  const Vector3 forward = transform().forward();
  // Breakable scenery is asked about first and sends the enemy to a new random point; terrain
  // obstacles are stepped round.
  if (HasObstacleInFront(forward, transform().rotation(), kBreakable)) {
    SetRandomTargetPoint();
    return;
  }
  if (HasObstacleInFront(forward, transform().rotation(), kTerrain)) SetTargetPointBypassTree();
}

bool EnemyDinosaur::GotoPoint(Vector3 targetPoint) {
  DinosaurBehaviour* b = m_dinosaurBehaviour.get();
  if (!b) return true;
  const Vector3 before = transform().position();
  const Vector3 d = Mathk::Normalize(Mathk::Flat(targetPoint - before));
  b->Walk3D(d, 1.0f);
  // Arrival is judged from the position before this step, and the step is taken even when the
  // answer is true.
  return Distance(before, targetPoint) <= b->speed();
}

void EnemyDinosaur::SetRandomTargetPoint() {
  if (!m_terrainObject || !m_dinosaurBehaviour) return;
  const Vector3 here = transform().position();
  // This is the distance at which GotoPoint reports arrival, so a point farther off is not reached
  // at once.
  const float reach = m_dinosaurBehaviour->speed();
  // A bounded search: a field whose every ground point is near this enemy would otherwise keep
  // it drawing for ever. The farthest point drawn is taken when none is far enough.
  Vector3 best = m_terrainObject->GetInsideRandomPosition();
  // The draw above the loop counts as the first, so at most 16 are made.
  for (int draw = 1; draw < kTargetDraws && Distance(best, here) <= reach; ++draw) {
    const Vector3 p = m_terrainObject->GetInsideRandomPosition();
    if (Distance(p, here) > Distance(best, here)) best = p;
  }
  m_targetPoint = Mathk::Flat(best);
}

void EnemyDinosaur::SetTargetPointBypassTree() {
  const Vector3 forward = transform().forward();
  const Vector3 left = engine::EulerToQuat({0.0f, -45.0f, 0.0f}) * forward;
  const Vector3 right = engine::EulerToQuat({0.0f, 45.0f, 0.0f}) * forward;
  auto blocked = [this](Vector3 dir) {
    const engine::Quaternion look = engine::LookRotation(Mathk::Normalize(Mathk::Flat(dir)));
    return HasObstacleInFront(dir, look, kTerrain) || HasObstacleInFront(dir, look, kBreakable);
  };
  const bool leftBlocked = blocked(left);
  // The right side is swept only when the left is blocked; otherwise this false is never used to
  // choose a way.
  const bool rightBlocked = leftBlocked ? blocked(right) : false;
  if (leftBlocked && rightBlocked) {
    SetRandomTargetPoint();
    return;
  }
  // The left is preferred when clear. A target 11.31 away at 45° lies 8 ahead and 8 to the side.
  m_targetPoint = transform().position() + (leftBlocked ? right : left) * kBypassDistance;
}

bool EnemyDinosaur::HasPlayerInFront(float frontViewDistance, float, Vector3& playerPosition) const {
  // The position is written even when the answer is false.
  playerPosition = PlayerPosition();
  const Vector3 here = Mathk::Flat(transform().position());
  if (Distance(playerPosition, here) > frontViewDistance) return false;
  const Vector3 to = Mathk::Normalize(playerPosition - here);
  const Vector3 forward = Mathk::Normalize(transform().forward());
  const float angle = glm::degrees(std::acos(std::clamp(glm::dot(forward, to), -1.0f, 1.0f)));
  // The angle is measured from straight ahead to either side, so 45 opens a view of 90 degrees in
  // all.
  return angle <= FrontViewAngle;
}

int EnemyDinosaur::SweepAhead(Vector3 centre, Vector3 half, Vector3 direction, engine::Quaternion orientation) {
  SweepMemo& m = m_sweepMemo;
  // The stored count and m_sweepHits belong together and are reused only if box, way, clock and
  // frame all match. When FixedUpdate asks for breakables and then for terrain straight ahead, the
  // second question costs no new sweep.
  if (m.count >= 0 && m.clock == engine::ChangeClock::Now() && m.frame == engine::Time::frameCount() && m.centre == centre &&
      m.half == half && m.direction == direction && m.orientation == orientation)
    return m.count;
  m.count = engine::Physics::BoxCastNonAlloc(centre, half, direction, m_sweepHits, orientation, FrontCheckObstacleDistance,
                                             engine::Physics::AllLayers, engine::QueryTriggerInteraction::Collide);
  m.centre = centre;
  m.half = half;
  m.direction = direction;
  m.orientation = orientation;
  m.clock = engine::ChangeClock::Now();
  m.frame = engine::Time::frameCount();
  return m.count;
}

bool EnemyDinosaur::HasObstacleInFront(Vector3 direction, engine::Quaternion orientation, int obsctacleType) {
  if (!m_capsuleCollider) return false;
  const engine::Bounds b = m_capsuleCollider->bounds();
  // The box is a cube as wide as the capsule, centred at the height of the capsule's top.
  const Vector3 centre(b.center.x, b.max().y, b.center.z);
  const Vector3 half(b.extents.x);
  // The ten nearest hits, trigger colliders left out for the terrain: read from the one sweep
  // made with them in (a terrain question whose ten are not all within that sweep's room, a
  // crowd of triggers ahead, sweeps on its own).
  const int swept = SweepAhead(centre, half, direction, orientation);
  int n = 0;
  for (int i = 0; i < swept && n < static_cast<int>(m_tempRaycastHits.size()); ++i) {
    const engine::RaycastHit& hit = m_sweepHits[static_cast<size_t>(i)];
    // Triggers are skipped for terrain only; a breakable may be found through a trigger collider.
    if (obsctacleType == kTerrain && hit.collider && hit.collider->isTrigger) continue;
    m_tempRaycastHits[static_cast<size_t>(n++)] = hit;
  }
  // Only a full buffer can have cut off solid hits: 32 hits with 25 triggers leave 7, and more may
  // lie beyond. With 20 hits in all, the 7 solid ones are all there are.
  if (obsctacleType == kTerrain && n < static_cast<int>(m_tempRaycastHits.size()) && swept == static_cast<int>(kSweepRoom))
    n = engine::Physics::BoxCastNonAlloc(centre, half, direction, m_tempRaycastHits, orientation, FrontCheckObstacleDistance,
                                         engine::Physics::AllLayers, engine::QueryTriggerInteraction::Ignore);
  for (int i = 0; i < n; ++i) {
    engine::Collider* c = m_tempRaycastHits[static_cast<size_t>(i)].collider;
    // The sweep starts around the enemy itself and can hit its own capsule.
    if (!c || c == m_capsuleCollider.get()) continue;
    if (obsctacleType == kTerrain) {
      if (m_terrainObject && m_terrainObject->IsTerrainCollider(c)) return true;
    } else if (auto* breakable = c->gameObject().GetComponentInParent<BreakableObject>()) {
      // Only an exploded object stops counting; one that is merely broken still blocks the way.
      if (!breakable->isExplosioned()) return true;
    }
  }
  return false;
}

bool EnemyDinosaur::WithinRangeOfAttack(Vector3& playerPosition) const {
  playerPosition = PlayerPosition();
  // Direction plays no part here: a player within 5 behind the enemy counts too, and Attack turns
  // to face it.
  return Distance(playerPosition, transform().position()) <= AttackViewDistance;
}

void EnemyDinosaur::Attack(Vector3 playerPosition) {
  DinosaurBehaviour* b = m_dinosaurBehaviour.get();
  if (!b) return;
  const Vector3 face = Mathk::Normalize(Mathk::Flat(playerPosition - transform().position()));
  // Standing exactly on the player gives no direction, so the enemy keeps its heading.
  if (glm::length(face) > 0.0f) transform().SetRotation(engine::LookRotation(face));
  // The attack's end is listened for from now until it comes (the subscription itself lasts:
  // this runs at every attack).
  m_awaitingAttackComplete = true;
  b->Attack();
}

void EnemyDinosaur::OnAttackComplete() {
  DinosaurBehaviour* b = m_dinosaurBehaviour.get();
  if (!b || !m_awaitingAttackComplete) return;
  // The flag is cleared before Attack, which sets it again; clearing it afterwards would make the
  // enemy miss the end of the next attack. While the player stays in range the attacks follow each
  // other without a pause.
  m_awaitingAttackComplete = false;
  Vector3 p;
  if (!b->isDead() && WithinRangeOfAttack(p)) Attack(p);
}

void EnemyDinosaur::CheckAttack() {
  MainAdventure* main = MainAdventure::instance();
  Dinosaur* player = main ? main->currentDinosaur() : nullptr;
  if (!player) return;
  // The blow lands only if the drawn bounds of both dinosaurs overlap at this moment, so a player
  // who has moved clear since the attack began is not hit.
  if (SceneObjectUtil::GetRenderersBounds(player->gameObject()).Intersects(SceneObjectUtil::GetRenderersBounds(gameObject())))
    player->OnEnemyAttack();
}

void EnemyDinosaur::OnPlayerDinosaurAttack() {
  DinosaurBehaviour* b = m_dinosaurBehaviour.get();
  if (!b || b->isDead()) return;
  ++m_playerDinosaurAttackCount;
  // The first strike only raises the count to 1; the second reaches 2 and kills.
  if (m_playerDinosaurAttackCount < kHitsToDie) return;
  m_playerDinosaurAttackCount = 0;
  // A pause still running would otherwise end later and let its callback start an attack or pick a
  // target for a dead enemy.
  CancelInvoke("OnIdleEnd");
  m_isIdleing = false;
  b->Dead();
  if (!m_roarClips.empty())
    PlaySoundAt(m_roarClips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(m_roarClips.size())))], transform().position());
  const Vector3 p = transform().position();
  // The coins burst from the middle height of the drawn body, while x and z come from the
  // transform.
  const float y = SceneObjectUtil::GetRenderersBounds(gameObject()).center.y;
  if (m_terrainObject) m_terrainObject->CreateExplosionGolds(Vector3(p.x, y, p.z));
}

void EnemyDinosaur::OnDeadComplete() {
  gameObject().SetActive(false);
  // The upper bound is exclusive, so the added 1 lets 4 come up: the wait is 2, 3 or 4 whole
  // seconds. The hidden object stays alive until then because the delayed call reads its name and
  // point index.
  Invoke("ReCreateAndDestroy", static_cast<float>(engine::Random::Range(kComeBackMin, kComeBackMax + 1)));
}

void EnemyDinosaur::Idle(float time, std::function<void()> onComplete) {
  m_isIdleing = true;
  if (m_dinosaurBehaviour) m_dinosaurBehaviour->StartFrictionStopMotion();
  // There is room for one follow-up only: a second Idle before the first ends replaces it.
  m_onIdleEndCallback = std::move(onComplete);
  Invoke("OnIdleEnd", time);
}

void EnemyDinosaur::OnCollisionEnter(const engine::Collision& collision) { PassThroughDinosaurs(collision); }
// Stay does the same as Enter, so a contact that is still going on is released as well.
void EnemyDinosaur::OnCollisionStay(const engine::Collision& collision) { PassThroughDinosaurs(collision); }

void EnemyDinosaur::PassThroughDinosaurs(const engine::Collision& collision) {
  if (!collision.gameObject || !m_capsuleCollider) return;
  // Dinosaurs would otherwise push and block each other. Each call covers one pair of colliders,
  // and nothing in this class turns their collision on again.
  if (collision.gameObject->GetComponent<EnemyDinosaur>() || collision.gameObject->GetComponent<Dinosaur>())
    engine::Physics::IgnoreCollision(collision.collider, m_capsuleCollider.get(), true);
}

}  // namespace AdventureScene
