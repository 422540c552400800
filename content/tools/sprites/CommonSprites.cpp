// Pieces shared by many screens: nine-slice panels, the coin and star icons, the counter badges,
// the red number badge, the heart, and the chest and gift buttons of the reward corner.
#include <array>

#include "look/Compose.h"
#include "look/Icons.h"
#include "look/Widgets.h"
#include "sprites/Manifest.h"

namespace sprites {
namespace {

using namespace look;

// Nine-slice panels: a 200 x 200 picture whose 60 px corners hold the radius, the outline, the
// shadow and the gloss, so the middle stretches cleanly. Behind every hub and workshop dialog.
// The shadow is kept tight so that it, too, stays inside the corners.
void NineSlicePanel(cairo_t* cr, int w, int h, PanelStyle style) {
  style.shadowOffset = 6;
  style.shadowBlur = 8;
  DrawPanel(cr, Rect{8, 4, w - 16.0, h - 24.0}, style);
}
void PanelCreamPicture(cairo_t* cr, int w, int h) { NineSlicePanel(cr, w, h, CreamPanel()); }
void PanelBluePicture(cairo_t* cr, int w, int h) { NineSlicePanel(cr, w, h, BluePanel()); }

// The gold icon: next to prices, in the gold counter, on flying coins.
void CoinPicture(cairo_t* cr, int w, int h) { DrawCoin(cr, w / 2.0, h / 2.0 - 3, w * 0.45); }

// The star icon: star counter, level results.
void StarPicture(cairo_t* cr, int w, int h) { DrawStar(cr, w / 2.0, h / 2.0, w * 0.47); }

// Counter badges at the top of the hub and workshops ("GoldCout", "xingCout" sit on their right
// part, from about 120 px in): the icon overlaps the left end; the number is written by the game.
void CounterBadge(cairo_t* cr, int w, int h, bool gold) {
  double iconR = h * 0.42;
  DrawCounterBadge(cr, Rect{iconR * 1.1, h * 0.18, w - iconR * 1.1 - 8, h * 0.62});
  if (gold) {
    DrawCoin(cr, iconR + 6, h * 0.47, iconR);
  } else {
    DrawStar(cr, iconR + 6, h * 0.47, iconR * 1.08);
  }
}
void GoldBadgePicture(cairo_t* cr, int w, int h) { CounterBadge(cr, w, h, true); }
void StarBadgePicture(cairo_t* cr, int w, int h) { CounterBadge(cr, w, h, false); }

// The red badge on the draw and gift buttons (`red1`, `red2`); its child text shows the count.
void RedBadgePicture(cairo_t* cr, int w, int h) { DrawRedBadge(cr, w / 2.0, h / 2.0 - 2, w * 0.44); }

// A hit point of the cake game and the adventure.
void HeartPicture(cairo_t* cr, int w, int h) { DrawHeart(cr, w / 2.0, h / 2.0, w * 0.86); }

// The chest button of the prize draw ("table") and the gift button ("giftBox") in the reward
// corner of the hub; both wobble while something waits.
void ChestIconPicture(cairo_t* cr, int w, int h) {
  DrawChest(cr, Rect{w * 0.06, h * 0.1, w * 0.88, h * 0.78});
  DrawSparkle(cr, w * 0.86, h * 0.14, w * 0.16);
}
void GiftIconPicture(cairo_t* cr, int w, int h) {
  DrawGift(cr, Rect{w * 0.08, h * 0.06, w * 0.84, h * 0.84});
  DrawSparkle(cr, w * 0.12, h * 0.2, w * 0.16);
}

constexpr std::array kSprites{
    SpriteDef{"UI/panelCream", 200, 200, PanelCreamPicture},
    SpriteDef{"UI/panelBlue", 200, 200, PanelBluePicture},
    SpriteDef{"UI/coin", 128, 128, CoinPicture},
    SpriteDef{"UI/star", 128, 128, StarPicture},
    SpriteDef{"UI/goldBadge", 420, 130, GoldBadgePicture},
    SpriteDef{"UI/starBadge", 420, 130, StarBadgePicture},
    SpriteDef{"UI/redBadge", 80, 80, RedBadgePicture},
    SpriteDef{"UI/heart", 128, 128, HeartPicture},
    SpriteDef{"UI/chestIcon", 200, 200, ChestIconPicture},
    SpriteDef{"UI/giftIcon", 200, 200, GiftIconPicture},
};

}  // namespace

std::span<const SpriteDef> CommonSprites() { return kSprites; }

}  // namespace sprites
