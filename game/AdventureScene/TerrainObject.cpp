// The playing field.
#include "AdventureScene/TerrainObject.h"

#include <algorithm>
#include <cmath>

#include "AdventureScene/EnemyDinosaur.h"
#include "AdventureScene/Gold.h"
#include "AdventureScene/Mathk.h"
#include "AdventureScene/TweenGold.h"
#include "core/Log.h"
#include "core/Random.h"
#include "physics/Collider.h"
#include "physics/Rigidbody.h"
#include "state/RandomUtil.h"

namespace AdventureScene {

using engine::Vector3;

namespace {

// A uniformly random orientation (three uniform numbers turned into a unit quaternion).
engine::Quaternion RandomRotation() {
  const float u1 = engine::Random::value(), u2 = engine::Random::value(), u3 = engine::Random::value();
  // The squares of a and b add up to 1, so the four parts below already form a unit quaternion;
  // normalizing only takes off rounding error.
  const float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
  const float t1 = 2.0f * glm::pi<float>() * u2, t2 = 2.0f * glm::pi<float>() * u3;
  return glm::normalize(engine::Quaternion(b * std::cos(t2), a * std::sin(t1), a * std::cos(t1), b * std::sin(t2)));
}

}  // namespace

// Copies the edge markers, flattened, into the polygon that the edge queries use. Empty references
// are skipped, and markers moved later do not move the edge.
void TerrainObject::Awake() {
  m_edgeVertices.clear();
  for (auto& t : m_edgePoints)
    if (t) m_edgeVertices.push_back(Mathk::Flat(t->position()));
}

void TerrainObject::FindGroundPoints() {
  // Kept the same length as m_randomPoints so that an index means the same marker in both; a
  // marker that is missing or has no ground under it leaves a zero vector in its slot.
  m_insideRandomPoints.assign(m_randomPoints.size(), Vector3(0.0f));
  for (size_t i = 0; i < m_randomPoints.size(); ++i) {
    if (!m_randomPoints[i]) continue;
    const Vector3 m = m_randomPoints[i]->position();
    const Vector3 top(m.x, kRayTop, m.z);
    const int n = engine::Physics::RaycastNonAlloc(top, Vector3(0, -1, 0), m_tempRaycastHits, engine::Physics::Infinity,
                                                   engine::Physics::DefaultRaycastLayers);
    Vector3 chosen = top;
    float farthest = -1.0f;
    for (int h = 0; h < n; ++h) {
      // The farthest hit is the lowest surface, so the ground wins over whatever stands on it:
      // hits at heights 8 and 2 lie 92 and 98 below the ray's start, and the one at 2 is chosen.
      const float d = std::fabs(kRayTop - m_tempRaycastHits[static_cast<size_t>(h)].point.y);
      if (d > farthest) {
        farthest = d;
        chosen = m_tempRaycastHits[static_cast<size_t>(h)].point;
      }
    }
    // With no hit, chosen is still the ray's start.
    if (glm::length(chosen - top) <= 1e-4f) {
      engine::Log::Error("没有找到投射到地形上的点");
      continue;
    }
    m_insideRandomPoints[i] = chosen;
  }
}

void TerrainObject::Start() {
  // The ground points are found once every collider of the field is in the world (the terrain
  // object wakes before the height field and the trees under it).
  FindGroundPoints();
  CreateEnemyDinosaurs(m_enemyDinosaurCount);
  // The coins and their icons are made now, once, rather than fifty at a time in play.
  if (m_goldTemplate) {
    m_goldPool.SetTemplate(m_goldTemplate.get());
    m_goldPool.Prewarm(kGoldPoolSize);
    // The icon's template hangs on the coin template's Gold component, so the icons can be made
    // before a coin is collected.
    if (auto* gold = m_goldTemplate->GetComponent<Gold>(); gold && gold->m_tweenGoldTemplate) {
      m_tweenGoldPool.SetTemplate(gold->m_tweenGoldTemplate.get());
      m_tweenGoldPool.Prewarm(kTweenGoldPoolSize);
    }
  }
}

// Sets the template again on each call, so taking a coin does not depend on Start having run.
engine::GameObject* TerrainObject::TakeGold() {
  m_goldPool.SetTemplate(m_goldTemplate.get());
  engine::GameObject* coin = m_goldPool.Take();
  if (Gold* g = coin ? coin->GetComponent<Gold>() : nullptr) g->MarkPooled();
  return coin;
}

engine::GameObject* TerrainObject::TakeTweenGold(engine::GameObject* iconTemplate) {
  m_tweenGoldPool.SetTemplate(iconTemplate);
  engine::GameObject* icon = m_tweenGoldPool.Take();
  // Without the mark the icon would destroy itself on arrival instead of hiding for reuse.
  if (TweenGold* t = icon ? icon->GetComponent<TweenGold>() : nullptr) t->MarkPooled();
  return icon;
}

TerrainObject::Edge TerrainObject::GetCloestRayIntersectEdge(Vector3 rayOrigin, Vector3 rayDirection) const {
  const auto [i, j] = Mathk::GetClosestPolyLineToRayOrigin(Mathk::Flat(rayOrigin), Mathk::Flat(rayDirection), m_edgeVertices, true);
  // A negative index means that no edge was met; the caller can tell by isValid() on the returned
  // edge.
  if (i < 0 || j < 0) return Edge();
  return Edge(m_edgeVertices[static_cast<size_t>(i)], m_edgeVertices[static_cast<size_t>(j)]);
}

Vector3 TerrainObject::GetInsideRandomPosition() const {
  if (m_insideRandomPoints.empty()) return Vector3(0.0f);
  return m_insideRandomPoints[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(m_insideRandomPoints.size())))];
}

