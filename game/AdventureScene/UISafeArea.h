// Keeps a panel inside the screen's safe area (clear of notches and rounded corners), refitting
// every 0.3 s so that a turned device or a changed window is followed.
#pragma once
#include "core/Object.h"
#include "core/Ref.h"

namespace engine {
class RectTransform;
}

namespace AdventureScene {

class UISafeArea : public engine::Component {
 public:
  static constexpr float kRefitSeconds = 0.3f;

  void MatchSafeArea();

  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::RectTransform> m_panel;
  float m_time = 0;
};

}  // namespace AdventureScene
