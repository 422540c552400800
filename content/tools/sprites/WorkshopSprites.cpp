// The workshop screens: the round buttons of the right edge and the menu, the parts tray and its
// warning light, the colour swatch, the tutorial's pointing arrow, the star of a fitted part, the
// flying coins, the reward panel's title, the complete-model banner and its way on, and the
// mini-game chooser with its too-few-stars dialog; with English variants where the words show.
#include <array>
#include <cmath>
#include <numbers>

#include "look/Compose.h"
#include "look/Icons.h"
#include "look/Lettering.h"
#include "look/Shapes.h"
#include "look/Widgets.h"
#include "sprites/Manifest.h"

namespace sprites {
namespace {

using namespace look;

constexpr double kPi = std::numbers::pi;
// Each ribbon fill is paired with a darker shade of the same hue for its edge. Title takes the two
// together, so a new ribbon needs both.
constexpr Color kRibbonGreen = Hex(0x46C24E);
constexpr Color kRibbonGreenEdge = Hex(0x23812B);
constexpr Color kRibbonOrange = Hex(0xFF9A2E);
constexpr Color kRibbonOrangeEdge = Hex(0xC0600A);
constexpr Color kRibbonPurple = Hex(0x9C6BFF);
constexpr Color kRibbonPurpleEdge = Hex(0x5B33B8);

// Draws the empty button, a little above the middle of the canvas, and hands back its rectangle.
// The icons take their centre and scale from that rectangle and not from the canvas, so they
// follow when the button is moved or resized here.
Rect Face(cairo_t* cr, int w, int h, const ButtonColors& colors) { return DrawRoundButton(cr, w / 2.0, h * 0.46, w * 0.42, colors); }

// A spanner over a gear: the decoration shop.
void BtnShopPicture(cairo_t* cr, int w, int h) {
  Rect f = Face(cr, w, h, palette::claim);
  DrawGear(cr, f.Cx(), f.Cy(), f.w * 0.3, palette::white, palette::claim.edge);
  // Goes on after the gear and on the same centre. Drawn first, it would disappear under the gear.
  DrawStar(cr, f.Cx(), f.Cy(), f.w * 0.13);
}

// A ball and a little cake: the mini-games.
void BtnGamesPicture(cairo_t* cr, int w, int h) {
  Rect f = Face(cr, w, h, palette::go);
  const double s = f.w;
  // In fractions of the face's width the cake runs from 0.16 to 0.50 and the ball from 0.51 (0.68
  // - 0.17) to 0.85. Widening either one makes them overlap.
  Rect cake{f.x + s * 0.16, f.y + s * 0.42, s * 0.34, s * 0.26};
  OutlineAndFill(cr, [&](cairo_t* c) { RoundedRectPath(c, cake, s * 0.05); }, Hex(0xFFB3C7), Hex(0xB8507A), s * 0.025);
  CirclePath(cr, cake.Cx(), cake.y - s * 0.05, s * 0.05);
  SetColor(cr, Hex(0xE8433A));
  cairo_fill(cr);
  const double bx = f.x + s * 0.68, by = f.y + s * 0.5, br = s * 0.17;
  OutlineAndFill(cr, [&](cairo_t* c) { CirclePath(c, bx, by, br); }, Hex(0x5BC8FF), Hex(0x1C5EAE), s * 0.025);
  // The highlight stays inside the ball: its centre is about 0.49 br away (0.35 × √2) and its
  // radius is 0.28 br, which together reach 0.77 br.
  CirclePath(cr, bx - br * 0.35, by - br * 0.35, br * 0.28);
  SetColor(cr, Color{1, 1, 1, 0.7});
  cairo_fill(cr);
}

// A little house.
void BtnHomePicture(cairo_t* cr, int w, int h) {
  Rect f = Face(cr, w, h, palette::neutral);
  const double cx = f.Cx(), cy = f.Cy(), s = f.w * 0.5;
  // Roof and walls form one closed path, so a single outline runs round both with no line between
  // them. The roof reaches 0.55 s to each side and the walls 0.38 s, which leaves the eaves.
  auto house = [&](cairo_t* c) {
    cairo_move_to(c, cx, cy - s * 0.55);
    cairo_line_to(c, cx + s * 0.55, cy - s * 0.05);
    cairo_line_to(c, cx + s * 0.38, cy - s * 0.05);
    cairo_line_to(c, cx + s * 0.38, cy + s * 0.5);
    cairo_line_to(c, cx - s * 0.38, cy + s * 0.5);
    cairo_line_to(c, cx - s * 0.38, cy - s * 0.05);
    cairo_line_to(c, cx - s * 0.55, cy - s * 0.05);
    cairo_close_path(c);
  };
  OutlineAndFill(cr, house, palette::white, palette::neutral.edge, s * 0.08);
  // The door ends at cy + 0.5 s (0.12 + 0.38), level with the foot of the walls. It takes the
  // button's own colour, so it looks like an opening.
  cairo_rectangle(cr, cx - s * 0.12, cy + s * 0.12, s * 0.24, s * 0.38);
  SetColor(cr, palette::neutral.bottom);
  cairo_fill(cr);
}

// A round arrow: start again.
void BtnRestartPicture(cairo_t* cr, int w, int h) {
  Rect f = Face(cr, w, h, palette::claim);
  const double cx = f.Cx(), cy = f.Cy(), r = f.w * 0.24;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The sweep is 1.8 pi, or 324 degrees, clockwise on screen because y grows downwards. That
  // leaves a gap of 36 degrees at the top.
  cairo_arc(cr, cx, cy, r, -kPi * 0.35, kPi * 1.45);
  cairo_set_line_width(cr, r * 0.5);
  SetColor(cr, palette::claim.edge);
  // Keeps the arc's path for the second stroke. The dark line is 0.5 r wide and the white one over
  // it 0.3 r, so a rim of 0.1 r shows on each side.
  cairo_stroke_preserve(cr);
  cairo_set_line_width(cr, r * 0.3);
  SetColor(cr, palette::white);
  cairo_stroke(cr);
  // The point where the arc starts, from the same angle of -0.35 pi. Change both together, or the
  // arrowhead comes away from the ring.
  const double ax = cx + r * std::cos(-kPi * 0.35), ay = cy + r * std::sin(-kPi * 0.35);
  auto head = [&](cairo_t* c) {
    cairo_move_to(c, ax + r * 0.5, ay - r * 0.1);
    cairo_line_to(c, ax - r * 0.25, ay - r * 0.55);
    cairo_line_to(c, ax - r * 0.15, ay + r * 0.4);
    cairo_close_path(c);
  };
  OutlineAndFill(cr, head, palette::white, palette::claim.edge, r * 0.12);
}

// The tray: a cream panel with a dashed inner frame where the next part waits.
void TrayBackPicture(cairo_t* cr, int w, int h) {
  PanelStyle style = CreamPanel();
  DrawPanel(cr, Rect{w * 0.04, h * 0.04, w * 0.92, h * 0.92}, style);
  // Lengths in turn drawn and skipped: on the 420 pixel tray, 21 pixels of line and then 12.6 of
  // gap.
  const double dash[] = {w * 0.05, w * 0.03};
  cairo_set_dash(cr, dash, 2, 0);
  RoundedRectPath(cr, Rect{w * 0.13, h * 0.13, w * 0.74, h * 0.74}, w * 0.08);
  cairo_set_line_width(cr, w * 0.015);
  SetColor(cr, palette::creamEdge);
  cairo_stroke(cr);
  // The dash pattern is part of the cairo context's state and would break up later strokes too; a
  // count of 0 makes lines solid again.
  cairo_set_dash(cr, nullptr, 0, 0);
}

// A soft red glow: not enough gold for the part.
void WarnLightPicture(cairo_t* cr, int w, int h) {
  // Both colours have the same red and differ only in alpha, so the glow thins out without
  // changing hue. It ends at 0.48 w, just inside the canvas, which keeps a square edge from
  // showing.
  FillRadial(cr, w / 2.0, h / 2.0, w * 0.48, Color{1.0, 0.2, 0.15, 0.95}, Color{1.0, 0.2, 0.15, 0.0});
  DrawCoin(cr, w / 2.0, h / 2.0, w * 0.2);
  // The slash comes after the coin so that it crosses it. On a square canvas its ends lie about
  // 0.28 w from the centre, further out than the coin's 0.2 w.
  cairo_move_to(cr, w * 0.3, h * 0.3);
  cairo_line_to(cr, w * 0.7, h * 0.7);
  cairo_set_line_width(cr, w * 0.08);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColor(cr, Hex(0xE8433A));
  cairo_stroke(cr);
}

// A white paint blob with a dark rim and a highlight; the screen tints it in the colour.
void SwatchPicture(cairo_t* cr, int w, int h) {
  const double cx = w / 2.0, cy = h / 2.0, r = w * 0.42;
  OutlineAndFill(cr, [&](cairo_t* c) { CirclePath(c, cx, cy, r); }, palette::white, Hex(0x9AA3AF), w * 0.06);
  CirclePath(cr, cx - r * 0.35, cy - r * 0.35, r * 0.22);
  SetColor(cr, Color{1, 1, 1, 0.85});
  cairo_fill(cr);
}

// A big yellow arrow pointing down-left, the way a grown-up's finger would.
void HandPicture(cairo_t* cr, int w, int h) {
  // Both axes are scaled by the width, so the arrow keeps its shape whatever the height. A canvas
  // much shorter than it is wide would cut off the tip at 0.88 s.
  const double s = w;
  auto arrow = [&](cairo_t* c) {
    cairo_move_to(c, s * 0.12, s * 0.88);
    cairo_line_to(c, s * 0.2, s * 0.42);
    cairo_line_to(c, s * 0.36, s * 0.56);
    cairo_line_to(c, s * 0.72, s * 0.18);
    cairo_line_to(c, s * 0.86, s * 0.32);
    cairo_line_to(c, s * 0.5, s * 0.7);
    cairo_line_to(c, s * 0.62, s * 0.82);
    cairo_close_path(c);
  };
  // The shadow uses the same path as the arrow and has to come first, so that the arrow covers all
  // but its offset rim.
  SoftShadow(cr, arrow, s * 0.02, s * 0.03, s * 0.04, Color{0, 0, 0, 0.35});
  OutlineAndFill(cr, arrow, palette::starFill, palette::starOutline, s * 0.05);
  (void)h;
}

// The star of a fitted part, with a burst behind it.
void BigStarPicture(cairo_t* cr, int w, int h) {
  const double cx = w / 2.0, cy = h / 2.0;
  // Twelve wedges, 30 degrees apart and about 14 degrees wide (±0.12 radians), leave gaps of about
  // 16 degrees between the rays. They are gathered into one path and filled once, below, with a
  // half-transparent colour.
  for (int i = 0; i < 12; ++i) {
    const double a = i * kPi / 6.0;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + std::cos(a - 0.12) * w * 0.49, cy + std::sin(a - 0.12) * w * 0.49);
    cairo_line_to(cr, cx + std::cos(a + 0.12) * w * 0.49, cy + std::sin(a + 0.12) * w * 0.49);
    cairo_close_path(cr);
  }
  SetColor(cr, Color{1.0, 0.95, 0.55, 0.55});
  cairo_fill(cr);
  // Covers the middle, where the wedges run together into a solid patch.
  DrawStar(cr, cx, cy, w * 0.34);
  DrawSparkle(cr, w * 0.2, h * 0.22, w * 0.14);
  DrawSparkle(cr, w * 0.82, h * 0.74, w * 0.12);
}

// Two stacks on a common base line with a larger single coin above them. At 300 pixels r is 48 and
// the stacks' centres are 108 apart, a little more than 2 r, so they stand side by side.
void CoinsPicture(cairo_t* cr, int w, int h) {
  const double r = w * 0.16;
  DrawCoinStack(cr, w * 0.32, h * 0.86, r, 3);
  DrawCoinStack(cr, w * 0.68, h * 0.86, r, 4);
  DrawCoin(cr, w * 0.5, h * 0.42, r * 1.3);
  DrawSparkle(cr, w * 0.8, h * 0.2, w * 0.14);
}

// Stretches the title art over the whole canvas, so the size in kSprites sets its proportions. The
// casts are needed because braces do not accept an int variable where Rect holds a double.
void Title(cairo_t* cr, int w, int h, Color ribbon, Color edge, const char* words) {
  DrawTitleArt(cr, Rect{0, 0, static_cast<double>(w), static_cast<double>(h)}, ribbon, edge, words);
}
// The Chinese and English versions of a title share the ribbon colours here and the canvas size in
// kSprites; only the words differ. Keep them in step, so that a screen can swap one for the other
// without a change of layout.
void VictoryPicture(cairo_t* cr, int w, int h) { Title(cr, w, h, kRibbonOrange, kRibbonOrangeEdge, "太棒了！"); }
void VictoryEnPicture(cairo_t* cr, int w, int h) { Title(cr, w, h, kRibbonOrange, kRibbonOrangeEdge, "Well done!"); }
void DonePicture(cairo_t* cr, int w, int h) { Title(cr, w, h, kRibbonGreen, kRibbonGreenEdge, "恐龙完成啦！"); }
void DoneEnPicture(cairo_t* cr, int w, int h) { Title(cr, w, h, kRibbonGreen, kRibbonGreenEdge, "All built!"); }
void NoStarPicture(cairo_t* cr, int w, int h) { Title(cr, w, h, kRibbonPurple, kRibbonPurpleEdge, "星星不够"); }
void NoStarEnPicture(cairo_t* cr, int w, int h) { Title(cr, w, h, kRibbonPurple, kRibbonPurpleEdge, "Not enough stars"); }

// Words on the cream panel, with a star before them.
void StarWords(cairo_t* cr, int w, int h, const char* words) {
  // The star is placed and sized by the height, so it stays at the left end however wide the
  // picture is. At 700 x 220 it is centred on x = 110, and the words on x = 392 instead of 350 to
  // make room for it.
  DrawStar(cr, h * 0.5, h * 0.5, h * 0.32);
  DrawText(cr, words, w * 0.56, h * 0.5, PanelLettering(h * 0.26), w * 0.8);
}
// The 20 is plain text here, in the English version and in StarLockPicture. Nothing ties the three
// together, so a new price has to be written into each.
void NoStarTextPicture(cairo_t* cr, int w, int h) { StarWords(cr, w, h, "集齐20颗星星就能玩"); }
void NoStarTextEnPicture(cairo_t* cr, int w, int h) { StarWords(cr, w, h, "Collect 20 stars to play"); }

// Makes the icon callback that Pill passes on to DrawLabelledPill. The edge colour is fixed to
// palette::go, which suits the buttons that use it; a pill in another colour needs its own edge.
// Nothing is captured, so the callback holds no reference to this call.
IconFn Arrow() {
  return [](cairo_t* cr, double cx, double cy, double size) { DrawPlayTriangle(cr, cx, cy, size * 0.7, palette::white, palette::go.edge); };
}
// Works like Arrow, but draws a gear.
IconFn Wrench() {
  return [](cairo_t* cr, double cx, double cy, double size) { DrawGear(cr, cx, cy, size * 0.42, palette::white, palette::go.edge); };
}
// The shared body of the four buttons with words and an icon. The icon is a reference to the
// temporary made in the caller's argument list, which lives until this call returns.
void Pill(cairo_t* cr, int w, int h, const ButtonColors& c, const char* words, const IconFn& icon) {
  DrawLabelledPill(cr, ButtonArea(w, h), c, words, icon, true);
}
void NextPicture(cairo_t* cr, int w, int h) { Pill(cr, w, h, palette::go, "下一只恐龙", Arrow()); }
void NextEnPicture(cairo_t* cr, int w, int h) { Pill(cr, w, h, palette::go, "Next dinosaur", Arrow()); }
void LongPicture(cairo_t* cr, int w, int h) { Pill(cr, w, h, palette::go, "去拼恐龙", Wrench()); }
void LongEnPicture(cairo_t* cr, int w, int h) { Pill(cr, w, h, palette::go, "Build for stars", Wrench()); }

// The chooser's two games: a ball in a maze, a cake on a plate.
void GameBallPicture(cairo_t* cr, int w, int h) {
  PanelStyle style = CreamPanel();
  DrawPanel(cr, Rect{w * 0.05, h * 0.05, w * 0.9, h * 0.9}, style);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, w * 0.05);
  SetColor(cr, palette::wood);
  // The outer bars run from 0.2 to 0.65 of the width and the middle one from 0.35 to 0.8, so the
  // openings alternate like a maze. Comparing with 0.5 is exact here, because y is copied from
  // that same literal.
  for (double y : {0.3, 0.5, 0.7}) {
    cairo_move_to(cr, w * (y == 0.5 ? 0.35 : 0.2), h * y);
    cairo_line_to(cr, w * (y == 0.5 ? 0.8 : 0.65), h * y);
  }
  cairo_stroke(cr);
  // The ball reaches from 0.5 to 0.7 of the height, so it touches the middle and lower bars and
  // must be drawn after them to lie in front.
  OutlineAndFill(cr, [&](cairo_t* c) { CirclePath(c, w * 0.72, h * 0.6, w * 0.1); }, Hex(0x5BC8FF), Hex(0x1C5EAE), w * 0.02);
}
// Built from the back forwards: panel, plate, cake, icing, cherry. Each part overlaps or touches
// the one before it, so the order matters.
void GameCakePicture(cairo_t* cr, int w, int h) {
  PanelStyle style = CreamPanel();
  DrawPanel(cr, Rect{w * 0.05, h * 0.05, w * 0.9, h * 0.9}, style);
  OutlineAndFill(cr, [&](cairo_t* c) { RoundedRectPath(c, Rect{w * 0.15, h * 0.7, w * 0.7, h * 0.1}, h * 0.05); }, palette::white,
                 palette::steelEdge, w * 0.02);
  // The bottom edge is at 0.70 h (0.38 + 0.32), exactly where the plate begins. Move the two
  // together, or the cake floats or sinks.
  Rect cake{w * 0.25, h * 0.38, w * 0.5, h * 0.32};
  OutlineAndFill(cr, [&](cairo_t* c) { RoundedRectPath(c, cake, w * 0.06); }, Hex(0xFFB3C7), Hex(0xB8507A), w * 0.025);
  OutlineAndFill(cr, [&](cairo_t* c) { RoundedRectPath(c, Rect{cake.x, cake.y, cake.w, cake.h * 0.35}, w * 0.06); },
                 palette::cream, Hex(0xB8507A), w * 0.025);
  // On the square canvas the cherry's radius equals its distance above the cake, so it just rests
  // on the top edge.
  CirclePath(cr, cake.Cx(), cake.y - h * 0.06, w * 0.06);
  SetColor(cr, Hex(0xE8433A));
  cairo_fill(cr);
}
// The lock over the cake game: dimmed, a padlock and the price in stars.
void StarLockPicture(cairo_t* cr, int w, int h) {
  // The same rectangle as the panel in GameCakePicture, and the same 320 x 320 canvas, so the
  // shade lies over that panel when the two pictures are stacked at one size.
  RoundedRectPath(cr, Rect{w * 0.05, h * 0.05, w * 0.9, h * 0.9}, w * 0.12);
  SetColor(cr, Color{0.1, 0.1, 0.2, 0.45});
  cairo_fill(cr);
  DrawPadlock(cr, w * 0.5, h * 0.42, w * 0.36);
  DrawStar(cr, w * 0.36, h * 0.78, w * 0.09);
  DrawText(cr, "20", w * 0.58, h * 0.78, TitleLettering(h * 0.14), w * 0.4);
}

