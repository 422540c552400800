// The hub: the carousel's go and lock buttons, the not-enough-gold panel and the mystery box.
#include <array>
#include <string>

#include "look/Compose.h"
#include "look/Icons.h"
#include "look/Lettering.h"
#include "look/Widgets.h"
#include "sprites/Manifest.h"

namespace sprites {
namespace {

using namespace look;

IconFn PlayIcon(const ButtonColors& colors) {
  return [colors](cairo_t* cr, double cx, double cy, double size) {
    DrawPlayTriangle(cr, cx, cy, size * 0.8, palette::white, colors.letterOutline);
  };
}

// Carousel go button (`m_buttonGotoLevel`), shown for an unlocked dinosaur.
void BtnGoPicture(cairo_t* cr, int w, int h) {
  DrawLabelledPill(cr, ButtonArea(w, h), palette::go, "开始", PlayIcon(palette::go), true);
}
void GoBtnEnPicture(cairo_t* cr, int w, int h) {
  DrawLabelledPill(cr, ButtonArea(w, h), palette::go, "GO", PlayIcon(palette::go), true);
}

// Carousel lock button (`m_buttonLock`) of dinosaurs 2 to 5: padlock, coin and the price.
void LockButton(cairo_t* cr, int w, int h, const char* price) {
  Rect face = DrawPillButton(cr, ButtonArea(w, h), palette::locked);
  double s = face.h;
  DrawPadlock(cr, face.x + s * 0.62, face.Cy() - s * 0.02, s * 0.78);
  DrawCoin(cr, face.x + s * 1.45, face.Cy(), s * 0.26);
  double wordsX = face.x + s * 1.8;
  Rect words{wordsX, face.y, face.Right() - s * 0.35 - wordsX, face.h};
  DrawText(cr, price, words.Cx(), face.Cy(), ButtonLettering(s * 0.5, palette::locked), words.w);
}
// Dinosaur 1 is never for sale; its lock button (shown only if a save says it is locked) is a
// padlock alone, without a price.
void Lock0Picture(cairo_t* cr, int w, int h) {
  Rect face = DrawPillButton(cr, ButtonArea(w, h), palette::locked);
  DrawPadlock(cr, face.Cx(), face.Cy() - face.h * 0.02, face.h * 0.78);
}
void Lock1Picture(cairo_t* cr, int w, int h) { LockButton(cr, w, h, "3000"); }
void Lock2Picture(cairo_t* cr, int w, int h) { LockButton(cr, w, h, "4000"); }
void Lock3Picture(cairo_t* cr, int w, int h) { LockButton(cr, w, h, "5000"); }
void Lock4Picture(cairo_t* cr, int w, int h) { LockButton(cr, w, h, "6000"); }

// "gameToImage": the title of the not-enough-gold panel; "En/notGoldEn" in English.
void NotGoldTitle(cairo_t* cr, int w, int h, const char* words) {
  DrawTitleArt(cr, Rect{0, h * 0.08, double(w), h * 0.92}, kRibbonOrange, kRibbonOrangeEdge, words);
  DrawCoin(cr, h * 0.34, h * 0.3, h * 0.24);
}
void NotGoldPicture(cairo_t* cr, int w, int h) { NotGoldTitle(cr, w, h, "金币不足"); }
void NotGoldEnPicture(cairo_t* cr, int w, int h) { NotGoldTitle(cr, w, h, "Not enough gold"); }

// "playBtn": opens the mini-game chooser from the not-enough-gold panel.
IconFn CoinIcon() {
  return [](cairo_t* cr, double cx, double cy, double size) { DrawCoin(cr, cx, cy, size * 0.5); };
}
void PlayBtnPicture(cairo_t* cr, int w, int h) {
  DrawLabelledPill(cr, ButtonArea(w, h), palette::go, "玩小游戏赚金币", CoinIcon());
}
void PlayEnPicture(cairo_t* cr, int w, int h) {
  DrawLabelledPill(cr, ButtonArea(w, h), palette::go, "Play for gold", CoinIcon());
}

// "myImage": the mystery box offer, a big gift with its title; "En/gift" in English.
void GiftOffer(cairo_t* cr, int w, int h, const char* words) {
  double cx = w / 2.0;
  CirclePath(cr, cx, h * 0.42, w * 0.46);
  FillRadial(cr, cx, h * 0.42, w * 0.46, Hex(0xFFF6A8, 0.95), Hex(0xFFE066, 0.0));
  DrawGift(cr, Rect{w * 0.17, h * 0.08, w * 0.66, h * 0.64});
  DrawSparkle(cr, w * 0.14, h * 0.2, w * 0.1);
  DrawSparkle(cr, w * 0.86, h * 0.14, w * 0.08);
  DrawSparkle(cr, w * 0.9, h * 0.55, w * 0.06, Hex(0xFFF3A0));
  DrawSparkle(cr, w * 0.1, h * 0.6, w * 0.05, Hex(0xFFF3A0));
  DrawTitleArt(cr, Rect{w * 0.02, h * 0.72, w * 0.96, h * 0.26}, kRibbonRed, kRibbonRedEdge, words);
}
void GiftPicture(cairo_t* cr, int w, int h) { GiftOffer(cr, w, h, "神秘礼物"); }
void GiftEnPicture(cairo_t* cr, int w, int h) { GiftOffer(cr, w, h, "Mystery Gift"); }

// "myButton": claim with a video ad; "En/claim" in English (also on the reward panels).
IconFn FilmIcon() {
  return [](cairo_t* cr, double cx, double cy, double size) {
    DrawFilmIcon(cr, cx, cy, size * 0.85, palette::claim.bottom);
  };
}
void ClaimPicture(cairo_t* cr, int w, int h) {
  DrawLabelledPill(cr, ButtonArea(w, h), palette::claim, "领取", FilmIcon());
}
void ClaimEnPicture(cairo_t* cr, int w, int h) {
  DrawLabelledPill(cr, ButtonArea(w, h), palette::claim, "Claim", FilmIcon());
}

constexpr std::array kSprites{
    SpriteDef{"UI/btnGo", 400, 160, BtnGoPicture},
    SpriteDef{"En/goBtnEn", 400, 160, GoBtnEnPicture},
    SpriteDef{"UI/lock0", 400, 160, Lock0Picture},
    SpriteDef{"UI/lock1", 400, 160, Lock1Picture},
    SpriteDef{"UI/lock2", 400, 160, Lock2Picture},
    SpriteDef{"UI/lock3", 400, 160, Lock3Picture},
    SpriteDef{"UI/lock4", 400, 160, Lock4Picture},
    SpriteDef{"UI/notGold", 640, 200, NotGoldPicture},
    SpriteDef{"En/notGoldEn", 640, 200, NotGoldEnPicture},
    SpriteDef{"UI/playBtn", 540, 160, PlayBtnPicture},
    SpriteDef{"En/playEn", 540, 160, PlayEnPicture},
    SpriteDef{"UI/gift", 600, 620, GiftPicture},
    SpriteDef{"En/gift", 600, 620, GiftEnPicture},
    SpriteDef{"UI/claim", 380, 150, ClaimPicture},
    SpriteDef{"En/claim", 380, 150, ClaimEnPicture},
};

}  // namespace

std::span<const SpriteDef> HubSprites() { return kSprites; }

}  // namespace sprites
