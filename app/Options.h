// The command line: what each flag means, its parse, and the usage text.
#pragma once
#include <cstdint>
#include <string>

namespace app {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  int frames = -1;        ///< stop after this many frames
  double seconds = -1;    ///< stop after this many game seconds
  uint32_t seed = 1;
  std::string dataDir;    ///< private data directory (settings, logs)
  bool printStore = false;
  std::string script;     ///< automation script to run
  std::string lang;       ///< "cn" or "en": the interface language, instead of the system's
  std::string scene;      ///< a screen to open once the hub is up (development way in)
  std::string assets;     ///< asset folder, instead of the one next to the executable
  bool hasCatalogueUrl = false;
  std::string catalogueUrl;  ///< more-games server base address, instead of the build's
  int windowWidth = 540, windowHeight = 960;
  std::string screenshot; ///< save the last frame as PNG here
  std::string profile;    ///< window runner: per-frame times and draw counts as CSV here
  bool plainRender = false;  ///< window runner: draw without the renderer's shortcuts (to compare)
  bool drawEveryFrame = false;  ///< window runner with a script: draw the frames a wait runs through too
  bool fullscreen = false;
  bool showLog = false;   ///< draw the latest log lines in red over the game
  bool hasSafeArea = false;
  float safeArea[4] = {0, 0, 0, 0};  ///< x, y, width, height in pixels from the bottom-left
  int dino = 1;           ///< with --scene Adventure: the dinosaur played, 1 … 5
  bool autoplay = false;  ///< the autoplayer plays the game from where the save stands
  std::string course = "full";  ///< with --autoplay: "full" (the whole game) or "short"
  std::string tour;       ///< with --autoplay in the window: a screenshot of each screen here
};

/// Parses argv into options. On a bad flag or value returns false with `error` set.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);

const char* UsageText();
const char* VersionText();

}  // namespace app