Vector3 TerrainObject::GetInsidePositionWithIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(m_insideRandomPoints.size())) return Vector3(0.0f);
  return m_insideRandomPoints[static_cast<size_t>(index)];
}

void TerrainObject::CreateEnemyDinosaurs(int count) {
  if (!m_enemyDinosaurTemplate || count <= 0) return;
  const std::vector<int> indices = RandomUtil::GetRandomUniqueIntList(0, static_cast<int>(m_insideRandomPoints.size()), count);
  // The loop follows the list returned, not count, so a shorter list simply gives fewer enemies.
  for (size_t i = 0; i < indices.size(); ++i) CreateEnemyDinosaur("EnemyDinosaur " + std::to_string(i), indices[i]);
}

void TerrainObject::CreateEnemyDinosaur(const std::string& name, int randomPointIndex) {
  if (!m_enemyDinosaurTemplate) return;
  engine::GameObject* original = m_enemyDinosaurTemplate.get();
  engine::GameObject* clone = engine::Instantiate(*original, original->transform.parent(), true);
  clone->name = name;
  // Position and point index are set before the clone is activated, so code that runs on
  // activation finds both in place.
  clone->transform.SetPosition(GetInsidePositionWithIndex(randomPointIndex));
  if (auto* enemy = clone->GetComponent<EnemyDinosaur>()) enemy->randomPointIndex = randomPointIndex;
  clone->SetActive(true);
}

void TerrainObject::AddEnemyDinosaur(EnemyDinosaur* enemyDinosaur) {
  if (!enemyDinosaur) return;
  // An enemy that is already listed is not added twice.
  for (auto& e : m_enemyDinosaurs)
    if (e.get() == enemyDinosaur) return;
  m_enemyDinosaurs.emplace_back(enemyDinosaur);
}

void TerrainObject::RemoveEnemyDinosaur(EnemyDinosaur* enemyDinosaur) {
  // Also sweeps out entries whose reference has become empty.
  std::erase_if(m_enemyDinosaurs, [enemyDinosaur](const engine::Ref<EnemyDinosaur>& e) { return !e || e.get() == enemyDinosaur; });
}

