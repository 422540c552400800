// The mechanical dinosaur of the game's logo, drawn in a unit box and scaled to the target.
#include "look/Dino.h"

#include <algorithm>
#include <cmath>

namespace look {
namespace {

// All coordinates below are in the unit box (x 0..1 to the right, y 0..0.9 down); one unit of
// outline is kLine.
constexpr double kLine = 0.012;

void BoxPath(cairo_t* cr, double cx, double cy, double w, double h, double angleDeg, double radius) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angleDeg * kPi / 180);
  RoundedRectPath(cr, Rect{-w / 2, -h / 2, w, h}, radius);
  cairo_restore(cr);
}

void Plate(cairo_t* cr, double cx, double cy, double w, double h, double angleDeg, Color fill,
           Color edge) {
  double radius = std::min(w, h) * 0.3;
  OutlineAndFill(cr, [&](cairo_t* c) { BoxPath(c, cx, cy, w, h, angleDeg, radius); }, fill, edge, kLine);
  // Light on the upper half of each plate: light comes from the upper left.
  cairo_save(cr);
  BoxPath(cr, cx, cy, w, h, angleDeg, radius);
  cairo_clip(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angleDeg * kPi / 180);
  cairo_rectangle(cr, -w / 2, -h / 2, w, h * 0.42);
  SetColor(cr, Hex(0xFFFFFF, 0.22));
  cairo_fill(cr);
  cairo_rectangle(cr, -w / 2, h * 0.22, w, h * 0.3);
  SetColor(cr, Hex(0x000000, 0.10));
  cairo_fill(cr);
  cairo_restore(cr);
}

void Joint(cairo_t* cr, double cx, double cy, double r) {
  OutlineAndFill(cr, [&](cairo_t* c) { CirclePath(c, cx, cy, r); }, palette::joint, Hex(0x262A33),
                 kLine * 0.8);
  CirclePath(cr, cx - r * 0.25, cy - r * 0.25, r * 0.35);
  SetColor(cr, Hex(0xFFFFFF, 0.25));
  cairo_fill(cr);
}

void Bolt(cairo_t* cr, double cx, double cy) {
  CirclePath(cr, cx, cy, 0.011);
  SetColor(cr, Hex(0xFFE35A));
  cairo_fill(cr);
  CirclePath(cr, cx - 0.003, cy - 0.003, 0.004);
  SetColor(cr, Hex(0xFFFFFF, 0.9));
  cairo_fill(cr);
}

void Piston(cairo_t* cr, double x0, double y0, double x1, double y1, double width) {
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_set_line_width(cr, width + 2 * kLine * 0.8);
  SetColor(cr, Hex(0x262A33));
  cairo_stroke(cr);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_set_line_width(cr, width);
  SetColor(cr, palette::joint);
  cairo_stroke(cr);
  // The shiny rod inside.
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  cairo_set_line_width(cr, width * 0.3);
  SetColor(cr, Hex(0xAEB6C2));
  cairo_stroke(cr);
  cairo_restore(cr);
}

void Spike(cairo_t* cr, double cx, double cy, double size, double angleDeg, Color fill, Color edge) {
  auto path = [&](cairo_t* c) {
    cairo_save(c);
    cairo_translate(c, cx, cy);
    cairo_rotate(c, angleDeg * kPi / 180);
    cairo_new_sub_path(c);
    cairo_move_to(c, -size * 0.5, 0);
    cairo_line_to(c, 0, -size);
    cairo_line_to(c, size * 0.5, 0);
    cairo_close_path(c);
    cairo_restore(c);
  };
  OutlineAndFill(cr, path, fill, edge, kLine);
}

}  // namespace

