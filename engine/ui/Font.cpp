// FreeType glyph rendering and the shelf-packed glyph atlas.
#include "ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include FT_SYNTHESIS_H

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "core/Log.h"
#include "core/Resource.h"
#include "render/Texture.h"

namespace engine::ui {

namespace {

// Renders glyphs with FreeType on first request, packs their coverage into one alpha texture and
// remembers where each one went. A request goes from the cache lookup to Render, which sets the
// face size, rasterises the plain, bold or stroked shape and hands the bitmap to Blit; Blit asks
// Allocate for a place and copies the rows in. Allocate fills horizontal shelves and, when none
// has room, enlarges the texture or empties it. Emptying drops the cache and the shelves together
// and raises the generation, so positions held from before must be fetched again.
constexpr int kInitialAtlasSize = 512;
constexpr int kMaxAtlasSize = 4096;
constexpr int kMaxPixelSize = 512;
// Empty pixels around every glyph, so bilinear sampling never picks up a neighbour.
constexpr int kGutter = 1;
// A glyph goes onto an existing shelf only if it uses most of the shelf's height.
constexpr float kShelfFit = 0.7f;

bool IsFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Each parameter gets its own bits: code point 0–20, pixel size 21–30, bold 31, outline 32–39. The
// size field holds at most 1023, so raising kMaxPixelSize (512) beyond that would spill into the
// bold bit.
uint64_t GlyphKey(char32_t cp, int px, bool bold, int outlinePx) {
  return static_cast<uint64_t>(cp) | (static_cast<uint64_t>(px) << 21) | (static_cast<uint64_t>(bold ? 1 : 0) << 31) |
         (static_cast<uint64_t>(outlinePx & 0xFF) << 32);
}

// A horizontal strip of the atlas: y is its top row, height is fixed by the glyph that opened it,
// and x is the first free column.
struct Shelf {
  int y = 0, height = 0, x = 0;
};

}  // namespace

struct Font::Impl {
  std::string path;
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  FT_Stroker stroker = nullptr;
  int currentPx = 0;
  std::unordered_map<uint64_t, Glyph> glyphs;
  std::unordered_map<int, FontMetrics> metrics;
  std::shared_ptr<Texture> atlas;
  std::vector<Shelf> shelves;
  int nextShelfY = 0;
  int generation = 0;
  Glyph blank;

  // The stroker and the face belong to the library, so they must be released before it. The null
  // checks cover an Open that stopped part way.
  ~Impl() {
    if (stroker) FT_Stroker_Done(stroker);
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }

  bool Open(const std::string& p, int faceIndex) {
    path = p;
    if (!IsFile(p)) return false;
    if (FT_Init_FreeType(&library) != 0) return false;
    if (FT_New_Face(library, p.c_str(), faceIndex, &face) != 0) {
      face = nullptr;
      return false;
    }
    FT_Stroker_New(library, &stroker);
    atlas = Texture::CreateAlpha(kInitialAtlasSize, kInitialAtlasSize);
    atlas->name = "font atlas";
    return true;
  }

  void SetSize(int px) {
    if (px == currentPx) return;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
    currentPx = px;
  }

  // A free spot of w × h pixels (gutter included) in the atlas; grows or, at the largest size,
  // empties it. False only for a glyph larger than the largest atlas.
  bool Allocate(int w, int h, int& outX, int& outY) {
    if (w > kMaxAtlasSize || h > kMaxAtlasSize) return false;
    for (int attempt = 0; attempt < 16; ++attempt) {
      for (Shelf& s : shelves) {
        // For a shelf 30 high the lower bound is about 21: a glyph 22 high goes in, while one 12
        // high would waste too much and one 31 high does not fit.
        if (h <= s.height && h >= s.height * kShelfFit && s.x + w <= atlas->width) {
          outX = s.x;
          outY = s.y;
          s.x += w;
          return true;
        }
      }
      if (nextShelfY + h <= atlas->height && w <= atlas->width) {
        shelves.push_back(Shelf{nextShelfY, h, w});
        outX = 0;
        outY = nextShelfY;
        nextShelfY += h;
        return true;
      }
      // Every retry looks at the shelves again, because a wider atlas gives them new room on the
      // right. From 512 × 512, six doublings reach 4096 × 4096 and a Reset then frees everything,
      // well within the sixteen attempts.
      if (!Grow()) Reset();
    }
    return false;
  }