void TerrainObject::CreateExplosionGolds(Vector3 position) {
  if (!m_goldTemplate) return;
  // The coins start on a sphere of radius 0.1 around position and the blast sits 0.2 below it, so
  // each coin lies 0.1 to 0.3 above the blast and is thrown upward as well as outward.
  const Vector3 centre(position.x, position.y - kGoldBurstCentreDrop, position.z);
  for (int i = 0; i < kGoldBurstCount; ++i) {
    // Turning a fixed unit vector by a uniform random rotation spreads the starting points evenly
    // over the sphere.
    const Vector3 at = position + (RandomRotation() * Vector3(0, 0, 1)) * kGoldBurstRadius;
    engine::GameObject* coin = TakeGold();
    if (!coin) return;
    coin->transform.SetPosition(at);
    coin->transform.SetRotation(RandomRotation());
    coin->SetActive(true);
    if (auto* body = coin->GetComponent<engine::Rigidbody>()) {
      // A coin used before starts at rest, like a new one.
      body->SetVelocity(Vector3(0.0f));
      body->SetAngularVelocity(Vector3(0.0f));
      body->AddExplosionForce(kGoldBurstForce, centre, kGoldBurstForceRadius);
    }
  }
}

bool TerrainObject::IsInside(Vector3 point) const {
  const size_t n = m_edgeVertices.size();
  if (n < 3) return true;  // a field without an edge does not hold anything back
  const Vector3 p = Mathk::Flat(point);
  // Clockwise polygon: inside is where cross(p - vi, vj - vi).y is negative for every edge of a
  // convex field; for any field, count crossings (even-odd rule).
  bool inside = false;
  // j trails i by one and starts at the last vertex, so the closing edge is tested too.
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vector3 a = m_edgeVertices[i], b = m_edgeVertices[j];
    // Counts an edge only when its ends lie on different sides of p.z. A vertex shared by two
    // edges is then not counted twice in passing, and an edge of constant z is skipped, which
    // keeps the division below from being by zero.
    if ((a.z > p.z) != (b.z > p.z)) {
      const float x = a.x + (p.z - a.z) * (b.x - a.x) / (b.z - a.z);
      // Only crossings on the +x side count. In a square from 0 to 10, the point (4, 5) has one
      // such crossing, at x = 10, and the one at x = 0 is ignored: an odd count, so inside.
      if (p.x < x) inside = !inside;
    }
  }
  return inside;
}

// Finds the closest edge and projects the point onto it, then either returns the point untouched
// or rebuilds it from the projection. Fewer than three vertices means no field to hold it in.
Vector3 TerrainObject::ClampInside(Vector3 point, float margin) const {
  if (m_edgeVertices.size() < 3) return point;
  const Vector3 p = Mathk::Flat(point);
  const auto [i, j] = Mathk::GetClosestPolyLineToPoint(p, m_edgeVertices, true);
  if (i < 0) return point;
  const Vector3 a = m_edgeVertices[static_cast<size_t>(i)], b = m_edgeVertices[static_cast<size_t>(j)];
  const Vector3 onEdge = Mathk::ProjectPointLine(p, a, b);
  const bool inside = IsInside(p);
  // Distance alone is not enough: a point well outside can also be farther than margin from the
  // edge.
  if (inside && glm::length(p - onEdge) >= margin) return point;
  // Inward is to the right of a clockwise edge seen from above: the side where
  // cross(p - a, b - a).y is negative.
  const Vector3 d = Mathk::Normalize(b - a);
  Vector3 inward(d.z, 0.0f, -d.x);
  if (Mathk::CrossY(inward, d) > 0.0f) inward = -inward;
  Vector3 target = onEdge + inward * margin;
  // Near a sharp corner one step inward may still be outside the neighbouring edge: walk on
  // toward the middle of the field until inside.
  if (!IsInside(target)) {
    Vector3 middle(0.0f);
    for (const Vector3& v : m_edgeVertices) middle += v;
    middle /= static_cast<float>(m_edgeVertices.size());
    // Each step covers a quarter of the way left to the average of the vertices; after the full 16
    // steps about 1% of it remains (0.75 to the 16th power).
    for (int k = 0; k < 16 && !IsInside(target); ++k) target += (middle - target) * 0.25f;
  }
  return {target.x, point.y, target.z};
}

