// Lays screenshots out side by side, scaled down to one height, in rows: a contact sheet of the
// screen tour. usage: contact_sheet OUT.png THUMB_HEIGHT COLUMNS IN.png...
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "render/Texture.h"

// Loads every picture before laying anything out, because the widest thumbnail sets the width of
// all cells. Returns 2 for a bad command line and 1 when a picture cannot be read or the sheet
// cannot be written.
int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: contact_sheet OUT.png THUMB_HEIGHT COLUMNS IN.png...\n");
    return 2;
  }
  // atoi gives 0 for text that is no number; the lower limits keep the divisions below away from
  // zero.
  const int thumbH = std::max(16, std::atoi(argv[2]));
  const int columns = std::max(1, std::atoi(argv[3]));
  std::vector<std::shared_ptr<engine::Texture>> pictures;
  int thumbW = 0;
  for (int i = 4; i < argc; ++i) {
    std::string error;
    auto t = engine::Texture::LoadPng(argv[i], &error);
    if (!t || t->isEmpty || t->height <= 0) {
      std::fprintf(stderr, "%s: cannot read: %s\n", argv[i], error.c_str());
      return 1;
    }
    thumbW = std::max(thumbW, t->width * thumbH / t->height);
    pictures.push_back(t);
  }
  const int gap = 6;
  // Rounds up, so a part-filled last row counts: 7 pictures in 3 columns give (7 + 2) / 3 = 3
  // rows.
  const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
  const int w = columns * (thumbW + gap) + gap, h = rows * (thumbH + gap) + gap;
  engine::Texture sheet;
  sheet.width = w;
  sheet.height = h;
  // Fills all four channels with dark grey; the loop after it makes the alpha opaque.
  sheet.rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 40);
  for (size_t i = 3; i < sheet.rgba.size(); i += 4) sheet.rgba[i] = 255;
  for (size_t k = 0; k < pictures.size(); ++k) {
    const engine::Texture& p = *pictures[k];
    // Can be less than thumbW; such a picture sits at the left of its cell and the background
    // shows beside it.
    const int tw = p.width * thumbH / p.height;
    const int x0 = gap + static_cast<int>(k % static_cast<size_t>(columns)) * (thumbW + gap);
    const int y0 = gap + static_cast<int>(k / static_cast<size_t>(columns)) * (thumbH + gap);
    // Each thumbnail pixel is the average of the source pixels it covers.
    for (int y = 0; y < thumbH; ++y)
      for (int x = 0; x < tw; ++x) {
        // At width 540 shrunk to 180, x = 1 covers columns 3 to 5. The max keeps at least one
        // column when a picture is enlarged.
        const int sx0 = x * p.width / tw, sx1 = std::max(sx0 + 1, (x + 1) * p.width / tw);
        const int sy0 = y * p.height / thumbH, sy1 = std::max(sy0 + 1, (y + 1) * p.height / thumbH);
        unsigned sum[3] = {0, 0, 0}, n = 0;
        // Steps by two both ways, so columns 3 to 5 contribute 3 and 5, which saves most of the
        // reading.
        for (int sy = sy0; sy < sy1; sy += 2)
          for (int sx = sx0; sx < sx1; sx += 2) {
            const size_t s = (static_cast<size_t>(sy) * static_cast<size_t>(p.width) + static_cast<size_t>(sx)) * 4;
            for (int c = 0; c < 3; ++c) sum[c] += p.rgba[s + static_cast<size_t>(c)];
            ++n;
          }
        const size_t d = (static_cast<size_t>(y0 + y) * static_cast<size_t>(w) + static_cast<size_t>(x0 + x)) * 4;
        for (int c = 0; c < 3; ++c) sheet.rgba[d + static_cast<size_t>(c)] = static_cast<uint8_t>(sum[c] / std::max(1u, n));
      }
  }
  std::string error;
  if (!sheet.SavePng(argv[1], &error)) {
    std::fprintf(stderr, "%s: not written: %s\n", argv[1], error.c_str());
    return 1;
  }
  std::printf("%s: %zu pictures, %dx%d\n", argv[1], pictures.size(), w, h);
  return 0;
}
