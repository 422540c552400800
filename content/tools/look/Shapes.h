// Basic shapes and fills of the look: rounded rectangles, pills, stars, hearts, gradients, soft
// shadows and the glossy highlight. Everything else in look/ is built from these.
// Depends on cairo.
#pragma once

#include <cairo.h>

#include <functional>

#include "look/Color.h"

namespace look {

inline constexpr double kPi = 3.14159265358979323846;

struct Rect {
  double x = 0, y = 0, w = 0, h = 0;
  constexpr double Cx() const { return x + w / 2; }
  constexpr double Cy() const { return y + h / 2; }
  constexpr double Right() const { return x + w; }
  constexpr double Bottom() const { return y + h; }
  /// Shrinks by d on every side (grows when d < 0).
  constexpr Rect Inset(double d) const { return {x + d, y + d, w - 2 * d, h - 2 * d}; }
  constexpr Rect Moved(double dx, double dy) const { return {x + dx, y + dy, w, h}; }
};

/// Builds a path; shadows and masks redraw the same shape on their own surfaces.
using PathFn = std::function<void(cairo_t*)>;

void SetColor(cairo_t* cr, Color c);
void RoundedRectPath(cairo_t* cr, Rect r, double radius);
/// Rounded rectangle whose radius is half the shorter side.
void PillPath(cairo_t* cr, Rect r);
void CirclePath(cairo_t* cr, double cx, double cy, double radius);
/// Five-pointed star, one point straight up; inner radius = innerRatio x outer radius.
void StarPath(cairo_t* cr, double cx, double cy, double radius, double innerRatio = 0.48);
/// Heart whose bounding box is about size x size, centred at (cx, cy).
void HeartPath(cairo_t* cr, double cx, double cy, double size);

/// Fills the current path with a vertical gradient from top (at y0) to bottom (at y1).
void FillVertical(cairo_t* cr, double y0, double y1, Color top, Color bottom, bool preserve = false);
/// Fills the current path with a radial gradient centred at (cx, cy).
void FillRadial(cairo_t* cr, double cx, double cy, double radius, Color inner, Color outer,
                bool preserve = false);

/// A blurred copy of the shape under it, offset by (dx, dy): the soft drop shadow of panels,
/// buttons and icons. blur is the blur radius in pixels.
void SoftShadow(cairo_t* cr, const PathFn& shape, double dx, double dy, double blur, Color color);
/// The same blur, filled with the colour in place: glows around suns, sparkles and titles.
void SoftGlow(cairo_t* cr, const PathFn& shape, double blur, Color color);

/// The glossy highlight: a white band fading downwards, inside the given shape.
void Gloss(cairo_t* cr, const PathFn& shape, double y0, double y1, double alphaTop,
           double alphaBottom);

/// Outline then fill of the same path, the sticker look of icons: the outline is drawn twice
/// as wide and the fill covers its inner half.
void OutlineAndFill(cairo_t* cr, const PathFn& shape, Color fill, Color outline, double outlineWidth);

}  // namespace look
