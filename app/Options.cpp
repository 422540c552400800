// Command-line parsing: every flag takes its value as the next argument.
#include "Options.h"

#include "Printable.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/HttpClient.h"

namespace app {
namespace {

// Accepts a number only if strtol consumes the whole string and the result lies in lo ... hi, both
// included. "12a" stops at the 'a' and fails, as do null and "". `out` is written only on success,
// so a caller's default survives a bad value.
bool ParseInt(const char* s, long lo, long hi, long& out) {
  if (!s || !*s) return false;
  char* end = nullptr;
  // strtol reports overflow through errno but never clears it, so an old error left there would
  // make a good number fail.
  errno = 0;
  long v = std::strtol(s, &end, 10);
  if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
  out = v;
  return true;
}

bool ParseDouble(const char* s, double lo, double hi, double& out) {
  if (!s || !*s) return false;
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(s, &end);
  // The range test is written as a negated "inside" so that NaN, which strtod accepts as a word
  // and which compares false with everything, is refused; `v < lo || v > hi` would let it through.
  if (errno != 0 || *end != '\0' || !(v >= lo && v <= hi)) return false;
  out = v;
  return true;
}

// Splits at the first 'x': "540x960" gives "540" and "960". With "540x960x2" the second part is
// "960x2", which ParseInt refuses. Both sides must pass before w or h changes.
bool ParseSize(const char* s, int& w, int& h) {
  if (!s) return false;
  const char* x = std::strchr(s, 'x');
  if (!x) return false;
  std::string a(s, x), b(x + 1);
  long lw, lh;
  if (!ParseInt(a.c_str(), 64, 16384, lw) || !ParseInt(b.c_str(), 64, 16384, lh)) return false;
  w = static_cast<int>(lw);
  h = static_cast<int>(lh);
  return true;
}

bool ParseRect(const char* s, float out[4]) {
  if (!s) return false;
  std::string text(s);
  double v[4];
  size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    size_t comma = text.find(',', start);
    // The first three numbers must be followed by a comma and the fourth must not be. "0,0,540"
    // fails at i = 2 for want of a comma, and "0,0,540,960,1" fails at i = 3 because one is left
    // over.
    if ((i < 3) != (comma != std::string::npos)) return false;
    std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (!ParseDouble(part.c_str(), 0, 100000, v[i])) return false;
    start = comma + 1;
  }
  // An x or y of 0 is fine, but an area without width or height is refused.
  if (v[2] <= 0 || v[3] <= 0) return false;
  // Copied only once all four numbers have passed, so a failed parse leaves the caller's rectangle
  // alone.
  for (int i = 0; i < 4; ++i) out[i] = static_cast<float>(v[i]);
  return true;
}

// Needs a non-null, non-empty string, because back() is undefined on an empty one; the caller
// accepts "" by itself before asking here.
bool IsHttpFolder(const char* s) {
  std::string url(s);
  return engine::HttpClient::IsHttpUrl(url) && url.back() == '/';
}

}  // namespace

