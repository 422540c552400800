// Ready-made pieces that most sprites are built from.
#include "look/Compose.h"

#include <algorithm>

#include "look/Icons.h"
#include "look/Lettering.h"
#include "look/Widgets.h"

namespace look {

// Builds larger pieces from a pill or ribbon, words and icons: the base is drawn first and returns
// the rectangle in which the rest is placed. ButtonArea keeps thin margins at the top and sides
// and a deeper one below: 400 x 100 gives x 6, y 3.6, width 388 and height 83.4.
Rect ButtonArea(int width, int height) {
  double side = std::max(6.0, height * 0.05);
  double below = std::max(12.0, height * 0.13);
  return {side, side * 0.6, width - 2 * side, height - side * 0.6 - below};
}

void DrawLabelledPill(cairo_t* cr, Rect pill, const ButtonColors& colors, std::string_view text,
                      const IconFn& icon, bool iconOnRight) {
  Rect face = DrawPillButton(cr, pill, colors);
  double pad = face.h * 0.35;
  Rect words = face.Inset(0);
  words.x += pad;
  words.w -= 2 * pad;
  if (icon) {
    double iconSize = face.h * 0.62;
    double iconCx = iconOnRight ? words.Right() - iconSize * 0.45 : words.x + iconSize * 0.45;
    icon(cr, iconCx, face.Cy(), iconSize);
    double used = iconSize * 1.0;
    // A left icon moves the start of the words as well as cutting their width; a right icon just
    // cuts the width, so the words stay centred in the space left.
    if (!iconOnRight) words.x += used;
    words.w -= used;
  }
  DrawText(cr, text, words.Cx(), face.Cy(), ButtonLettering(face.h * 0.52, colors), words.w);
}

void DrawTitleArt(cairo_t* cr, Rect area, Color ribbon, Color ribbonEdge, std::string_view text) {
  Rect band = DrawRibbon(cr, area.Inset(area.h * 0.06), ribbon, ribbonEdge);
  ButtonColors letters{ribbon, ribbon, ribbonEdge, Darker(ribbonEdge, 0.35)};
  DrawText(cr, text, band.Cx(), band.Cy() - band.h * 0.03, ButtonLettering(band.h * 0.6, letters),
           band.w - band.h * 0.5);
  DrawSparkle(cr, band.x + band.h * 0.22, band.y + band.h * 0.2, band.h * 0.32);
  DrawSparkle(cr, band.Right() - band.h * 0.2, band.Bottom() - band.h * 0.25, band.h * 0.24);
}

}  // namespace look
