// Basic shapes and fills of the look: rounded rectangles, pills, stars, hearts, gradients, soft
// shadows and the glossy highlight.
#include "look/Shapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace look {

// Builds cairo paths for the basic shapes and paints them with flat colours, gradients, blurred
// shadows and highlights. The path functions paint nothing and only add to the current path, so
// several can be joined into one shape before a fill, stroke or clip. Shadows, glows, gloss and
// outlines take a PathFn instead and replay it where they need it. A shadow goes through
// BlurredMask, which draws and blurs the shape on a surface of its own, and then PaintMask, which
// colours it onto the target.
void SetColor(cairo_t* cr, Color c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void RoundedRectPath(cairo_t* cr, Rect r, double radius) {
  // Half the shorter side is the most the corners can take: a 100 x 40 rectangle asked for radius
  // 30 gets 20.
  radius = std::clamp(radius, 0.0, std::min(r.w, r.h) / 2);
  cairo_new_sub_path(cr);
  // Angles grow clockwise on screen, starting at the top right corner. cairo_arc joins each arc to
  // the point before it, and those joins are the straight sides.
  cairo_arc(cr, r.Right() - radius, r.y + radius, radius, -kPi / 2, 0);
  cairo_arc(cr, r.Right() - radius, r.Bottom() - radius, radius, 0, kPi / 2);
  cairo_arc(cr, r.x + radius, r.Bottom() - radius, radius, kPi / 2, kPi);
  cairo_arc(cr, r.x + radius, r.y + radius, radius, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void PillPath(cairo_t* cr, Rect r) { RoundedRectPath(cr, r, std::min(r.w, r.h) / 2); }

void CirclePath(cairo_t* cr, double cx, double cy, double radius) {
  // Without a new sub-path the arc would be tied by a line to whatever point came before.
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
  cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double radius, double innerRatio) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < 10; ++i) {
    // Ten points 36 degrees apart, starting straight up, outer and inner in turn. With radius 100
    // and ratio 0.48, i = 1 lies 48 from the centre, at about (28, -39).
    double angle = -kPi / 2 + i * kPi / 5;
    double r = (i % 2 == 0) ? radius : radius * innerRatio;
    double x = cx + r * std::cos(angle);
    double y = cy + r * std::sin(angle);
    if (i == 0) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  cairo_close_path(cr);
}

void HeartPath(cairo_t* cr, double cx, double cy, double size) {
  double s = size / 2;
  double top = cy - s * 0.55;
  cairo_new_sub_path(cr);
  // The path starts at the notch, runs down the left side to the tip and back up the right. The
  // right side mirrors the left number for number, so change both together. For size 100 the notch
  // is 15 above cy and the tip 47.5 below.
  cairo_move_to(cr, cx, top + s * 0.25);
  cairo_curve_to(cr, cx - s * 0.15, top - s * 0.45, cx - s * 1.05, top - s * 0.35, cx - s,
                 top + s * 0.35);
  cairo_curve_to(cr, cx - s * 0.95, top + s * 0.95, cx - s * 0.3, top + s * 1.25, cx,
                 cy + s * 0.95);
  cairo_curve_to(cr, cx + s * 0.3, top + s * 1.25, cx + s * 0.95, top + s * 0.95, cx + s,
                 top + s * 0.35);
  cairo_curve_to(cr, cx + s * 1.05, top - s * 0.35, cx + s * 0.15, top - s * 0.45, cx,
                 top + s * 0.25);
  cairo_close_path(cr);
}

// Fills the current path with a two-stop gradient pattern, then releases the pattern.
static void FillWithGradient(cairo_t* cr, cairo_pattern_t* p, Color first, Color last, bool preserve) {
  cairo_pattern_add_color_stop_rgba(p, 0, first.r, first.g, first.b, first.a);
  cairo_pattern_add_color_stop_rgba(p, 1, last.r, last.g, last.b, last.a);
  cairo_set_source(cr, p);
  if (preserve) {
    cairo_fill_preserve(cr);
  } else {
    cairo_fill(cr);
  }
  // This function takes over the caller's pattern; the context holds its own reference while it is
  // the source.
  cairo_pattern_destroy(p);
}

void FillVertical(cairo_t* cr, double y0, double y1, Color top, Color bottom, bool preserve) {
  // Outside y0 to y1 the end colours simply continue, so the path may be taller than the gradient.
  FillWithGradient(cr, cairo_pattern_create_linear(0, y0, 0, y1), top, bottom, preserve);
}

void FillRadial(cairo_t* cr, double cx, double cy, double radius, Color inner, Color outer,
                bool preserve) {
  FillWithGradient(cr, cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius), inner, outer, preserve);
}

namespace {

// One box blur pass over a line of an A8 image; three passes approach a gaussian.
void BoxBlurLine(std::uint8_t* data, int count, int stride, int radius, std::vector<int>& scratch) {
  // The results overwrite the line, so the sums must read from a copy. The caller passes the same
  // vector for each line to save allocations.
  scratch.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) scratch[static_cast<std::size_t>(i)] = data[i * stride];
  int window = 2 * radius + 1;
  int sum = 0;
  for (int i = -radius; i <= radius; ++i) {
    // Pixels beyond the ends count as empty, so a shape touching the border fades there.
    sum += (i >= 0 && i < count) ? scratch[static_cast<std::size_t>(i)] : 0;
  }
  for (int i = 0; i < count; ++i) {
    data[i * stride] = static_cast<std::uint8_t>((sum + window / 2) / window);
    int out = i - radius;
    int in = i + radius + 1;
    // Sliding the window drops one pixel and adds one, so the cost does not grow with the radius.
    if (out >= 0) sum -= scratch[static_cast<std::size_t>(out)];
    if (in < count) sum += scratch[static_cast<std::size_t>(in)];
  }
}

// Draws the shape into an A8 mask the size of the target, with the target's transform, and
// blurs it. The caller owns the returned surface.
cairo_surface_t* BlurredMask(cairo_t* cr, const PathFn& shape, double dx, double dy, double blur) {
  cairo_surface_t* target = cairo_get_target(cr);
  // Width and height come from the image surface calls, so cr must draw on an image surface.
  int w = cairo_image_surface_get_width(target);
  int h = cairo_image_surface_get_height(target);
  cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* m = cairo_create(mask);
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  cairo_set_matrix(m, &matrix);
  // Moving after the matrix is copied keeps dx and dy in user space, so the offset scales with the
  // drawing.
  cairo_translate(m, dx, dy);
  cairo_set_source_rgba(m, 0, 0, 0, 1);
  shape(m);
  cairo_fill(m);
  cairo_destroy(m);
  cairo_surface_flush(mask);

  // The blur radius is given in user space; scale it to device pixels.
  double ux = blur, uy = 0;
  cairo_user_to_device_distance(cr, &ux, &uy);
  // Each of the three passes spreads by its radius, so each gets a third: blur 12 at scale 2 is 24
  // pixels, hence radius 8. The minimum of 1 means even blur 0 softens a little.
  int radius = std::max(1, static_cast<int>(std::lround(std::hypot(ux, uy) / 3)));
  std::uint8_t* data = cairo_image_surface_get_data(mask);
  int stride = cairo_image_surface_get_stride(mask);
  std::vector<int> scratch;
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < h; ++y) BoxBlurLine(data + y * stride, w, 1, radius, scratch);
    for (int x = 0; x < w; ++x) BoxBlurLine(data + x, h, stride, radius, scratch);
  }
  // Cairo must be told that the pixels were changed behind its back, just as the flush above had
  // to come before touching them.
  cairo_surface_mark_dirty(mask);
  return mask;
}

