// A collected coin's icon: flies in a straight line to the gold counter in one second, growing
// from nothing to full size, and adds 12 gold when it arrives.
#pragma once
#include <memory>

#include "core/Object.h"
#include "core/Ref.h"

namespace engine {
class AudioClip;
class RectTransform;
}  // namespace engine

namespace AdventureScene {

class TweenGold : public engine::Component {
 public:
  static constexpr int kGoldPerCoin = 12;

  engine::Ref<engine::RectTransform> m_targetRectTransform;

  /// Arrival: +12 gold, the gold sound, and the icon goes.
  void OnTweenComplete();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::RectTransform> m_rectTransform;
  float m_distance = 0;
  std::shared_ptr<engine::AudioClip> clip;
  bool m_arrived = false;
};

}  // namespace AdventureScene
