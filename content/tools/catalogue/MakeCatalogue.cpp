// The sample more-games catalogue for trying the row without a real server: six made-up games
// with their button pictures (drawn in the game's look), written as a server folder:
//   OUT/app/json/moregamesandroid.json
//   OUT/app/pic/<game>.png
// usage: make_catalogue OUT [--pictures N]   (N games, 1 … 40; default 6)
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "look/Canvas.h"
#include "look/Dino.h"
#include "look/Lettering.h"
#include "look/Sky.h"
#include "look/Widgets.h"

namespace {

using namespace look;

// Draws a button picture for each sample game and lists them all in one JSON catalogue. The main
// function walks the requested count, reuses the table's rows in turn, has each picture drawn and
// saved, and collects its list entry. The catalogue is written only after the last picture
// succeeds; a failed picture ends the run with code 1 before that. Wrong arguments return 2.
struct SampleGame {
  const char* title;
  const char* slug;
  SkyStyle sky;
  DinoColors dino;
};

// The slug becomes a file name and part of a package name, and goes into the JSON unescaped, so
// keep it to plain letters.
const SampleGame kGames[] = {
    {"Cake Party", "cakeparty", {Hex(0xFF7A3C), Hex(0xFFE36B)}, {Hex(0x5CCF6A), Hex(0x23733A)}},
    {"Ball Maze", "ballmaze", {Hex(0x1FA7A0), Hex(0xB5F5D8)}, {Hex(0xFFB13B), Hex(0xA8620C)}},
    {"Robo Farm", "robofarm", {Hex(0x8A5CF0), Hex(0xFFB5E0)}, {Hex(0x4FB8FF), Hex(0x1C5EAE)}},
    {"Snow Slide", "snowslide", {Hex(0x6FB8FF), Hex(0xF4FBFF)}, {Hex(0xFF6B7A), Hex(0xA62A3A)}},
    {"Sky Train", "skytrain", {Hex(0x3C8CFF), Hex(0xFFF3C9)}, {Hex(0xB7E35A), Hex(0x5E8A12)}},
    {"Bolt Garage", "boltgarage", {Hex(0xE8433A), Hex(0xFFD58A)}, {Hex(0x9AA3AF), Hex(0x434953)}},
};
constexpr int kSide = 300;

bool DrawGame(const SampleGame& g, unsigned seed, const std::filesystem::path& file, std::string& error) {
  Canvas c(kSide, kSide);
  cairo_t* cr = c.Cr();
  // The row is shared and constant, so the seed is set on a copy. Games that reuse a row still get
  // a seed of their own.
  SkyStyle sky = g.sky;
  sky.seed = seed;
  RoundedRectPath(cr, Rect{0, 0, double(kSide), double(kSide)}, 40);
  // The clip must come before the drawing: it confines everything after it to the rounded square
  // and leaves the corners untouched.
  cairo_clip(cr);
  DrawSky(cr, kSide, kSide, sky);
  DrawMechDino(cr, Rect{40, 30, 220, 200}, g.dino);
  DrawText(cr, g.title, kSide / 2.0, kSide - 42, ButtonLettering(40, palette::neutral), kSide - 30);
  return c.IsValid() && c.SavePng(file, error);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_catalogue OUT [--pictures N]\n");
    return 2;
  }
  const std::filesystem::path out = std::filesystem::path(argv[1]) / "app";
  int count = 6;
  // Text that is not a number becomes 0 here, which the range check below refuses.
  if (argc >= 4 && std::string(argv[2]) == "--pictures") count = std::atoi(argv[3]);
  if (count < 1 || count > 40) {
    std::fprintf(stderr, "make_catalogue: --pictures takes 1 … 40\n");
    return 2;
  }
  std::filesystem::create_directories(out / "json");
  std::filesystem::create_directories(out / "pic");
  const int sampleCount = static_cast<int>(sizeof kGames / sizeof kGames[0]);
  std::string list;
  for (int i = 0; i < count; ++i) {
    const SampleGame& g = kGames[i % sampleCount];
    // A number keeps reused slugs unique: with six rows, game 6 is cakeparty2 and game 13 is
    // ballmaze3.
    const std::string slug = std::string(g.slug) + (i < sampleCount ? "" : std::to_string(i / sampleCount + 1));
    std::string error;
    if (!DrawGame(g, static_cast<unsigned>(i + 1), out / "pic" / (slug + ".png"), error)) {
      std::fprintf(stderr, "make_catalogue: %s: %s\n", slug.c_str(), error.c_str());
      return 1;
    }
    // The comma goes before every entry but the first, so the list has none at its end. The imgURL
    // must match the path the picture was saved under, relative to the app folder.
    list += std::string(i ? ",\n" : "") + "    {\"appid\": \"" + std::to_string(1001 + i) +
            "\", \"packageName\": \"com.dinoworks.sample." + slug + "\", \"imgURL\": \"pic/" + slug + ".png?v=1\"}";
  }
  std::ofstream json(out / "json" / "moregamesandroid.json");
  json << "{\n  \"updateTime\": 1,\n  \"list\": [\n" << list << "\n  ]\n}\n";
  if (!json) {
    std::fprintf(stderr, "make_catalogue: cannot write the catalogue\n");
    return 1;
  }
  return 0;
}
