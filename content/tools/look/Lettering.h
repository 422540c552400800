// Lettering of the look: one line of bold WQY Micro Hei (DejaVu for anything it lacks), with
// the dark outline and soft drop that keep words readable on bright buttons. Chinese and
// English go through the same call. Depends on cairo and pango.
#pragma once

#include <cairo.h>

#include <string_view>

#include "look/Color.h"
#include "look/Shapes.h"

namespace look {

struct Lettering {
  double size = 72;             // em size in pixels
  Color fill = palette::white;
  Color fillBottom = palette::white;  // lower end of the fill gradient; same as fill for flat
  Color outline = palette::ink;
  double outlineWidth = 8;      // pixels outside the glyph edges; 0 for none
  double shadowOffset = 5;      // soft drop under the words; 0 for none
  double letterSpacing = 0;     // extra pixels between letters
};

/// White words with the button's dark outline, sized for a pill about twice size high.
Lettering ButtonLettering(double size, const ButtonColors& colors);
/// Dark brown words for cream and light blue panels: no outline, no drop.
Lettering PanelLettering(double size);
/// Big title words: a yellow-to-orange fill and a thick brown outline.
Lettering TitleLettering(double size);

/// Size of the inked words without outline, at the given lettering size.
Rect MeasureText(cairo_t* cr, std::string_view utf8, const Lettering& style);

/// Draws one line centred on (cx, cy) (by its inked shape, so Chinese and Latin centre alike).
/// When maxWidth > 0 the words are shrunk until they fit, outline included. Returns the
/// size the words were drawn at.
double DrawText(cairo_t* cr, std::string_view utf8, double cx, double cy, Lettering style,
                double maxWidth = 0);

}  // namespace look