void DrawMechDino(cairo_t* cr, Rect box, const DinoColors& colors) {
  double scale = std::min(box.w, box.h / 0.9);
  cairo_save(cr);
  cairo_translate(cr, box.Cx() - scale * 0.5, box.Cy() - scale * 0.45);
  cairo_scale(cr, scale, scale);

  const Color plate = colors.plate, edge = colors.plateEdge;
  const Color accent = colors.accent, accentEdge = colors.accentEdge;
  const Color far = Darker(plate, 0.22), farEdge = Darker(edge, 0.2);

  // Far leg and arm, darker, behind the body.
  Piston(cr, 0.47, 0.62, 0.52, 0.78, 0.035);
  Plate(cr, 0.53, 0.82, 0.14, 0.06, 0, far, farEdge);
  Plate(cr, 0.61, 0.835, 0.055, 0.038, 0, Darker(accent, 0.22), Darker(accentEdge, 0.2));
  Plate(cr, 0.46, 0.58, 0.14, 0.17, 20, far, farEdge);

  // Tail: plates tapering to the left and up.
  Plate(cr, 0.09, 0.37, 0.14, 0.06, -28, plate, edge);
  Plate(cr, 0.2, 0.44, 0.16, 0.09, -22, plate, edge);
  Joint(cr, 0.145, 0.405, 0.022);
  Plate(cr, 0.32, 0.5, 0.17, 0.13, -14, plate, edge);
  Joint(cr, 0.265, 0.47, 0.026);

  // Back plates.
  Spike(cr, 0.36, 0.42, 0.08, -18, accent, accentEdge);
  Spike(cr, 0.45, 0.38, 0.09, -14, accent, accentEdge);
  Spike(cr, 0.54, 0.35, 0.085, -8, accent, accentEdge);
  Spike(cr, 0.25, 0.42, 0.06, -25, accent, accentEdge);

  // Body and belly.
  Plate(cr, 0.5, 0.5, 0.3, 0.24, -18, plate, edge);
  Plate(cr, 0.54, 0.56, 0.16, 0.1, -25, accent, accentEdge);
  Bolt(cr, 0.42, 0.48);
  Bolt(cr, 0.5, 0.45);
  Bolt(cr, 0.58, 0.42);

  // Neck.
  Plate(cr, 0.66, 0.35, 0.1, 0.16, 25, plate, edge);
  Joint(cr, 0.64, 0.41, 0.028);

  // Near leg: thigh plate, knee joint, shin piston, foot with toes.
  Piston(cr, 0.42, 0.64, 0.39, 0.8, 0.04);
  Plate(cr, 0.42, 0.58, 0.17, 0.2, 12, plate, edge);
  Joint(cr, 0.42, 0.66, 0.03);
  Bolt(cr, 0.42, 0.55);
  Plate(cr, 0.38, 0.83, 0.15, 0.065, 0, plate, edge);
  Plate(cr, 0.465, 0.845, 0.06, 0.04, 0, accent, accentEdge);  // toe cap

  // Little arm with a piston and two claws.
  Piston(cr, 0.62, 0.5, 0.7, 0.56, 0.025);
  Joint(cr, 0.62, 0.5, 0.02);
  Plate(cr, 0.71, 0.57, 0.05, 0.035, 30, plate, edge);

  // Head: big skull plate, jaw, teeth, glowing eye.
  Plate(cr, 0.8, 0.315, 0.24, 0.07, 8, plate, edge);  // lower jaw
  for (double tx : {0.74, 0.79, 0.84, 0.89})
    Spike(cr, tx, 0.285, 0.03, 0, palette::white, palette::steelEdge);
  Plate(cr, 0.79, 0.19, 0.31, 0.18, -4, plate, edge);
  Plate(cr, 0.7, 0.115, 0.11, 0.05, -4, accent, accentEdge);  // brow plate
  for (double tx : {0.77, 0.82, 0.87, 0.92})
    Spike(cr, tx, 0.272, 0.03, 180, palette::white, palette::steelEdge);
  Joint(cr, 0.69, 0.29, 0.028);
  // Eye: a dark socket with a cyan glow.
  SoftGlow(cr, [](cairo_t* c) { CirclePath(c, 0.75, 0.17, 0.04); }, 0.03, Hex(0x6FF7FF, 0.9));
  CirclePath(cr, 0.75, 0.17, 0.037);
  SetColor(cr, Hex(0x262A33));
  cairo_fill(cr);
  CirclePath(cr, 0.75, 0.17, 0.026);
  FillRadial(cr, 0.745, 0.165, 0.028, Hex(0xE8FFFF), palette::eyeGlow);
  CirclePath(cr, 0.742, 0.161, 0.008);
  SetColor(cr, palette::white);
  cairo_fill(cr);
  Bolt(cr, 0.88, 0.15);
  Bolt(cr, 0.66, 0.21);
  // Nostril.
  CirclePath(cr, 0.92, 0.13, 0.008);
  SetColor(cr, Hex(0x262A33));
  cairo_fill(cr);

  cairo_restore(cr);
}

}  // namespace look
