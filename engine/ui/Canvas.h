// The root of a user-interface tree: a screen-space canvas that covers the whole screen.
// Its rectangle is the screen divided by the scale factor (from a CanvasScaler on the same
// object, else the factor set here), so children laid out in canvas units keep their design
// proportions on every screen. The canvas places its own Transform at the screen centre with a
// uniform scale of the factor: world positions below it are screen pixels.
//
// Canvases are drawn in order of sortingOrder, then in the order they were first enabled; inside
// a canvas, hierarchy order is drawing order (later siblings on top). A Canvas below another
// Canvas is part of its parent's drawing (its sortingOrder is not used).
#pragma once
#include "core/Object.h"

namespace engine {

namespace ui {
class UiSystem;
}

class Canvas : public Component {
 public:
  enum class RenderMode {
    ScreenSpaceOverlay,
    /// Laid out like an overlay; drawn over the 3D view like an overlay too (no depth test).
    ScreenSpaceCamera,
  };

  Canvas() = default;
  Canvas(const Canvas& o) : Component(o), renderMode(o.renderMode), sortingOrder(o.sortingOrder), ownScaleFactor_(o.ownScaleFactor_) {}

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;

  /// Screen pixels per canvas unit.
  float scaleFactor() const;
  /// The factor used when there is no enabled CanvasScaler on this object.
  void SetScaleFactor(float factor);
  /// Canvas units per sprite unit (100 unless a CanvasScaler says otherwise).
  float referencePixelsPerUnit() const;

  /// True unless another Canvas sits above this one in the tree.
  bool isRootCanvas() const;
  /// The outermost canvas of this one's tree (itself for a root canvas).
  Canvas* rootCanvas() const;
  /// The screen size in canvas units.
  Vector2 size() const;
  /// The canvas rectangle in its own space (centred on its pivot, the screen centre).
  Rect canvasRect() const;

  /// Puts the canvas Transform at the screen centre with the scale factor (root canvases only).
  void SyncRootTransform();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ui::UiSystem;
  float ownScaleFactor_ = 1.0f;
  // Order of first enabling, for drawing canvases of equal sortingOrder (set by the UI system).
  long long enableOrder_ = -1;
};

}  // namespace engine
