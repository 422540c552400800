// Colours of the game's look: one palette shared by every generated picture, so that panels,
// buttons and icons drawn for different screens match.
#pragma once

#include <cstdint>

namespace look {

struct Color {
  double r = 0, g = 0, b = 0, a = 1;
};

/// A colour from 0xRRGGBB, e.g. Hex(0xFFC93C).
constexpr Color Hex(std::uint32_t rgb, double alpha = 1.0) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

/// Linear mix: t = 0 gives a, t = 1 gives b.
constexpr Color Mix(Color a, Color b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}
constexpr Color Darker(Color c, double t) { return Mix(c, Color{0, 0, 0, c.a}, t); }
constexpr Color Lighter(Color c, double t) { return Mix(c, Color{1, 1, 1, c.a}, t); }
constexpr Color WithAlpha(Color c, double a) { return {c.r, c.g, c.b, a}; }

// The colours of one button kind: a gradient body, the 6 px outline, and the outline of the
// lettering on it (darker than the body so white words stay readable for small children).
struct ButtonColors {
  Color top, bottom, edge, letterOutline;
};

namespace palette {
inline constexpr Color white = Hex(0xFFFFFF);
inline constexpr Color ink = Hex(0x4A2A12);  // dark brown: words on cream, outlines of icons
inline constexpr Color cream = Hex(0xFFF5DE);
inline constexpr Color creamEdge = Hex(0xD9A864);
inline constexpr Color lightBlue = Hex(0xDDF1FF);
inline constexpr Color lightBlueEdge = Hex(0x6FA9DE);

inline constexpr ButtonColors claim{Hex(0xFFD54A), Hex(0xFF9421), Hex(0xC0600A), Hex(0x8A3F00)};
inline constexpr ButtonColors go{Hex(0x8CE564), Hex(0x3CB43C), Hex(0x23812B), Hex(0x15561B)};
inline constexpr ButtonColors neutral{Hex(0x7DCEFF), Hex(0x2F8FEA), Hex(0x1C5EAE), Hex(0x0F3B73)};
inline constexpr ButtonColors locked{Hex(0xD5DAE1), Hex(0x9AA3AF), Hex(0x68707C), Hex(0x434953)};
inline constexpr ButtonColors close{Hex(0xFF8676), Hex(0xE8433A), Hex(0xA62A22), Hex(0x6E1410)};

inline constexpr Color goldLight = Hex(0xFFF08A);
inline constexpr Color gold = Hex(0xFFC928);
inline constexpr Color goldRim = Hex(0xF2A01E);
inline constexpr Color goldEdge = Hex(0xB0650A);

inline constexpr Color starFill = Hex(0xFFDB3B);
inline constexpr Color starLight = Hex(0xFFF49A);
inline constexpr Color starOutline = Hex(0xF0861C);

inline constexpr Color heartRed = Hex(0xFF4D5E);
inline constexpr Color heartEdge = Hex(0xB3203A);
inline constexpr Color giftRed = Hex(0xFF5B6B);
inline constexpr Color giftEdge = Hex(0xB8283A);
inline constexpr Color ribbon = Hex(0xFFD84A);
inline constexpr Color ribbonEdge = Hex(0xD08A12);
inline constexpr Color wood = Hex(0xC9783A);
inline constexpr Color woodDark = Hex(0x8A4A1E);
inline constexpr Color steel = Hex(0xCBD2DC);
inline constexpr Color steelEdge = Hex(0x5E6672);
inline constexpr Color joint = Hex(0x4B5260);   // dark grey joints and pistons of the dinosaurs
inline constexpr Color eyeGlow = Hex(0x6FF7FF);
}  // namespace palette

}  // namespace look
