// A piece of scenery made of fragments: the first two strikes of the player's dinosaur knock a
// few fragments off, the third blows it apart and bursts 50 coins from its middle. Later strikes
// do nothing.
#pragma once
#include <vector>

#include "core/Object.h"
#include "core/Ref.h"

namespace AdventureScene {

class Fragment;

class BreakableObject : public engine::Component {
 public:
  static constexpr unsigned FlagExplosioning = 1;
  static constexpr unsigned FlagBreaked = 2;
  /// The strike that blows the object apart.
  static constexpr int kStrikesToExplode = 3;
  /// Force of the small explosions whatever explosionForce says.
  static constexpr float kLittleExplosionForce = 200.0f;
  static constexpr int kLittleFragmentsMin = 3, kLittleFragmentsMax = 5;
  /// Seconds before knocked-off or blown-apart fragments go.
  static constexpr float kFragmentLifeSeconds = 3.0f;

  float explosionRadius = 5.0f;
  float explosionForce = 200.0f;
  engine::Vector3 explosionCenterOffset{0.0f, -0.5f, 0.0f};

  /// One strike of the player's dinosaur.
  void OnDinosaurAttacked();
  bool isExplosioned() const { return (m_flags & FlagExplosioning) != 0; }
  bool isBreaked() const { return (m_flags & FlagBreaked) != 0; }
  int attackCount() const { return m_attackCount; }
  /// Where the coins burst from: the middle of the object's bounds when it was made.
  engine::Vector3 explosionPosition() const { return m_explosionPosition; }

  void Awake() override;

 private:
  void LittleExplosion();
  void FullExplosion();
  void DisableLittleFragments();
  void DestroyAllFragment();

  std::vector<engine::Ref<Fragment>> m_fragments;
  std::vector<engine::Ref<Fragment>> m_littleFragments;
  unsigned m_flags = 0;
  int m_attackCount = 0;
  engine::Vector3 m_explosionPosition{0.0f};
};

}  // namespace AdventureScene
