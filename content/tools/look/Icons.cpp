// Icons of the look: coin, star, padlock, gift box, chest, heart and button symbols.
#include "look/Icons.h"

#include <cmath>

namespace look {
namespace {

// Draws small pictures straight onto the caller's cairo context, back to front, so the order of
// the blocks decides what covers what. Coin, star, padlock, gift, chest and heart begin with a
// soft shadow in this colour, then get an outlined shape, a gradient and a highlight; the button
// symbols are plain outline and fill. Many shapes are lambdas taking a context, because shadow,
// outline and fill each need the same path again. Measures are fractions of the radius, size or
// rectangle passed in, so an icon scales as a whole.
constexpr Color kIconShadow = Hex(0x000000, 0.28);

// Needs an empty current path, since the one fill at the end would also paint whatever was left in
// it. The innerRatio must match the star underneath, or the facets miss its inner corners.
void StarFacets(cairo_t* cr, double cx, double cy, double r, double innerRatio, Color shade) {
  // Every other triangle from the centre to the outline is shaded: a bevelled, toy-like star.
  for (int i = 0; i < 10; i += 2) {
    // Angles start at the top, as y grows downwards. Outer tips come every 72 degrees and each
    // inner corner 36 degrees after its tip, so i = 0 gives -90 and -54 degrees.
    double a0 = -kPi / 2 + i * kPi / 5;
    double a1 = -kPi / 2 + (i + 1) * kPi / 5;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * std::cos(a0), cy + r * std::sin(a0));
    cairo_line_to(cr, cx + r * innerRatio * std::cos(a1), cy + r * innerRatio * std::sin(a1));
    cairo_close_path(cr);
  }
  SetColor(cr, shade);
  cairo_fill(cr);
}

}  // namespace

// Stacks discs from large to small, each leaving a ring of the one below. With r = 100 the edge
// reaches 100, the rim 92, the dark ring 74 and the face about 70. The shadow falls partly outside
// r, so the sprite needs room around the coin.
void DrawCoin(cairo_t* cr, double cx, double cy, double r) {
  SoftShadow(cr, [&](cairo_t* c) { CirclePath(c, cx, cy, r); }, 0, r * 0.08, r * 0.12, kIconShadow);
  CirclePath(cr, cx, cy, r);
  SetColor(cr, palette::goldEdge);
  cairo_fill(cr);
  CirclePath(cr, cx, cy, r * 0.92);
  FillVertical(cr, cy - r, cy + r, Hex(0xFFD656), Hex(0xE8901A));
  double face = r * 0.74;
  CirclePath(cr, cx, cy, face);
  SetColor(cr, Hex(0xC47612));
  cairo_fill(cr);
  CirclePath(cr, cx, cy, face * 0.94);
  // The bright centre sits up and to the left. The farthest point of the disc is about 1.4 x face
  // away from it, so a radius of 1.5 x face lets the gradient run across the whole disc.
  FillRadial(cr, cx - face * 0.3, cy - face * 0.35, face * 1.5, palette::goldLight, palette::gold);
  // The stamped star: a light edge below right and a darker body make it look pressed in.
  StarPath(cr, cx + r * 0.025, cy + r * 0.045, face * 0.66);
  SetColor(cr, Hex(0xFFF3A6));
  cairo_fill(cr);
  StarPath(cr, cx, cy + r * 0.02, face * 0.66);
  SetColor(cr, Hex(0xF0A41C));
  cairo_fill(cr);
  // Uses the centre and radius of the darker star just drawn. That star takes StarPath's default
  // inner radius, so 0.48 has to stay in step with that default.
  StarFacets(cr, cx, cy + r * 0.02, face * 0.66, 0.48, Hex(0xD9860E, 0.45));
  // Glint on the rim.
  cairo_save(cr);
  cairo_translate(cr, cx - r * 0.5, cy - r * 0.55);
  // Turns the flattened circle so that its long side follows the rim at the upper left. It is 0.28
  // r long and 0.126 r thick, measured from its centre, and fades to nothing at its edge.
  cairo_rotate(cr, -kPi / 4);
  cairo_scale(cr, 1, 0.45);
  CirclePath(cr, 0, 0, r * 0.28);
  FillRadial(cr, 0, 0, r * 0.28, Hex(0xFFFFFF, 0.9), Hex(0xFFFFFF, 0.0));
  cairo_restore(cr);
}

