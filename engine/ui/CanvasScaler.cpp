// Canvas scale factor from the reference resolution.
#include "ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A factor this small would make every element vanish and divide by nearly zero.
constexpr float kMinScale = 1e-4f;
}  // namespace

float CanvasScaler::ScaleFactorFor(Vector2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return std::max(scaleFactor, kMinScale);
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  float logW = std::log2(screen.x / referenceResolution.x);
  float logH = std::log2(screen.y / referenceResolution.y);
  float match = Clamp01(matchWidthOrHeight);
  float s = std::exp2(logW + (logH - logW) * match);
  return std::max(s, kMinScale);
}

}  // namespace engine
