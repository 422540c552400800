// The search for the hub's carousel layout: every focus line and interval on a fine grid, the one
// nearest the defaults that keeps the rules.
#include "scenes/HubLayout.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

constexpr float kDefaultFocusY = 0.52f;
constexpr float kDefaultInterval = 13.0f;
constexpr float kMaxInterval = 24.0f;
constexpr float kIntervalStep = 0.25f;
constexpr float kFocusStep = 0.05f;
// Space kept between a model and the counters, and between the go button and the screen's edge.
constexpr float kGap = 0.3f;
// The mystery box keeps this far from the go button and the screen's edges (about a fingertip).
constexpr float kMysteryGap = 0.6f;
// The mystery box is drawn in no less than this much room (world units) above or below the go
// button; it is scaled down to fit, but not further.
constexpr float kMinMysteryRoom = 17.0f;
// A unit of interval moved costs as much as this many units of focus line moved.
constexpr float kIntervalCost = 2.0f;

// The entries' scale rule (SliderBoxIcon's defaults): 1.3 on the focus line, 1 from 20 units away.
float EntryScale(float distance) {
  const float factor = 1.0f - std::min(std::fabs(distance), 20.0f) / 20.0f;
  return 1.0f + 0.3f * factor;
}

}  // namespace

HubLayout FitHub(const HubShape& s) {
  const float unitsPerPixel = 2.0f * kHalfWorldWidth / std::max(1.0f, s.width);
  const float halfHeight = kHalfWorldWidth * s.height / std::max(1.0f, s.width);
  const float top = halfHeight, bottom = -halfHeight + s.bottomInset * unitsPerPixel;
  const float hudBottom = top - s.topInset * unitsPerPixel - kHudBandHeight / kCanvasUnitsPerWorldUnit;
  const float nameTop = (kNameOffset + kNameHalfHeight) / kCanvasUnitsPerWorldUnit;
  const float goTop = -(kGoOffset - kGoHalfHeight) / kCanvasUnitsPerWorldUnit;
  const float goBottom = -(kGoOffset + kGoHalfHeight) / kCanvasUnitsPerWorldUnit;
  const float defaultLine = (kDefaultFocusY - 0.5f) * 2.0f * halfHeight;

  // With the carousel at rest, does focus line f and interval i keep every rule?
  auto keeps = [&](float f, float i) {
    if (f + nameTop > hudBottom - kGap || f + goBottom < bottom + kGap) return false;
    const float above = hudBottom - (f + goTop) - 2 * kMysteryGap, below = (f + goBottom) - bottom - 2 * kMysteryGap;
    if (std::max(above, below) < kMinMysteryRoom) return false;
    for (int k = 1; k < 8; ++k) {
      const float y = f + static_cast<float>(k) * i, scale = EntryScale(static_cast<float>(k) * i);
      if (y + s.modelLow * scale > top + kGap) break;  // out above the screen, and so are the rest
      if (y + s.modelHigh * scale > hudBottom - kGap) return false;
    }
    return true;
  };

  HubLayout best;
  best.fits = false;
  float bestCost = 1e30f;
  for (float i = kDefaultInterval; i <= kMaxInterval + 1e-4f; i += kIntervalStep) {
    for (float f = bottom; f <= top; f += kFocusStep) {
      const float cost = kIntervalCost * (i - kDefaultInterval) + std::fabs(f - defaultLine);
      if (cost >= bestCost || !keeps(f, i)) continue;
      bestCost = cost;
      best.fits = true;
      best.interval = i;
      best.focusLine = f;
    }
  }
  if (!best.fits) {
    best.interval = kDefaultInterval;
    best.focusLine = defaultLine;
  }
  best.focusY = 0.5f + best.focusLine / (2.0f * halfHeight);
  best.hudBottom = hudBottom;
  best.goTop = best.focusLine + goTop;
  best.goBottom = best.focusLine + goBottom;
  if (hudBottom - best.goTop >= best.goBottom - bottom) {
    best.mysteryTop = hudBottom - kMysteryGap;
    best.mysteryBottom = best.goTop + kMysteryGap;
  } else {
    best.mysteryTop = best.goBottom - kMysteryGap;
    best.mysteryBottom = bottom + kMysteryGap;
  }
  return best;
}

}  // namespace content
