// Where the hub puts its carousel and its mystery box for a window shape. The camera always shows
// 24 world units across, so a tall phone sees more of the carousel than a tablet does; the focus
// line and the distance between entries are chosen per shape so that, with the carousel at rest,
// no model reaches up under the gold and star counters, the focused dinosaur's name and go button
// are on the screen, and there is room for the mystery box between the counters and the go
// button or below it (where no other control of the hub is).
//
// Units: world units, measured from the camera's centre, y up. The hub's entry overlays, counters
// and mystery box are on canvases that match the screen width, where a world unit is always
// kCanvasUnitsPerWorldUnit canvas units.
#pragma once

namespace content {

struct HubShape {
  float width = 540, height = 960;  ///< screen pixels
  float topInset = 0;               ///< pixels of the screen above the safe area (a notch)
  float bottomInset = 0;            ///< pixels below the safe area
  float modelLow = -3.7f;           ///< lowest point of any entry's model, entry-local, at scale 1
  float modelHigh = 3.7f;           ///< highest point
};

struct HubLayout {
  float focusY = 0.52f;   ///< the carousel's focus line, a fraction of the screen height from the bottom
  float interval = 13;    ///< world units between neighbouring entries
  float focusLine = 0;    ///< the focus line's height above the camera's centre
  float hudBottom = 0;    ///< the lower edge of the counters' band
  float goTop = 0;        ///< the upper edge of the focused entry's go (or lock) button
  float goBottom = 0;     ///< its lower edge
  /// The room for the mystery box, with a finger's width to spare from the go button and the
  /// counters: the larger of the room above the go button and the room below it.
  float mysteryTop = 0, mysteryBottom = 0;
  bool fits = true;       ///< false when no layout keeps every rule (then the defaults are used)
};

// The entry overlay, in its canvas units (see kCanvasUnitsPerWorldUnit), from the entry's centre.
inline constexpr float kCanvasUnitsPerWorldUnit = 45.0f;
inline constexpr float kHalfWorldWidth = 12.0f;
/// The counters and the settings button take this much of the canvas below the safe area's top.
inline constexpr float kHudBandHeight = 180.0f;
/// The name label's centre above the entry, its text's half height, the go button's centre below
/// the entry and its half height.
inline constexpr float kNameOffset = 1.3f * 3.7f * kCanvasUnitsPerWorldUnit + 70.0f;
inline constexpr float kNameHalfHeight = 45.0f;
inline constexpr float kGoOffset = 1.3f * 3.7f * kCanvasUnitsPerWorldUnit + 40.0f;
inline constexpr float kGoHalfHeight = 80.0f;

/// The layout for a shape: the one nearest the defaults (focus line at 0.52 of the height,
/// 13 units between entries) that keeps every rule above.
HubLayout FitHub(const HubShape& shape);

}  // namespace content
