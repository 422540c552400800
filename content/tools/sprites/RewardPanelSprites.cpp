// The reward corner of the hub and the workshops: the round reward buttons, the chest of the
// draw panel (body, lid, glow, the wait clock), the gift box frame, the sign-in panel with its
// tick cards, the titles and buttons of the panels and offers with their English variants, and
// the coin the flying-gold particles are drawn with.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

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

// ---- the round buttons of the reward row ----

Rect RoundFace(cairo_t* cr, int w, int h, const ButtonColors& colors) {
  return DrawRoundButton(cr, w / 2.0, h * 0.46, w * 0.42, colors);
}

void BtnChestPicture(cairo_t* cr, int w, int h) {
  Rect f = RoundFace(cr, w, h, palette::neutral);
  DrawChest(cr, f.Inset(f.w * 0.12).Moved(0, f.h * 0.02));
  DrawSparkle(cr, f.Right() - f.w * 0.12, f.y + f.h * 0.14, f.w * 0.2);
}

void BtnGiftPicture(cairo_t* cr, int w, int h) {
  Rect f = RoundFace(cr, w, h, palette::close);
  DrawGift(cr, f.Inset(f.w * 0.15), palette::giftRed, palette::giftEdge);
}

void BtnMoreGoldPicture(cairo_t* cr, int w, int h) {
  Rect f = RoundFace(cr, w, h, palette::claim);
  const double r = f.w * 0.17;
  DrawCoinStack(cr, f.Cx() - r * 1.1, f.Bottom() - f.h * 0.2, r, 3);
  DrawCoinStack(cr, f.Cx() + r * 1.1, f.Bottom() - f.h * 0.2, r, 4);
  DrawCoin(cr, f.Cx(), f.Cy() + f.h * 0.05, r * 1.15);
  // A plus sign: more gold.
  double px = f.Right() - f.w * 0.2, py = f.y + f.h * 0.22, s = f.w * 0.13;
  auto plus = [&](cairo_t* c) {
    cairo_rectangle(c, px - s, py - s * 0.34, 2 * s, s * 0.68);
    cairo_rectangle(c, px - s * 0.34, py - s, s * 0.68, 2 * s);
  };
  OutlineAndFill(cr, plus, palette::white, Hex(0x2D8A2D), s * 0.25);
}

// A little calendar page with a tick.
void DrawCalendar(cairo_t* cr, Rect r, bool tick) {
  auto page = [&](cairo_t* c) { RoundedRectPath(c, r, r.w * 0.12); };
  OutlineAndFill(cr, page, palette::white, palette::ink, r.w * 0.05);
  Rect top{r.x, r.y, r.w, r.h * 0.28};
  cairo_save(cr);
  page(cr);
  cairo_clip(cr);
  cairo_rectangle(cr, top.x, top.y, top.w, top.h);
  SetColor(cr, Hex(0xFF5B5B));
  cairo_fill(cr);
  cairo_restore(cr);
  for (double fx : {0.3, 0.7}) {
    CirclePath(cr, r.x + r.w * fx, r.y + r.h * 0.04, r.w * 0.06);
    SetColor(cr, palette::ink);
    cairo_fill(cr);
  }
  if (tick) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, r.x + r.w * 0.24, r.y + r.h * 0.62);
    cairo_line_to(cr, r.x + r.w * 0.44, r.y + r.h * 0.82);
    cairo_line_to(cr, r.x + r.w * 0.78, r.y + r.h * 0.42);
    cairo_set_line_width(cr, r.w * 0.14);
    SetColor(cr, Hex(0x2D8A2D));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, r.w * 0.08);
    SetColor(cr, Hex(0x8CE564));
    cairo_stroke(cr);
  }
}

void BtnSignPicture(cairo_t* cr, int w, int h) {
  Rect f = RoundFace(cr, w, h, palette::go);
  DrawCalendar(cr, f.Inset(f.w * 0.2), true);
}

// ---- the chest of the draw panel, in two halves that the opening moves apart ----

// The chest is drawn on a 500 × 460 board; the body is its lower 276 pixels, the lid its upper
// 207 (they overlap on the seam, which the lid covers).
constexpr double kChestH = 460;
constexpr double kBaseFrom = 184;
constexpr double kLidTo = 207;

void ChestBasePicture(cairo_t* cr, int w, int h) {
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_clip(cr);
  DrawChest(cr, Rect{0, -kBaseFrom, static_cast<double>(w), kChestH});
  cairo_restore(cr);
}

