// Icons of the look: the gold coin, the star, the padlock, the gift box, the treasure chest,
// hearts, and the small symbols that sit on buttons (speaker, gear, arrows, film). All are
// sized by one number so they can be placed on any sprite. Depends on Shapes and Color.
#pragma once

#include <cairo.h>

#include "look/Color.h"
#include "look/Shapes.h"

namespace look {

/// Round gold coin with rim and a star stamped on its face, radius r.
void DrawCoin(cairo_t* cr, double cx, double cy, double r);
/// A coin lying almost flat, seen from the front (for piles); r is the coin's radius.
void DrawFlatCoin(cairo_t* cr, double cx, double cy, double r);
/// A stack of count flat coins whose lowest coin is centred on (cx, bottomY).
void DrawCoinStack(cairo_t* cr, double cx, double bottomY, double r, int count);
/// Five-pointed yellow star with an orange outline and bevelled facets, outer radius r.
void DrawStar(cairo_t* cr, double cx, double cy, double r);
/// Padlock about size high (shackle included), centred on (cx, cy).
void DrawPadlock(cairo_t* cr, double cx, double cy, double size);
/// Gift box with ribbon and bow filling the rectangle.
void DrawGift(cairo_t* cr, Rect r, Color box = palette::giftRed, Color boxEdge = palette::giftEdge);
/// Wooden treasure chest with gold bands and a lock plate filling the rectangle.
void DrawChest(cairo_t* cr, Rect r);
/// Heart of about size x size; the full one is red, the lost one dark.
void DrawHeart(cairo_t* cr, double cx, double cy, double size, Color fill = palette::heartRed,
               Color edge = palette::heartEdge);
/// Four-pointed twinkle, for sparkles around rewards.
void DrawSparkle(cairo_t* cr, double cx, double cy, double size, Color color = palette::white);

/// Button symbols, drawn in fill with an outline; size is their height.
void DrawSpeaker(cairo_t* cr, double cx, double cy, double size, Color fill, Color outline);
void DrawSoundWaves(cairo_t* cr, double x, double cy, double size, Color fill, Color outline);
void DrawCross(cairo_t* cr, double cx, double cy, double size, Color fill, Color outline);
void DrawGear(cairo_t* cr, double cx, double cy, double r, Color fill, Color outline);
void DrawBackArrow(cairo_t* cr, double cx, double cy, double size, Color fill, Color outline);
void DrawPlayTriangle(cairo_t* cr, double cx, double cy, double size, Color fill, Color outline);
/// A film strip with a play sign: "watch a video for this reward".
void DrawFilmIcon(cairo_t* cr, double cx, double cy, double size, Color play);

}  // namespace look
