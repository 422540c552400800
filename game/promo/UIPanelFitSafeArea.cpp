// Safe-area fitting of a panel.
#include "promo/UIPanelFitSafeArea.h"

#include <algorithm>

#include "core/Screen.h"
#include "core/Time.h"
#include "ui/RectTransform.h"

// Fits the panel to the screen's safe area at wake-up, then has Update repeat the fit by comparing
// real time with the moment MatchSafeArea last stored.
void UIPanelFitSafeArea::Awake() {
  m_panel = GetComponent<engine::RectTransform>();
  MatchSafeArea();
}

void UIPanelFitSafeArea::Update() {
  if (engine::Time::realtimeSinceStartup() - m_time > kRefitSeconds) MatchSafeArea();
}

void UIPanelFitSafeArea::MatchSafeArea() {
  // Stored before the panel check, so an object without a rectangle also waits out the interval
  // instead of searching every frame.
  m_time = engine::Time::realtimeSinceStartup();
  if (!m_panel) m_panel = GetComponent<engine::RectTransform>();
  if (!m_panel) return;

  const engine::Rect safe = engine::Screen::safeArea();
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  const engine::ScreenOrientation o = engine::Screen::orientation();
  const bool portrait = o == engine::ScreenOrientation::Portrait || o == engine::ScreenOrientation::PortraitUpsideDown;
  const float shortSide = std::min(w, h);
  const float longSide = std::max(w, h);
  // The orientation decides which side is horizontal: 1080 by 1920 reported as landscape divides x
  // by 1920.
  const float horizontal = portrait ? shortSide : longSide;
  const float vertical = portrait ? longSide : shortSide;

  // A simulated notch given for a larger window than the current one could reach past the
  // screen; the panel never leaves it.
  auto fraction = [](float v, float divisor) { return std::clamp(v / divisor, 0.0f, 1.0f); };
  m_panel->anchorMin = engine::Vector2(fraction(safe.x, horizontal), fraction(safe.y, vertical));
  // A safe area from y 90, 1710 high, on a vertical side of 1800 gives 0.05 and 1.
  m_panel->anchorMax = engine::Vector2(fraction(safe.x + safe.width, horizontal), fraction(safe.y + safe.height, vertical));
}