// Draws a coin lying down, seen from above at a slant: a circle squashed to 0.42 of its height,
// with a band below it for the thickness. The point (cx, cy) is the centre of the top face, so the
// coin reaches further down than up.
void DrawFlatCoin(cairo_t* cr, double cx, double cy, double r) {
  double squash = 0.42;
  double thick = r * 0.2;
  // Edge band (the coin's thickness), then the face on top of it.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1, squash);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, r, 0, kPi);
  cairo_arc_negative(cr, 0, thick / squash, r, kPi, 0);
  cairo_close_path(cr);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1, squash);
  cairo_new_path(cr);
  // The band is the crescent between two lower half circles: along the shifted one from right to
  // left, then back along the face's front edge. Dividing by squash cancels the scaling: r = 50
  // gives thick 10, about 23.8 here and 10 again on the picture.
  cairo_arc(cr, 0, thick / squash, r, 0, kPi);
  cairo_arc_negative(cr, 0, 0, r, kPi, 0);
  cairo_close_path(cr);
  // The finished path keeps its squashed shape after the restore, while the pen is round again.
  // Stroking before it would make the outline thinner at the top and bottom than at the sides.
  cairo_restore(cr);
  cairo_set_line_width(cr, r * 0.14);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  SetColor(cr, palette::goldEdge);
  // The path is kept for the fill, which then covers the inner half of the stroke. Of the 0.14 r
  // line, 0.07 r stays visible outside the band.
  cairo_stroke_preserve(cr);
  SetColor(cr, Hex(0xE08C16));
  cairo_fill(cr);

  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1, squash);
  CirclePath(cr, 0, 0, r);
  cairo_restore(cr);
  cairo_set_line_width(cr, r * 0.14);
  SetColor(cr, palette::goldEdge);
  cairo_stroke_preserve(cr);
  // The gradient ends at the squashed height, 0.42 r above and below the centre; with the full
  // radius just the middle part of the colour range would show.
  FillVertical(cr, cy - r * squash, cy + r * squash, palette::goldLight, palette::goldRim);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1, squash);
  CirclePath(cr, 0, 0, r * 0.68);
  cairo_restore(cr);
  cairo_set_line_width(cr, r * 0.07);
  SetColor(cr, Hex(0xD9860E, 0.7));
  cairo_stroke(cr);
}

// The bottomY is the centre of the lowest coin's face; its band and outline reach about 0.69 r
// further down. A count of zero or less leaves just the ground shadow.
void DrawCoinStack(cairo_t* cr, double cx, double bottomY, double r, int count) {
  SoftShadow(
      cr,
      [&](cairo_t* c) {
        cairo_save(c);
        cairo_translate(c, cx, bottomY + r * 0.3);
        cairo_scale(c, 1, 0.35);
        CirclePath(c, 0, 0, r * 1.05);
        cairo_restore(c);
      },
      0, 0, r * 0.2, kIconShadow);
  for (int i = 0; i < count; ++i) {
    // A slight sideways wobble keeps the stack hand-made rather than machined.
    double wobble = std::sin(i * 2.1 + cx * 0.01) * r * 0.06;
    // Goes from the bottom up so that each coin covers the back of the one below. With r = 50 the
    // face centres rise by 12, a little more than the band's thickness of 10.
    DrawFlatCoin(cr, cx + wobble, bottomY - i * r * 0.24, r);
  }
}

// Works in the same layers as the coin, but shares one inner ratio between path and facets so that
// their corners meet. The body is drawn at 0.92 r to leave room for its outline.
void DrawStar(cairo_t* cr, double cx, double cy, double r) {
  const double inner = 0.5;
  SoftShadow(cr, [&](cairo_t* c) { StarPath(c, cx, cy, r, inner); }, 0, r * 0.08, r * 0.12,
             kIconShadow);
  OutlineAndFill(cr, [&](cairo_t* c) { StarPath(c, cx, cy, r * 0.92, inner); }, palette::starFill,
                 palette::starOutline, r * 0.09);
  StarPath(cr, cx, cy, r * 0.92, inner);
  // Paints over the flat fill with a light centre up and to the left, matching the other icons.
  // The facets come after it, as they are translucent and would otherwise be hidden.
  FillRadial(cr, cx - r * 0.2, cy - r * 0.3, r * 1.1, palette::starLight, palette::starFill);
  StarFacets(cr, cx, cy, r * 0.92, inner, Hex(0xF5A623, 0.35));
  cairo_save(cr);
  StarPath(cr, cx, cy, r * 0.92, inner);
  // Keeps the glint inside the star's outline. A clip can be undone just by restoring the saved
  // state, so it must stay between the save and the restore.
  cairo_clip(cr);
  cairo_translate(cr, cx - r * 0.28, cy - r * 0.35);
  cairo_rotate(cr, -0.5);
  cairo_scale(cr, 1, 0.5);
  CirclePath(cr, 0, 0, r * 0.3);
  FillRadial(cr, 0, 0, r * 0.3, Hex(0xFFFFFF, 0.85), Hex(0xFFFFFF, 0));
  cairo_restore(cr);
}