  bool Grow() {
    int w = atlas->width, h = atlas->height;
    if (w >= kMaxAtlasSize && h >= kMaxAtlasSize) return false;
    // The sides double in turn: 512 × 512, 512 × 1024, 1024 × 1024 and so on. Glyph pixel
    // positions survive, so the generation stays the same, but texture coordinates already divided
    // by the old size do not.
    if (h <= w && h < kMaxAtlasSize) {
      // Rows are stored top first, so new rows go at the end and old glyphs keep their places.
      atlas->alpha.resize(static_cast<size_t>(w) * h * 2, 0);
      atlas->height = h * 2;
    } else {
      // A new width changes where each row starts, so rows are copied one by one: at width 512,
      // row 3 moves from offset 1536 to 3072.
      std::vector<uint8_t> wider(static_cast<size_t>(w) * 2 * h, 0);
      for (int y = 0; y < h; ++y)
        std::memcpy(&wider[static_cast<size_t>(y) * w * 2], &atlas->alpha[static_cast<size_t>(y) * w], static_cast<size_t>(w));
      atlas->alpha.swap(wider);
      atlas->width = w * 2;
    }
    atlas->Apply();
    return true;
  }

  void Reset() {
    Log::Warning("font atlas full at its largest size; starting it afresh");
    Forget();
    std::fill(atlas->alpha.begin(), atlas->alpha.end(), 0);
    atlas->Apply();
  }

  // Every glyph gone from the atlas; the pixels are the caller's to clear.
  void Forget() {
    // The metrics cache is kept, since it depends on the pixel size and not on atlas places.
    glyphs.clear();
    shelves.clear();
    nextShelfY = 0;
    ++generation;
  }

  void Blit(const FT_Bitmap& bm, Glyph& g) {
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    if (g.width == 0 || g.height == 0 || bm.pixel_mode != FT_PIXEL_MODE_GRAY) {
      g.width = g.height = 0;
      return;
    }
    int x = 0, y = 0;
    // A glyph that cannot be placed becomes a blank, but keeps the advance set by Render, so the
    // text around it keeps its spacing.
    if (!Allocate(g.width + 2 * kGutter, g.height + 2 * kGutter, x, y)) {
      g.width = g.height = 0;
      return;
    }
    g.atlasX = x + kGutter;
    g.atlasY = y + kGutter;
    // Read only after Allocate, which may have widened the atlas; an older width would scatter the
    // rows.
    int aw = atlas->width;
    for (int row = 0; row < g.height; ++row) {
      // A negative pitch means the bitmap is stored bottom row first, so the top row is the last
      // one in the buffer.
      const unsigned char* src = bm.pitch >= 0 ? bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch
                                               : bm.buffer + static_cast<ptrdiff_t>(g.height - 1 - row) * -bm.pitch;
      std::memcpy(&atlas->alpha[static_cast<size_t>(g.atlasY + row) * aw + g.atlasX], src, static_cast<size_t>(g.width));
    }
    atlas->Apply();
  }