// The free first stage: a plain floor.
void Stage1Picture(cairo_t* cr, int w, int h) {
  RoundedRectPath(cr, Rect{w * 0.08, h * 0.15, w * 0.84, h * 0.7}, w * 0.08);
  // The gradient is given the floor's own top and bottom (0.15 + 0.7 = 0.85), so the full range of
  // colour falls within the shape.
  FillVertical(cr, h * 0.15, h * 0.85, palette::lightBlue, palette::lightBlueEdge);
  DrawGear(cr, w * 0.35, h * 0.45, w * 0.16, palette::steel, palette::steelEdge);
  // The centres are about 0.29 w apart and the two sizes add up to 0.28 w, so the gears sit close
  // together without one covering the other.
  DrawGear(cr, w * 0.62, h * 0.55, w * 0.12, palette::steel, palette::steelEdge);
}

// The shop's five page tabs: a pill with the page's name, muted while another page is open,
// bright with a twinkle on the open page. Pages: weapons, accessories, platforms, stage
// variants, colours.
constexpr std::array<const char*, 5> kTabWordsCn = {"武器", "饰品", "地台", "舞台", "颜色"};
// Must keep the page order of kTabWordsCn, because one index serves both tables. A missing entry
// would still compile and leave a null pointer at the end.
constexpr std::array<const char*, 5> kTabWordsEn = {"Arms", "Extras", "Stands", "Stages", "Paint"};
// Page, language and state are template parameters because a DrawFn is a bare function pointer and
// cannot carry extra data. Each combination becomes a function of its own that fits in the table.
template <int Page, bool English, bool Lit>
void ShopTabPicture(cairo_t* cr, int w, int h) {
  // Pages count from 1 and the arrays from 0, so Page has to be 1 to 5. ShopTabPicture<3, true,
  // false> reads kTabWordsEn[2], "Stands", and draws it on the muted pill.
  const char* words = (English ? kTabWordsEn : kTabWordsCn)[Page - 1];
  DrawLabelledPill(cr, ButtonArea(w, h), Lit ? palette::claim : palette::neutral, words);
  if (Lit) DrawSparkle(cr, w * 0.88, h * 0.2, h * 0.26);
}