// Places the body on the lower edge of the size box and hangs the shackle from it. For size 100
// around 0, the body runs from y = -6 to 50 and the shackle's outer edge tops out near -40.
void DrawPadlock(cairo_t* cr, double cx, double cy, double size) {
  double bodyW = size * 0.78;
  double bodyH = size * 0.56;
  Rect body{cx - bodyW / 2, cy + size / 2 - bodyH, bodyW, bodyH};
  double shackleR = bodyW * 0.3;
  double shackleCy = body.y - size * 0.02;
  double lineW = size * 0.12;
  auto shackle = [&](cairo_t* c) {
    cairo_new_sub_path(c);
    // An open line: up the left leg, over the half circle and down the right leg. Both legs start
    // a fifth of the way into the body, so their cut ends are hidden once the body is drawn on
    // top.
    cairo_move_to(c, cx - shackleR, body.y + bodyH * 0.2);
    cairo_line_to(c, cx - shackleR, shackleCy);
    cairo_arc(c, cx, shackleCy, shackleR, kPi, 2 * kPi);
    cairo_line_to(c, cx + shackleR, body.y + bodyH * 0.2);
  };
  auto bodyPath = [&](cairo_t* c) { RoundedRectPath(c, body, size * 0.12); };
  SoftShadow(
      cr,
      [&](cairo_t* c) {
        bodyPath(c);
        // This callback paints by itself instead of just leaving a path. The shackle is a line and
        // has to be stroked; filling it would close the gap under the arch.
        cairo_fill(c);
        shackle(c);
        cairo_set_line_width(c, lineW);
        cairo_stroke(c);
      },
      0, size * 0.04, size * 0.06, kIconShadow);
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  shackle(cr);
  // The same line is stroked three times, each narrower than the last: for size 100 the widths are
  // 17, 12 and 3.6. That leaves a dark border of 2.5 on each side and a bright streak within the
  // steel.
  cairo_set_line_width(cr, lineW + size * 0.05);
  SetColor(cr, palette::steelEdge);
  cairo_stroke(cr);
  shackle(cr);
  cairo_set_line_width(cr, lineW);
  SetColor(cr, palette::steel);
  cairo_stroke(cr);
  shackle(cr);
  cairo_set_line_width(cr, lineW * 0.3);
  SetColor(cr, Hex(0xFFFFFF, 0.7));
  cairo_translate(cr, -lineW * 0.15, -lineW * 0.1);
  cairo_stroke(cr);
  cairo_restore(cr);

  OutlineAndFill(cr, bodyPath, palette::gold, palette::goldEdge, size * 0.025);
  // The inset keeps a rim of the flat gold and its edge visible around the gradient.
  RoundedRectPath(cr, body.Inset(size * 0.03), size * 0.1);
  FillVertical(cr, body.y, body.Bottom(), Hex(0xFFE36B), Hex(0xF29B1B));
  Rect shine{body.x + size * 0.08, body.y + size * 0.04, bodyW - size * 0.16, bodyH * 0.28};
  Gloss(cr, [&](cairo_t* c) { PillPath(c, shine); }, shine.y, shine.Bottom(), 0.6, 0.05);
  // Keyhole.
  double kx = cx, ky = body.y + bodyH * 0.48;
  // The circle and the widening slot form one path and get one fill. The slot starts at the
  // circle's centre line, so the two overlap and no gap can show between them.
  CirclePath(cr, kx, ky, size * 0.07);
  cairo_move_to(cr, kx - size * 0.04, ky);
  cairo_line_to(cr, kx + size * 0.04, ky);
  cairo_line_to(cr, kx + size * 0.055, ky + size * 0.15);
  cairo_line_to(cr, kx - size * 0.055, ky + size * 0.15);
  cairo_close_path(cr);
  SetColor(cr, Hex(0x5A3410));
  cairo_fill(cr);
}

