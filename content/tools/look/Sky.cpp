// The skies behind the dinosaurs: gradient, sun glow and soft clouds.
#include "look/Sky.h"

#include "look/Shapes.h"

#include <cmath>

namespace look {
namespace {

// A small deterministic random source so that a sky is the same on every build.
struct Lcg {
  unsigned state;
  double Next() {
    state = state * 1664525u + 1013904223u;
    return static_cast<double>(state >> 8) / static_cast<double>(1u << 24);
  }
};

void CloudPath(cairo_t* cr, double cx, double cy, double w) {
  // Puffs on a flat base, the middle ones tallest.
  const double puffs[5][3] = {{-0.36, 0.0, 0.17}, {-0.16, -0.1, 0.24}, {0.07, -0.15, 0.28},
                              {0.28, -0.05, 0.2},  {0.42, 0.02, 0.13}};
  for (const auto& p : puffs) CirclePath(cr, cx + p[0] * w, cy + p[1] * w, p[2] * w);
  RoundedRectPath(cr, Rect{cx - 0.45 * w, cy - 0.05 * w, 0.9 * w, 0.17 * w}, 0.085 * w);
}

}  // namespace

void DrawSky(cairo_t* cr, int width, int height, const SkyStyle& style) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, height);
  Color mid = Mix(style.top, style.horizon, 0.6);
  cairo_pattern_add_color_stop_rgb(p, 0, style.top.r, style.top.g, style.top.b);
  cairo_pattern_add_color_stop_rgb(p, 0.55, mid.r, mid.g, mid.b);
  cairo_pattern_add_color_stop_rgb(p, 1, style.horizon.r, style.horizon.g, style.horizon.b);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);

  // A glow low over the horizon lifts the bottom of the picture.
  cairo_rectangle(cr, 0, height * 0.6, width, height * 0.4);
  FillVertical(cr, height * 0.6, height, WithAlpha(palette::white, 0), WithAlpha(palette::white, 0.35));

  if (style.sunSize > 0) {
    double sx = style.sunX * width, sy = style.sunY * height, r = style.sunSize * width;
    cairo_pattern_t* glow = cairo_pattern_create_radial(sx, sy, 0, sx, sy, r);
    cairo_pattern_add_color_stop_rgba(glow, 0, style.sun.r, style.sun.g, style.sun.b, 0.95);
    cairo_pattern_add_color_stop_rgba(glow, 0.18, style.sun.r, style.sun.g, style.sun.b, 0.85);
    cairo_pattern_add_color_stop_rgba(glow, 0.45, style.sun.r, style.sun.g, style.sun.b, 0.25);
    cairo_pattern_add_color_stop_rgba(glow, 1, style.sun.r, style.sun.g, style.sun.b, 0);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_set_source(cr, glow);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
  }

  Lcg rng{style.seed * 2654435761u + 12345u};
  for (int i = 0; i < style.clouds; ++i) {
    // One cloud per band, alternating sides, so that clouds never pile up on each other.
    double w = width * (0.3 + 0.12 * rng.Next());
    // The first band shares the sun's height, so its cloud goes to the other side.
    bool sunRight = style.sunX > 0.5;
    double side = (i % 2 == 0) == sunRight ? 0.27 : 0.73;
    double cx = width * (side + 0.08 * (rng.Next() - 0.5));
    double cy = height * (0.1 + 0.58 * (i + 0.5) / style.clouds + 0.04 * (rng.Next() - 0.5));
    auto cloud = [&](cairo_t* c) { CloudPath(c, cx, cy, w); };
    SoftShadow(cr, cloud, 0, w * 0.03, w * 0.06, Hex(0x6C8BB0, 0.18));
    SoftGlow(cr, cloud, w * 0.03, Hex(0xFFFFFF, 0.95));
    cairo_save(cr);
    cloud(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, cx - w, cy - w * 0.45, 2 * w, w * 0.6);
    FillVertical(cr, cy - w * 0.4, cy + w * 0.12, Hex(0xFFFFFF, 0.0), Hex(0xDCE6F2, 0.5));
    cairo_restore(cr);
  }
}

}  // namespace look
