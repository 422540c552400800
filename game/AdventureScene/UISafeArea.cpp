// The panel inside the safe area.
#include "AdventureScene/UISafeArea.h"

#include <algorithm>

#include "core/Screen.h"
#include "core/Time.h"
#include "ui/RectTransform.h"

namespace AdventureScene {

// Fits the panel to the screen's safe area by its anchors. Awake fits it once, and Update repeats
// this whenever more than kRefitSeconds have passed, so a changed safe area is picked up after a
// short delay.
void UISafeArea::Awake() {
  m_panel = GetComponent<engine::RectTransform>();
  m_time = engine::Time::time();
  MatchSafeArea();
}

void UISafeArea::Update() {
  if (engine::Time::time() - m_time <= kRefitSeconds) return;
  m_time = engine::Time::time();
  MatchSafeArea();
}

void UISafeArea::MatchSafeArea() {
  if (!m_panel) return;
  const engine::Rect safe = engine::Screen::safeArea();
  const float sw = static_cast<float>(engine::Screen::width()), sh = static_cast<float>(engine::Screen::height());
  // Portrait: the width is the shorter side.
  const bool portrait = sh >= sw;
  const float w = portrait ? std::min(sw, sh) : std::max(sw, sh);
  const float h = portrait ? std::max(sw, sh) : std::min(sw, sh);
  if (w <= 0 || h <= 0) return;
  // Anchors are fractions of the screen: with height 2000, a safe area from 100 to 1900 gives 0.05
  // and 0.95.
  m_panel->anchorMin = {safe.x / w, safe.y / h};
  m_panel->anchorMax = {(safe.x + safe.width) / w, (safe.y + safe.height) / h};
}

}  // namespace AdventureScene
