// Keeps a user-interface panel inside the screen's safe area (away from notches and rounded
// corners) by setting its anchors. Fits when it wakes and again whenever more than 0.3 seconds
// have passed since the last fit, so a resized window or a turned device is picked up quickly.
#pragma once
#include "core/Object.h"
#include "core/Ref.h"

namespace engine {
class RectTransform;
}

class UIPanelFitSafeArea : public engine::Component {
 public:
  /// Seconds between two fits.
  static constexpr float kRefitSeconds = 0.3f;

  /// The rectangle of this object.
  engine::Ref<engine::RectTransform> m_panel;
  /// Real seconds since start of the last fit (real time, so a paused game still refits).
  float m_time = 0;

  bool isTest() const { return m_isTest; }

  void Awake() override;
  void Update() override;
  /// Sets the panel's anchors to the safe area as fractions of the screen.
  void MatchSafeArea();

 private:
  bool m_isTest = false;
};