// Draws the bow first, then body, lid, ribbon and knot, each hiding the rough ends of what came
// before. In a 100 x 100 rectangle the body spans y = 45 to 98 and the lid 30 to 49, so they
// overlap by 4.
void DrawGift(cairo_t* cr, Rect r, Color box, Color boxEdge) {
  double line = r.w * 0.022;
  Rect body{r.x + r.w * 0.08, r.y + r.h * 0.45, r.w * 0.84, r.h * 0.53};
  Rect lid{r.x + r.w * 0.02, r.y + r.h * 0.3, r.w * 0.96, r.h * 0.19};
  double ribbonW = r.w * 0.17;
  SoftShadow(
      cr,
      [&](cairo_t* c) {
        RoundedRectPath(c, body, r.w * 0.04);
        RoundedRectPath(c, lid, r.w * 0.04);
      },
      0, r.h * 0.03, r.h * 0.04, kIconShadow);

  // Bow loops behind the lid edge.
  double bowY = lid.y + line;
  // The side mirrors every horizontal offset, and below also the rotation, so one description
  // gives both loops.
  for (int side : {-1, 1}) {
    auto loop = [&, side](cairo_t* c) {
      cairo_new_sub_path(c);
      cairo_move_to(c, r.Cx(), bowY);
      // The first control point lies above the rectangle, but a curve does not reach its control
      // points: at 100 x 100 the loop peaks at about y = 7, well inside r.
      cairo_curve_to(c, r.Cx() + side * r.w * 0.08, r.y - r.h * 0.04, r.Cx() + side * r.w * 0.42,
                     r.y + r.h * 0.02, r.Cx() + side * r.w * 0.3, bowY - r.h * 0.02);
      cairo_curve_to(c, r.Cx() + side * r.w * 0.22, bowY + r.h * 0.02, r.Cx() + side * r.w * 0.08,
                     bowY + r.h * 0.01, r.Cx(), bowY);
      cairo_close_path(c);
    };
    OutlineAndFill(cr, loop, palette::ribbon, palette::ribbonEdge, line);
    // The loop's inside, darker.
    cairo_save(cr);
    cairo_translate(cr, r.Cx() + side * r.w * 0.2, bowY - r.h * 0.07);
    cairo_rotate(cr, side * 0.35);
    cairo_scale(cr, 1, 0.45);
    CirclePath(cr, 0, 0, r.w * 0.07);
    SetColor(cr, Hex(0xE6A21E));
    cairo_fill(cr);
    cairo_restore(cr);
  }

  OutlineAndFill(cr, [&](cairo_t* c) { RoundedRectPath(c, body, r.w * 0.04); }, box, boxEdge, line);
  RoundedRectPath(cr, body.Inset(line), r.w * 0.03);
  // Derives its shades from the box colour, so a gift of another colour needs no further values.
  // The lid gets lighter ones, which sets it apart from the body.
  FillVertical(cr, body.y, body.Bottom(), box, Darker(box, 0.15));
  OutlineAndFill(cr, [&](cairo_t* c) { RoundedRectPath(c, lid, r.w * 0.04); }, Lighter(box, 0.12),
                 boxEdge, line);
  RoundedRectPath(cr, lid.Inset(line), r.w * 0.03);
  FillVertical(cr, lid.y, lid.Bottom(), Lighter(box, 0.25), box);
  // A shade under the lid.
  cairo_rectangle(cr, body.x + line, body.y + line, body.w - 2 * line, r.h * 0.04);
  SetColor(cr, Darker(box, 0.3));
  cairo_fill(cr);

  // Ribbon over lid and body.
  for (Rect part : {Rect{r.Cx() - ribbonW / 2, lid.y, ribbonW, lid.h},
                    Rect{r.Cx() - ribbonW / 2, body.y, ribbonW, body.h}}) {
    OutlineAndFill(cr, [&](cairo_t* c) { cairo_rectangle(c, part.x, part.y, part.w, part.h); },
                   palette::ribbon, palette::ribbonEdge, line * 0.7);
    // A pale stripe left of the middle makes the ribbon look shiny. It is shortened by one line
    // width at each end to stay off the outline.
    cairo_rectangle(cr, part.x + part.w * 0.2, part.y + line, part.w * 0.18, part.h - 2 * line);
    SetColor(cr, Hex(0xFFFFFF, 0.45));
    cairo_fill(cr);
  }
  // The knot.
  OutlineAndFill(cr,
                 [&](cairo_t* c) {
                   // Covers the point at bowY where both loops begin and end. At 100 x 100 that is
                   // y = 32.2, and the knot spans 26.2 to 36.2.
                   RoundedRectPath(c, Rect{r.Cx() - r.w * 0.08, bowY - r.h * 0.06, r.w * 0.16, r.h * 0.1},
                                   r.w * 0.04);
                 },
                 palette::ribbon, palette::ribbonEdge, line);
  // Gloss on the lid.
  Rect shine{lid.x + lid.w * 0.06, lid.y + lid.h * 0.15, lid.w * 0.28, lid.h * 0.28};
  Gloss(cr, [&](cairo_t* c) { PillPath(c, shine); }, shine.y, shine.Bottom(), 0.7, 0.1);
}

