// model_preview: draws the dinosaur models from their tables before the game's renderer exists,
// to check that each one reads at a glance in every colour. Not part of the asset build.
//
//   model_preview --dino 1 [--colour 恐龙蓝色] [--view workshop|three-quarter|side]
//                 [--built N] [--weapons] [--accessories] [--variant V] [--platform P]
//                 [--size PX] --out picture.png
//   model_preview --sheet sheet.png [--size PX]     all five, several views, on one page
//   model_preview --table 1                         prints the part rows of dinosaur 1
//   model_preview --overlaps 1                      weapons and accessories whose boxes meet
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "PreviewScene.h"
#include "Raster.h"
#include "Sheet.h"
#include "models/ModelSpec.h"
#include "models/ModelTransforms.h"

namespace {

constexpr int kDefaultSize = 640;
constexpr int kSheetCellSize = 340;
// Upper limit for --size. Render works at up to 4 times the size each way, so 4096 can mean 16384
// samples a side, about 268 million in all; memory and time grow with the square of this number.
constexpr int kMaxSize = 4096;

// Goes to stderr, for --help too, so stdout carries just results. The text is written by hand: an
// option added to the chain in main has to be added here as well.
void Usage() {
  std::fputs(
      "usage:\n"
      "  model_preview --dino N [--colour NAME] [--view workshop|three-quarter|side] [--built N]\n"
      "                [--weapons] [--accessories] [--variant V] [--platform P] [--size PX] --out FILE.png\n"
      "  model_preview --sheet FILE.png [--size PX]\n"
      "  model_preview --table N | --overlaps N\n",
      stderr);
}

// Accepts text only when std::stoi used up the whole of it and the value lies in lo … hi, both
// included. "12px" stops after 2 of 4 characters and is refused. out keeps its old value on
// failure.
bool ParseInt(const std::string& text, int lo, int hi, int& out) {
  try {
    size_t used = 0;
    int v = std::stoi(text, &used);
    if (used != text.size() || v < lo || v > hi) return false;
    out = v;
    // stoi throws for text without a leading number and for values too big for an int; both end as
    // a plain false, so main reports them like a value out of range.
    return true;
  } catch (...) {
    return false;
  }
}

// The picture goes into an existing folder and ends in .png; nothing else is written.
bool CheckOutput(const std::string& path, std::string& error) {
  namespace fs = std::filesystem;
  if (path.empty()) {
    error = "no output file given";
    return false;
  }
  fs::path p(path);
  // The comparison is exact, so "a.PNG" is refused.
  if (p.extension() != ".png") {
    error = "the output file must end in .png: " + path;
    return false;
  }
  // A bare "a.png" has no parent path, and an empty path is not a directory; "." stands for the
  // current folder instead.
  fs::path dir = p.has_parent_path() ? p.parent_path() : fs::path(".");
  // With an error_code, is_directory returns false on a file system error instead of throwing, so
  // an unreadable parent is reported as a missing folder.
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    error = "the folder does not exist: " + dir.string();
    return false;
  }
  // A folder can itself be named "x.png" and pass the extension test, hence this last check.
  if (fs::is_directory(p, ec)) {
    error = "the output is a folder: " + path;
    return false;
  }
  return true;
}

// Returns the exit code that main passes on: 0 when printed, 1 for an unknown dinosaur, which
// DinoModel marks with id 0.
int PrintTable(int dino) {
  const models::DinoSpec& spec = models::DinoModel(dino);
  if (spec.id == 0) {
    std::fprintf(stderr, "model_preview: there is no dinosaur %d (use 1 … 5)\n", dino);
    return 1;
  }
  std::printf("dinosaur %d %s: %zu parts, %zu weapons, %zu accessories, %zu stage variants\n", spec.id,
              spec.name.c_str(), spec.parts.size(), spec.weapons.size(), spec.accessories.size(),
              spec.stageVariants.size());
  std::printf("bounds (%.2f %.2f %.2f) … (%.2f %.2f %.2f)\n", spec.minPoint.x, spec.minPoint.y, spec.minPoint.z,
              spec.maxPoint.x, spec.maxPoint.y, spec.maxPoint.z);
  for (const auto& p : spec.parts)
    std::printf("%3d %-6s %-24s at (%6.2f %6.2f %6.2f) turn (%6.1f %6.1f %6.1f), %zu primitives\n", p.number,
                p.group, p.name, p.position.x, p.position.y, p.position.z, p.eulerDeg.x, p.eulerDeg.y, p.eulerDeg.z,
                p.prims.size());
  for (const auto& w : spec.weapons) std::printf("%s %s\n", models::WeaponObjectName(w).c_str(), w.kind);
  for (const auto& a : spec.accessories) std::printf("accessory %d %s\n", a.number, a.kind);
  for (const auto& v : spec.stageVariants) std::printf("stage variant %d %s\n", v.variant, v.look);
  return 0;
}

