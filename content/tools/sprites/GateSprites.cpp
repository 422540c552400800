// The grown-ups' gate and the row of other games: the hold button with its progress ring, and
// the frame drawn round each game's picture.
#include <array>

#include "look/Icons.h"
#include "look/Shapes.h"
#include "look/Widgets.h"
#include "sprites/Manifest.h"

namespace sprites {
namespace {

using namespace look;

// The big round button held for three seconds: a padlock, because it opens what is locked for
// the child. No words, so both languages use it.
void BtnHoldPicture(cairo_t* cr, int w, int h) {
  Rect face = DrawRoundButton(cr, w / 2.0, h / 2.0 - h * 0.02, w * 0.42, palette::neutral);
  DrawPadlock(cr, face.Cx(), face.Cy(), face.w * 0.5);
}

// The ring round the hold button; the scene fills it clockwise as the hold goes on.
void HoldRingPicture(cairo_t* cr, int w, int h) {
  const double cx = w / 2.0, cy = h / 2.0, outer = w * 0.48, inner = w * 0.40;
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, outer, 0, 6.283185307179586);
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, cx, cy, inner, 6.283185307179586, 0);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  SetColor(cr, palette::gold);
  cairo_fill_preserve(cr);
  SetColor(cr, palette::goldEdge);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// The empty track under the ring.
void HoldTrackPicture(cairo_t* cr, int w, int h) {
  const double cx = w / 2.0, cy = h / 2.0;
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, w * 0.44, 0, 6.283185307179586);
  SetColor(cr, Hex(0xE9D2A6));
  cairo_set_line_width(cr, w * 0.08);
  cairo_stroke(cr);
}

// The rounded frame laid over each game's picture in the row.
void GameFramePicture(cairo_t* cr, int w, int h) {
  Rect r{6, 6, w - 12.0, h - 12.0};
  RoundedRectPath(cr, r, 36);
  SetColor(cr, palette::creamEdge);
  cairo_set_line_width(cr, 10);
  cairo_stroke(cr);
}

constexpr std::array kSprites{
    SpriteDef{"UI/btnHold", 300, 300, BtnHoldPicture},
    SpriteDef{"UI/holdRing", 400, 400, HoldRingPicture},
    SpriteDef{"UI/holdTrack", 400, 400, HoldTrackPicture},
    SpriteDef{"UI/gameFrame", 220, 220, GameFramePicture},
};

}  // namespace

std::span<const SpriteDef> GateSprites() { return kSprites; }

}  // namespace sprites