void ChestLidPicture(cairo_t* cr, int w, int h) {
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, w, std::min<double>(h, kLidTo));
  cairo_clip(cr);
  DrawChest(cr, Rect{0, 0, static_cast<double>(w), kChestH});
  cairo_restore(cr);
}

// What shows between the body and the raised lid: the dark inside, heaped with gold.
void ChestInsidePicture(cairo_t* cr, int w, int h) {
  Rect in{w * 0.04, h * 0.12, w * 0.92, h * 0.86};
  OutlineAndFill(cr, [&](cairo_t* c) { RoundedRectPath(c, in, h * 0.14); }, Hex(0x4A2410), palette::woodDark, h * 0.04);
  const double r = h * 0.2;
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 7; ++i) {
      double cx = w * (0.14 + 0.12 * i + (row ? 0.06 : 0.0));
      double cy = h * (row ? 0.52 : 0.72);
      if (row && i == 6) continue;
      DrawCoin(cr, cx, cy, r);
    }
  DrawSparkle(cr, w * 0.3, h * 0.32, h * 0.34);
  DrawSparkle(cr, w * 0.72, h * 0.28, h * 0.28);
}

// Warm rays and a bright heart: what rises out of an opened chest (also behind the offers).
void ChestGlowPicture(cairo_t* cr, int w, int h) {
  const double cx = w / 2.0, cy = h / 2.0, r = w * 0.5;
  cairo_save(cr);
  for (int i = 0; i < 12; ++i) {
    double a = i * kPi / 6.0;
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, r, a - 0.12, a + 0.12);
    cairo_close_path(cr);
  }
  cairo_clip(cr);
  CirclePath(cr, cx, cy, r);
  FillRadial(cr, cx, cy, r, Hex(0xFFF2A0, 0.95), Hex(0xFFC928, 0.0));
  cairo_restore(cr);
  CirclePath(cr, cx, cy, r * 0.55);
  FillRadial(cr, cx, cy, r * 0.55, Hex(0xFFFFFF, 0.95), Hex(0xFFE36B, 0.0));
}

void SparklePicture(cairo_t* cr, int w, int h) { DrawSparkle(cr, w / 2.0, h / 2.0, w * 0.9, Hex(0xFFF7B0)); }

// The clock over the closed chest while the next draw is counted down.
void ChestWaitPicture(cairo_t* cr, int w, int h) {
  const double cx = w / 2.0, cy = h / 2.0, r = w * 0.36;
  SoftShadow(cr, [&](cairo_t* c) { CirclePath(c, cx, cy, r); }, 0, r * 0.06, r * 0.1, Hex(0x000000, 0.35));
  OutlineAndFill(cr, [&](cairo_t* c) { CirclePath(c, cx, cy, r); }, palette::white, palette::neutral.edge, r * 0.1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  SetColor(cr, palette::ink);
  for (int i = 0; i < 12; ++i) {
    double a = i * kPi / 6.0;
    cairo_move_to(cr, cx + std::cos(a) * r * 0.75, cy + std::sin(a) * r * 0.75);
    cairo_line_to(cr, cx + std::cos(a) * r * 0.85, cy + std::sin(a) * r * 0.85);
  }
  cairo_set_line_width(cr, r * 0.06);
  cairo_stroke(cr);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx, cy - r * 0.58);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx + r * 0.42, cy + r * 0.1);
  cairo_set_line_width(cr, r * 0.1);
  cairo_stroke(cr);
  CirclePath(cr, cx, cy, r * 0.08);
  SetColor(cr, Hex(0xE8433A));
  cairo_fill(cr);
}

// A dark pill behind the countdown, a small clock at its left end.
void TimeBadgePicture(cairo_t* cr, int w, int h) {
  Rect r{h * 0.3, h * 0.16, w - h * 0.36, h * 0.66};
  OutlineAndFill(cr, [&](cairo_t* c) { PillPath(c, r); }, Hex(0x2F5C9E), palette::white, h * 0.05);
  const double cx = h * 0.42, cy = h * 0.49, cr0 = h * 0.36;
  OutlineAndFill(cr, [&](cairo_t* c) { CirclePath(c, cx, cy, cr0); }, palette::white, palette::neutral.edge, h * 0.05);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx, cy - cr0 * 0.6);
  cairo_move_to(cr, cx, cy);
  cairo_line_to(cr, cx + cr0 * 0.45, cy);
  cairo_set_line_width(cr, h * 0.06);
  SetColor(cr, palette::ink);
  cairo_stroke(cr);
}

