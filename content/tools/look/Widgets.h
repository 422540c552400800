// Panels, buttons, ribbons and bars of the look. Each draws into the given rectangle (its
// outline's outer edge); the soft shadow spills below and around it, so leave a margin of about
// a fifth of the height. Depends on Shapes and Color.
#pragma once

#include <cairo.h>

#include "look/Color.h"
#include "look/Shapes.h"

namespace look {

struct PanelStyle {
  Color fill = palette::cream;
  Color fillBottom = palette::cream;
  Color edge = palette::creamEdge;
  double radius = 40;
  double outline = 6;
  double shadowOffset = 10;
  double shadowBlur = 16;
  bool gloss = true;
};

PanelStyle CreamPanel();
PanelStyle BluePanel();

/// A rounded panel: soft shadow, 6 px darker outline, body, glossy band along the top edge.
void DrawPanel(cairo_t* cr, Rect r, const PanelStyle& style);

/// A pill button body; returns the face (the lit part above the lip) where the lettering and
/// icons are centred.
Rect DrawPillButton(cairo_t* cr, Rect r, const ButtonColors& colors);
/// A round button body of radius r; returns the face like DrawPillButton.
Rect DrawRoundButton(cairo_t* cr, double cx, double cy, double r, const ButtonColors& colors);
/// The red round close button with its white cross.
void DrawCloseButton(cairo_t* cr, double cx, double cy, double r);

/// A title ribbon: a band with folded tails at both ends, for screen and panel titles.
/// Returns the band where the words go.
Rect DrawRibbon(cairo_t* cr, Rect r, Color fill, Color edge);

/// A counter badge at the top of the screen: a deep blue pill with a white rim whose right part
/// stays empty for the white number the game writes at run time.
void DrawCounterBadge(cairo_t* cr, Rect r);

/// The red round badge for waiting gifts and draws; the number is written at run time.
void DrawRedBadge(cairo_t* cr, double cx, double cy, double r);

/// The progress bar's track (a sunken pill with a 6 px rim) and its fill. Give the fill the
/// track's inner rectangle (the track's minus 6 px) so it sits inside the rim.
void DrawBarTrack(cairo_t* cr, Rect r);
void DrawBarFill(cairo_t* cr, Rect r);

}  // namespace look
