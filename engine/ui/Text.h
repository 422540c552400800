// Lettering on the user interface: UTF-8 text (Chinese and English) in WQY Micro Hei, laid out
// in the element's rectangle with wrapping at spaces and between Chinese characters, aligned by
// one of nine anchors. Glyphs are rendered at the screen size of the text (fontSize × canvas
// scale) so they stay sharp; the layout is kept until the text or its look changes, so a steady
// screen costs no layout work and no memory each frame.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ui/Graphic.h"

namespace engine {

class Texture;

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
 public:
  /// UTF-8; "\n" starts a new line.
  std::string text;
  /// Letter size in canvas units (the height of the font's em square).
  int fontSize = 40;
  TextAnchor alignment = TextAnchor::UpperLeft;
  /// Synthetic bold (thickened outlines).
  bool bold = false;
  /// Multiplies the font's line height.
  float lineSpacing = 1.0f;
  /// Wrap: lines break to fit the rectangle's width; Overflow: only at "\n".
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  /// Truncate: lines that do not fit the rectangle's height are not drawn.
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
  /// A dark rim around every letter (white lettering on coloured buttons).
  bool outline = false;
  Color outlineColor{0.18f, 0.11f, 0.06f, 1.0f};
  /// Rim thickness in canvas units.
  float outlineWidth = 3.0f;
  /// UTF-8 characters the text may come to show (a countdown's or a counter's digits): their
  /// glyphs are rendered with the text's first layout at each size, so that a value changing
  /// in play renders no glyph of its own then.
  std::string prepareGlyphs;

  /// Lines, glyphs (letters drawn, outline rims not counted) and size of the text block in
  /// canvas units, from the last layout (the last frame it was drawn, or preferredWidth).
  int lineCount() const { return lineCount_; }
  int glyphCount() const { return glyphCount_; }
  Vector2 renderedSize() const { return renderedSize_; }
  /// Width and height the text needs without wrapping, canvas units.
  float preferredWidth();
  float preferredHeight();

  void Prepare(float canvasScale, const Rect& rect) override;
  void Populate(ui::UiMeshWriter& out, const Rect& rect) const override;

 private:
  struct Quad {
    Vector2 min, max;  // local, canvas units
    int atlasX, atlasY, width, height;
    bool rim;
  };
  struct LayoutKey {
    std::string text;
    int pixelSize = -1, rimPixels = 0, generation = -1;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode wrap = HorizontalWrapMode::Wrap;
    VerticalWrapMode vertical = VerticalWrapMode::Overflow;
    float lineSpacing = 1, scale = 1;
    Rect rect;
    bool operator==(const LayoutKey&) const = default;
  };
  struct Line {
    uint32_t begin, end;
    float width;
  };
  void Layout(float canvasScale, const Rect& rect, bool wrap);

  LayoutKey key_;
  struct PreparedKey {
    std::string characters;
    int pixelSize = -1, rimPixels = 0, generation = -1;
    bool bold = false;
    bool operator==(const PreparedKey&) const = default;
  };
  PreparedKey prepared_;
  std::vector<Quad> quads_;
  std::vector<char32_t> codepoints_;  // scratch, kept for its memory
  std::vector<float> advances_;       // scratch
  std::vector<Line> lines_;           // scratch
  std::shared_ptr<Texture> atlas_;
  int lineCount_ = 0, glyphCount_ = 0;
  Vector2 renderedSize_{0.0f};
};

}  // namespace engine