// Weapons and accessories can all be shown at once, so two of them must not sit in each other.
// Boxes are coarse (a box round a tilted flag is big), so this lists candidates to look at.
int PrintOverlaps(int dino) {
  const models::DinoSpec& spec = models::DinoModel(dino);
  struct Item {
    std::string name;
    // The box starts inside out, so the first point replaces both corners. An item without
    // primitives stays that way and meets nothing in the test below.
    glm::vec3 lo{1e30f}, hi{-1e30f};
  };
  std::vector<Item> items;
  // Grows one box over all primitives of an item, each placed by the item's own position and turn,
  // so the boxes share one space and can be compared directly.
  auto add = [&](std::string name, glm::vec3 pos, glm::vec3 rot, const std::vector<models::Primitive>& prims) {
    Item it{std::move(name)};
    for (const auto& p : prims) models::ExtendBounds(p, models::PlaceMatrix(pos, rot), it.lo, it.hi);
    items.push_back(it);
  };
  for (const auto& w : spec.weapons) add(models::WeaponObjectName(w) + " " + w.kind, w.position, w.eulerDeg, w.prims);
  for (const auto& a : spec.accessories) add("accessory " + std::to_string(a.number) + " " + a.kind, a.position, a.eulerDeg, a.prims);
  int count = 0;
  // Starting j at i + 1 visits each pair once and keeps an item from being compared with itself.
  for (size_t i = 0; i < items.size(); ++i)
    for (size_t j = i + 1; j < items.size(); ++j) {
      // The shared part of two boxes runs from the larger low corner to the smaller high corner.
      // With x spans 0 … 2 and 1.5 … 3 that is 1.5 … 2, an overlap of 0.5. The test is strict on
      // every axis, so boxes that merely touch are not listed.
      glm::vec3 lo = glm::max(items[i].lo, items[j].lo), hi = glm::min(items[i].hi, items[j].hi);
      if (lo.x < hi.x && lo.y < hi.y && lo.z < hi.z) {
        glm::vec3 d = hi - lo;
        std::printf("%s  <->  %s  (%.2f x %.2f x %.2f)\n", items[i].name.c_str(), items[j].name.c_str(), d.x, d.y, d.z);
        ++count;
      }
    }
  std::printf("%d overlapping pairs\n", count);
  return 0;
}

