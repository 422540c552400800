// The follow camera.
#include "AdventureScene/DriftCamera.h"

#include <algorithm>
#include <cmath>

#include "AdventureScene/BreakableObject.h"
#include "AdventureScene/MainAdventure.h"
#include "AdventureScene/TerrainObject.h"
#include "core/Time.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"

namespace AdventureScene {

using engine::Vector3;

// Moves the camera towards a goal beside its target and turns it to look there. UpdateCamera runs
// the whole sequence, from whichever update callbacks the options enable, and its helpers edit one
// goal vector in place: scenery may change the direction, tree crowns shorten the line, and the
// ground lifts the point last. The table below gives the directions tried around the target, and
// m_hits is a scratch buffer that IsCrossObs overwrites at each cast.
const std::array<Vector3, 26> DriftCamera::PositionModeVerties = {
    Vector3(0, 1, 0),   Vector3(-1, 1, 1),  Vector3(0, 1, 1),    Vector3(1, 1, 1),   Vector3(1, 1, 0),
    Vector3(1, 1, -1),  Vector3(0, 1, -1),  Vector3(-1, 1, -1),  Vector3(-1, 1, 0),  Vector3(-1, 0, 1),
    Vector3(0, 0, 1),   Vector3(1, 0, 1),   Vector3(1, 0, 0),    Vector3(1, 0, -1),  Vector3(0, 0, -1),
    Vector3(-1, 0, -1), Vector3(-1, 0, 0),  Vector3(0, -1, 0),   Vector3(-1, -1, 1), Vector3(0, -1, 1),
    Vector3(1, -1, 1),  Vector3(1, -1, 0),  Vector3(1, -1, -1),  Vector3(0, -1, -1), Vector3(-1, -1, -1),
    Vector3(-1, -1, 0),
};

namespace {

// Spherical interpolation of two position vectors: the direction turns by the share t of the
// angle between them, the length goes linearly.
Vector3 Slerp(Vector3 a, Vector3 b, float t) {
  const float la = glm::length(a), lb = glm::length(b);
  // A vector of no length has no direction to turn, so the blend is plainly linear.
  if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;
  const Vector3 ua = a / la, ub = b / lb;
  // Rounding can push the dot product just past 1, where acos gives NaN.
  const float angle = std::acos(std::clamp(glm::dot(ua, ub), -1.0f, 1.0f));
  Vector3 dir;
  // For nearly equal directions the sine goes to zero and could not be divided by.
  if (angle < 1e-5f) {
    dir = ua;
  } else {
    const float s = std::sin(angle);
    // Halfway between perpendicular directions both weights are sin 45° / sin 90°, about 0.707,
    // which again sums to a unit vector.
    dir = ua * (std::sin((1.0f - t) * angle) / s) + ub * (std::sin(t * angle) / s);
  }
  return dir * (la + (lb - la) * t);
}

}  // namespace

void DriftCamera::Start() {
  // The first placement jumps straight to the goal, without easing and without the scenery check.
  if (advancedOptions.isLookToTargetOnStart) UpdateCamera(false, false);
}

void DriftCamera::FixedUpdate() {
  if (advancedOptions.updateCameraInFixedUpdate) UpdateCamera(advancedOptions.isCheckCrossObs, true);
}
void DriftCamera::Update() {
  if (advancedOptions.updateCameraInUpdate) UpdateCamera(advancedOptions.isCheckCrossObs, true);
}
void DriftCamera::LateUpdate() {
  if (advancedOptions.updateCameraInLateUpdate) UpdateCamera(advancedOptions.isCheckCrossObs, true);
}

Vector3 DriftCamera::GetPositionTarget() const {
  // With the defaults the offset is (0.2, 0.68, -1) times 4, which is (0.8, 2.72, -4). It stays on
  // the world's axes unless isLookTargetRotation turns it with the target.
  Vector3 offset = originPositionNormalized * distance;
  if (advancedOptions.isLookTargetRotation && targetTransform) offset = targetTransform->rotation() * offset;
  return (targetTransform ? targetTransform->position() : Vector3(0.0f)) + offset;
}

void DriftCamera::UpdateCamera(bool isCheckCrossObs, bool isLearp) {
  if (!targetTransform) return;
  Vector3 goal = GetPositionTarget();
  if (isCheckCrossObs) CheckCrossObsViewField(goal);
  KeepCrownsOutOfView(goal);
  KeepAboveGround(goal);
  const Vector3 current = transform().position();
  // At 60 frames a second and smoothing 6 the camera covers a tenth of the gap each frame. The cap
  // at 1 keeps a long frame from overshooting the goal.
  if (isLearp) goal = current + (goal - current) * std::min(1.0f, engine::Time::deltaTime() * smoothing);
  goal = glm::clamp(goal, advancedOptions.positionRange.min, advancedOptions.positionRange.max);
  // The eased position can cut through a hill the goal avoided.
  KeepAboveGround(goal);
  transform().SetPosition(goal);
  const Vector3 target = targetTransform->position();
  // With the camera on top of the target there is no direction to look in, so the old rotation
  // stays.
  if (glm::length(target - goal) > 1e-5f) transform().LookAt(target, Vector3(0, 1, 0));
  const auto& o = advancedOptions;
  // The locks come after LookAt, which would otherwise overwrite the locked angles.
  if (o.isLockEulerAngleX || o.isLockEulerAngleY || o.isLockEulerAngleZ) {
    Vector3 e = transform().eulerAngles();
    if (o.isLockEulerAngleX) e.x = o.lockEulerValueX;
    if (o.isLockEulerAngleY) e.y = o.lockEulerValueY;
    if (o.isLockEulerAngleZ) e.z = o.lockEulerValueZ;
    transform().SetEulerAngles(e);
  }
}

bool DriftCamera::IsCrossObs(Vector3 positionTarget) {
  if (!targetTransform) return false;
  const Vector3 target = targetTransform->position();
  const Vector3 d = target - positionTarget;
  const float length = glm::length(d);
  if (length < 1e-5f) return false;
  // The ray runs from the camera's point to the target and stops there, so scenery behind the
  // target does not count.
  const int n = engine::Physics::RaycastNonAlloc(positionTarget, d / length, m_hits, length, advancedOptions.obsLayerMask);
  for (int i = 0; i < n; ++i) {
    engine::Collider* c = m_hits[static_cast<size_t>(i)].collider;
    if (!c) continue;
    // Things that move (coins, flying debris, dinosaurs) pass out of the view in a moment; only
    // scenery makes the camera move.
    if (engine::Rigidbody* body = c->attachedRigidbody(); body && !body->isKinematic) continue;
    BreakableObject* b = c->gameObject().GetComponentInParent<BreakableObject>();
    // Scenery already broken or blown up no longer counts as hiding the target.
    if (b && (b->isBreaked() || b->isExplosioned())) continue;
    return true;
  }
  return false;
}

void DriftCamera::CheckCrossObsViewField(Vector3& positionTarget) {
  if (!IsCrossObs(positionTarget)) return;
  const Vector3 target = targetTransform->position();
  const engine::Quaternion rotation = targetTransform->rotation();
  // The first 17 table entries have y of 1 or 0 and the rest have -1, so this loop depends on the
  // table's order. If no direction clears the view, the goal stays as it was.
  for (int i = 0; i < kTriedDirections; ++i) {
    // The entries are not unit vectors: at distance 4, Top lies 4 away but TopRightForward about
    // 6.9.
    const Vector3 candidate = target + rotation * PositionModeVerties[static_cast<size_t>(i)] * distance;
    // Points at 0.2, 0.4 and so on up to the full way are tested, and the first clear one wins, so
    // the camera leaves its wanted place no more than it must.
    for (int step = 1; step <= 5; ++step) {
      const Vector3 q = Slerp(positionTarget, candidate, 0.2f * static_cast<float>(step));
      if (!IsCrossObs(q)) {
        positionTarget = q;
        return;
      }
    }
  }
}

void DriftCamera::KeepCrownsOutOfView(Vector3& p) const {
  MainAdventure* main = MainAdventure::instance();
  TerrainObject* terrain = main ? main->terrainObject() : nullptr;
  if (!terrain || !targetTransform) return;
  const Vector3 target = targetTransform->position();
  const float share = terrain->CrownFreeShare(target, p);
  if (share >= 1.0f) return;
  const float length = glm::length(p - target);
  // A camera 5 away with a share of 0.8 has 4 free and keeps 3.6 after the margin, so it is put at
  // 0.72 of the line.
  const float kept = share * length - kCrownMargin;
  // With the dinosaur right under the leaves, coming nearer would not help: it walks out soon.
  if (kept < kNearestForCrowns) return;
  p = target + (p - target) * (kept / length);
}

void DriftCamera::KeepAboveGround(Vector3& p) const {
  MainAdventure* main = MainAdventure::instance();
  TerrainObject* terrain = main ? main->terrainObject() : nullptr;
  if (!terrain) return;
  // A height as low as the -1e30 passed here leaves the point untouched.
  const float ground = terrain->GroundHeight(p.x, p.z, -1e30f);
  if (p.y < ground + kAboveGround) p.y = ground + kAboveGround;
}

}  // namespace AdventureScene