void PaintMask(cairo_t* cr, cairo_surface_t* mask, Color color) {
  cairo_save(cr);
  // The mask is already in device pixels; with the transform left on it would be applied twice.
  cairo_identity_matrix(cr);
  SetColor(cr, color);
  cairo_mask_surface(cr, mask, 0, 0);
  cairo_restore(cr);
}

}  // namespace

void SoftShadow(cairo_t* cr, const PathFn& shape, double dx, double dy, double blur, Color color) {
  cairo_surface_t* mask = BlurredMask(cr, shape, dx, dy, blur);
  PaintMask(cr, mask, color);
  cairo_surface_destroy(mask);
}

void SoftGlow(cairo_t* cr, const PathFn& shape, double blur, Color color) {
  SoftShadow(cr, shape, 0, 0, blur, color);
}

void Gloss(cairo_t* cr, const PathFn& shape, double y0, double y1, double alphaTop,
           double alphaBottom) {
  cairo_save(cr);
  // The shape is added to the current path, so cr should have none pending or it is whitened too.
  shape(cr);
  FillVertical(cr, y0, y1, WithAlpha(palette::white, alphaTop), WithAlpha(palette::white, alphaBottom));
  cairo_restore(cr);
}

void OutlineAndFill(cairo_t* cr, const PathFn& shape, Color fill, Color outline, double outlineWidth) {
  cairo_save(cr);
  shape(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, outlineWidth * 2);
  SetColor(cr, outline);
  // The path is kept for the fill. A translucent fill would let the inner half of the outline show
  // through.
  cairo_stroke_preserve(cr);
  SetColor(cr, fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace look
