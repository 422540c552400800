// The skies behind the dinosaurs: a vertical gradient, light at the horizon and saturated at the
// top, with a soft sun glow and a few soft clouds. Depends on Shapes and Color.
#pragma once

#include <cairo.h>

#include "look/Color.h"

namespace look {

struct SkyStyle {
  Color top;
  Color horizon;
  Color sun = Hex(0xFFFBE0);
  double sunX = 0.72;     // fraction of the width
  double sunY = 0.22;     // fraction of the height
  double sunSize = 0.35;  // glow radius as a fraction of the width; 0 for no sun
  int clouds = 3;
  unsigned seed = 1;      // places the clouds; the same seed gives the same sky
};

/// Fills the whole width x height picture with the sky.
void DrawSky(cairo_t* cr, int width, int height, const SkyStyle& style);

}  // namespace look
