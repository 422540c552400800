// Dinosaur 3, the plated dinosaur (剑龙): 52 parts, 6 weapons, 4 accessories, 3 stage variants.
// An arched back carrying two staggered rows of big diamond plates, a small low head, short
// front legs and long back legs, and four spikes near the end of the tail. Faces +x; far-side
// twins are mirrored in z = 0. Build order: body core, legs, neck and head, tail, tail spikes,
// then the back plates front to back.
#include "models/ModelBuild.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace models::build {
namespace {

// Near legs sit at -kLegZ and AddPair puts their twins at +kLegZ, so this one value sets the
// stance on both sides. It is a little less than the body core's half width of 1.15, so the thighs
// overlap the flank.
constexpr float kLegZ = 1.05f;
// The leg columns in x. Knees, lower legs and feet add small offsets to these, so a whole leg
// moves together when one is changed.
constexpr float kFrontX = 1.65f;
constexpr float kBackX = -1.85f;

// Height of the top of the back at x, read off the body blocks and tail segments below, so the
// plates sit on it.
float BackTop(float x) {
  // The knots must stay in ascending x with one kY for each kX, because the search takes the first
  // knot at or past x and divides by the gap to the one before. Nothing recomputes the heights, so
  // moving a body block means editing this table too.
  static const float kX[] = {-5.2f, -4.2f, -3.2f, -1.7f, -0.4f, 1.0f, 2.2f, 3.0f};
  static const float kY[] = {4.9f, 5.05f, 5.15f, 5.4f, 5.0f, 4.45f, 4.0f, 3.7f};
  // Left of the first knot the height stays at 4.9. This test also lets the loop start at 1, since
  // kX[i - 1] is then a true lower bound for x.
  if (x <= kX[0]) return kY[0];
  for (size_t i = 1; i < std::size(kX); ++i)
    if (x <= kX[i]) {
      // Linear blend between two knots. For x = 0.35 they are -0.4 and 1.0, so t = 0.75 / 1.4 =
      // 0.54 and the height is 5.0 - 0.55 * 0.54 = 4.70.
      float t = (x - kX[i - 1]) / (kX[i] - kX[i - 1]);
      return kY[i - 1] + (kY[i] - kY[i - 1]) * t;
    }
  // Past the last knot, at x above 3.0, the height stays at 3.7.
  return kY[std::size(kY) - 1];
}

// Slope of the back in degrees at x (positive where the back rises toward +x).
float BackSlope(float x) { return glm::degrees(std::atan2(BackTop(x + 0.25f) - BackTop(x - 0.25f), 0.5f)); }

// A back plate is a rounded square of side `size` turned 45 degrees into a diamond, sunk a
// little into the back. Its tip is where the plate lamps go.
constexpr float kPlateDiagonal = 1.3f;  // diagonal / side: a little under √2, the corners are rounded
// The centre is raised by 0.36 of the diagonal instead of half of it, so 0.14 of the diagonal
// stays buried. For size 1.68 the diagonal is 2.18, the centre is 0.79 above the back and the
// lower corner 0.31 below it.
float PlateCentreY(float x, float size) { return BackTop(x) + size * kPlateDiagonal * 0.36f; }
// Walks half a diagonal from the plate centre along the plate's own up direction, which the slope
// turns to (-sin, cos). For x = -3.2 and size 1.38 the slope is about 7.6 degrees and the tip
// lands near x = -3.32, y = 6.69. It must use the same centre and tilt as the plate parts, or the
// lamps drift off the corners.
vec3 PlateTip(float x, float size, float z) {
  const float half = size * kPlateDiagonal * 0.5f;
  const float slope = glm::radians(BackSlope(x));
  return {x - std::sin(slope) * half, PlateCentreY(x, size) + std::cos(slope) * half, z};
}

// Each part has its own position and rotation, and its shapes are placed relative to that. AddPair
// takes the near part, then the number and name of its far twin, so a pair uses two consecutive
// numbers.
std::vector<PartSpec> Parts() {
  std::vector<PartSpec> p;
  // ---- body core ----
  p.push_back(Part(1, "core", "body", {-0.35f, 3.85f, 0}, {0, 0, -7}, {
      Plate({0, 0, 0}, {4.1f, 2.3f, 2.3f}, {0, 0, 0}, 0.36f),
      Bolt({1.3f, 0.6f, -1.15f}), Bolt({-1.3f, 0.6f, -1.15f}), Bolt({1.3f, 0.6f, 1.15f}), Bolt({-1.3f, 0.6f, 1.15f}),
  }));
  // The top of this block, 4.45 + 0.95 = 5.4, is the highest knot in BackTop.
  p.push_back(Part(2, "core", "hip hump", {-1.7f, 4.45f, 0}, {0, 0, 4}, {
      Plate({0, 0, 0}, {2.3f, 1.9f, 2.2f}, {0, 0, 0}, 0.36f),
  }));
  p.push_back(Part(3, "core", "shoulder block", {1.55f, 3.45f, 0}, {0, 0, -12}, {
      Plate({0, 0, 0}, {1.6f, 1.8f, 2.1f}, {0, 0, 0}, 0.34f),
  }));
  // The dark bars are 1.74 wide against the plate's 1.7 and reach 0.04 below it, so they stand out
  // as ribs instead of sharing its surface.
  p.push_back(Part(4, "core", "belly grille", {-0.3f, 2.8f, 0}, {0, 0, -6}, {
      Plate({0, 0, 0}, {3.3f, 0.5f, 1.7f}, {0, 0, 0}, 0.35f),
      Block({-0.9f, -0.08f, 0}, {0.14f, 0.42f, 1.74f}, {0, 0, 0}, Paint::Joint),
      Block({0.0f, -0.08f, 0}, {0.14f, 0.42f, 1.74f}, {0, 0, 0}, Paint::Joint),
      Block({0.9f, -0.08f, 0}, {0.14f, 0.42f, 1.74f}, {0, 0, 0}, Paint::Joint),
  }));

  // ---- legs: short front legs, long back legs ----
  AddPair(p, Part(5, "leg", "near front upper leg", {kFrontX, 2.3f, -kLegZ}, {0, 0, -4}, {
      Plate({0, 0, 0}, {0.9f, 1.3f, 0.75f}), Bolt({0, 0.3f, -0.39f}, 0.18f),
  }), 6, "far front upper leg");
  AddPair(p, Part(7, "leg", "near back thigh", {kBackX, 2.85f, -kLegZ}, {0, 0, 10}, {
      Plate({0, 0, 0}, {1.25f, 1.9f, 0.85f}), Bolt({0, 0.45f, -0.44f}, 0.2f),
  }), 8, "far back thigh");
  // The knee covers the gap between the upper leg, which ends near y = 1.65, and the lower leg,
  // which starts near 1.43. The bolt sits just beyond the axle's outer end at -0.45, and mirroring
  // keeps it on the outside of the far leg.
  AddPair(p, Part(9, "leg", "near front knee", {kFrontX + 0.05f, 1.55f, -kLegZ}, {0, 0, 0}, {
      AxleZ({0, 0, 0}, 0.62f, 0.9f), Bolt({0, 0, -0.47f}, 0.22f),
  }), 10, "far front knee");
  AddPair(p, Part(11, "leg", "near back knee", {kBackX + 0.15f, 1.75f, -kLegZ}, {0, 0, 0}, {
      AxleZ({0, 0, 0}, 0.7f, 1.0f), Bolt({0, 0, -0.52f}, 0.24f),
  }), 12, "far back knee");
  AddPair(p, Part(13, "leg", "near front lower leg", {kFrontX + 0.05f, 0.95f, -kLegZ}, {0, 0, 0}, {
      Plate({0, 0, 0}, {0.72f, 0.95f, 0.68f}),
  }), 14, "far front lower leg");
  AddPair(p, Part(15, "leg", "near back lower leg", {kBackX + 0.1f, 1.05f, -kLegZ}, {0, 0, -6}, {
      Plate({0, 0, 0}, {0.82f, 1.2f, 0.76f}), Tube({-0.45f, 0.1f, 0}, {0.2f, 0.9f, 0.2f}),
  }), 16, "far back lower leg");
  // The foot is 0.46 high and centred at 0.23, which puts the sole at y = 0. The back foot follows
  // the same rule, so a change of height needs a matching change of centre.
  AddPair(p, Part(17, "leg", "near front foot", {kFrontX + 0.2f, 0.23f, -kLegZ}, {0, 0, 0}, {
      Plate({0, 0, 0}, {1.15f, 0.46f, 0.9f}, {0, 0, 0}, 0.3f),
      Bolt({0.55f, -0.05f, -0.25f}, 0.18f), Bolt({0.6f, -0.05f, 0.05f}, 0.18f), Bolt({0.55f, -0.05f, 0.3f}, 0.18f),
  }), 18, "far front foot");
  AddPair(p, Part(19, "leg", "near back foot", {kBackX + 0.25f, 0.23f, -kLegZ}, {0, 0, 0}, {
      Plate({0, 0, 0}, {1.35f, 0.46f, 1.0f}, {0, 0, 0}, 0.3f),
      Bolt({0.65f, -0.05f, -0.3f}, 0.2f), Bolt({0.7f, -0.05f, 0.05f}, 0.2f), Bolt({0.65f, -0.05f, 0.35f}, 0.2f),
  }), 20, "far back foot");

  // ---- neck and small low head ----
  p.push_back(Part(21, "neck", "neck base", {2.7f, 3.2f, 0}, {0, 0, -22}, {
      Plate({0, 0, 0}, {1.1f, 1.1f, 1.3f}, {0, 0, 0}, 0.38f),
      AxleZ({-0.5f, 0, 0}, 0.7f, 1.4f),
  }));
  // The axle sits at the rear end, where this block meets the neck base. The head is joined to the
  // neck in the same way.
  p.push_back(Part(22, "neck", "neck", {3.45f, 2.8f, 0}, {0, 0, -26}, {
      Plate({0, 0, 0}, {0.9f, 0.85f, 1.05f}, {0, 0, 0}, 0.38f),
      AxleZ({-0.42f, 0, 0}, 0.55f, 1.15f),
  }));
  p.push_back(Part(23, "head", "head", {4.25f, 2.5f, 0}, {0, 0, -12}, {
      Plate({0, 0, 0}, {1.45f, 0.95f, 1.1f}, {0, 0, 0}, 0.36f),
      AxleZ({-0.55f, 0, 0}, 0.5f, 1.2f),
  }));
  // An unturned spike points up, so -95 aims it forward, and the part's own -18 brings it to about
  // 23 degrees below level.
  p.push_back(Part(24, "head", "beak", {5.05f, 2.3f, 0}, {0, 0, -18}, {
      Spike({0, 0, 0}, {0.75f, 0.6f, 0.85f}, {0, 0, -95}),
  }));
  p.push_back(Part(25, "head", "lower jaw", {4.45f, 1.95f, 0}, {0, 0, -8}, {
      Plate({0, 0, 0}, {1.1f, 0.32f, 0.85f}, {0, 0, 0}, 0.4f),
  }));
  // The head is 1.1 wide, so z = -0.55 is its side face. The socket is turned 90 degrees about x
  // to lie flat on that face, and the lens sits slightly further out.
  AddPair(p, Part(26, "head", "near eye", {4.4f, 2.72f, -0.55f}, {0, 0, 0}, {
      Cyl({0, 0, 0}, {0.5f, 0.14f, 0.5f}, {90, 0, 0}, Paint::Joint),
      Eye({0, 0, -0.05f}, 0.4f),
  }), 27, "far eye");

  // ---- tail, held high ----
  struct TailRow {
    int number;
    const char* name;
    float x, y, tilt, length, height, width;
  };
  // Going back, the segments shrink and each overlaps the one before it by about 0.15. Segment 1
  // ends at x = -3.68 and segment 2 begins at -3.53. Their tops feed the tail end of the BackTop
  // table.
  const TailRow tail[] = {
      {28, "tail segment 1", -3.1f, 4.42f, 0, 1.15f, 1.45f, 1.6f},
      {29, "tail segment 2", -4.05f, 4.45f, 2, 1.05f, 1.15f, 1.25f},
      {30, "tail segment 3", -4.9f, 4.48f, 3, 0.95f, 0.9f, 1.0f},
      {31, "tail segment 4", -5.65f, 4.5f, 4, 0.85f, 0.7f, 0.8f},
  };
  // The axle goes at the front end, where the segment meets its neighbour, and is 0.1 wider than
  // the plate so that it shows by 0.05 on each side.
  for (const TailRow& t : tail)
    p.push_back(Part(t.number, "tail", t.name, {t.x, t.y, 0}, {0, 0, t.tilt}, {
        Plate({0, 0, 0}, {t.length, t.height, t.width}),
        AxleZ({t.length * 0.5f, 0, 0}, t.height * 0.5f, t.width + 0.1f),
    }));
  p.push_back(Part(32, "tail", "tail tip", {-6.2f, 4.5f, 0}, {0, 0, 0}, {
      Spike({0, 0, 0}, {0.55f, 0.7f, 0.55f}, {0, 0, 90}),
  }));
  // Four tail spikes, up, out and back.
  AddPair(p, Part(33, "tail", "near front tail spike", {-4.85f, 5.25f, -0.42f}, {-40, 0, 30}, {
      Spike({0, 0.25f, 0}, {0.42f, 1.5f, 0.42f}, {0, 0, 0}, Paint::Bolt),
      Cyl({0, -0.5f, 0}, {0.42f, 0.18f, 0.42f}, {0, 0, 0}, Paint::Joint),
  }), 34, "far front tail spike");
  // The turn about x leans the near spike outward to -z and the turn about z leans it back to -x.
  // The dark disc sits at the spike's base, as a socket.
  AddPair(p, Part(35, "tail", "near back tail spike", {-5.6f, 5.1f, -0.36f}, {-45, 0, 40}, {
      Spike({0, 0.22f, 0}, {0.38f, 1.35f, 0.38f}, {0, 0, 0}, Paint::Bolt),
      Cyl({0, -0.45f, 0}, {0.38f, 0.16f, 0.38f}, {0, 0, 0}, Paint::Joint),
  }), 36, "far back tail spike");

  // ---- back plates: two staggered rows of diamonds, biggest over the hips ----
  struct PlateRow {
    int number;
    const char* name;
    float x, size;
    bool near;
  };
  // Rows run from front to back and alternate sides, which makes the stagger. The x and size of
  // plates 39, 43, 45 and 47 are repeated in the plate lights accessory, so edit both together.
  const PlateRow plates[] = {
      {37, "back plate 1 near", 2.45f, 0.75f, true},  {38, "back plate 1 far", 1.95f, 0.95f, false},
      {39, "back plate 2 near", 1.45f, 1.12f, true},  {40, "back plate 2 far", 0.9f, 1.28f, false},
      {41, "back plate 3 near", 0.35f, 1.45f, true},  {42, "back plate 3 far", -0.25f, 1.58f, false},
      {43, "back plate 4 near", -0.85f, 1.68f, true}, {44, "back plate 4 far", -1.45f, 1.72f, false},
      {45, "back plate 5 near", -2.05f, 1.66f, true}, {46, "back plate 5 far", -2.65f, 1.55f, false},
      {47, "back plate 6 near", -3.2f, 1.38f, true},  {48, "back plate 6 far", -3.75f, 1.2f, false},
      {49, "back plate 7 near", -4.25f, 1.02f, true}, {50, "back plate 7 far", -4.7f, 0.85f, false},
      {51, "back plate 8 near", -5.1f, 0.68f, true},  {52, "back plate 8 far", -5.45f, 0.56f, false},
  };
  for (const PlateRow& r : plates) {
    // The part's rotation follows the back, while the 45 degrees on each shape makes the diamond.
    // At z = 0.3 with a thickness of 0.24, the two rows keep a gap of 0.36 between them. The dark
    // inset shifts outward, so it stands 0.03 proud of the outer face.
    p.push_back(Part(r.number, "plate", r.name, {r.x, PlateCentreY(r.x, r.size), r.near ? -0.3f : 0.3f},
                     {0, 0, BackSlope(r.x)}, {
        Plate({0, 0, 0}, {r.size, r.size, 0.24f}, {0, 0, 45}, 0.2f),
        Plate({0, 0, r.near ? -0.1f : 0.1f}, {r.size * 0.45f, r.size * 0.45f, 0.1f}, {0, 0, 45}, 0.25f, Paint::Joint),
    }));
  }
  return p;
}

std::vector<WeaponSpec> Weapons() {
  const vec3 none(0.0f);
  std::vector<WeaponSpec> w;
  // The mount disc reaches in to z = -1.1, the side of the hip hump. A turn of -85 points the
  // barrel forward and 5 degrees up, and the muzzle ring uses the same angle to stay square on its
  // end.
  w.push_back({1, "hip cannon", {-1.6f, 4.55f, -1.25f}, {0, 0, 0}, {
      Cyl({0, 0, 0}, {0.8f, 0.3f, 0.8f}, {90, 0, 0}, Paint::Joint),
      Plate({0.25f, 0.15f, -0.3f}, {0.9f, 0.55f, 0.5f}),
      Cyl({0.95f, 0.25f, -0.3f}, {0.34f, 1.1f, 0.34f}, {0, 0, -85}, Paint::Plate),
      Cyl({1.5f, 0.3f, -0.3f}, {0.44f, 0.16f, 0.44f}, {0, 0, -85}, Paint::Joint),
  }});
  // The tilt of -7 matches the body core, so the laser lies parallel to the flank.
  WeaponSpec laser{2, "flank laser", {0.3f, 3.6f, -1.2f}, {0, 0, -7}, {
      Plate({0, 0, 0}, {1.1f, 0.45f, 0.3f}),
      Cyl({0.75f, 0, -0.05f}, {0.22f, 0.5f, 0.22f}, {0, 0, -90}, Paint::Joint),
      Eye({1.02f, 0, -0.05f}, 0.22f),
  }};
  w.push_back(laser);
  // The twin is built from the same spec, so an edit to the near laser reaches both.
  w.push_back(Mirrored(laser, 3, "", MirrorPlane::Z));
  // The ball is centred at x = -6.55, where the tail tip ends, so the tip runs into it. Five
  // spikes cover every axis direction but +x, which faces the tail.
  w.push_back({4, "tail mace", {-6.55f, 4.5f, 0}, {0, 0, 0}, {
      Ball({0, 0, 0}, {0.85f, 0.85f, 0.85f}),
      Spike({0, 0.48f, 0}, {0.22f, 0.32f, 0.22f}, none, Paint::Bolt),
      Spike({0, -0.48f, 0}, {0.22f, 0.32f, 0.22f}, {0, 0, 180}, Paint::Bolt),
      Spike({-0.48f, 0, 0}, {0.22f, 0.32f, 0.22f}, {0, 0, 90}, Paint::Bolt),
      Spike({0, 0, -0.48f}, {0.22f, 0.32f, 0.22f}, {-90, 0, 0}, Paint::Bolt),
      Spike({0, 0, 0.48f}, {0.22f, 0.32f, 0.22f}, {90, 0, 0}, Paint::Bolt),
  }});
  w.push_back({5, "rocket pod", {1.45f, 4.35f, -0.95f}, {0, 0, -10}, {
      Plate({0, 0, 0}, {0.9f, 0.55f, 0.55f}),
      Spike({0.65f, 0.08f, -0.1f}, {0.24f, 0.35f, 0.24f}, {0, 0, -90}, Paint::Bolt),
      Spike({0.65f, -0.12f, -0.1f}, {0.24f, 0.35f, 0.24f}, {0, 0, -90}, Paint::Bolt),
  }});
  w.push_back({6, "nose spike", {4.95f, 2.62f, 0}, {0, 0, -40}, {
      Plate({0, -0.1f, 0}, {0.55f, 0.25f, 0.7f}, none, 0.45f),
      Spike({0, 0.3f, 0}, {0.34f, 0.7f, 0.34f}, none, Paint::Bolt),
  }});
  return w;
}

std::vector<AccessorySpec> Accessories() {
  const vec4 gold = Rgb(0xFFC928), ruby = Rgb(0xFF4D6D), flagGreen = Rgb(0x39C46E), cream = Rgb(0xFFF3D6),
             wingPink = Rgb(0xFF9AD5), wingBlue = Rgb(0x8FD8FF);
  std::vector<AccessorySpec> a;
  // Tilted by -12 like the head, so the band sits level on the skull. The ruby is on the near rim
  // only.
  a.push_back({1, "crown", {4.15f, 3.1f, 0}, {0, 0, -12}, {
      Tint(Cyl({0, 0, 0}, {0.8f, 0.28f, 0.8f}), gold),
      Tint(Spike({0.28f, 0.26f, 0}, {0.22f, 0.3f, 0.22f}), gold),
      Tint(Spike({-0.28f, 0.26f, 0}, {0.22f, 0.3f, 0.22f}), gold),
      Tint(Spike({0, 0.26f, 0.28f}, {0.22f, 0.3f, 0.22f}), gold),
      Tint(Spike({0, 0.26f, -0.28f}, {0.22f, 0.3f, 0.22f}), gold),
      Tint(Ball({0, 0.02f, -0.4f}, {0.16f, 0.16f, 0.1f}), ruby),
  }});
  {
    // A lamp on the tip of four plates of the near row (plates 39, 43, 45 and 47).
    Prims lamps;
    // Only the first entry spells out std::pair, which gives the list its element type; bare
    // braces have none to deduce. The -0.3 below is the near row's z.
    for (auto [x, size] : {std::pair{1.45f, 1.12f}, {-0.85f, 1.68f}, {-2.05f, 1.66f}, {-3.2f, 1.38f}})
      lamps.push_back(Eye(PlateTip(x, size, -0.3f), 0.34f));
    // PlateTip already returns model coordinates, so the position and rotation here must stay
    // zero.
    a.push_back({2, "plate lights", {0, 0, 0}, {0, 0, 0}, lamps});
  }
  // The cloth trails back from the pole. Its emblem stands out from the near face only.
  a.push_back({3, "flag", {-2.6f, 4.95f, -0.72f}, {0, 0, 0}, {
      Tint(Cyl({0, 1.0f, 0}, {0.1f, 2.1f, 0.1f}), Rgb(0x8A4A1E)),
      Tint(Block({-0.5f, 1.75f, 0}, {0.95f, 0.6f, 0.06f}), flagGreen),
      Tint(Ball({-0.5f, 1.75f, -0.04f}, {0.28f, 0.28f, 0.04f}), cream),
      Tint(Ball({0, 2.1f, 0}, {0.2f, 0.2f, 0.2f}), gold),
  }});
  // Only the near wings are listed and WithMirror adds the far ones. The accessory's own z must
  // stay 0 for the two sides to match.
  a.push_back({4, "butterfly wings", {0.5f, 4.95f, 0}, {0, 0, 0}, WithMirror({
      Tint(Ball({0.45f, 0.55f, -1.38f}, {1.5f, 1.3f, 0.16f}), wingPink),
      Tint(Ball({-0.6f, 0.15f, -1.34f}, {1.1f, 0.9f, 0.16f}), wingBlue),
  })});
  return a;
}

// A variant has no position of its own, so its shapes are in model coordinates. They stand at z of
// about 5 to 6, on the far side of the dinosaur, in front of a backdrop whose face is at z = 5.8.
std::vector<StageVariantSpec> StageVariants() {
  const vec4 fern = Rgb(0x4CC46A), fernDark = Rgb(0x2F9E55), trunk = Rgb(0x9B6A3E), crystalA = Rgb(0x9E7BFF),
             crystalB = Rgb(0x6FE3FF), crystalC = Rgb(0xFF8AD8), rock = Rgb(0x5B4B7A), candyPink = Rgb(0xFF8FC7),
             candyMint = Rgb(0x7FE8C4), candyYellow = Rgb(0xFFE066), white = Rgb(0xFFFFFF);
  std::vector<StageVariantSpec> v;
  v.push_back({1, "fern forest", {
      Tint(Plate({0, 4.5f, 6.0f}, {15.0f, 10.0f, 0.4f}, {0, 0, 0}, 0.04f), Rgb(0xE3F8DD)),
      Tint(Cyl({-5.4f, 3.0f, 5.3f}, {0.6f, 6.0f, 0.6f}), trunk),
      Tint(Spike({-5.4f, 6.6f, 5.1f}, {3.2f, 3.6f, 1.4f}), fernDark),
      Tint(Spike({-5.4f, 8.2f, 5.0f}, {2.2f, 2.4f, 1.2f}), fern),
      Tint(Cyl({5.6f, 2.4f, 5.3f}, {0.5f, 4.8f, 0.5f}), trunk),
      Tint(Spike({5.6f, 5.6f, 5.1f}, {2.8f, 3.2f, 1.4f}), fern),
      Tint(Ball({0, 0.6f, 5.4f}, {5.0f, 1.4f, 1.0f}), fern),
  }});
  // Crystals turned 180 degrees about x hang point down, with their bases buried in the rock
  // ceiling. The others stand with their bases near y = 0.
  v.push_back({2, "crystal cave", {
      Tint(Plate({0, 4.5f, 6.0f}, {15.0f, 10.0f, 0.4f}, {0, 0, 0}, 0.04f), Rgb(0x3E3566)),
      Tint(Ball({0, 9.2f, 5.6f}, {15.0f, 3.0f, 1.2f}), rock),
      Tint(Spike({-5.6f, 1.8f, 5.2f}, {1.2f, 3.6f, 1.0f}, {0, 0, 10}), crystalA),
      Tint(Spike({-4.7f, 1.2f, 5.0f}, {0.9f, 2.4f, 0.8f}, {0, 0, -12}), crystalB),
      Tint(Spike({5.3f, 2.0f, 5.2f}, {1.3f, 4.0f, 1.0f}, {0, 0, -8}), crystalC),
      Tint(Spike({4.3f, 1.1f, 5.0f}, {0.8f, 2.2f, 0.8f}, {0, 0, 14}), crystalA),
      Tint(Spike({-2.0f, 7.6f, 5.3f}, {0.8f, 2.0f, 0.8f}, {180, 0, 0}), crystalB),
      Tint(Spike({2.6f, 7.9f, 5.3f}, {0.7f, 1.6f, 0.7f}, {180, 0, 0}), crystalC),
  }});
  // The sweets are cylinders turned 90 degrees about x to show their round faces. The white centre
  // is set nearer in z than the pink disc, or it would be hidden inside it.
  v.push_back({3, "candy land", {
      Tint(Plate({0, 4.5f, 6.0f}, {15.0f, 10.0f, 0.4f}, {0, 0, 0}, 0.04f), Rgb(0xFFE6F2)),
      Tint(Cyl({-5.3f, 2.4f, 5.3f}, {0.3f, 4.8f, 0.3f}), white),
      Tint(Cyl({-5.3f, 5.4f, 5.2f}, {2.4f, 0.4f, 2.4f}, {90, 0, 0}), candyPink),
      Tint(Cyl({-5.3f, 5.4f, 5.0f}, {1.2f, 0.45f, 1.2f}, {90, 0, 0}), white),
      Tint(Cyl({5.4f, 2.0f, 5.3f}, {0.3f, 4.0f, 0.3f}), white),
      Tint(Cyl({5.4f, 4.6f, 5.2f}, {2.0f, 0.4f, 2.0f}, {90, 0, 0}), candyMint),
      Tint(Ball({0, 0.5f, 5.4f}, {6.0f, 1.2f, 1.0f}), candyYellow),
      Tint(Ball({-1.5f, 8.4f, 5.6f}, {2.4f, 1.2f, 0.4f}), white),
      Tint(Ball({2.4f, 8.8f, 5.6f}, {2.0f, 1.0f, 0.4f}), white),
  }});
  return v;
}

}  // namespace

// Builds a fresh spec on each call. The forward direction must agree with the +x layout of the
// parts, and the id is repeated as the first argument of Stand.
DinoSpec MakeDino3Model() {
  DinoSpec d;
  d.id = 3;
  d.name = "剑龙";
  d.forward = {1, 0, 0};
  d.defaultMaterial = "剑龙红";
  d.defaultWeaponMaterial = "剑龙红";
  d.parts = Parts();
  d.weapons = Weapons();
  d.accessories = Accessories();
  d.stageVariants = StageVariants();
  d.stand = Stand(3, 4.6f);
  return d;
}

}  // namespace models::build
