// Checks a screenshot: it has the expected size and is not a single colour.
// usage: png_check FILE WIDTH HEIGHT
#include <cstdio>
#include <cstdlib>
#include <set>

#include "render/Texture.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: png_check FILE WIDTH HEIGHT\n");
    // Status 2 marks a wrong call; a picture that fails a check gives 1.
    return 2;
  }
  std::string error;
  auto tex = engine::Texture::LoadPng(argv[1], &error);
  if (!tex || tex->isEmpty) {
    std::fprintf(stderr, "%s: cannot read: %s\n", argv[1], error.c_str());
    return 1;
  }
  int w = std::atoi(argv[2]), h = std::atoi(argv[3]);
  if (tex->width != w || tex->height != h) {
    std::fprintf(stderr, "%s: %dx%d, expected %dx%d\n", argv[1], tex->width, tex->height, w, h);
    return 1;
  }
  std::set<unsigned> colours;
  // Looks at every seventh pixel (28 bytes of RGBA) and stops once 64 colours are found, so a busy
  // picture ends early. Alpha is left out of the key.
  for (size_t i = 0; i + 3 < tex->rgba.size() && colours.size() < 64; i += 4 * 7)
    colours.insert(tex->rgba[i] << 16 | tex->rgba[i + 1] << 8 | tex->rgba[i + 2]);
  // This limit must stay at or below the 64 where counting stops, or every picture would fail.
  if (colours.size() < 16) {
    std::fprintf(stderr, "%s: only %zu colours: looks blank\n", argv[1], colours.size());
    return 1;
  }
  std::printf("%s: %dx%d, %zu+ colours\n", argv[1], w, h, colours.size());
  return 0;
}