bool TerrainObject::IsTerrainCollider(const engine::Collider* collider) const {
  if (!collider) return false;
  // Climbs the parents, so a collider on any descendant of the terrain object counts, as does one
  // on the object itself.
  for (const engine::GameObject* g = &collider->gameObject(); g; g = g->parent())
    if (g == &gameObject()) return true;
  return false;
}

float TerrainObject::GroundHeight(float x, float z, float fallback) const {
  const int n = engine::Physics::RaycastNonAlloc(Vector3(x, kRayTop, z), Vector3(0, -1, 0), m_tempRaycastHits,
                                                 engine::Physics::Infinity, engine::Physics::DefaultRaycastLayers);
  float best = fallback;
  bool found = false;
  for (int h = 0; h < n; ++h) {
    const auto& hit = m_tempRaycastHits[static_cast<size_t>(h)];
    // Unlike FindGroundPoints, skips hits on things that are not terrain, such as a dinosaur
    // standing there.
    if (!IsTerrainCollider(hit.collider)) continue;
    // The first terrain hit replaces the fallback even when it is higher; from then on only lower
    // hits do. With fallback 0 and hits at 3 and 2, the result is 2.
    if (!found || hit.point.y < best) best = hit.point.y;
    found = true;
  }
  return best;
}

bool TerrainObject::Crown::Contains(Vector3 p) const {
  const float up = p.y - base.y;
  if (up < 0.0f || up > height) return false;
  // The cone narrows evenly to a point: with radius 2 and height 4, a point 1 above the base must
  // lie within 1.5 of the axis.
  const float r = radius * (1.0f - up / height);
  const float dx = p.x - base.x, dz = p.z - base.z;
  return dx * dx + dz * dz < r * r;
}

// Samples the way in even steps and returns the share reached at the last step before the first
// one inside a crown. A way of length 2 has 8 steps; if step 5 is the first inside, the result is
// 4/8 = 0.5. The starting point itself is not sampled.
float TerrainObject::CrownFreeShare(Vector3 from, Vector3 to) const {
  const float length = glm::length(to - from);
  if (length < 1e-4f) return 1.0f;
  // Steps of a quarter unit: far finer than the smallest crown.
  const int steps = std::max(1, static_cast<int>(std::ceil(length / 0.25f)));
  // The way seen from above.
  const Vector3 d(to.x - from.x, 0.0f, to.z - from.z);
  // Near zero when the way is vertical; the closest point seen from above is then the start, and
  // the division is avoided.
  const float dd = glm::dot(d, d);
  float best = 1.0f;
  for (const Crown& crown : m_crowns) {
    const Vector3 a(from.x - crown.base.x, 0.0f, from.z - crown.base.z);
    // Crowns whose footprint lies off the way (seen from above) are passed over without stepping.
    const float closest = dd > 1e-8f ? std::clamp(-glm::dot(a, d) / dd, 0.0f, 1.0f) : 0.0f;
    if (glm::length(a + d * closest) >= crown.radius) continue;
    for (int i = 1; i <= steps; ++i) {
      const float share = static_cast<float>(i) / static_cast<float>(steps);
      // A crown can only shorten the result, so stepping stops where an earlier crown already
      // blocked the way.
      if (share >= best) break;
      if (crown.Contains(from + (to - from) * share)) {
        best = static_cast<float>(i - 1) / static_cast<float>(steps);
        break;
      }
    }
  }
  return best;
}

// Counts among the siblings of the coin template, leaving out the template itself. Coins waiting
// in the pool are hidden and so are not counted.
int TerrainObject::liveGoldCount() const {
  if (!m_goldTemplate) return 0;
  engine::GameObject* parent = m_goldTemplate->parent();
  if (!parent) return 0;
  int n = 0;
  for (auto& child : parent->children())
    if (child.get() != m_goldTemplate.get() && child->activeSelf() && !child->isDestroyPending() && child->GetComponent<Gold>()) ++n;
  return n;
}

}  // namespace AdventureScene
