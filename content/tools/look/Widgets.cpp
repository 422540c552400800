// Panels, buttons, ribbons and bars of the look.
#include "look/Widgets.h"

#include <algorithm>
#include <cmath>

namespace look {
namespace {

// Paints panels, buttons, ribbons, badges and bars by stacking filled shapes from back to front,
// typically shadow, edge, body and a white highlight. Borders are mostly not strokes: a full shape
// is filled in the edge colour and a smaller one is laid over it, so the order of the fills
// matters. No state is kept between calls. The pill, the round button and the ribbon return the
// rectangle of their front face, which sits off the centre of the whole piece, so that content can
// be centred on it as DrawCloseButton does. Shadows fall outside the given rectangle and need room
// around it.
constexpr Color kShadow = Hex(0x000000, 0.30);

// Drop under buttons and panels, proportional to the height so small and big pieces match.
void ButtonShadow(cairo_t* cr, const PathFn& shape, double h) {
  // A button 100 high gets a drop of 6 and a blur of 9.
  SoftShadow(cr, shape, 0, h * 0.06, h * 0.09, kShadow);
}

}  // namespace

PanelStyle CreamPanel() { return {}; }

PanelStyle BluePanel() {
  // Starts from the same defaults as CreamPanel, so a change to the default outline, radius or
  // shadow moves both panels.
  PanelStyle s;
  s.fill = palette::lightBlue;
  s.fillBottom = Hex(0xC8E7FF);
  s.edge = palette::lightBlueEdge;
  return s;
}

void DrawPanel(cairo_t* cr, Rect r, const PanelStyle& style) {
  auto outer = [&](cairo_t* c) { RoundedRectPath(c, r, style.radius); };
  SoftShadow(cr, outer, 0, style.shadowOffset, style.shadowBlur, kShadow);
  outer(cr);
  SetColor(cr, style.edge);
  cairo_fill(cr);
  Rect inner = r.Inset(style.outline);
  // Taking the outline off the radius keeps both curves concentric, so the border is equally wide
  // round the corners: radius 40 with outline 6 gives 34.
  double innerRadius = style.radius - style.outline;
  RoundedRectPath(cr, inner, innerRadius);
  // A fully transparent fillBottom means none was chosen, and the panel is then flat.
  FillVertical(cr, inner.y, inner.Bottom(), style.fill,
               style.fillBottom.a > 0 ? style.fillBottom : style.fill);
  // The band is at most 26 high and starts 5 below the inner edge, so it ends within the top 31
  // pixels however tall the panel is.
  if (style.gloss) {
    // The highlight stays within the top corner band so the panel can be nine-sliced.
    Rect band{inner.x + innerRadius * 0.6, inner.y + 5, inner.w - innerRadius * 1.2,
              std::min(26.0, inner.h * 0.3)};
    Gloss(cr, [&](cairo_t* c) { PillPath(c, band); }, band.y, band.Bottom(), 0.85, 0.1);
  }
}

Rect DrawPillButton(cairo_t* cr, Rect r, const ButtonColors& colors) {
  ButtonShadow(cr, [&](cairo_t* c) { PillPath(c, r); }, r.h);
  PillPath(cr, r);
  SetColor(cr, colors.edge);
  cairo_fill(cr);
  Rect inner = r.Inset(6);
  PillPath(cr, inner);
  SetColor(cr, Darker(colors.bottom, 0.22));
  cairo_fill(cr);
  // The darker pill stays visible below the face as a lip. For a button 100 high the inside is 88,
  // the lip 7 and the face 81, so the face's centre is 3.5 above the button's. Below a height of
  // about 57 the minimum of 4 takes over.
  double lip = std::max(4.0, r.h * 0.07);
  Rect face{inner.x, inner.y, inner.w, inner.h - lip};
  PillPath(cr, face);
  FillVertical(cr, face.y, face.Bottom(), colors.top, colors.bottom);
  // Pulled in by 0.3 of the face height at each end to stay clear of the round ends.
  Rect shine{face.x + face.h * 0.3, face.y + face.h * 0.07, face.w - face.h * 0.6, face.h * 0.38};
  Gloss(cr, [&](cairo_t* c) { PillPath(c, shine); }, shine.y, shine.Bottom(), 0.6, 0.08);
  return face;
}

Rect DrawRoundButton(cairo_t* cr, double cx, double cy, double r, const ButtonColors& colors) {
  ButtonShadow(cr, [&](cairo_t* c) { CirclePath(c, cx, cy, r); }, 2 * r);
  CirclePath(cr, cx, cy, r);
  SetColor(cr, colors.edge);
  cairo_fill(cr);
  double inner = r - 6;
  CirclePath(cr, cx, cy, inner);
  SetColor(cr, Darker(colors.bottom, 0.22));
  cairo_fill(cr);
  double lip = std::max(4.0, r * 0.12);
  // Radius and centre each give up half the lip, so the face touches the inner circle at the top
  // and leaves the whole lip at the bottom. With r 50 the inner radius is 44, the lip 6, the face
  // radius 41 and its centre 3 higher.
  double faceR = inner - lip / 2;
  double faceCy = cy - lip / 2;
  CirclePath(cr, cx, faceCy, faceR);
  FillVertical(cr, faceCy - faceR, faceCy + faceR, colors.top, colors.bottom);
  cairo_save(cr);
  cairo_translate(cr, cx, faceCy - faceR * 0.45);
  // Squashes the highlight circle into an ellipse; the gradient ends are in the same squashed
  // space, so they still meet its top and bottom.
  cairo_scale(cr, 1, 0.55);
  Gloss(cr, [&](cairo_t* c) { CirclePath(c, 0, 0, faceR * 0.72); }, -faceR * 0.72, faceR * 0.72,
        0.65, 0.05);
  cairo_restore(cr);
  return {cx - faceR, faceCy - faceR, 2 * faceR, 2 * faceR};
}

void DrawCloseButton(cairo_t* cr, double cx, double cy, double r) {
  Rect face = DrawRoundButton(cr, cx, cy, r, palette::close);
  // The cross is placed by the returned face, not by cx and cy, so it sits on the raised part.
  double arm = face.w * 0.22;
  auto cross = [&](cairo_t* c) {
    cairo_move_to(c, face.Cx() - arm, face.Cy() - arm);
    cairo_line_to(c, face.Cx() + arm, face.Cy() + arm);
    cairo_move_to(c, face.Cx() + arm, face.Cy() - arm);
    cairo_line_to(c, face.Cx() - arm, face.Cy() + arm);
  };
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The cross is stroked twice, wide and dark and then narrower in white, which leaves a rim of
  // 4.5% of the face width on each side. The first stroke clears the path, so it is built again.
  cross(cr);
  cairo_set_line_width(cr, face.w * 0.22);
  SetColor(cr, palette::close.letterOutline);
  cairo_stroke(cr);
  cross(cr);
  cairo_set_line_width(cr, face.w * 0.13);
  SetColor(cr, palette::white);
  cairo_stroke(cr);
  cairo_restore(cr);
}

Rect DrawRibbon(cairo_t* cr, Rect r, Color fill, Color edge) {
  double tail = r.h * 0.55;
  double drop = r.h * 0.22;
  // For a ribbon of 600 x 100 the tail is 55 and the drop 22, so the band starts 38.5 in and is
  // 523 x 78.
  Rect band{r.x + tail * 0.7, r.y, r.w - tail * 1.4, r.h - drop};
  Color back = Darker(fill, 0.25);
  // Tails: behind the band, lower, with a V cut at their ends.
  auto tailPath = [&](cairo_t* c, bool left) {
    double x0 = left ? r.x : r.Right();
    double x1 = left ? band.x + tail * 0.6 : band.Right() - tail * 0.6;
    double y0 = r.y + drop;
    double y1 = r.Bottom();
    // The sign turns the cut inwards: to the right on the left tail, to the left on the right one.
    double notch = (left ? 1 : -1) * tail * 0.45;
    cairo_new_sub_path(c);
    cairo_move_to(c, x0, y0);
    cairo_line_to(c, x1, y0);
    cairo_line_to(c, x1, y1);
    cairo_line_to(c, x0, y1);
    cairo_line_to(c, x0 + notch, (y0 + y1) / 2);
    cairo_close_path(c);
  };
  auto all = [&](cairo_t* c) {
    tailPath(c, true);
    tailPath(c, false);
    RoundedRectPath(c, band, band.h * 0.18);
  };
  // Tails and band share one mask, cast before any piece is painted, so no piece throws a shadow
  // on another.
  SoftShadow(cr, all, 0, r.h * 0.06, r.h * 0.08, kShadow);
  // The tails come before the band, which then hides their inner ends.
  for (bool left : {true, false}) {
    OutlineAndFill(cr, [&](cairo_t* c) { tailPath(c, left); }, back, edge, 3);
    // The fold: a dark triangle where the tail tucks under the band.
    double fx = left ? band.x : band.Right();
    double fx2 = left ? band.x + tail * 0.6 : band.Right() - tail * 0.6;
    // In the 600 x 100 example the left fold has its corners at (38.5, 78), (71.5, 78) and (71.5,
    // 100), filling the step between the band's lower edge and the tail's.
    cairo_move_to(cr, fx, band.Bottom());
    cairo_line_to(cr, fx2, band.Bottom());
    cairo_line_to(cr, fx2, r.Bottom());
    cairo_close_path(cr);
    SetColor(cr, Darker(fill, 0.45));
    cairo_fill(cr);
  }
  OutlineAndFill(cr, [&](cairo_t* c) { RoundedRectPath(c, band, band.h * 0.18); }, fill, edge, 3);
  // The gradient stops 3 pixels short of the band's edge, leaving a flat rim of the fill colour
  // inside the outline.
  Rect inner = band.Inset(3);
  RoundedRectPath(cr, inner, inner.h * 0.16);
  FillVertical(cr, inner.y, inner.Bottom(), Lighter(fill, 0.2), Darker(fill, 0.08));
  Rect shine{inner.x + 14, inner.y + 5, inner.w - 28, inner.h * 0.3};
  Gloss(cr, [&](cairo_t* c) { PillPath(c, shine); }, shine.y, shine.Bottom(), 0.5, 0.05);
  return band;
}

void DrawCounterBadge(cairo_t* cr, Rect r) {
  // Deep blue under white numbers, with a white rim so it stands out on every sky.
  ButtonShadow(cr, [&](cairo_t* c) { PillPath(c, r); }, r.h);
  PillPath(cr, r);
  SetColor(cr, palette::white);
  cairo_fill(cr);
  Rect inner = r.Inset(5);
  PillPath(cr, inner);
  FillVertical(cr, inner.y, inner.Bottom(), Hex(0x1E4F8F), Hex(0x2F74C4));
  // The field looks set in: a shade along its top edge.
  Rect shade{inner.x + inner.h * 0.3, inner.y + 2, inner.w - inner.h * 0.6, inner.h * 0.3};
  PillPath(cr, shade);
  // Black fading to nothing, the reverse of a highlight.
  FillVertical(cr, shade.y, shade.Bottom(), Hex(0x000000, 0.25), Hex(0x000000, 0.0));
}

void DrawRedBadge(cairo_t* cr, double cx, double cy, double r) {
  SoftShadow(cr, [&](cairo_t* c) { CirclePath(c, cx, cy, r); }, 0, r * 0.1, r * 0.2, kShadow);
  CirclePath(cr, cx, cy, r);
  SetColor(cr, palette::white);
  cairo_fill(cr);
  // Leaves a white ring of 16% of the radius, 8 pixels when r is 50.
  CirclePath(cr, cx, cy, r * 0.84);
  FillVertical(cr, cy - r, cy + r, Hex(0xFF6A5C), Hex(0xE02F2F));
  cairo_save(cr);
  cairo_translate(cr, cx, cy - r * 0.4);
  cairo_scale(cr, 1, 0.5);
  Gloss(cr, [&](cairo_t* c) { CirclePath(c, 0, 0, r * 0.55); }, -r * 0.55, r * 0.55, 0.6, 0.05);
  cairo_restore(cr);
}

void DrawBarTrack(cairo_t* cr, Rect r) {
  PillPath(cr, r);
  SetColor(cr, Hex(0x7A4A22));
  cairo_fill(cr);
  Rect inner = r.Inset(6);
  PillPath(cr, inner);
  // Dark above and light below, the opposite of a raised button.
  FillVertical(cr, inner.y, inner.Bottom(), Hex(0x5A3416), Hex(0x8C5A2E));
  // A light rim below gives the sunken look.
  PillPath(cr, r);
  // This stroke follows the whole edge and is centred on it, so 1.5 pixels lie outside r.
  cairo_set_line_width(cr, 3);
  SetColor(cr, Hex(0xFFFFFF, 0.35));
  cairo_stroke(cr);
}

void DrawBarFill(cairo_t* cr, Rect r) {
  // No progress value is passed in: the bar is as long as the rectangle given, less 3 on each
  // side.
  Rect inner = r.Inset(3);
  PillPath(cr, inner);
  FillVertical(cr, inner.y, inner.Bottom(), Hex(0xB8F56A), Hex(0x45B83A));
  // Candy stripes, clipped to the bar.
  cairo_save(cr);
  PillPath(cr, inner);
  // Clipping also clears the path, so the stripes start from an empty one.
  cairo_clip(cr);
  SetColor(cr, Hex(0xFFFFFF, 0.18));
  double step = inner.h * 1.2;
  // Each stripe leans right by the bar's height, so the first starts that far to the left to cover
  // the upper left corner. At height 50 the step is 60: a stripe 30 wide, then a gap of 30.
  for (double x = inner.x - inner.h; x < inner.Right() + inner.h; x += step) {
    cairo_move_to(cr, x, inner.Bottom());
    cairo_line_to(cr, x + step * 0.5, inner.Bottom());
    cairo_line_to(cr, x + step * 0.5 + inner.h, inner.y);
    cairo_line_to(cr, x + inner.h, inner.y);
    cairo_close_path(cr);
  }
  // All stripes are filled at once as a single path.
  cairo_fill(cr);
  cairo_restore(cr);
  Rect shine{inner.x + inner.h * 0.35, inner.y + inner.h * 0.12, inner.w - inner.h * 0.7,
             inner.h * 0.32};
  // Drawn after the restore, so the stripe clip no longer applies and the shine lies over the
  // stripes.
  Gloss(cr, [&](cairo_t* c) { PillPath(c, shine); }, shine.y, shine.Bottom(), 0.65, 0.1);
}

}  // namespace look
