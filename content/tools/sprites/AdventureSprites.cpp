// The adventure's controls and badges: the joystick's base and knob, the attack button with a
// claw mark, the lost heart, and the pill badge behind the time.
#include <array>
#include <cmath>

#include "look/Compose.h"
#include "look/Icons.h"
#include "look/Lettering.h"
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

// The adventure offer's go button: a green pill with "出发!" / "Go!".
void GoButton(cairo_t* cr, int w, int h, const char* words) {
  Rect face = DrawPillButton(cr, Rect{6, 6, w - 12.0, h - 16.0}, palette::go);
  DrawText(cr, words, face.Cx(), face.Cy(), ButtonLettering(h * 0.42, palette::go), face.w * 0.9);
}
void GoCnPicture(cairo_t* cr, int w, int h) { GoButton(cr, w, h, "出发!"); }
void GoEnPicture(cairo_t* cr, int w, int h) { GoButton(cr, w, h, "Go!"); }

// The adventure offer's title art: "恐龙大冒险" / "Dino Adventure".
void GoImageCnPicture(cairo_t* cr, int w, int h) {
  DrawTitleArt(cr, Rect{0, 0, double(w), double(h)}, Hex(0x3CB43C), Hex(0x15561B), "恐龙大冒险");
}
void GoImageEnPicture(cairo_t* cr, int w, int h) {
  DrawTitleArt(cr, Rect{0, 0, double(w), double(h)}, Hex(0x3CB43C), Hex(0x15561B), "Dino Adventure");
}

// The adventure button of the reward row: a green round button with a footprint.
void AdventureButtonPicture(cairo_t* cr, int w, int h) {
  Rect face = DrawRoundButton(cr, w / 2.0, h / 2.0 - h * 0.03, w * 0.45, palette::go);
  const double cx = face.Cx(), cy = face.Cy() + face.h * 0.08, r = face.w * 0.2;
  SetColor(cr, palette::white);
  CirclePath(cr, cx, cy, r);
  cairo_fill(cr);
  for (int i = -1; i <= 1; ++i) {
    CirclePath(cr, cx + i * r * 0.95, cy - r * 1.45, r * 0.38);
    cairo_fill(cr);
  }
}

// While the adventure rests: a small clock over the button.
void WaitClockPicture(cairo_t* cr, int w, int h) {
  const double cx = w / 2.0, cy = h / 2.0, r = w * 0.42;
  CirclePath(cr, cx, cy, r);
  SetColor(cr, palette::white);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, w * 0.08);
  SetColor(cr, palette::neutral.edge);
  cairo_stroke(cr);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx, cy - r * 0.6);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx + r * 0.45, cy + r * 0.1);
  cairo_stroke(cr);
}

// The pill badge behind the remaining time.
void TimeBadgePicture(cairo_t* cr, int w, int h) { DrawCounterBadge(cr, Rect{8, h * 0.18, w - 16.0, h * 0.62}); }

constexpr std::array kSprites{
    SpriteDef{"Adventure/stickBase", 256, 256, StickBasePicture},
    SpriteDef{"Adventure/stickKnob", 128, 128, StickKnobPicture},
    SpriteDef{"Adventure/attack", 256, 256, AttackButtonPicture},
    SpriteDef{"Adventure/heartLost", 128, 128, HeartLostPicture},
    SpriteDef{"Adventure/timeBadge", 320, 130, TimeBadgePicture},
    SpriteDef{"Adventure/gogogo", 440, 170, GoCnPicture},
    SpriteDef{"En/goEn", 440, 170, GoEnPicture},
    SpriteDef{"Adventure/playKongImage", 640, 190, GoImageCnPicture},
    SpriteDef{"En/goImageEn", 640, 190, GoImageEnPicture},
    SpriteDef{"UI/btnAdventure", 200, 200, AdventureButtonPicture},
    SpriteDef{"Adventure/waitClock", 96, 96, WaitClockPicture},
};

}  // namespace

std::span<const SpriteDef> AdventureSprites() { return kSprites; }

}  // namespace sprites