// Renders every cell first and writes the page once at the end, so a scene that fails stops the
// run with 1 before WriteSheet is called. size is the side of one cell's picture, not of the page.
int WriteContactSheet(const std::string& path, int size) {
  // One row per dinosaur: how the workshop sees it, the front three-quarter view in its default
  // colour and in another, half built with ghost slots, and dressed with everything.
  static const char* const kOtherColour[5] = {"恐龙蓝色", "新增恐龙紫实体", "剑龙绿", "雪狼蓝", "翼龙蓝"};
  std::vector<preview::SheetCell> cells;
  for (int dino = 1; dino <= 5; ++dino) {
    const models::DinoSpec& spec = models::DinoModel(dino);
    struct Shot {
      preview::SceneOptions o;
      std::string caption;
    };
    std::vector<Shot> shots;
    // Each push_back copies the options, so base can be changed between shots without touching
    // those already queued. Later variants start from base as it stands then: three-quarter view,
    // platform 1.
    preview::SceneOptions base;
    base.dino = dino;
    base.view = preview::View::Workshop;
    shots.push_back({base, std::to_string(dino) + " " + spec.name + " · workshop view"});
    base.view = preview::View::ThreeQuarter;
    shots.push_back({base, spec.defaultMaterial});
    preview::SceneOptions other = base;
    // The name has to be a solid palette row of this same dinosaur; BuildScene refuses another
    // one's colour, and that would end the whole sheet.
    other.material = kOtherColour[dino - 1];
    other.platform = 2;
    shots.push_back({other, other.material + " · 地台2"});
    preview::SceneOptions half = base;
    // Integer division rounds down: 7 parts give 3 fitted and the rest as ghosts. A result of 0 is
    // still valid and shows ghosts alone.
    half.builtParts = static_cast<int>(spec.parts.size()) / 2;
    shots.push_back({half, "parts 1 … " + std::to_string(half.builtParts) + " fitted"});
    preview::SceneOptions kit = base;
    kit.weapons = kit.accessories = true;
    shots.push_back({kit, "weapons + accessories"});
    preview::SceneOptions stage = base;
    stage.view = preview::View::Workshop;
    // Takes the highest variant, counting on the table numbering them 1 … n. A dinosaur without
    // variants gives 0, which means none.
    stage.stageVariant = static_cast<int>(spec.stageVariants.size());
    stage.platform = 3;
    stage.weapons = stage.accessories = true;
    shots.push_back({stage, "stage " + std::to_string(stage.stageVariant) + " · 地台3"});
    for (const Shot& s : shots) {
      preview::SheetCell cell;
      std::string error;
      if (!preview::RenderScene(s.o, size, cell.image, &error)) {
        std::fprintf(stderr, "model_preview: %s\n", error.c_str());
        return 1;
      }
      cell.caption = s.caption;
      cells.push_back(std::move(cell));
    }
  }
  std::string error;
  // The 6 goes with the six shots pushed per dinosaur above; change both together or the rows no
  // longer hold one dinosaur each.
  if (!preview::WriteSheet(cells, 6, "Mechanical dinosaurs: models 1 … 5", path, &error)) {
    std::fprintf(stderr, "model_preview: cannot write %s: %s\n", path.c_str(), error.c_str());
    return 1;
  }
  std::printf("wrote %s\n", path.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  preview::SceneOptions o;
  std::string out, sheet;
  // 0 means not given. The ranges accepted below start at 1 or higher, so a real value cannot be
  // mistaken for it.
  int size = 0, table = 0, overlaps = 0;
  // Needed because o.dino already defaults to 1 and cannot show whether --dino was given.
  bool haveDino = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument and moves i past it, or returns false at the end of the line. The
    // reference a was bound before i moves, so the error message below still names the option and
    // not its value.
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) return false;
      v = args[++i];
      return true;
    };
    std::string v;
    bool ok = true;
    if (a == "--dino") {
      ok = value(v) && ParseInt(v, 1, 5, o.dino);
      haveDino = true;
    } else if (a == "--colour" || a == "--color") ok = value(o.material);
    else if (a == "--view") {
      // A missing value leaves v empty, which matches no view and ends in the same error.
      ok = value(v);
      if (v == "workshop") o.view = preview::View::Workshop;
      else if (v == "three-quarter") o.view = preview::View::ThreeQuarter;
      else if (v == "side") o.view = preview::View::Side;
      else ok = false;
    } else if (a == "--built") ok = value(v) && ParseInt(v, 0, 1000, o.builtParts);
    else if (a == "--weapons") o.weapons = true;
    else if (a == "--accessories") o.accessories = true;
    else if (a == "--variant") ok = value(v) && ParseInt(v, 0, 9, o.stageVariant);
    else if (a == "--platform") ok = value(v) && ParseInt(v, 1, 3, o.platform);
    else if (a == "--size") ok = value(v) && ParseInt(v, 16, kMaxSize, size);
    else if (a == "--out") ok = value(out);
    else if (a == "--sheet") ok = value(sheet);
    else if (a == "--table") ok = value(v) && ParseInt(v, 1, 5, table);
    else if (a == "--overlaps") ok = value(v) && ParseInt(v, 1, 5, overlaps);
    else if (a == "--help" || a == "-h") {
      Usage();
      return 0;
    } else ok = false;
    if (!ok) {
      std::fprintf(stderr, "model_preview: bad or incomplete option %s\n", a.c_str());
      Usage();
      return 2;
    }
  }

  // When several modes are given, the table wins over the overlaps, then the sheet, then the
  // single picture.
  if (table) return PrintTable(table);
  if (overlaps) return PrintOverlaps(overlaps);
  std::string error;
  if (!sheet.empty()) {
    // The path is checked before any rendering, so a mistyped folder fails at once and not after
    // thirty pictures.
    if (!CheckOutput(sheet, error)) {
      std::fprintf(stderr, "model_preview: %s\n", error.c_str());
      return 2;
    }
    return WriteContactSheet(sheet, size ? size : kSheetCellSize);
  }
  // Without --dino the path check is skipped and error stays empty, which is why the message below
  // is chosen by haveDino. Exit code 2 stands for wrong usage, 1 for a failure while working.
  if (!haveDino || !CheckOutput(out, error)) {
    std::fprintf(stderr, "model_preview: %s\n", haveDino ? error.c_str() : "say which dinosaur (--dino 1 … 5)");
    Usage();
    return 2;
  }
  preview::Image image;
  // The parser checks only coarse ranges for --built and --variant and none for --colour; whether
  // the dinosaur has that colour or variant is settled in here, with the reason in error.
  if (!preview::RenderScene(o, size ? size : kDefaultSize, image, &error)) {
    std::fprintf(stderr, "model_preview: %s\n", error.c_str());
    return 1;
  }
  if (!preview::WritePng(image, out, &error)) {
    std::fprintf(stderr, "model_preview: cannot write %s: %s\n", out.c_str(), error.c_str());
    return 1;
  }
  std::printf("wrote %s\n", out.c_str());
  return 0;
}