// Builds the chest from a body and a domed lid that overlap slightly, then lays gold bands, seam
// and lock over the joins. At 100 x 100 the body starts at y = 45 and the lid ends at 48.
void DrawChest(cairo_t* cr, Rect r) {
  double line = r.w * 0.02;
  Rect body{r.x + r.w * 0.04, r.y + r.h * 0.45, r.w * 0.92, r.h * 0.53};
  Rect lidBox{r.x + r.w * 0.02, r.y + r.h * 0.1, r.w * 0.96, r.h * 0.38};
  auto lidPath = [&](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, lidBox.x, lidBox.Bottom());
    cairo_line_to(c, lidBox.x, lidBox.y + lidBox.h * 0.45);
    // Both control points sit just above lidBox, which pulls the dome up to about y = 11.4 at 100
    // x 100, close to the box's top at 10.
    cairo_curve_to(c, lidBox.x, lidBox.y - lidBox.h * 0.1, lidBox.Right(), lidBox.y - lidBox.h * 0.1,
                   lidBox.Right(), lidBox.y + lidBox.h * 0.45);
    cairo_line_to(c, lidBox.Right(), lidBox.Bottom());
    cairo_close_path(c);
  };
  auto bodyPath = [&](cairo_t* c) { RoundedRectPath(c, body, r.w * 0.04); };
  SoftShadow(
      cr,
      [&](cairo_t* c) {
        bodyPath(c);
        lidPath(c);
      },
      0, r.h * 0.03, r.h * 0.04, kIconShadow);
  OutlineAndFill(cr, bodyPath, palette::wood, palette::woodDark, line);
  bodyPath(cr);
  FillVertical(cr, body.y, body.Bottom(), Hex(0xD98A46), Hex(0xA85E2A));
  // Planks.
  SetColor(cr, Hex(0x8A4A1E, 0.5));
  cairo_set_line_width(cr, line * 0.6);
  for (int i = 1; i < 3; ++i) {
    // Splits the body into three equal planks, so two lines are enough. Both go into one path and
    // share the stroke after the loop.
    double y = body.y + body.h * i / 3.0;
    cairo_move_to(cr, body.x + line, y);
    cairo_line_to(cr, body.Right() - line, y);
  }
  cairo_stroke(cr);
  OutlineAndFill(cr, lidPath, Hex(0xE39A55), palette::woodDark, line);
  lidPath(cr);
  FillVertical(cr, lidBox.y, lidBox.Bottom(), Hex(0xF0AE6A), Hex(0xC9783A));
  // Gold bands at both sides and along the seam.
  Color band = palette::gold, bandEdge = palette::goldEdge;
  for (double fx : {0.14, 0.86}) {
    double bx = r.x + r.w * fx;
    // The height is worked out so that the band ends exactly at the bottom of the body: at 100 x
    // 100 it starts at 13.04 and is 84.96 high, ending at 98. One piece thus crosses lid and body.
    Rect part{bx - r.w * 0.06, lidBox.y + lidBox.h * 0.08, r.w * 0.12, body.Bottom() - lidBox.y - lidBox.h * 0.08};
    OutlineAndFill(cr, [&](cairo_t* c) { RoundedRectPath(c, part, r.w * 0.02); }, band, bandEdge,
                   line * 0.7);
    cairo_rectangle(cr, part.x + part.w * 0.2, part.y + line, part.w * 0.2, part.h - 2 * line);
    SetColor(cr, Hex(0xFFFFFF, 0.4));
    cairo_fill(cr);
  }
  // Spans y = 41.5 to 48.5 at 100 x 100, which hides both the lid's lower edge and the body's
  // upper edge. It comes after the side bands so that it runs across them.
  Rect seam{body.x - line, body.y - r.h * 0.035, body.w + 2 * line, r.h * 0.07};
  OutlineAndFill(cr, [&](cairo_t* c) { RoundedRectPath(c, seam, r.h * 0.02); }, band, bandEdge,
                 line * 0.7);
  // Lock plate.
  Rect plate{r.Cx() - r.w * 0.1, body.y - r.h * 0.08, r.w * 0.2, r.h * 0.22};
  // Has to follow the seam, since the plate straddles it and would otherwise be cut in two.
  OutlineAndFill(cr, [&](cairo_t* c) { RoundedRectPath(c, plate, r.w * 0.04); }, Hex(0xFFE36B),
                 bandEdge, line);
  CirclePath(cr, plate.Cx(), plate.y + plate.h * 0.42, plate.w * 0.14);
  cairo_move_to(cr, plate.Cx() - plate.w * 0.07, plate.y + plate.h * 0.45);
  cairo_line_to(cr, plate.Cx() + plate.w * 0.07, plate.y + plate.h * 0.45);
  cairo_line_to(cr, plate.Cx() + plate.w * 0.1, plate.y + plate.h * 0.78);
  cairo_line_to(cr, plate.Cx() - plate.w * 0.1, plate.y + plate.h * 0.78);
  cairo_close_path(cr);
  SetColor(cr, Hex(0x5A3410));
  cairo_fill(cr);
  // Lies between the side bands: at 100 x 100 it covers x = 26 to 45.2, while the left band's
  // rectangle ends at 20.
  Rect shine{lidBox.x + lidBox.w * 0.25, lidBox.y + lidBox.h * 0.12, lidBox.w * 0.2, lidBox.h * 0.16};
  Gloss(cr, [&](cairo_t* c) { PillPath(c, shine); }, shine.y, shine.Bottom(), 0.55, 0.05);
}

