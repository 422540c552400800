// A collected coin's icon: flies in a straight line to the gold counter in one second, growing
// from nothing to full size, and adds 12 gold when it arrives. Icons come from the field's pool:
// an icon that has arrived is hidden, and flies afresh the next time it is shown.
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
  /// Marks an icon of the field's pool: when it has arrived it is hidden for the next coin
  /// (any other icon is destroyed).
  void MarkPooled() { m_pooled = true; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  engine::Ref<engine::RectTransform> m_rectTransform;
  float m_distance = 0;
  std::shared_ptr<engine::AudioClip> clip;
  bool m_arrived = false;
  bool m_measured = false;  // m_distance is worked out on the first frame it is shown
  bool m_pooled = false;
  void Go();
};

}  // namespace AdventureScene