// A title ribbon without words (the words are a text of the screen's language).
void RibbonPicture(cairo_t* cr, int w, int h) {
  DrawRibbon(cr, Rect{w * 0.03, h * 0.12, w * 0.94, h * 0.72}, kRibbonOrange, kRibbonOrangeEdge);
}

// ---- titles and buttons with words, Chinese and English ----

void Title(cairo_t* cr, int w, int h, Color ribbon, Color edge, const char* words) {
  DrawTitleArt(cr, Rect{0, 0, static_cast<double>(w), static_cast<double>(h)}, ribbon, edge, words);
}
void MoreGoldPicture(cairo_t* cr, int w, int h) { Title(cr, w, h, kRibbonOrange, kRibbonOrangeEdge, "更多金币"); }
void MoreGoldEnPicture(cairo_t* cr, int w, int h) { Title(cr, w, h, kRibbonOrange, kRibbonOrangeEdge, "More Gold"); }
void SignTitlePicture(cairo_t* cr, int w, int h) { Title(cr, w, h, kRibbonBlue, kRibbonBlueEdge, "每日签到"); }
void SignEnPicture(cairo_t* cr, int w, int h) { Title(cr, w, h, kRibbonBlue, kRibbonBlueEdge, "Daily Sign-in"); }
void EarnPicture(cairo_t* cr, int w, int h) { Title(cr, w, h, kRibbonRed, kRibbonRedEdge, "恭喜获得"); }
void EarnEnPicture(cairo_t* cr, int w, int h) { Title(cr, w, h, kRibbonRed, kRibbonRedEdge, "You Won!"); }

IconFn Film() {
  return [](cairo_t* cr, double cx, double cy, double size) { DrawFilmIcon(cr, cx, cy, size * 0.85, palette::claim.bottom); };
}
IconFn Tick() {
  return [](cairo_t* cr, double cx, double cy, double size) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, cx - size * 0.4, cy);
    cairo_line_to(cr, cx - size * 0.1, cy + size * 0.3);
    cairo_line_to(cr, cx + size * 0.42, cy - size * 0.32);
    cairo_set_line_width(cr, size * 0.24);
    SetColor(cr, palette::locked.edge);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, size * 0.13);
    SetColor(cr, palette::white);
    cairo_stroke(cr);
  };
}

void Pill(cairo_t* cr, int w, int h, const ButtonColors& c, const char* words, const IconFn& icon) {
  DrawLabelledPill(cr, ButtonArea(w, h), c, words, icon);
}
void SignBtnPicture(cairo_t* cr, int w, int h) { Pill(cr, w, h, palette::claim, "签到领取", Film()); }
void SignBtnEnPicture(cairo_t* cr, int w, int h) { Pill(cr, w, h, palette::claim, "Sign in", Film()); }
void SignedPicture(cairo_t* cr, int w, int h) { Pill(cr, w, h, palette::locked, "已签到", Tick()); }
void SignedEnPicture(cairo_t* cr, int w, int h) { Pill(cr, w, h, palette::locked, "Signed", Tick()); }
void DouClaimPicture(cairo_t* cr, int w, int h) { Pill(cr, w, h, palette::claim, "双倍领取", Film()); }
void DouClaimEnPicture(cairo_t* cr, int w, int h) { Pill(cr, w, h, palette::claim, "Claim x2", Film()); }
IconFn Play() {
  return [](cairo_t* cr, double cx, double cy, double size) { DrawPlayTriangle(cr, cx, cy, size * 0.7, palette::white, palette::go.edge); };
}
void MiniPlayPicture(cairo_t* cr, int w, int h) { Pill(cr, w, h, palette::go, "去玩", Play()); }
void MiniPlayEnPicture(cairo_t* cr, int w, int h) { Pill(cr, w, h, palette::go, "Play", Play()); }

