// The mechanical dinosaur of the game's logo: a toy-like biped with a large head, built from
// chunky plates, dark joints and bright bolts, facing right. Depends on Shapes and Color.
#pragma once

#include <cairo.h>

#include "look/Color.h"
#include "look/Shapes.h"

namespace look {

struct DinoColors {
  Color plate = Hex(0x5CCF6A);
  Color plateEdge = Hex(0x23733A);
  Color accent = Hex(0xFF9A3C);      // back plates and belly
  Color accentEdge = Hex(0xB0520F);
};

/// Draws the dinosaur inside the rectangle (kept at its own proportions, about 10 : 9).
void DrawMechDino(cairo_t* cr, Rect box, const DinoColors& colors = {});

}  // namespace look