  Glyph Render(char32_t cp, int px, bool bold, int outlinePx) {
    Glyph g;
    SetSize(px);
    FT_UInt index = FT_Get_Char_Index(face, cp);
    // Embedded bitmaps are skipped because emboldening and stroking need outlines.
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP) != 0) {
      g.advance = px * 0.5f;
      return g;
    }
    FT_GlyphSlot slot = face->glyph;
    if (bold && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_GlyphSlot_Embolden(slot);
    // Taken after emboldening, which also widens the advance. FreeType counts in 1/64 pixel: 1472
    // gives 23 pixels.
    g.advance = static_cast<float>(slot->advance.x) / 64.0f;
    if (outlinePx > 0 && stroker && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
      FT_Glyph glyph = nullptr;
      if (FT_Get_Glyph(slot, &glyph) != 0) return g;
      // The radius is in 1/64 pixel too, so an outline of 3 pixels is passed as 192.
      FT_Stroker_Set(stroker, static_cast<FT_Fixed>(outlinePx) * 64, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
      // Both calls replace the glyph and free the one they were given when they succeed, so a
      // single FT_Done_Glyph below is right on success and on failure.
      if (FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1) == 0 && FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
        auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(glyph);
        g.left = static_cast<float>(bitmapGlyph->left);
        g.top = static_cast<float>(bitmapGlyph->top);
        Blit(bitmapGlyph->bitmap, g);
      }
      FT_Done_Glyph(glyph);
      return g;
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return g;
    g.left = static_cast<float>(slot->bitmap_left);
    g.top = static_cast<float>(slot->bitmap_top);
    Blit(slot->bitmap, g);
    return g;
  }
};

std::vector<std::string> Font::DefaultPaths() {
  return {Resources::Root() + "/../fonts/wqy-microhei.ttc", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};
}

Font::Font() : impl_(std::make_unique<Impl>()) {
  for (const std::string& p : DefaultPaths()) {
    // A fresh Impl for each path releases whatever a failed Open left behind.
    impl_ = std::make_unique<Impl>();
    if (impl_->Open(p, 0)) return;
  }
  Log::Error("the lettering font was not found (looked for " + DefaultPaths().front() + "); texts stay blank");
}

Font::Font(const std::string& path, int faceIndex) : impl_(std::make_unique<Impl>()) {
  if (!impl_->Open(path, faceIndex)) Log::Error("cannot open the font " + path + "; texts stay blank");
}

Font::~Font() = default;

bool Font::valid() const { return impl_->face != nullptr; }
const std::string& Font::path() const { return impl_->path; }

const Glyph& Font::GetGlyph(char32_t cp, int px, bool bold, int outlinePx) {
  if (!valid()) {
    impl_->blank = Glyph{};
    // Half the pixel size stands in for the advance (24 gives 12), so layout still gets widths
    // without a font.
    impl_->blank.advance = std::clamp(px, 1, kMaxPixelSize) * 0.5f;
    return impl_->blank;
  }
  px = std::clamp(px, 1, kMaxPixelSize);
  outlinePx = std::clamp(outlinePx, 0, 255);
  uint64_t key = GlyphKey(cp, px, bold, outlinePx);
  auto it = impl_->glyphs.find(key);
  if (it != impl_->glyphs.end()) return it->second;
  // Render may empty the cache, so the glyph is inserted only afterwards and the iterator from the
  // lookup is not reused.
  Glyph g = impl_->Render(cp, px, bold, outlinePx);
  return impl_->glyphs.emplace(key, g).first->second;
}

FontMetrics Font::Metrics(int px) {
  px = std::clamp(px, 1, kMaxPixelSize);
  auto it = impl_->metrics.find(px);
  if (it != impl_->metrics.end()) return it->second;
  FontMetrics m;
  if (!valid()) {
    m.ascender = px * 0.8f;
    m.descender = -px * 0.2f;
    m.lineHeight = static_cast<float>(px);
  } else {
    impl_->SetSize(px);
    const FT_Size_Metrics& sm = impl_->face->size->metrics;
    m.ascender = static_cast<float>(sm.ascender) / 64.0f;
    m.descender = static_cast<float>(sm.descender) / 64.0f;
    m.lineHeight = static_cast<float>(sm.height) / 64.0f;
  }
  impl_->metrics.emplace(px, m);
  return m;
}

const std::shared_ptr<Texture>& Font::atlas() const {
  // A font that failed to open has no atlas, so a 1 × 1 texture is made to keep the result
  // non-null.
  if (!impl_->atlas) impl_->atlas = Texture::CreateAlpha(1, 1);
  return impl_->atlas;
}

int Font::generation() const { return impl_->generation; }
int Font::glyphCount() const { return static_cast<int>(impl_->glyphs.size()); }

void Font::Empty() {
  if (!impl_->atlas) return;
  impl_->Forget();
  Texture& atlas = *impl_->atlas;
  // A new buffer, not a cleared one: the grown buffer's memory goes back.
  std::vector<uint8_t>(static_cast<size_t>(kInitialAtlasSize) * kInitialAtlasSize, 0).swap(atlas.alpha);
  // The size must match the new buffer, since Allocate and Blit compute limits and offsets from
  // it.
  atlas.width = atlas.height = kInitialAtlasSize;
  atlas.Apply();
}

}  // namespace engine::ui
