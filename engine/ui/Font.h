// The lettering font (WQY Micro Hei, face 0 of assets/fonts/wqy-microhei.ttc) and its glyph
// atlas: glyphs are rendered by FreeType on first use into one shared texture, which grows when
// it fills up. Glyphs are kept per pixel size, so text drawn at the screen's scale stays sharp.
// Bold is synthetic (the outlines are thickened); the outline variant is the glyph stroked by
// a number of pixels, drawn behind the letter in a dark colour on coloured buttons.
// FreeType stays inside Font.cpp.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture;
}

namespace engine::ui {

/// One rendered glyph at one pixel size.
struct Glyph {
  /// Top-left of the bitmap in the atlas, pixels from the atlas's top-left (rgba row order).
  int atlasX = 0, atlasY = 0;
  /// Bitmap size in pixels (0 for blanks such as the space).
  int width = 0, height = 0;
  /// Bitmap offset from the pen on the baseline, pixels, y up (top is above the baseline).
  float left = 0, top = 0;
  /// How far the pen moves, pixels.
  float advance = 0;
};

struct FontMetrics {
  float ascender = 0;   ///< above the baseline, pixels
  float descender = 0;  ///< below the baseline, pixels (negative)
  float lineHeight = 0; ///< baseline to baseline, pixels
};

class Font {
 public:
  /// Where the game looks for its font: beside the resource folder (Resources::Root() +
  /// "/../fonts/wqy-microhei.ttc"), then the system's copy of WQY Micro Hei.
  static std::vector<std::string> DefaultPaths();

  /// Opens the first default path that works (logs an error if none does).
  Font();
  /// Opens a font file; check valid().
  explicit Font(const std::string& path, int faceIndex = 0);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool valid() const;
  const std::string& path() const;

  /// The glyph of a code point at a pixel size (1 … 512), rendered into the atlas on first use.
  /// outlinePx > 0 asks for the stroked outline variant. A character the font lacks gives the
  /// font's missing-glyph box. The reference stays valid until the next call.
  const Glyph& GetGlyph(char32_t codepoint, int pixelSize, bool bold, int outlinePx = 0);
  FontMetrics Metrics(int pixelSize);

  /// The atlas texture: white, alpha = glyph coverage; its version changes with its pixels.
  const std::shared_ptr<Texture>& atlas() const;
  /// Changes when the atlas had to be emptied (full at its largest size): glyph places from
  /// before are no longer valid.
  int generation() const;
  /// Glyphs in the atlas now.
  int glyphCount() const;
  /// Starts the atlas afresh at its first size, its memory given back: every glyph is rendered
  /// again on its next use (the generation changes). For a new screen, whose texts need few of
  /// the glyphs the screens before it left there.
  void Empty();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::ui
