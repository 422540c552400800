// The playing field: the closed edge polygon that dinosaurs may not leave (listed clockwise seen
// from above), the ground points where enemies stand and wander, the live enemy list and the
// gold burst of 50 coins. The terrain's own colliders (the height field and the trees and rocks
// under the terrain object) are the "terrain" that coins land on.
#pragma once
#include <array>
#include <vector>

#include "AdventureScene/GameObjectPool.h"
#include "core/Object.h"
#include "core/Ref.h"
#include "physics/Physics.h"

namespace engine {
class Collider;
}

namespace AdventureScene {

class EnemyDinosaur;

class TerrainObject : public engine::Component {
 public:
  /// An edge of the polygon; the all-zero edge stands for "no edge".
  struct Edge {
    engine::Vector3 startPoint{0.0f};
    engine::Vector3 endPoint{0.0f};
    Edge() = default;
    Edge(engine::Vector3 start, engine::Vector3 end) : startPoint(start), endPoint(end) {}
    bool isValid() const { return glm::length(startPoint) + glm::length(endPoint) > 0.0f; }
  };

  static constexpr int kGoldBurstCount = 50;
  static constexpr float kGoldBurstRadius = 0.1f;
  static constexpr float kGoldBurstForce = 1000.0f;
  static constexpr float kGoldBurstForceRadius = 1000.0f;
  static constexpr float kGoldBurstCentreDrop = 0.2f;
  /// Height the ground-point rays start from (every marker's ground lies below it).
  static constexpr float kRayTop = 100.0f;
  /// Coins and collected-coin icons made when the field is set up, ready for the bursts (a coin
  /// lives up to about 15 s, so this covers three bursts at once; more are made if ever needed).
  static constexpr int kGoldPoolSize = 3 * kGoldBurstCount;
  static constexpr int kTweenGoldPoolSize = kGoldBurstCount;

  /// A tree's crown of leaves, a cone standing on its base: the camera keeps crowns out of its
  /// view of the dinosaur (they have no collider: coins and dinosaurs pass under them).
  struct Crown {
    engine::Vector3 base{0.0f};
    float radius = 0.0f;
    float height = 0.0f;
    bool Contains(engine::Vector3 p) const;
  };

  int m_enemyDinosaurCount = 37;
  engine::Ref<engine::GameObject> m_enemyDinosaurTemplate;
  engine::Ref<engine::GameObject> m_goldTemplate;
  std::vector<engine::Ref<engine::Transform>> m_edgePoints;
  std::vector<engine::Ref<engine::Transform>> m_randomPoints;
  std::vector<Crown> m_crowns;

  // ---- operations ----
  const std::vector<engine::Ref<EnemyDinosaur>>& enemyDinosaurs() const { return m_enemyDinosaurs; }
  /// The edge the horizontal ray meets first, or the all-zero edge.
  Edge GetCloestRayIntersectEdge(engine::Vector3 rayOrigin, engine::Vector3 rayDirection) const;
  engine::Vector3 GetInsideRandomPosition() const;
  engine::Vector3 GetInsidePositionWithIndex(int index) const;
  int insidePositionCount() const { return static_cast<int>(m_insideRandomPoints.size()); }
  void CreateEnemyDinosaurs(int count);
  void CreateEnemyDinosaur(const std::string& name, int randomPointIndex);
  void AddEnemyDinosaur(EnemyDinosaur* enemyDinosaur);
  void RemoveEnemyDinosaur(EnemyDinosaur* enemyDinosaur);
  /// 50 coins burst from `position`.
  void CreateExplosionGolds(engine::Vector3 position);
  /// A coin from the pool (hidden, for the caller to place and show), or null without a template.
  engine::GameObject* TakeGold();
  /// A collected coin's icon from the pool (hidden, for the caller to place and show).
  engine::GameObject* TakeTweenGold(engine::GameObject* iconTemplate);

  // ---- the field's shape, for keeping things on it ----
  const std::vector<engine::Vector3>& edgeVertices() const { return m_edgeVertices; }
  /// Whether the point (flattened) lies strictly inside the edge polygon.
  bool IsInside(engine::Vector3 point) const;
  /// The point itself when it lies at least `margin` inside the edge, else the nearest point on
  /// the edge moved `margin` inward (flattened; y is kept).
  engine::Vector3 ClampInside(engine::Vector3 point, float margin) const;
  /// Whether the collider belongs to the terrain (the height field, or a tree or rock of it).
  bool IsTerrainCollider(const engine::Collider* collider) const;
  /// Height of the lowest surface under (x, z), or `fallback` when nothing is below.
  float GroundHeight(float x, float z, float fallback) const;
  /// The share of the way from `from` to `to` that runs clear of every crown (1 when none is
  /// in the way).
  float CrownFreeShare(engine::Vector3 from, engine::Vector3 to) const;
  /// Coins of every burst that are still in play.
  int liveGoldCount() const;

  void Awake() override;
  void Start() override;

 private:
  void FindGroundPoints();
  GameObjectPool m_goldPool;
  GameObjectPool m_tweenGoldPool;
  std::vector<engine::Vector3> m_edgeVertices;
  std::vector<engine::Vector3> m_insideRandomPoints;
  mutable std::array<engine::RaycastHit, 10> m_tempRaycastHits;
  std::vector<engine::Ref<EnemyDinosaur>> m_enemyDinosaurs;
};

}  // namespace AdventureScene
