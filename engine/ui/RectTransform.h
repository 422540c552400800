// The rectangle of a user-interface element, laid out relative to its parent's rectangle.
//
// Units are canvas units: screen pixels divided by the canvas scale factor (see ui/Canvas.h).
// The element's Transform stays the one source of its pose: the layout writes the pivot's place
// into transform().localPosition (x, y; z is left alone), so under a screen-space canvas
// transform().position() is in screen pixels and game code may compare it with touch positions
// or move an element with SetPosition. A move made through the Transform is taken back into
// anchoredPosition at the next layout; when both were changed in the same frame, anchoredPosition
// wins. localScale and localRotation are never touched by the layout (pop-in scales work).
//
//   size            = parent size × (anchorMax − anchorMin) + sizeDelta
//   pivot place     = parent min corner + parent size × lerp(anchorMin, anchorMax, pivot)
//                     + anchoredPosition                     (parent-local)
//   lower-left      = parent lower-left + parent size × anchorMin + offsetMin
//   upper-right     = parent lower-left + parent size × anchorMax + offsetMax
#pragma once
#include <array>

#include "core/Object.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
 public:
  /// Anchor corners as fractions of the parent rectangle (0, 0 = its lower-left).
  Vector2 anchorMin{0.5f};
  Vector2 anchorMax{0.5f};
  /// The point of this rectangle that sits at the anchor reference point, as a fraction of its size.
  Vector2 pivot{0.5f};
  /// Offset of the pivot from the anchor reference point, canvas units.
  Vector2 anchoredPosition{0.0f};
  /// Size beyond the anchors' span (the plain size when both anchors coincide), canvas units.
  Vector2 sizeDelta{100.0f};

  /// Lower-left corner relative to the lower-left anchor.
  Vector2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  /// Upper-right corner relative to the upper-right anchor.
  Vector2 offsetMax() const { return anchoredPosition + sizeDelta * (Vector2(1.0f) - pivot); }
  /// Moves the lower-left corner (the upper-right corner stays).
  void SetOffsetMin(Vector2 value);
  /// Moves the upper-right corner (the lower-left corner stays).
  void SetOffsetMax(Vector2 value);
  /// Sets the size of the rectangle, keeping the anchors and the pivot's place.
  void SetSize(Vector2 size);
  /// Stretches the element over the whole parent rectangle (anchors 0 … 1, no offsets).
  void StretchToParent();

  /// The rectangle in its own space, relative to the pivot (x, y = lower-left corner).
  Rect rect() const;
  Vector2 size() const {
    Rect r = rect();
    return {r.width, r.height};
  }
  /// Corners in the element's own space: lower-left, upper-left, upper-right, lower-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  /// The same corners in world space (screen pixels under a screen-space canvas).
  std::array<Vector3, 4> GetWorldCorners() const;
  /// Bounding rectangle of the world corners, screen pixels (origin bottom-left).
  Rect ScreenRect() const;
  /// True if a screen point lies inside the (possibly scaled or turned) rectangle.
  bool ContainsScreenPoint(Vector2 screenPoint) const;
  /// A screen point in the element's own space (relative to the pivot, canvas units).
  Vector2 ScreenToLocalPoint(Vector2 screenPoint) const;

  /// The canvas this element is drawn on (nearest Canvas up the tree), or nullptr.
  Canvas* canvas() const;
  /// Brings transform().localPosition (and those of the parents) in line with the rectangle
  /// fields now, instead of at the next layout.
  void ForceUpdate();

  // ---- layout (used by the UI system) ----
  /// This element's rectangle for a given parent rectangle (both pivot-relative).
  Rect RectIn(const Rect& parentRect) const;
  /// Writes the pivot's place into the Transform, or first reads a move made through the
  /// Transform back into anchoredPosition (see the top of this file).
  void SyncTransform(const Rect& parentRect);

 private:
  // The values written by the last layout. They start as a fresh object's (both zero), so a
  // place given through either field before the first layout is kept.
  Vector2 syncedAnchored_{0.0f};
  Vector2 syncedLocal_{0.0f};
};

namespace ui {
/// The rectangle that the children of `object` lay out in (its own rect, a root canvas's rect,
/// or the nearest such rect up the tree; an empty rect outside any canvas).
Rect ChildRectOf(const GameObject* object);
}  // namespace ui

}  // namespace engine