// The mini-game offer: a ball and a cake with coins, and the words under them.
void MiniOffer(cairo_t* cr, int w, int h, const char* words) {
  const double s = w;
  // A cake.
  Rect cake{s * 0.1, s * 0.3, s * 0.42, s * 0.3};
  OutlineAndFill(cr, [&](cairo_t* c) { RoundedRectPath(c, cake, s * 0.05); }, Hex(0xFFB3C7), Hex(0xB8507A), s * 0.02);
  Rect icing{cake.x, cake.y, cake.w, cake.h * 0.35};
  OutlineAndFill(cr, [&](cairo_t* c) { RoundedRectPath(c, icing, s * 0.05); }, Hex(0xFFF5DE), Hex(0xB8507A), s * 0.02);
  CirclePath(cr, cake.Cx(), cake.y - s * 0.04, s * 0.045);
  SetColor(cr, Hex(0xE8433A));
  cairo_fill(cr);
  // A ball.
  const double bx = s * 0.7, by = s * 0.42, br = s * 0.16;
  OutlineAndFill(cr, [&](cairo_t* c) { CirclePath(c, bx, by, br); }, Hex(0x3FA7F5), Hex(0x1A5A9E), s * 0.02);
  Gloss(cr, [&](cairo_t* c) { CirclePath(c, bx - br * 0.3, by - br * 0.35, br * 0.35); }, by - br * 0.7, by, 0.8, 0.1);
  DrawCoin(cr, s * 0.52, s * 0.18, s * 0.1);
  DrawSparkle(cr, s * 0.88, s * 0.16, s * 0.12);
  DrawText(cr, words, w / 2.0, h * 0.8, PanelLettering(h * 0.13), w * 0.94);
}
void MiniPicture(cairo_t* cr, int w, int h) { MiniOffer(cr, w, h, "玩游戏赚金币"); }
void MiniEnPicture(cairo_t* cr, int w, int h) { MiniOffer(cr, w, h, "Play for gold"); }

// ---- the gift box of the gift list ----

// A cream card with a ribbon corner; the reward picture sits in its upper part, the word to
// open it along the bottom with the film sign (a video opens it).
void GiftFrame(cairo_t* cr, int w, int h, const char* words) {
  Rect card{w * 0.05, h * 0.03, w * 0.9, h * 0.9};
  SoftShadow(cr, [&](cairo_t* c) { RoundedRectPath(c, card, w * 0.12); }, 0, h * 0.02, h * 0.03, Hex(0x000000, 0.3));
  OutlineAndFill(cr, [&](cairo_t* c) { RoundedRectPath(c, card, w * 0.12); }, palette::cream, palette::creamEdge, w * 0.03);
  Rect strip{card.x + w * 0.05, card.Bottom() - h * 0.27, card.w - w * 0.1, h * 0.22};
  Rect face = DrawPillButton(cr, strip, palette::claim);
  DrawFilmIcon(cr, face.x + face.h * 0.7, face.Cy(), face.h * 0.62, palette::claim.bottom);
  DrawText(cr, words, face.Cx() + face.h * 0.35, face.Cy(), ButtonLettering(face.h * 0.68, palette::claim), face.w - face.h * 1.3);
  DrawSparkle(cr, card.Right() - w * 0.08, card.y + h * 0.06, w * 0.14);
}
void KuangPicture(cairo_t* cr, int w, int h) { GiftFrame(cr, w, h, "打开"); }
void KuangEnPicture(cairo_t* cr, int w, int h) { GiftFrame(cr, w, h, "Open"); }

// ---- the sign-in panel ----

// Today's reward: 100 gold on a calendar page.
void SignGiftPicture(cairo_t* cr, int w, int h) {
  DrawCalendar(cr, Rect{w * 0.1, h * 0.08, w * 0.8, h * 0.84}, false);
  DrawCoinStack(cr, w * 0.38, h * 0.72, w * 0.13, 3);
  DrawCoin(cr, w * 0.6, h * 0.62, w * 0.15);
  DrawText(cr, "100", w * 0.5, h * 0.84, TitleLettering(h * 0.14), w * 0.6);
}
// Today's reward taken: the same page with a big green tick over it.
void SignYesPicture(cairo_t* cr, int w, int h) {
  DrawCalendar(cr, Rect{w * 0.1, h * 0.08, w * 0.8, h * 0.84}, true);
  DrawSparkle(cr, w * 0.84, h * 0.14, w * 0.14);
}

