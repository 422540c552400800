// The adventure's controls and badges: the joystick's base and knob, the attack button with a
// claw mark, the lost heart, and the pill badge behind the time.
#include <array>
#include <cmath>

#include "look/Compose.h"
#include "look/Icons.h"
#include "look/Shapes.h"
#include "look/Widgets.h"
#include "sprites/Manifest.h"

namespace sprites {
namespace {

using namespace look;

// The joystick's base: a translucent ring with four arrow notches, so a child sees where to push.
void StickBasePicture(cairo_t* cr, int w, int h) {
  const double cx = w / 2.0, cy = h / 2.0, r = w * 0.46;
  CirclePath(cr, cx, cy, r);
  SetColor(cr, Hex(0x1C5EAE, 0.35));
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, w * 0.035);
  SetColor(cr, Hex(0xFFFFFF, 0.85));
  cairo_stroke(cr);
  for (int i = 0; i < 4; ++i) {
    const double a = i * M_PI / 2.0;
    const double tipX = cx + std::cos(a) * r * 0.86, tipY = cy + std::sin(a) * r * 0.86;
    const double baseX = cx + std::cos(a) * r * 0.68, baseY = cy + std::sin(a) * r * 0.68;
    const double side = r * 0.12;
    cairo_move_to(cr, tipX, tipY);
    cairo_line_to(cr, baseX - std::sin(a) * side, baseY + std::cos(a) * side);
    cairo_line_to(cr, baseX + std::sin(a) * side, baseY - std::cos(a) * side);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xFFFFFF, 0.9));
    cairo_fill(cr);
  }
}

// The knob: a glossy blue ball.
void StickKnobPicture(cairo_t* cr, int w, int h) {
  DrawRoundButton(cr, w / 2.0, h / 2.0 - h * 0.03, w * 0.44, palette::neutral);
}

// The attack button: a big orange round button with three claw slashes.
void AttackButtonPicture(cairo_t* cr, int w, int h) {
  Rect face = DrawRoundButton(cr, w / 2.0, h / 2.0 - h * 0.03, w * 0.45, palette::claim);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = -1; i <= 1; ++i) {
    const double x = face.Cx() + i * face.w * 0.18;
    cairo_move_to(cr, x + face.w * 0.12, face.Cy() - face.h * 0.28);
    cairo_curve_to(cr, x + face.w * 0.04, face.Cy() - face.h * 0.05, x - face.w * 0.02, face.Cy() + face.h * 0.1,
                   x - face.w * 0.12, face.Cy() + face.h * 0.3);
    cairo_set_line_width(cr, face.w * 0.11);
    SetColor(cr, palette::claim.letterOutline);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, face.w * 0.06);
    SetColor(cr, palette::white);
    cairo_stroke(cr);
  }
}

// A lost hit point: the heart's shape in dark grey.
void HeartLostPicture(cairo_t* cr, int w, int h) {
  DrawHeart(cr, w / 2.0, h / 2.0, w * 0.86, Hex(0x5A5F6B), Hex(0x2E3138));
}

// The pill badge behind the remaining time.
void TimeBadgePicture(cairo_t* cr, int w, int h) { DrawCounterBadge(cr, Rect{8, h * 0.18, w - 16.0, h * 0.62}); }

constexpr std::array kSprites{
    SpriteDef{"Adventure/stickBase", 256, 256, StickBasePicture},
    SpriteDef{"Adventure/stickKnob", 128, 128, StickKnobPicture},
    SpriteDef{"Adventure/attack", 256, 256, AttackButtonPicture},
    SpriteDef{"Adventure/heartLost", 128, 128, HeartLostPicture},
    SpriteDef{"Adventure/timeBadge", 320, 130, TimeBadgePicture},
};

}  // namespace

std::span<const SpriteDef> AdventureSprites() { return kSprites; }

}  // namespace sprites
