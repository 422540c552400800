// Ready-made pieces that most sprites are built from: a pill button with words and an icon,
// title art on a ribbon, and the area a button takes inside its sprite (room for its shadow).
// Depends on Widgets, Icons and Lettering.
#pragma once

#include <cairo.h>

#include <functional>
#include <string_view>

#include "look/Color.h"
#include "look/Shapes.h"

namespace look {

/// Draws an icon centred on (cx, cy), about size high.
using IconFn = std::function<void(cairo_t* cr, double cx, double cy, double size)>;

/// Where a button or panel goes in a sprite of width x height, keeping room for the shadow.
Rect ButtonArea(int width, int height);

/// A pill button with words (white, dark outline), optionally an icon on the left or right.
void DrawLabelledPill(cairo_t* cr, Rect pill, const ButtonColors& colors, std::string_view text,
                      const IconFn& icon = {}, bool iconOnRight = false);

/// Title art: words on a ribbon, with a twinkle at each end.
void DrawTitleArt(cairo_t* cr, Rect area, Color ribbon, Color ribbonEdge, std::string_view text);

/// Ribbon colours of title art.
inline constexpr Color kRibbonBlue = Hex(0x3FA7F5);
inline constexpr Color kRibbonBlueEdge = Hex(0x1A5A9E);
inline constexpr Color kRibbonOrange = Hex(0xFF9E2C);
inline constexpr Color kRibbonOrangeEdge = Hex(0xA4500A);
inline constexpr Color kRibbonRed = Hex(0xFF6B6B);
inline constexpr Color kRibbonRedEdge = Hex(0xA52A35);

}  // namespace look
