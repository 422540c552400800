// The loading screen: logo, soft background and the progress bar (the game writes N + "%").
#include <array>

#include "look/Compose.h"
#include "look/Dino.h"
#include "look/Icons.h"
#include "look/Lettering.h"
#include "look/Widgets.h"
#include "sprites/Manifest.h"

namespace sprites {
namespace {

using namespace look;

void Sunburst(cairo_t* cr, double cx, double cy, double r) {
  SoftShadow(cr, [&](cairo_t* c) { CirclePath(c, cx, cy, r); }, 0, 10, 16, Hex(0x000000, 0.25));
  CirclePath(cr, cx, cy, r);
  SetColor(cr, Hex(0xE0902A));
  cairo_fill(cr);
  CirclePath(cr, cx, cy, r - 8);
  FillRadial(cr, cx, cy, r, Hex(0xFFF6B8), Hex(0xFFC94A));
  cairo_save(cr);
  CirclePath(cr, cx, cy, r - 8);
  cairo_clip(cr);
  const int rays = 16;
  for (int i = 0; i < rays; i += 2) {
    double a0 = i * 2 * kPi / rays, a1 = (i + 1) * 2 * kPi / rays;
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, r, a0, a1);
    cairo_close_path(cr);
  }
  SetColor(cr, Hex(0xFFFFFF, 0.28));
  cairo_fill(cr);
  cairo_restore(cr);
}

// Loading screen, centre: sunburst, the mechanical dinosaur, the title and the English name.
void LogoPicture(cairo_t* cr, int w, int h) {
  Sunburst(cr, w / 2.0, 250, 230);
  DrawMechDino(cr, Rect{w / 2.0 - 250, 40, 480, 432});
  DrawText(cr, "机械恐龙工厂", w / 2.0, 530, TitleLettering(122), w - 40);
  Rect ribbon{w / 2.0 - 230, 600, 460, 104};
  Rect band = DrawRibbon(cr, ribbon, kRibbonBlue, kRibbonBlueEdge);
  ButtonColors letters{kRibbonBlue, kRibbonBlue, kRibbonBlueEdge, Darker(kRibbonBlueEdge, 0.35)};
  DrawText(cr, "Dino Works", band.Cx(), band.Cy() - 2, ButtonLettering(54, letters), band.w - 30);
}

// Loading screen, full-screen backdrop: sky blue fading to cream with faint gears and stars.
void LoadingBackPicture(cairo_t* cr, int w, int h) {
  cairo_rectangle(cr, 0, 0, w, h);
  FillVertical(cr, 0, h, Hex(0x9FD8FF), Hex(0xFFF1D2));
  CirclePath(cr, w * 0.5, h * 0.36, w * 0.75);
  FillRadial(cr, w * 0.5, h * 0.36, w * 0.75, Hex(0xFFFFFF, 0.55), Hex(0xFFFFFF, 0));
  struct Deco {
    double x, y, size;
    bool gear;
  };
  const Deco decos[] = {{0.12, 0.08, 120, true},  {0.88, 0.15, 90, false}, {0.2, 0.3, 70, false},
                        {0.9, 0.42, 140, true},   {0.08, 0.55, 100, true}, {0.78, 0.66, 80, false},
                        {0.18, 0.8, 90, false},   {0.85, 0.88, 130, true}, {0.5, 0.95, 70, false},
                        {0.45, 0.06, 60, false}};
  for (const Deco& d : decos) {
    double x = d.x * w, y = d.y * h;
    if (d.gear) {
      DrawGear(cr, x, y, d.size, Hex(0xFFFFFF, 0.35), Hex(0xFFFFFF, 0.0));
    } else {
      StarPath(cr, x, y, d.size * 0.5);
      SetColor(cr, Hex(0xFFFFFF, 0.4));
      cairo_fill(cr);
    }
  }
  // Soft hills at the bottom, where the progress bar sits.
  cairo_move_to(cr, 0, h * 0.86);
  cairo_curve_to(cr, w * 0.3, h * 0.8, w * 0.6, h * 0.9, w, h * 0.83);
  cairo_line_to(cr, w, h);
  cairo_line_to(cr, 0, h);
  cairo_close_path(cr);
  FillVertical(cr, h * 0.8, h, Hex(0xA8E38A), Hex(0x6CC36A));
  cairo_move_to(cr, 0, h * 0.92);
  cairo_curve_to(cr, w * 0.35, h * 0.88, w * 0.7, h * 0.95, w, h * 0.91);
  cairo_line_to(cr, w, h);
  cairo_line_to(cr, 0, h);
  cairo_close_path(cr);
  FillVertical(cr, h * 0.88, h, Hex(0x86D36E), Hex(0x4FAE55));
}

// Loading screen progress bar: the 820 x 90 track, and the 800 x 70 fill the game cuts by fill
// amount; centred on the track, the fill lies exactly on the track's inner edge.
void BarBackPicture(cairo_t* cr, int w, int h) { DrawBarTrack(cr, Rect{4, 4, w - 8.0, h - 8.0}); }
void BarFillPicture(cairo_t* cr, int w, int h) { DrawBarFill(cr, Rect{0, 0, double(w), double(h)}); }

constexpr std::array kSprites{
    SpriteDef{"UI/logo", 900, 720, LogoPicture},
    SpriteDef{"UI/loadingBack", 540, 960, LoadingBackPicture},
    SpriteDef{"UI/barBack", 820, 90, BarBackPicture},
    SpriteDef{"UI/barFill", 800, 70, BarFillPicture},
};

}  // namespace

std::span<const SpriteDef> LoadingSprites() { return kSprites; }

}  // namespace sprites
