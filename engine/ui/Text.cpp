// Text layout: line breaking, alignment and the glyph quads, cached until something changes.
#include "ui/Text.h"

#include <algorithm>
#include <cmath>

#include "render/Texture.h"
#include "ui/Canvas.h"
#include "ui/Font.h"
#include "ui/RectTransform.h"
#include "ui/UiSystem.h"
#include "ui/Utf8.h"

namespace engine {

namespace {

// Turns a UTF-8 string into cached glyph quads and hands them to the mesh writer. Prepare calls
// Layout, which compares the settings with key_ and, on a difference, decodes the text, breaks it
// into lines, aligns them and fills quads_. Populate then just draws quads_, so Prepare has to
// come first. The font's generation is part of the key, because a change of it makes the stored
// atlas places out of date. preferredWidth and preferredHeight go through the same Layout and
// cache.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Chinese, Japanese and Korean characters and their punctuation: a line may break on either
// side of each one.
bool IsWide(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Punctuation that must not start a line, and opening marks that must not end one.
bool NoBreakBefore(char32_t c) {
  switch (c) {
    case U',': case U'.': case U'!': case U'?': case U';': case U':': case U')': case U']': case U'}':
    case 0xFF0C: case 0x3002: case 0xFF01: case 0xFF1F: case 0x3001: case 0xFF1B: case 0xFF1A:
    case 0x201D: case 0x2019: case 0xFF09: case 0x300B: case 0x300D: case 0x300F: case 0x3011:
    case 0x2026:
      return true;
    default:
      return false;
  }
}
bool NoBreakAfter(char32_t c) {
  switch (c) {
    case U'(': case U'[': case U'{': case 0x201C: case 0x2018: case 0xFF08: case 0x300A: case 0x300C:
    case 0x300E: case 0x3010:
      return true;
    default:
      return false;
  }
}

bool CanBreakBetween(char32_t prev, char32_t cur) {
  if (IsSpace(cur)) return false;  // spaces stay on the line they follow
  if (NoBreakBefore(cur) || NoBreakAfter(prev)) return false;
  // Latin text breaks only after a space, while a wide character allows a break on either side.
  // The punctuation tests above come first and win, so a full stop 0x3002 stays with the character
  // before it.
  return IsSpace(prev) || IsWide(prev) || IsWide(cur);
}

// Both helpers rely on TextAnchor running row by row, three values to a row: 5 gives 5 % 3 = 2,
// right, and 5 / 3 = 1, middle.
int HorizontalPart(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int VerticalPart(TextAnchor a) { return static_cast<int>(a) / 3; }    // 0 upper, 1 middle, 2 lower

}  // namespace

void Text::Prepare(float canvasScale, const Rect& rect) {
  Layout(canvasScale, rect, horizontalOverflow == HorizontalWrapMode::Wrap);
}

void Text::Layout(float scale, const Rect& rect, bool wrap) {
  ui::Font& font = ui::UiSystem::Get().font();
  if (scale <= 0) scale = 1;
  LayoutKey key;
  // Built field by field so the string assignment reuses key_'s memory when nothing changed.
  key.pixelSize = std::clamp(static_cast<int>(std::lround(fontSize * scale)), 1, 512);
  // An outline that would round to nothing still gets one pixel, because 0 means no rim pass.
  key.rimPixels = outline ? std::max(1, static_cast<int>(std::lround(outlineWidth * scale))) : 0;
  key.bold = bold;
  key.alignment = alignment;
  key.wrap = wrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
  key.vertical = verticalOverflow;
  key.lineSpacing = lineSpacing;
  key.scale = scale;
  key.rect = rect;
  atlas_ = font.atlas();
  // A second try is needed only when rendering glyphs changed the font's generation. If it changes
  // again, key_ keeps the older number and the next call does not match it, so the layout is
  // redone then.
  for (int attempt = 0; attempt < 2; ++attempt) {
    key.generation = font.generation();
    // The text is compared directly, since key.text is filled only when a layout completes.
    bool same = key_.text == text && key_.pixelSize == key.pixelSize && key_.rimPixels == key.rimPixels &&
                key_.bold == key.bold && key_.alignment == key.alignment && key_.wrap == key.wrap &&
                key_.vertical == key.vertical && key_.lineSpacing == key.lineSpacing && key_.scale == key.scale &&
                key_.rect == key.rect && key_.generation == key.generation;
    if (same) return;

    int px = key.pixelSize;
    if (!prepareGlyphs.empty() &&
        !(prepared_.characters == prepareGlyphs && prepared_.pixelSize == px && prepared_.rimPixels == key.rimPixels &&
          prepared_.bold == bold && prepared_.generation == key.generation)) {
      for (size_t pos = 0; pos < prepareGlyphs.size();) {
        const char32_t c = ui::DecodeUtf8(prepareGlyphs, pos);
        font.GetGlyph(c, px, bold);
        if (key.rimPixels > 0) font.GetGlyph(c, px, bold, key.rimPixels);
      }
      prepared_.characters = prepareGlyphs;
      prepared_.pixelSize = px;
      prepared_.rimPixels = key.rimPixels;
      prepared_.bold = bold;
      prepared_.generation = font.generation();
      // Rendering them may have emptied a full atlas: the layout below starts from the new one.
      key.generation = font.generation();
    }
    float maxWidth = rect.width * scale;
    float maxHeight = rect.height * scale;

    codepoints_.clear();
    for (size_t pos = 0; pos < text.size();) codepoints_.push_back(ui::DecodeUtf8(text, pos));
    advances_.clear();
    for (char32_t c : codepoints_) advances_.push_back(c == U'\n' ? 0.0f : font.GetGlyph(c, px, bold).advance);

    // Greedy line breaking.
    lines_.clear();
    const uint32_t n = static_cast<uint32_t>(codepoints_.size());
    auto widthOf = [&](uint32_t b, uint32_t e) {
      while (e > b && IsSpace(codepoints_[e - 1])) --e;  // trailing spaces take no room
      float w = 0;
      for (uint32_t i = b; i < e; ++i) w += advances_[i];
      return w;
    };
    uint32_t lineBegin = 0;
    uint32_t lastBreak = 0;  // 0 = none on this line (a break at the line's start is no break)
    float x = 0;
    for (uint32_t i = 0; i < n; ++i) {
      char32_t c = codepoints_[i];
      if (c == U'\n') {
        lines_.push_back({lineBegin, i, widthOf(lineBegin, i)});
        lineBegin = i + 1;
        lastBreak = 0;
        x = 0;
        continue;
      }
      if (i > lineBegin && CanBreakBetween(codepoints_[i - 1], c)) lastBreak = i;
      // A space never triggers a wrap, and i > lineBegin keeps at least one character on each
      // wrapped line; the 0.01 absorbs rounding.
      if (wrap && maxWidth > 0 && i > lineBegin && !IsSpace(c) && x + advances_[i] > maxWidth + 0.01f) {
        // Without a break the word is split at i. With advances of 10 and a width of 45, "ab cd
        // ef" overflows at d (40 + 10), ends the first line at index 3 and carries c over.
        uint32_t end = lastBreak > lineBegin ? lastBreak : i;
        lines_.push_back({lineBegin, end, widthOf(lineBegin, end)});
        lineBegin = end;
        while (lineBegin < i && IsSpace(codepoints_[lineBegin])) ++lineBegin;
        lastBreak = 0;
        x = 0;
        for (uint32_t k = lineBegin; k < i; ++k) x += advances_[k];
      }
      x += advances_[i];
    }
    // Runs for empty text and after a final newline too, giving an empty last line.
    lines_.push_back({lineBegin, n, widthOf(lineBegin, n)});

    ui::FontMetrics m = font.Metrics(px);
    float lineAdvance = m.lineHeight * lineSpacing;
    float glyphBox = m.ascender - m.descender;
    size_t shown = lines_.size();
    // Lines are dropped whole. With a line advance of 30, a glyph box of 26 and a height of 90,
    // three lines need 86 and fit, while a fourth would need 116.
    if (verticalOverflow == VerticalWrapMode::Truncate) {
      shown = 0;
      while (shown < lines_.size() && shown * lineAdvance + glyphBox <= maxHeight + 0.5f) ++shown;
    }
    float blockHeight = shown > 0 ? (static_cast<float>(shown) - 1) * lineAdvance + glyphBox : 0;
    float top = 0;  // distance of the block's top below the rectangle's top, pixels
    // Half the spare height goes above; when the block is taller than the rectangle this is
    // negative and the text spills evenly over both edges.
    if (VerticalPart(alignment) == 1) top = (maxHeight - blockHeight) * 0.5f;
    if (VerticalPart(alignment) == 2) top = maxHeight - blockHeight;

    quads_.clear();
    glyphCount_ = 0;
    float widest = 0;
    // Rims first, so that no letter's rim covers its neighbour's face.
    for (int pass = key.rimPixels > 0 ? 0 : 1; pass < 2; ++pass) {
      bool rim = pass == 0;
      for (size_t li = 0; li < shown; ++li) {
        const Line& line = lines_[li];
        widest = std::max(widest, line.width);
        float lineX = 0;
        if (HorizontalPart(alignment) == 1) lineX = (maxWidth - line.width) * 0.5f;
        if (HorizontalPart(alignment) == 2) lineX = maxWidth - line.width;
        // Counted up from the rectangle's bottom, since y points up, while lines are numbered from
        // the top.
        float baseline = maxHeight - top - m.ascender - static_cast<float>(li) * lineAdvance;
        float pen = lineX;
        for (uint32_t i = line.begin; i < line.end; ++i) {
          char32_t c = codepoints_[i];
          const ui::Glyph& g = font.GetGlyph(c, px, bold, rim ? key.rimPixels : 0);
          if (g.width > 0 && g.height > 0) {
            float x0 = pen + g.left, y1 = baseline + g.top;
            Quad q;
            q.min = Vector2(rect.x + x0 / scale, rect.y + (y1 - g.height) / scale);
            q.max = Vector2(rect.x + (x0 + g.width) / scale, rect.y + y1 / scale);
            q.atlasX = g.atlasX;
            q.atlasY = g.atlasY;
            q.width = g.width;
            q.height = g.height;
            q.rim = rim;
            quads_.push_back(q);
            if (!rim) ++glyphCount_;
          }
          // Both passes step by the face advances, so each rim stays with its own letter, and
          // glyphs without pixels still move the pen.
          pen += advances_[i];
        }
      }
    }
    lineCount_ = static_cast<int>(shown);
    renderedSize_ = Vector2(widest, blockHeight) / scale;
    key.text = text;
    key_ = key;
    // Rendering new glyphs may have emptied the atlas under the earlier ones: lay out again.
    if (font.generation() == key.generation) return;
  }
}

float Text::preferredWidth() {
  Canvas* c = canvas();
  float scale = c ? c->scaleFactor() : 1.0f;
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect{};
  // Measuring without wrapping replaces the cached quads, so Prepare must run again before
  // Populate when the text wraps.
  Layout(scale, r, false);
  return renderedSize_.x;
}

float Text::preferredHeight() {
  Canvas* c = canvas();
  float scale = c ? c->scaleFactor() : 1.0f;
  RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect{};
  Layout(scale, r, horizontalOverflow == HorizontalWrapMode::Wrap);
  return renderedSize_.y;
}

// Draws the cached quads, which already hold the rectangle's position, so rect is unused here.
// Colours are applied now and are not in the layout key, so changing one needs no new layout.
void Text::Populate(ui::UiMeshWriter& out, const Rect& rect) const {
  if (quads_.empty() || !atlas_ || color.a <= 0 || out.tint().a <= 0) return;
  out.SetTexture(atlas_);
  float aw = static_cast<float>(atlas_->width), ah = static_cast<float>(atlas_->height);
  // The rim fades with the face because the two alphas are multiplied: 0.5 and 0.5 give 0.25.
  Color rimColor(outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * color.a);
  for (const Quad& q : quads_) {
    // Atlas places count from the top row; texture coordinates from the bottom.
    Vector2 uvMin(q.atlasX / aw, 1.0f - (q.atlasY + q.height) / ah);
    Vector2 uvMax((q.atlasX + q.width) / aw, 1.0f - q.atlasY / ah);
    out.AddQuad(q.min, q.max, uvMin, uvMax, q.rim ? rimColor : color);
  }
}

}  // namespace engine