// The tick card of the seven-day run: seven day badges numbered 1 to 7, the first n ticked.
void TickCard(cairo_t* cr, int w, int h, int n) {
  DrawPanel(cr, Rect{8, 6, w - 16.0, h - 26.0}, BluePanel());
  const double slot = (w - 60.0) / 7.0;
  for (int i = 0; i < 7; ++i) {
    const double cx = 30 + slot * (i + 0.5), cy = h * 0.46, r = slot * 0.4;
    const bool done = i < n;
    OutlineAndFill(cr, [&](cairo_t* c) { CirclePath(c, cx, cy, r); }, done ? Hex(0x8CE564) : palette::white,
                   done ? Hex(0x23812B) : palette::lightBlueEdge, r * 0.12);
    if (done) {
      Tick()(cr, cx, cy, r * 1.1);
    } else {
      DrawCoin(cr, cx, cy - r * 0.12, r * 0.45);
      DrawText(cr, std::to_string(i + 1), cx, cy + r * 0.58, PanelLettering(r * 0.55), r * 1.6);
    }
  }
}
template <int N>
void TickPicture(cairo_t* cr, int w, int h) {
  TickCard(cr, w, h, N);
}

// ---- the coin of the flying gold ----

void FxCoinPicture(cairo_t* cr, int w, int h) { DrawCoin(cr, w / 2.0, h / 2.0, w * 0.46); }

constexpr std::array kSprites{
    SpriteDef{"UI/btnChest", 180, 180, BtnChestPicture},
    SpriteDef{"UI/btnGift", 180, 180, BtnGiftPicture},
    SpriteDef{"UI/btnMoreGold", 180, 180, BtnMoreGoldPicture},
    SpriteDef{"UI/btnSign", 180, 180, BtnSignPicture},
    SpriteDef{"UI/chestBase", 500, 276, ChestBasePicture},
    SpriteDef{"UI/chestLid", 500, 207, ChestLidPicture},
    SpriteDef{"UI/chestGlow", 400, 400, ChestGlowPicture},
    SpriteDef{"UI/chestInside", 460, 150, ChestInsidePicture},
    SpriteDef{"UI/chestWait", 300, 300, ChestWaitPicture},
    SpriteDef{"UI/sparkle", 110, 110, SparklePicture},
    SpriteDef{"UI/timeBadge", 360, 110, TimeBadgePicture},
    SpriteDef{"UI/ribbon", 760, 190, RibbonPicture},
    SpriteDef{"UI/moreGold", 680, 200, MoreGoldPicture},
    SpriteDef{"En/moreGoldEn", 680, 200, MoreGoldEnPicture},
    SpriteDef{"UI/mini", 300, 300, MiniPicture},
    SpriteDef{"En/miniEn", 300, 300, MiniEnPicture},
    SpriteDef{"UI/miniPlay", 400, 158, MiniPlayPicture},
    SpriteDef{"En/miniPlay", 400, 158, MiniPlayEnPicture},
    SpriteDef{"UI/signTitle", 680, 200, SignTitlePicture},
    SpriteDef{"En/signEn", 680, 200, SignEnPicture},
    SpriteDef{"UI/signBtn", 460, 170, SignBtnPicture},
    SpriteDef{"En/signBtnEn", 460, 170, SignBtnEnPicture},
    SpriteDef{"UI/signed", 460, 170, SignedPicture},
    SpriteDef{"En/signedEn", 460, 170, SignedEnPicture},
    SpriteDef{"UI/signGift", 330, 330, SignGiftPicture},
    SpriteDef{"signYes", 330, 330, SignYesPicture},
    SpriteDef{"En/regi0", 820, 270, TickPicture<0>},
    SpriteDef{"En/regi1", 820, 270, TickPicture<1>},
    SpriteDef{"En/regi2", 820, 270, TickPicture<2>},
    SpriteDef{"En/regi3", 820, 270, TickPicture<3>},
    SpriteDef{"En/regi4", 820, 270, TickPicture<4>},
    SpriteDef{"En/regi5", 820, 270, TickPicture<5>},
    SpriteDef{"En/regi6", 820, 270, TickPicture<6>},
    SpriteDef{"En/regi7", 820, 270, TickPicture<7>},
    SpriteDef{"UI/earn", 640, 190, EarnPicture},
    SpriteDef{"En/earnEn", 640, 190, EarnEnPicture},
    SpriteDef{"UI/douClaim", 480, 166, DouClaimPicture},
    SpriteDef{"En/douClaimEn", 480, 166, DouClaimEnPicture},
    SpriteDef{"UI/kuang", 250, 280, KuangPicture},
    SpriteDef{"En/kuangEn", 250, 280, KuangEnPicture},
    SpriteDef{"fx/coin", 64, 64, FxCoinPicture},
};

}  // namespace

std::span<const SpriteDef> RewardPanelSprites() { return kSprites; }

}  // namespace sprites
