// The two mini-games: the lost heart, the result panels' title art and buttons (Chinese in the
// scenes, English under "En/"), and the touch hint of the cake game.
#include <array>

#include "look/Compose.h"
#include "look/Icons.h"
#include "look/Lettering.h"
#include "look/Widgets.h"
#include "sprites/Manifest.h"

namespace sprites {
namespace {

using namespace look;

// "heartBlack": a life the cake game has lost (the full hearts are "UI/heart").
void HeartBlackPicture(cairo_t* cr, int w, int h) {
  DrawHeart(cr, w / 2.0, h / 2.0, w * 0.86, Hex(0x4A4450), Hex(0x211D26));
}

// "goodImage": the win panel's title, with stars either side.
void GoodTitle(cairo_t* cr, int w, int h, const char* words) {
  DrawTitleArt(cr, Rect{0, h * 0.12, double(w), h * 0.88}, kRibbonOrange, kRibbonOrangeEdge, words);
  DrawStar(cr, h * 0.32, h * 0.26, h * 0.22);
  DrawStar(cr, w - h * 0.32, h * 0.26, h * 0.22);
}
void SoGoodPicture(cairo_t* cr, int w, int h) { GoodTitle(cr, w, h, "太棒了"); }
void SoGoodEnPicture(cairo_t* cr, int w, int h) { GoodTitle(cr, w, h, "So good!"); }

// "winBtn1": 1200 gold for watching a video.
void GetButton(cairo_t* cr, int w, int h, const char* words) {
  DrawLabelledPill(cr, ButtonArea(w, h), palette::claim, words, [](cairo_t* c, double cx, double cy, double size) {
    DrawFilmIcon(c, cx, cy, size * 0.85, palette::claim.bottom);
  });
}
void Get3Picture(cairo_t* cr, int w, int h) { GetButton(cr, w, h, "领1200金币"); }
void Get3EnPicture(cairo_t* cr, int w, int h) { GetButton(cr, w, h, "Get 1200"); }

// "lostImage": the lose panel's title.
void OverTitle(cairo_t* cr, int w, int h, const char* words) {
  DrawTitleArt(cr, Rect{0, h * 0.12, double(w), h * 0.88}, kRibbonBlue, kRibbonBlueEdge, words);
}
void GameOverPicture(cairo_t* cr, int w, int h) { OverTitle(cr, w, h, "游戏结束"); }
void GameOverEnPicture(cairo_t* cr, int w, int h) { OverTitle(cr, w, h, "Game Over"); }

// "lostBtn": play the cake game again.
void TryButton(cairo_t* cr, int w, int h, const char* words) {
  DrawLabelledPill(cr, ButtonArea(w, h), palette::go, words, [](cairo_t* c, double cx, double cy, double size) {
    DrawPlayTriangle(c, cx, cy, size * 0.8, palette::white, palette::go.letterOutline);
  }, true);
}
void TryPicture(cairo_t* cr, int w, int h) { TryButton(cr, w, h, "再玩一次"); }
void TryEnPicture(cairo_t* cr, int w, int h) { TryButton(cr, w, h, "Try again"); }

// The lose panel's sad face: a broken heart drawn as two dark halves.
void BrokenHeartPicture(cairo_t* cr, int w, int h) {
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, w / 2.0 - 4, h);
  cairo_clip(cr);
  DrawHeart(cr, w / 2.0 - 8, h / 2.0 + 4, w * 0.8);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_rectangle(cr, w / 2.0 + 4, 0, w / 2.0, h);
  cairo_clip(cr);
  DrawHeart(cr, w / 2.0 + 8, h / 2.0 - 4, w * 0.8);
  cairo_restore(cr);
}

// The cake game's counter of cakes still to score: the badge of the counters with a cake on it.
void CakeBadgePicture(cairo_t* cr, int w, int h) {
  const double r = h * 0.42;
  DrawCounterBadge(cr, Rect{r * 1.1, h * 0.18, w - r * 1.1 - 8, h * 0.62});
  const double cx = r + 6, base = h * 0.78, bw = r * 1.6, bh = r * 0.9;
  Rect body{cx - bw / 2, base - bh, bw, bh};
  RoundedRectPath(cr, body, bh * 0.25);
  SetColor(cr, Hex(0xFF85AE));
  cairo_fill_preserve(cr);
  SetColor(cr, Hex(0xB8406A));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  Rect icing{cx - bw * 0.56, base - bh - bh * 0.22, bw * 1.12, bh * 0.42};
  RoundedRectPath(cr, icing, icing.h * 0.5);
  SetColor(cr, Hex(0xFFF6E6));
  cairo_fill_preserve(cr);
  SetColor(cr, Hex(0xC9955A));
  cairo_stroke(cr);
  cairo_arc(cr, cx, base - bh - bh * 0.42, r * 0.26, 0, 6.2832);
  SetColor(cr, Hex(0xE8222E));
  cairo_fill_preserve(cr);
  SetColor(cr, Hex(0x8A1018));
  cairo_stroke(cr);
}

constexpr std::array kSprites{
    SpriteDef{"UI/cakeBadge", 420, 130, CakeBadgePicture},
    SpriteDef{"heartBlack", 128, 128, HeartBlackPicture},
    SpriteDef{"UI/sogood", 640, 200, SoGoodPicture},
    SpriteDef{"En/sogoodEn", 640, 200, SoGoodEnPicture},
    SpriteDef{"UI/get3", 560, 170, Get3Picture},
    SpriteDef{"En/get3En", 560, 170, Get3EnPicture},
    SpriteDef{"UI/gameOver", 640, 200, GameOverPicture},
    SpriteDef{"En/gameOverEn", 640, 200, GameOverEnPicture},
    SpriteDef{"UI/try", 560, 170, TryPicture},
    SpriteDef{"En/tryEn", 560, 170, TryEnPicture},
    SpriteDef{"UI/brokenHeart", 256, 256, BrokenHeartPicture},
};

}  // namespace

std::span<const SpriteDef> MiniGameSprites() { return kSprites; }

}  // namespace sprites