// Takes its colours from the caller and mixes the highlight from fill, so any heart colour keeps
// the same shading. The shadow uses the full size, the heart itself 0.92 of it.
void DrawHeart(cairo_t* cr, double cx, double cy, double size, Color fill, Color edge) {
  SoftShadow(cr, [&](cairo_t* c) { HeartPath(c, cx, cy, size); }, 0, size * 0.04, size * 0.06,
             kIconShadow);
  OutlineAndFill(cr, [&](cairo_t* c) { HeartPath(c, cx, cy, size * 0.92); }, fill, edge, size * 0.05);
  HeartPath(cr, cx, cy, size * 0.92);
  FillRadial(cr, cx - size * 0.15, cy - size * 0.2, size * 0.7, Lighter(fill, 0.3), fill);
  cairo_save(cr);
  cairo_translate(cr, cx - size * 0.2, cy - size * 0.22);
  cairo_rotate(cr, -0.6);
  cairo_scale(cr, 1, 0.55);
  CirclePath(cr, 0, 0, size * 0.12);
  SetColor(cr, Hex(0xFFFFFF, 0.75));
  cairo_fill(cr);
  cairo_restore(cr);
}

// The size is the full distance between opposite tips. The control points sit close to the centre,
// 11 units or less away on each axis for size 100, which bends the sides inwards and makes the
// points thin.
void DrawSparkle(cairo_t* cr, double cx, double cy, double size, Color color) {
  double s = size / 2;
  double w = s * 0.22;
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy - s);
  cairo_curve_to(cr, cx + w * 0.3, cy - w, cx + w, cy - w * 0.3, cx + s, cy);
  cairo_curve_to(cr, cx + w, cy + w * 0.3, cx + w * 0.3, cy + w, cx, cy + s);
  cairo_curve_to(cr, cx - w * 0.3, cy + w, cx - w, cy + w * 0.3, cx - s, cy);
  cairo_curve_to(cr, cx - w, cy - w * 0.3, cx - w * 0.3, cy - w, cx, cy - s);
  cairo_close_path(cr);
  // A warm halo keeps white twinkles visible on light backgrounds.
  cairo_path_t* shape = cairo_copy_path(cr);
  SoftGlow(
      cr, [&](cairo_t* c) { cairo_append_path(c, shape); }, size * 0.12, Hex(0xFFB21E, 0.55));
  // Clears any path still on the context, so that the fill paints just the twinkle.
  cairo_new_path(cr);
  cairo_append_path(cr, shape);
  cairo_path_destroy(shape);
  SetColor(cr, color);
  cairo_fill(cr);
}