// Reads left to right, so a repeated flag keeps its last value. On failure `o` keeps whatever the
// earlier flags stored, so it should not be used then.
bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string flag = argv[i];
    // Only a look ahead: null after the last argument. A flag that takes a value steps over it
    // with ++i, and whatever stands there is taken, so "--script --headless" names a script called
    // "--headless".
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    // Passes the result of a check through and, when it failed, words the error: a null `value`
    // means the argument was missing, otherwise it was bad.
    auto need = [&](bool ok) {
      if (!ok) error = value ? "bad value for " + flag + ": " + Printable(value) : "missing value for " + flag;
      return ok;
    };
    long n;
    if (flag == "--help" || flag == "-h") {
      o.help = true;
    } else if (flag == "--version") {
      o.version = true;
    } else if (flag == "--headless") {
      o.headless = true;
    } else if (flag == "--print-store") {
      o.printStore = true;
    } else if (flag == "--autoplay") {
      o.autoplay = true;
    } else if (flag == "--course") {
      if (!need(value && (std::strcmp(value, "short") == 0 || std::strcmp(value, "full") == 0))) return false;
      o.course = value;
      ++i;
    } else if (flag == "--tour") {
      if (!need(value && *value)) return false;
      o.tour = value;
      ++i;
    } else if (flag == "--fullscreen") {
      o.fullscreen = true;
    } else if (flag == "--plain-render") {
      o.plainRender = true;
    } else if (flag == "--draw-every-frame") {
      o.drawEveryFrame = true;
    } else if (flag == "--show-log") {
      o.showLog = true;
    } else if (flag == "--frames") {
      if (!need(ParseInt(value, 0, 100000000, n))) return false;
      o.frames = static_cast<int>(n);
      ++i;
    } else if (flag == "--seconds") {
      // Stored straight into the option, since ParseDouble leaves it alone on failure. 0 is a real
      // limit, distinct from the default -1, which means none.
      if (!need(ParseDouble(value, 0, 1e7, o.seconds))) return false;
      ++i;
    } else if (flag == "--seed") {
      // The upper bound is the largest uint32_t, so the cast below keeps the number as typed.
      if (!need(ParseInt(value, 0, 4294967295L, n))) return false;
      o.seed = static_cast<uint32_t>(n);
      ++i;
    } else if (flag == "--data-dir" || flag == "--script" || flag == "--assets" || flag == "--screenshot" ||
               flag == "--profile" || flag == "--scene") {
      // An empty value is refused because an empty string in these options stands for "not given".
      if (!need(value && *value)) return false;
      // The last branch catches whatever is not named, here --screenshot. A flag added to the
      // condition above needs its own branch too, or its value would land in the screenshot path.
      std::string& target = flag == "--data-dir" ? o.dataDir
                            : flag == "--script" ? o.script
                            : flag == "--assets" ? o.assets
                            : flag == "--profile" ? o.profile
                            : flag == "--scene"   ? o.scene
                                                  : o.screenshot;
      target = value;
      ++i;
    } else if (flag == "--catalogue-url") {
      // An http(s) address of a folder (it ends in "/"), or "" for no server at all.
      if (!need(value && (!*value || (IsHttpFolder(value))))) return false;
      o.catalogueUrl = value;
      // Since "" is a valid address here, the string alone cannot tell "no server" from "flag not
      // given"; StartEngine replaces the address only when this is set.
      o.hasCatalogueUrl = true;
      ++i;
    } else if (flag == "--lang") {
      if (!need(value && (std::strcmp(value, "cn") == 0 || std::strcmp(value, "en") == 0))) return false;
      o.lang = value;
      ++i;
    } else if (flag == "--dino") {
      if (!need(ParseInt(value, 1, 5, n))) return false;
      o.dino = static_cast<int>(n);
      ++i;
    } else if (flag == "--window") {
      if (!need(ParseSize(value, o.windowWidth, o.windowHeight))) return false;
      ++i;
    } else if (flag == "--safe-area") {
      if (!need(ParseRect(value, o.safeArea))) return false;
      o.hasSafeArea = true;
      ++i;
    } else {
      error = "unknown flag: " + Printable(flag);
      return false;
    }
  }
  // Combinations are checked after the loop, so the order in which the flags were typed makes no
  // difference.
  if (o.autoplay && !o.script.empty()) {
    error = "--autoplay plays by itself: it cannot be used with --script";
    return false;
  }
  if (!o.tour.empty() && (o.headless || !o.autoplay)) {
    error = "--tour needs --autoplay in the window";
    return false;
  }
  if (o.headless && !o.screenshot.empty()) {
    error = "--screenshot needs the window: it cannot be used with --headless";
    return false;
  }
  return true;
}

// The defaults quoted in this text (seed 1, 540x960, full course, dinosaur 1) are typed by hand
// and have to follow the initial values in Options.
const char* UsageText() {
  return "usage: dinoworks [options]\n"
         "  --help                 show this text\n"
         "  --version              show the version\n"
         "  --headless             run without a window (fixed 1/60 s frames)\n"
         "  --frames N             stop after N frames\n"
         "  --seconds S            stop after S seconds of game time\n"
         "  --seed N               random seed (default 1)\n"
         "  --data-dir DIR         where progress and logs are kept\n"
         "                         (default: $XDG_DATA_HOME/dinoworks)\n"
         "  --print-store          print every saved key as KEY<TAB>kind<TAB>VALUE and exit\n"
         "  --script FILE          run an automation script (see docs/automation.md)\n"
         "  --autoplay             the game plays itself to the end (prints its milestones;\n"
         "                         exit status 3 when it gets stuck)\n"
         "  --course short|full    with --autoplay: dinosaur 1, one game of each kind and the\n"
         "                         adventure (short), or the whole game (full, the default)\n"
         "  --tour DIR             with --autoplay in the window: a screenshot of every screen\n"
         "  --lang cn|en           interface language instead of the system's\n"
         "  --scene NAME           open that screen once the hub is up (Game1, Game3, Scene1 …)\n"
         "  --assets DIR           asset folder instead of the one next to the program\n"
         "  --window WxH           window size in pixels (default 540x960)\n"
         "  --fullscreen           start in fullscreen (F11 toggles)\n"
         "  --show-log             draw the latest log lines in red over the game\n"
         "  --screenshot FILE      save the last frame as PNG\n"
         "  --plain-render         window: draw without merging, stand-ins or cached sky (to compare)\n"
         "  --draw-every-frame     window with --script: also draw the frames a wait runs through\n"
         "                         (skipped by default; the pictures a script takes are the same)\n"
         "  --profile FILE         window: each frame's times per drawing step (waiting for the\n"
         "                         GPU after each) and draw counts as CSV; summary in the log\n"
         "  --safe-area X,Y,W,H    simulate a notch: the safe area in pixels\n"
         "  --catalogue-url URL    more-games catalogue server, an http(s) address ending\n"
         "                         in /app/ (\"\" for none; default: the build's setting)\n"
         "  --dino N               with --scene Adventure: play dinosaur N (1 ... 5, default 1)\n";
}

const char* VersionText() { return "dinoworks 0.1.0"; }

}  // namespace app
