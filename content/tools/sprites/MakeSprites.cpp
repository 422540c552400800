// Build step: draws every picture of the manifest into <asset dir>/res/<path>.png and then
// lists them in <asset dir>/manifest/sprites.txt (path, width, height, tab-separated).
//   make_sprites <asset dir> [--sheet <contact sheet.png>]
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "common/OutputList.h"
#include "look/Canvas.h"
#include "sprites/ContactSheet.h"
#include "sprites/Manifest.h"

namespace fs = std::filesystem;

// Exit code 2 means a bad command line, 1 a failed step; the first failure ends the run.
int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::string_view(argv[2]) == "--sheet")) {
    std::fprintf(stderr, "usage: make_sprites <asset dir> [--sheet <contact sheet.png>]\n");
    return 2;
  }
  const fs::path assetDir = argv[1];
  const fs::path listFile = assetDir / "manifest" / "sprites.txt";
  // Comes before any drawing, while the new list is written last, so each failing return below
  // leaves before WriteOutputList.
  tools::ForgetOutputList(listFile);
  const std::vector<sprites::SpriteDef> all = sprites::AllSprites();
  // Must pass before the loop: it rejects a null draw, which would be called below, and a leading
  // '/', which would make operator/ drop assetDir. Each problem ends in its own newline, so the
  // format adds none.
  if (std::string problems = sprites::CheckManifest(all); !problems.empty()) {
    std::fprintf(stderr, "make_sprites: the sprite table is wrong:\n%s", problems.c_str());
    return 1;
  }

  std::string error;
  for (const auto& s : all) {
    look::Canvas canvas(s.width, s.height);
    s.draw(canvas.Cr(), s.width, s.height);
    fs::path file = assetDir / "res" / (std::string(s.path) + ".png");
    if (!canvas.SavePng(file, error)) {
      // A string_view need not end in a null, so the length is passed as the int that %.*s
      // expects.
      std::fprintf(stderr, "make_sprites: %.*s: %s\n", static_cast<int>(s.path.size()), s.path.data(),
                   error.c_str());
      return 1;
    }
  }
  if (argc == 4 && !sprites::WriteContactSheet(all, argv[3], error)) {
    std::fprintf(stderr, "make_sprites: contact sheet: %s\n", error.c_str());
    return 1;
  }
  std::string list;
  for (const auto& s : all) {
    // UI/logo at 900 x 720 gives "UI/logo", "900" and "720" with tabs between; the path has no
    // ".png".
    list += std::string(s.path) + '\t' + std::to_string(s.width) + '\t' + std::to_string(s.height) + '\n';
  }
  if (!tools::WriteOutputList(listFile, list, error)) {
    std::fprintf(stderr, "make_sprites: %s\n", error.c_str());
    return 1;
  }
  std::printf("make_sprites: %zu pictures in %s\n", all.size(), (assetDir / "res").c_str());
  return 0;
}