// Draws the speaker mostly left of cx, from -0.42 to 0.12 of the size, which leaves the right side
// open for waves or a cross.
void DrawSpeaker(cairo_t* cr, double cx, double cy, double size, Color fill, Color outline) {
  double h = size;
  auto path = [&](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, cx - h * 0.42, cy - h * 0.18);
    cairo_line_to(c, cx - h * 0.18, cy - h * 0.18);
    cairo_line_to(c, cx + h * 0.12, cy - h * 0.42);
    cairo_line_to(c, cx + h * 0.12, cy + h * 0.42);
    cairo_line_to(c, cx - h * 0.18, cy + h * 0.18);
    cairo_line_to(c, cx - h * 0.42, cy + h * 0.18);
    cairo_close_path(c);
  };
  cairo_save(cr);
  path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, h * 0.2);
  SetColor(cr, outline);
  // The path is kept through both strokes. The narrower one in the fill colour rounds the corners
  // and grows the body by 0.04 h, so 0.06 h of the wider outline stays visible.
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, h * 0.08);
  SetColor(cr, fill);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  cairo_restore(cr);
}

// The x is the common centre of the arcs, not the middle of the symbol; they open to the right and
// reach 0.52 x size from it, outline included.
void DrawSoundWaves(cairo_t* cr, double x, double cy, double size, Color fill, Color outline) {
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Both outlines are stroked before either fill. At radii 0.22 and 0.42 with a width of 0.2 the
  // outlines just touch, and this order keeps them from covering a fill.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < 2; ++i) {
      double r = size * (0.22 + 0.2 * i);
      // Without a new sub-path cairo would join the end of the first arc to the start of the
      // second with a straight line.
      cairo_new_sub_path(cr);
      cairo_arc(cr, x, cy, r, -0.8, 0.8);
    }
    cairo_set_line_width(cr, pass == 0 ? size * 0.2 : size * 0.09);
    SetColor(cr, pass == 0 ? outline : fill);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void DrawCross(cairo_t* cr, double cx, double cy, double size, Color fill, Color outline) {
  double a = size * 0.36;
  cairo_save(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Stroking both diagonals per pass keeps the crossing clean: the outline of one bar cannot cut
  // through the fill of the other. For size 100 the widths 34 and 19 leave a border of 7.5.
  for (int pass = 0; pass < 2; ++pass) {
    cairo_move_to(cr, cx - a, cy - a);
    cairo_line_to(cr, cx + a, cy + a);
    cairo_move_to(cr, cx + a, cy - a);
    cairo_line_to(cr, cx - a, cy + a);
    cairo_set_line_width(cr, pass == 0 ? size * 0.34 : size * 0.19);
    SetColor(cr, pass == 0 ? outline : fill);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// Walks round the teeth as one closed outline, then adds the axle hole to the same path so that
// OutlineAndFill treats both as one shape.
void DrawGear(cairo_t* cr, double cx, double cy, double r, Color fill, Color outline) {
  const int teeth = 8;
  auto path = [&](cairo_t* c) {
    cairo_new_sub_path(c);
    for (int i = 0; i < teeth; ++i) {
      double a = i * 2 * kPi / teeth;
      double half = kPi / teeth;
      // Four corners per tooth: root, tip, tip, root. With 8 teeth half is 22.5 degrees, so the
      // tip spans about 20 degrees, the root about 43, and a narrow gap of 2.25 separates
      // neighbours.
      double pts[4][2] = {{r * 0.74, a - half * 0.95},
                          {r, a - half * 0.45},
                          {r, a + half * 0.45},
                          {r * 0.74, a + half * 0.95}};
      for (int k = 0; k < 4; ++k) {
        double x = cx + pts[k][0] * std::cos(pts[k][1]);
        double y = cy + pts[k][0] * std::sin(pts[k][1]);
        if (i == 0 && k == 0) {
          cairo_move_to(c, x, y);
        } else {
          cairo_line_to(c, x, y);
        }
      }
    }
    cairo_close_path(c);
    cairo_new_sub_path(c);
    // Runs against the direction of the teeth. Under cairo's default winding rule the two cancel
    // out inside the circle, which leaves a hole instead of a filled disc.
    cairo_arc_negative(c, cx, cy, r * 0.3, 2 * kPi, 0);
    cairo_close_path(c);
  };
  OutlineAndFill(cr, path, fill, outline, r * 0.08);
}

void DrawBackArrow(cairo_t* cr, double cx, double cy, double size, Color fill, Color outline) {
  double s = size / 2;
  auto path = [&](cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_move_to(c, cx - s, cy);
    cairo_line_to(c, cx - s * 0.05, cy - s * 0.8);
    cairo_line_to(c, cx - s * 0.05, cy - s * 0.32);
    cairo_line_to(c, cx + s * 0.9, cy - s * 0.32);
    cairo_line_to(c, cx + s * 0.9, cy + s * 0.32);
    cairo_line_to(c, cx - s * 0.05, cy + s * 0.32);
    cairo_line_to(c, cx - s * 0.05, cy + s * 0.8);
    cairo_close_path(c);
  };
  OutlineAndFill(cr, path, fill, outline, size * 0.08);
  // Round the corners with a stroke of the fill colour over the outline's inner half.
  cairo_save(cr);
  path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Half of this stroke, 0.03 x size, lies outside the path, so the arrow grows by 3 units at size
  // 100 and its outline looks that much thinner.
  cairo_set_line_width(cr, size * 0.06);
  SetColor(cr, fill);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void DrawPlayTriangle(cairo_t* cr, double cx, double cy, double size, Color fill, Color outline) {
  double s = size / 2;
  auto path = [&](cairo_t* c) {
    cairo_new_sub_path(c);
    // The triangle is set off so that it looks centred: the middle of its box lies 0.125 s right
    // of cx, while its centre of mass lies about 0.117 s left of it.
    cairo_move_to(c, cx - s * 0.6, cy - s * 0.85);
    cairo_line_to(c, cx + s * 0.85, cy);
    cairo_line_to(c, cx - s * 0.6, cy + s * 0.85);
    cairo_close_path(c);
  };
  OutlineAndFill(cr, path, fill, outline, size * 0.1);
  cairo_save(cr);
  path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Rounds the corners as in the back arrow, with a wider stroke for a softer shape. The save and
  // restore keep the join and width from reaching the caller's next drawing.
  cairo_set_line_width(cr, size * 0.1);
  SetColor(cr, fill);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// The frame is wider than size: 120 x 90 for size 100, so the caller must allow for that.
void DrawFilmIcon(cairo_t* cr, double cx, double cy, double size, Color play) {
  double w = size * 1.2, h = size * 0.9;
  Rect frame{cx - w / 2, cy - h / 2, w, h};
  OutlineAndFill(cr, [&](cairo_t* c) { RoundedRectPath(c, frame, size * 0.12); }, palette::white,
                 palette::ink, size * 0.06);
  // Sprocket holes along the top and bottom edges.
  SetColor(cr, palette::ink);
  int holes = 4;
  double hole = size * 0.11;
  for (int i = 0; i < holes; ++i) {
    // Centres each hole in its quarter of the width. For size 100 the first starts 9.5 from the
    // left edge and the last ends 9.5 from the right, so the row is even.
    double hx = frame.x + w * (i + 0.5) / holes - hole / 2;
    RoundedRectPath(cr, Rect{hx, frame.y + size * 0.06, hole, hole}, hole * 0.3);
    RoundedRectPath(cr, Rect{hx, frame.Bottom() - size * 0.06 - hole, hole, hole}, hole * 0.3);
  }
  cairo_fill(cr);
  // Comes last, between the rows of holes: for size 100 these end at 17 and begin again at 73,
  // while the triangle's points lie at 28 and 62.
  DrawPlayTriangle(cr, cx + size * 0.04, cy, size * 0.4, play, Darker(play, 0.4));
}

}  // namespace look
