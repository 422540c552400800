// How big a canvas unit is on the screen: the canvas scale factor (screen pixels per canvas
// unit). With ScaleWithScreenSize the layout is made for the reference resolution (our design
// size 1080 × 1920) and scaled to the real screen, blending between fitting the width and
// fitting the height in log space, so that 0.5 treats a screen twice as wide and half as tall
// as the reference as neither larger nor smaller.
#pragma once
#include "core/Object.h"

namespace engine {

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  /// Design size in canvas units (portrait 1080 × 1920).
  Vector2 referenceResolution{1080.0f, 1920.0f};
  /// 0 = match the width, 1 = match the height, between = log-space blend.
  float matchWidthOrHeight = 0.5f;
  /// The factor used with ConstantPixelSize.
  float scaleFactor = 1.0f;
  /// Canvas units per sprite unit at a sprite's pixelsPerUnit (for native sizes and borders).
  float referencePixelsPerUnit = 100.0f;

  /// The scale factor for a screen of this size in pixels (always > 0).
  float ScaleFactorFor(Vector2 screenSize) const;
};

}  // namespace engine