// Ties each resource path to its canvas size and draw function. For the tabs, the number and state
// in the path must agree with the template arguments, which the compiler cannot check. English
// names do not always mirror the Chinese ones: "UI/noStar" goes with "En/starEn". Pictures without
// words have one entry only.
constexpr std::array kSprites = {
    SpriteDef{"道具普通1", 180, 120, ShopTabPicture<1, false, false>},
    SpriteDef{"道具普通2", 180, 120, ShopTabPicture<2, false, false>},
    SpriteDef{"道具普通3", 180, 120, ShopTabPicture<3, false, false>},
    SpriteDef{"道具普通4", 180, 120, ShopTabPicture<4, false, false>},
    SpriteDef{"道具普通5", 180, 120, ShopTabPicture<5, false, false>},
    SpriteDef{"道具发光1", 180, 120, ShopTabPicture<1, false, true>},
    SpriteDef{"道具发光2", 180, 120, ShopTabPicture<2, false, true>},
    SpriteDef{"道具发光3", 180, 120, ShopTabPicture<3, false, true>},
    SpriteDef{"道具发光4", 180, 120, ShopTabPicture<4, false, true>},
    SpriteDef{"道具发光5", 180, 120, ShopTabPicture<5, false, true>},
    SpriteDef{"En/道具普通1", 180, 120, ShopTabPicture<1, true, false>},
    SpriteDef{"En/道具普通2", 180, 120, ShopTabPicture<2, true, false>},
    SpriteDef{"En/道具普通3", 180, 120, ShopTabPicture<3, true, false>},
    SpriteDef{"En/道具普通4", 180, 120, ShopTabPicture<4, true, false>},
    SpriteDef{"En/道具普通5", 180, 120, ShopTabPicture<5, true, false>},
    SpriteDef{"En/道具发光1", 180, 120, ShopTabPicture<1, true, true>},
    SpriteDef{"En/道具发光2", 180, 120, ShopTabPicture<2, true, true>},
    SpriteDef{"En/道具发光3", 180, 120, ShopTabPicture<3, true, true>},
    SpriteDef{"En/道具发光4", 180, 120, ShopTabPicture<4, true, true>},
    SpriteDef{"En/道具发光5", 180, 120, ShopTabPicture<5, true, true>},
    SpriteDef{"UI/btnShop", 170, 170, BtnShopPicture},
    SpriteDef{"UI/btnGames", 170, 170, BtnGamesPicture},
    SpriteDef{"UI/btnHome", 200, 200, BtnHomePicture},
    SpriteDef{"UI/btnRestart", 200, 200, BtnRestartPicture},
    SpriteDef{"UI/trayBack", 420, 420, TrayBackPicture},
    SpriteDef{"UI/warnLight", 140, 140, WarnLightPicture},
    SpriteDef{"UI/swatch", 150, 150, SwatchPicture},
    SpriteDef{"UI/hand", 200, 200, HandPicture},
    SpriteDef{"UI/bigStar", 460, 460, BigStarPicture},
    SpriteDef{"UI/coins", 300, 300, CoinsPicture},
    SpriteDef{"UI/victory", 760, 240, VictoryPicture},
    SpriteDef{"En/victoryEn", 760, 240, VictoryEnPicture},
    SpriteDef{"UI/done", 760, 220, DonePicture},
    SpriteDef{"En/doneEn", 760, 220, DoneEnPicture},
    SpriteDef{"UI/nextBtn", 460, 160, NextPicture},
    SpriteDef{"En/nextEn", 460, 160, NextEnPicture},
    SpriteDef{"UI/noStar", 640, 190, NoStarPicture},
    SpriteDef{"En/starEn", 640, 190, NoStarEnPicture},
    SpriteDef{"UI/noStarText", 700, 220, NoStarTextPicture},
    SpriteDef{"En/starTextEn", 700, 220, NoStarTextEnPicture},
    SpriteDef{"UI/longBtn", 520, 160, LongPicture},
    SpriteDef{"En/longEn", 520, 160, LongEnPicture},
    SpriteDef{"UI/gameBall", 320, 320, GameBallPicture},
    SpriteDef{"UI/gameCake", 320, 320, GameCakePicture},
    SpriteDef{"UI/starLock", 320, 320, StarLockPicture},
    SpriteDef{"UI/stage1", 160, 160, Stage1Picture},
};

}  // namespace

// A view of the constant table, not a copy. The table lasts as long as the program, so callers may
// keep the span.
std::span<const SpriteDef> WorkshopSprites() { return kSprites; }

}  // namespace sprites
