// Base of everything the user interface draws (images, texts): a colour, whether the element
// catches the pointer, and the triangles it adds to the draw list for its rectangle.
#pragma once
#include "core/Object.h"
#include "ui/UiMeshWriter.h"

namespace engine {

class RectTransform;
class Canvas;

class Graphic : public Component {
 public:
  /// Multiplies the picture; its alpha fades the element.
  Color color = Color::White();
  /// When true the element catches pointer events (even when fully transparent) and hides what
  /// lies behind it from the pointer.
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  /// The canvas this graphic is drawn on, or nullptr.
  Canvas* canvas() const;

  // ---- used by the UI system each frame ----
  /// Before any graphic is drawn this frame, with the canvas scale factor (screen pixels per
  /// canvas unit) and the element's rectangle. A text lays itself out here, so that all its
  /// glyphs are in the atlas before the first one is drawn.
  virtual void Prepare(float canvasScale, const Rect& rect) {}
  /// Adds the triangles for `rect` (the element's own rectangle, relative to its pivot).
  virtual void Populate(ui::UiMeshWriter& out, const Rect& rect) const = 0;
  /// Whether a pointer at `local` (inside `rect`) hits this graphic; shaped graphics narrow it.
  virtual bool IsRaycastLocationValid(Vector2 local, const Rect& rect) const { return true; }
};

}  // namespace engine
