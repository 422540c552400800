// Dinosaur 2, the horned quadruped: 47 parts, 7 weapons, 6 accessories, 2 stage variants. A
// stocky barrel body on four pillar legs, a big upright frill with spikes, two long brow horns
// and a nose horn. Faces +x; far-side twins are mirrored in z = 0. Build order: body core,
// legs, head and frill, horns and eyes, tail, back and side armour.
#include "models/ModelBuild.h"

#include <cmath>

namespace models::build {
namespace {

// The near legs stand at minus this value and their mirrored twins at plus. An upper front leg
// 0.85 deep reaches in to z = -0.825, well inside the shoulder block, whose side is at -1.275.
constexpr float kLegZ = 1.25f;
constexpr float kFrontX = 1.75f;  // front legs
// Moves the hip block and the back legs together, as kFrontX does for the shoulder block and front
// legs. The hip rockets repeat -2.35 as a plain number, so they stay behind when this changes.
constexpr float kBackX = -2.35f;  // back legs

// The horns, shared with the lights and the drill that sit on their tips.
constexpr vec3 kBrowHorn{4.05f, 4.85f, -0.55f};
// A negative turn about z tips the horn's own +y toward +x, so at -58 degrees it points forward
// along about (0.85, 0.53).
constexpr vec3 kBrowHornTurn{0, 0, -58};
// Follows from the cone in part 32: centre 0.55 plus half of its 1.75 height is 1.425, cut
// slightly short so that the light is seated on the point. Resizing that cone means updating this
// by hand.
constexpr float kBrowHornTip = 1.42f;  // from the part's origin along its +y
constexpr vec3 kNoseHorn{4.95f, 4.2f, 0};
constexpr vec3 kNoseHornTurn{0, 0, -25};
// Found the same way from part 34: 0.2 plus half of 0.75. The horn drill takes 0.3 off it, so the
// drill's origin lies 0.27 along the horn and the horn's end is inside the drill.
constexpr float kNoseHornTip = 0.57f;

// Gives the model-space point that lies reach along a part's turned +y axis, with turn in degrees.
// For the brow horn, 1.42 along (0.85, 0.53) from (4.05, 4.85) gives about (5.25, 5.60), with z
// unchanged at -0.55.
vec3 TipOf(vec3 at, vec3 turn, float reach) { return at + EulerRotation(turn) * vec3(0, reach, 0); }

// Part numbers run from 1 to 47 in call order. A pair uses two neighbouring numbers, but the frill
// spikes are numbered round the rim instead, so there a near spike and its far twin are not
// neighbours.
std::vector<PartSpec> Parts() {
  std::vector<PartSpec> p;
  // ---- body core ----
  p.push_back(Part(1, "core", "body barrel", {-0.35f, 3.7f, 0}, {0, 0, 0}, {
      Plate({0, 0, 0}, {4.4f, 2.6f, 2.7f}, {0, 0, 0}, 0.38f),
      Bolt({1.4f, 0.85f, -1.36f}), Bolt({-1.4f, 0.85f, -1.36f}), Bolt({1.4f, 0.85f, 1.36f}), Bolt({-1.4f, 0.85f, 1.36f}),
  }));
  // The barrel ends at x = 1.85 and this block begins near 1.0, so the two overlap generously and
  // the tilt opens no gap. The hip block does the same at the rear.
  p.push_back(Part(2, "core", "shoulder block", {kFrontX, 3.8f, 0}, {0, 0, -6}, {
      Plate({0, 0, 0}, {1.5f, 2.3f, 2.55f}),
  }));
  p.push_back(Part(3, "core", "hip block", {kBackX, 3.95f, 0}, {0, 0, 5}, {
      Plate({0, 0, 0}, {1.6f, 2.35f, 2.55f}),
  }));
  p.push_back(Part(4, "core", "belly grille", {-0.35f, 2.45f, 0}, {0, 0, 0}, {
      Plate({0, 0, 0}, {3.6f, 0.6f, 2.0f}, {0, 0, 0}, 0.35f),
      Block({-1.0f, -0.08f, 0}, {0.16f, 0.5f, 2.06f}, {0, 0, 0}, Paint::Joint),
      Block({0.0f, -0.08f, 0}, {0.16f, 0.5f, 2.06f}, {0, 0, 0}, Paint::Joint),
      Block({1.0f, -0.08f, 0}, {0.16f, 0.5f, 2.06f}, {0, 0, 0}, Paint::Joint),
  }));

  // ---- legs: short pillars with round elephant feet ----
  AddPair(p, Part(5, "leg", "near front upper leg", {kFrontX + 0.1f, 2.55f, -kLegZ}, {0, 0, -6}, {
      Plate({0, 0, 0}, {1.05f, 1.55f, 0.85f}),
      Bolt({0, 0.35f, -0.44f}, 0.2f),
  }), 6, "far front upper leg");
  AddPair(p, Part(7, "leg", "near back upper leg", {kBackX - 0.1f, 2.6f, -kLegZ}, {0, 0, 8}, {
      Plate({0, 0, 0}, {1.25f, 1.7f, 0.9f}),
      Bolt({0, 0.4f, -0.47f}, 0.2f),
  }), 8, "far back upper leg");
  AddPair(p, Part(9, "leg", "near front knee", {kFrontX + 0.15f, 1.62f, -kLegZ}, {0, 0, 0}, {
      AxleZ({0, 0, 0}, 0.72f, 1.0f), Bolt({0, 0, -0.52f}, 0.24f),
  }), 10, "far front knee");
  AddPair(p, Part(11, "leg", "near back knee", {kBackX - 0.1f, 1.62f, -kLegZ}, {0, 0, 0}, {
      AxleZ({0, 0, 0}, 0.72f, 1.0f), Bolt({0, 0, -0.52f}, 0.24f),
  }), 12, "far back knee");
  AddPair(p, Part(13, "leg", "near front lower leg", {kFrontX + 0.15f, 0.95f, -kLegZ}, {0, 0, 0}, {
      Plate({0, 0, 0}, {0.82f, 1.05f, 0.78f}),
  }), 14, "far front lower leg");
  AddPair(p, Part(15, "leg", "near back lower leg", {kBackX - 0.1f, 0.95f, -kLegZ}, {0, 0, 0}, {
      Plate({0, 0, 0}, {0.9f, 1.05f, 0.8f}),
  }), 16, "far back lower leg");
  // One list serves the front and the back feet. The main disc is 0.5 high and both foot parts are
  // placed at y = 0.25, so the soles rest on y = 0. The toe bolts are on +x, the front, and the
  // shape is symmetric in z, so it suits both sides.
  const Prims foot = {
      Cyl({0, 0, 0}, {1.2f, 0.5f, 1.05f}, {0, 0, 0}, Paint::Plate),
      Cyl({0, 0.27f, 0}, {0.95f, 0.08f, 0.85f}, {0, 0, 0}, Paint::Joint),
      Bolt({0.55f, -0.05f, -0.3f}, 0.22f), Bolt({0.62f, -0.05f, 0}, 0.22f), Bolt({0.55f, -0.05f, 0.3f}, 0.22f),
  };
  AddPair(p, Part(17, "leg", "near front foot", {kFrontX + 0.2f, 0.25f, -kLegZ}, {0, 0, 0}, foot), 18, "far front foot");
  AddPair(p, Part(19, "leg", "near back foot", {kBackX - 0.05f, 0.25f, -kLegZ}, {0, 0, 0}, foot), 20, "far back foot");

  // ---- head and frill ----
  p.push_back(Part(21, "neck", "neck joint", {2.75f, 4.0f, 0}, {0, 0, 0}, {
      AxleZ({0, 0, 0}, 1.3f, 1.9f),
      AxleZ({0, 0, 0}, 0.6f, 2.1f, Paint::Bolt),
  }));
  p.push_back(Part(22, "head", "head", {3.75f, 3.95f, 0}, {0, 0, -14}, {
      Plate({0, 0, 0}, {2.0f, 1.6f, 1.85f}, {0, 0, 0}, 0.3f),
  }));
  // The cone's turn adds to the part's own, since both are about z: -100 and -20 make -120, so the
  // beak's point goes forward and down along about (0.87, -0.5).
  p.push_back(Part(23, "head", "beak", {4.95f, 3.55f, 0}, {0, 0, -20}, {
      Plate({-0.2f, 0, 0}, {0.9f, 0.95f, 1.3f}, {0, 0, 0}, 0.3f),
      Spike({0.4f, -0.1f, 0}, {0.8f, 0.75f, 0.85f}, {0, 0, -100}),
  }));
  p.push_back(Part(24, "head", "lower jaw", {4.3f, 2.95f, 0}, {0, 0, -10}, {
      Plate({0, 0, 0}, {1.5f, 0.5f, 1.35f}, {0, 0, 0}, 0.35f),
  }));
  // The frill is a big shallow dome leaning back over the neck, its face turned forward and up:
  // a round shield from the front, a thick crest from the side.
  p.push_back(Part(25, "head", "frill", {2.7f, 5.25f, 0}, {0, 0, -55}, {
      Ball({0, 0, 0}, {4.0f, 1.0f, 3.6f}),
      Ball({0, 0.06f, 0}, {2.7f, 0.96f, 2.4f}, Paint::Joint),
      Bolt({0, 0.55f, 0}, 0.5f),
  }));
  // Spikes round the rim of the frill: angle 0 is the frill's top edge, negative toward the near side.
  struct SpikeRow {
    int number;
    const char* name;
    float angle;
  };
  // The angles come in equal and opposite pairs, which is what makes the two sides match, as these
  // spikes do not go through AddPair. Change an angle together with its partner.
  const SpikeRow frillSpikes[] = {
      {26, "frill spike near low", -78}, {27, "frill spike near", -47}, {28, "frill spike near top", -16},
      {29, "frill spike far top", 16},   {30, "frill spike far", 47},   {31, "frill spike far low", 78},
  };
  // Must stay equal to the tilt of part 25, as must the centre (2.7, 5.25, 0) used below. The
  // flower garland repeats both numbers as well.
  const glm::mat3 frillTurn = EulerRotation({0, 0, -55});
  for (const SpikeRow& s : frillSpikes) {
    // In the frill's plane (its local x and z; the top edge is local -x) the spike points
    // straight out from the rim: turn the cone's +y to -x, then round by the angle.
    const float a = glm::radians(s.angle);
    // The radii are 0.05 more than the dome's half sizes of 2.0 and 1.8, so each spike is centred
    // just outside the edge. At -16 degrees this gives (-1.97, 0, -0.51), and the frill's tilt and
    // centre carry it to about (1.57, 6.86, -0.51).
    const vec3 rim(-std::cos(a) * 2.05f, 0.0f, std::sin(a) * 1.85f);
    // Part takes angles, so the two rotations are multiplied as matrices and turned back into
    // angles. Adding the angles would be wrong, because the turns are about different axes.
    p.push_back(Part(s.number, "frill", s.name, vec3(2.7f, 5.25f, 0) + frillTurn * rim,
                     RotationToEuler(frillTurn * EulerRotation({0, s.angle, 90})), {
        Spike({0, 0, 0}, {0.42f, 0.6f, 0.3f}),
    }));
  }
  // The cone's base is at 0.55 - 0.875 = -0.325, and the dark collar spans -0.475 to -0.225, so it
  // hides where the horn enters the head. The place and turn come from the constants that the horn
  // lights also use.
  AddPair(p, Part(32, "horn", "near brow horn", kBrowHorn, kBrowHornTurn, {
      Spike({0, 0.55f, 0}, {0.42f, 1.75f, 0.42f}, {0, 0, 0}, Paint::Bolt),
      Cyl({0, -0.35f, 0}, {0.52f, 0.25f, 0.52f}, {0, 0, 0}, Paint::Joint),
  }), 33, "far brow horn");
  p.push_back(Part(34, "horn", "nose horn", kNoseHorn, kNoseHornTurn, {
      Spike({0, 0.2f, 0}, {0.4f, 0.75f, 0.4f}, {0, 0, 0}, Paint::Bolt),
      Cyl({0, -0.2f, 0}, {0.48f, 0.16f, 0.48f}, {0, 0, 0}, Paint::Joint),
  }));
  AddPair(p, Part(35, "head", "near eye", {4.0f, 4.25f, -0.9f}, {0, 0, 0}, {
      Cyl({0, 0, 0}, {0.62f, 0.16f, 0.62f}, {90, 0, 0}, Paint::Joint),
      Eye({0, 0, -0.06f}, 0.48f),
  }), 36, "far eye");

  // ---- tail: four segments getting smaller ----
  struct TailRow {
    int number;
    const char* name;
    float x, y, tilt, length, height, width;
  };
  const TailRow tail[] = {
      {37, "tail segment 1", -3.55f, 3.75f, 12, 1.15f, 1.5f, 1.6f},
      {38, "tail segment 2", -4.45f, 3.42f, 18, 1.05f, 1.15f, 1.25f},
      {39, "tail segment 3", -5.25f, 3.05f, 24, 0.95f, 0.85f, 0.95f},
  };
  // The collar goes at the segment's front end, half a length ahead of its centre, and is 0.1
  // longer than the plate is wide so that its ends show. For segment 1 that is 0.575 forward and
  // 1.7 long.
  for (const TailRow& t : tail)
    p.push_back(Part(t.number, "tail", t.name, {t.x, t.y, 0}, {0, 0, t.tilt}, {
        Plate({0, 0, 0}, {t.length, t.height, t.width}),
        AxleZ({t.length * 0.5f, 0, 0}, t.height * 0.5f, t.width + 0.1f),
    }));
  p.push_back(Part(40, "tail", "tail tip", {-5.9f, 2.7f, 0}, {0, 0, 30}, {
      Spike({0, 0, 0}, {0.6f, 0.8f, 0.6f}, {0, 0, 90}),
  }));

  // ---- armour: scutes along the back, a big bolted panel on each flank ----
  struct ScuteRow {
    int number;
    const char* name;
    float x, y, tilt, length;
  };
  const ScuteRow scutes[] = {
      {41, "back scute 1", 1.35f, 5.0f, -10, 1.2f},
      {42, "back scute 2", 0.3f, 5.05f, -3, 1.3f},
      {43, "back scute 3", -0.8f, 5.05f, 3, 1.3f},
      {44, "back scute 4", -1.9f, 5.0f, 9, 1.25f},
      {45, "back scute 5", -2.95f, 4.75f, 16, 1.1f},
  };
  // The tilts run from -10 at the shoulders to 16 at the tail: negative lowers the front end and
  // positive the rear, which gives the back its arch. Scute 2 reaches down to about 4.84, into the
  // barrel whose top is at 5.0.
  for (const ScuteRow& s : scutes)
    p.push_back(Part(s.number, "plate", s.name, {s.x, s.y, 0}, {0, 0, s.tilt}, {
        Plate({0, 0, 0}, {s.length, 0.42f, 1.9f}, {0, 0, 0}, 0.4f),
        Bolt({0, 0.22f, 0}, 0.22f),
    }));
  // The panel's inner face is at z = -1.27, sunk 0.08 into the barrel side at -1.35. The dark
  // inset stands 0.04 proud of the panel, or it would be hidden inside.
  AddPair(p, Part(46, "plate", "near flank panel", {-0.35f, 3.75f, -1.38f}, {0, 0, 0}, {
      Plate({0, 0, 0}, {2.8f, 1.5f, 0.22f}, {0, 0, 0}, 0.35f, Paint::Plate),
      Plate({0, 0, -0.1f}, {2.2f, 0.9f, 0.1f}, {0, 0, 0}, 0.4f, Paint::Joint),
      Bolt({-1.2f, 0.55f, -0.12f}), Bolt({1.2f, 0.55f, -0.12f}), Bolt({-1.2f, -0.55f, -0.12f}), Bolt({1.2f, -0.55f, -0.12f}),
  }), 47, "far flank panel");
  return p;
}

std::vector<WeaponSpec> Weapons() {
  const vec3 none(0.0f);
  std::vector<WeaponSpec> w;
  // The barrel points 10 degrees above level. From its centre (1.0, 0.5), half of its 1.3 length
  // ends at about (1.64, 0.61), where the muzzle ring sits with the same turn.
  w.push_back({1, "back cannon", {0.35f, 5.25f, 0}, {0, 0, 0}, {
      Cyl({0, 0, 0}, {1.2f, 0.5f, 1.2f}, none, Paint::Joint),
      Plate({0, 0.45f, 0}, {1.1f, 0.6f, 0.9f}),
      Cyl({1.0f, 0.5f, 0}, {0.36f, 1.3f, 0.36f}, {0, 0, -80}, Paint::Plate),
      Cyl({1.65f, 0.62f, 0}, {0.46f, 0.18f, 0.46f}, {0, 0, -80}, Paint::Joint),
  }});
  // The disc is 0.22 thick and centred at z = -1.6, so its back meets the flank panel's outer face
  // at -1.49. The -90 turn about x points the spike outward.
  WeaponSpec shield{2, "flank shield", {0.9f, 3.45f, -1.6f}, {0, 0, 0}, {
      Cyl({0, 0, 0}, {1.5f, 0.22f, 1.5f}, {90, 0, 0}, Paint::Plate),
      Cyl({0, 0, -0.1f}, {0.9f, 0.1f, 0.9f}, {90, 0, 0}, Paint::Joint),
      Spike({0, 0, -0.3f}, {0.4f, 0.45f, 0.4f}, {-90, 0, 0}, Paint::Bolt),
  }};
  w.push_back(shield);
  w.push_back(Mirrored(shield, 3, "", MirrorPlane::Z));
  // A drill that fits over the nose horn: its cone starts where the horn's tip is.
  w.push_back({4, "horn drill", TipOf(kNoseHorn, kNoseHornTurn, kNoseHornTip - 0.3f), kNoseHornTurn, {
      Cyl({0, 0, 0}, {0.48f, 0.2f, 0.48f}, none, Paint::Joint),
      Spike({0, 0.5f, 0}, {0.4f, 0.85f, 0.4f}, none, Paint::Plate),
      Cyl({0, 0.28f, 0}, {0.4f, 0.08f, 0.4f}, none, Paint::Bolt),
      Cyl({0, 0.52f, 0}, {0.3f, 0.08f, 0.3f}, none, Paint::Bolt),
  }});
  // Shares the tail tip's tilt of 30 and is centred close to that cone's point, at about (-6.25,
  // 2.5). The front has no spike because the tail enters there.
  w.push_back({5, "tail club", {-6.3f, 2.45f, 0}, {0, 0, 30}, {
      Ball({0, 0, 0}, {0.95f, 0.75f, 0.95f}),
      Spike({0, 0.45f, 0}, {0.24f, 0.35f, 0.24f}, none, Paint::Bolt),
      Spike({0, 0, -0.5f}, {0.24f, 0.35f, 0.24f}, {-90, 0, 0}, Paint::Bolt),
      Spike({0, 0, 0.5f}, {0.24f, 0.35f, 0.24f}, {90, 0, 0}, Paint::Bolt),
      Spike({-0.5f, 0, 0}, {0.24f, 0.35f, 0.24f}, {0, 0, 90}, Paint::Bolt),
  }});
  WeaponSpec rockets{6, "hip rockets", {-2.35f, 4.7f, -1.35f}, {0, 0, 0}, {
      Plate({0, 0, 0}, {1.3f, 0.6f, 0.5f}),
      Tube({0.2f, 0.05f, -0.15f}, {0.3f, 1.1f, 0.3f}, {0, 0, -90}, Paint::Bolt),
      Spike({0.85f, 0.05f, -0.15f}, {0.3f, 0.4f, 0.3f}, {0, 0, -90}, Paint::Plate),
  }};
  w.push_back(rockets);
  w.push_back(Mirrored(rockets, 7, "", MirrorPlane::Z));
  return w;
}

std::vector<AccessorySpec> Accessories() {
  const vec4 gold = Rgb(0xFFC928), ruby = Rgb(0xFF4D6D), white = Rgb(0xFFFFFF), leather = Rgb(0x9A5B2E),
             pink = Rgb(0xFF8FC7), yellow = Rgb(0xFFE066), sky = Rgb(0x7FD3FF), blue = Rgb(0x3F7FE8);
  std::vector<AccessorySpec> a;
  // Tilted by -14 like the head, so the band lies level on it. Its lower edge is about 0.06 below
  // the head's top surface, which avoids a visible gap.
  a.push_back({1, "crown", {3.5f, 4.95f, 0}, {0, 0, -14}, {
      Tint(Cyl({0, 0, 0}, {1.05f, 0.34f, 1.05f}), gold),
      Tint(Spike({0.38f, 0.32f, 0}, {0.28f, 0.38f, 0.28f}), gold),
      Tint(Spike({-0.38f, 0.32f, 0}, {0.28f, 0.38f, 0.28f}), gold),
      Tint(Spike({0, 0.32f, 0.38f}, {0.28f, 0.38f, 0.28f}), gold),
      Tint(Spike({0, 0.32f, -0.38f}, {0.28f, 0.38f, 0.28f}), gold),
      Tint(Ball({0, 0.02f, -0.53f}, {0.2f, 0.2f, 0.12f}), ruby),
  }});
  a.push_back({2, "saddle with flag", {-1.2f, 5.15f, 0}, {0, 0, 0}, {
      Tint(Plate({0, 0, 0}, {1.6f, 0.4f, 2.2f}, {0, 0, 0}, 0.4f), leather),
      Tint(Plate({-0.55f, 0.35f, 0}, {0.3f, 0.5f, 1.2f}, {0, 0, 0}, 0.4f), leather),
      Tint(Cyl({-0.7f, 1.4f, 0.3f}, {0.1f, 2.2f, 0.1f}), Rgb(0x6B3A1A)),
      Tint(Block({-1.2f, 2.15f, 0.3f}, {0.95f, 0.6f, 0.06f}), blue),
      Tint(Ball({-1.2f, 2.15f, 0.26f}, {0.3f, 0.3f, 0.04f}), yellow),
  }});
  {
    // A glowing ball on the tip of each brow horn.
    const vec3 tip = TipOf(kBrowHorn, kBrowHornTurn, kBrowHornTip);
    // The origin and turn are zero because the tips are already in model space. The far light is
    // the near one with z negated, matching how the far horn is mirrored.
    a.push_back({3, "horn lights", {0, 0, 0}, {0, 0, 0}, {
        Eye(tip, 0.32f), Eye({tip.x, tip.y, -tip.z}, 0.32f),
    }});
  }
  // Round see-through glasses over the eyes, joined by a bridge across the face.
  a.push_back({4, "party glasses", {4.0f, 4.25f, 0}, {0, 0, 0}, {
      Tint(Cyl({0, 0, -1.22f}, {0.9f, 0.1f, 0.9f}, {90, 0, 0}), yellow),
      Tint(Cyl({0, 0, -1.28f}, {0.72f, 0.06f, 0.72f}, {90, 0, 0}), Rgb(0xFF8FC7, 0.55f)),
      Tint(Cyl({0, 0, 1.22f}, {0.9f, 0.1f, 0.9f}, {90, 0, 0}), yellow),
      Tint(Cyl({0, 0, 1.28f}, {0.72f, 0.06f, 0.72f}, {90, 0, 0}), Rgb(0xFF8FC7, 0.55f)),
      Tint(Block({0.35f, 0.42f, 0}, {0.12f, 0.12f, 2.4f}, {0, 0, -14}), yellow),
      Tint(Ball({0.35f, 0.5f, -0.6f}, {0.2f, 0.2f, 0.2f}), pink),
      Tint(Ball({0.35f, 0.5f, 0.6f}, {0.2f, 0.2f, 0.2f}), white),
  }});
  {
    // Flowers round the rim of the frill, in its own plane.
    Prims flowers;
    const glm::mat3 frillTurn = EulerRotation({0, 0, -55});
    for (int i = 0; i < 5; ++i) {
      // Five flowers at -60, -30, 0, 30 and 60 degrees, measured from the frill's top edge like
      // the spikes.
      const float ang = glm::radians(-60.0f + 30.0f * static_cast<float>(i));
      // These radii are about 0.81 of the dome's half sizes. At that distance from the centre the
      // dome is about 0.29 high, so 0.3 sets the flowers on its surface rather than inside it.
      const vec3 at = frillTurn * vec3(-std::cos(ang) * 1.62f, 0.3f, std::sin(ang) * 1.45f);
      flowers.push_back(Tint(Ball(at, {0.42f, 0.42f, 0.42f}), i % 2 ? pink : white));
      flowers.push_back(Tint(Ball(at + frillTurn * vec3(0, 0.12f, 0), {0.2f, 0.2f, 0.2f}), yellow));
    }
    // The turn stays zero because each flower has already been rotated by the frill's tilt; giving
    // -55 here would apply it twice. Only the frill's centre is left to add.
    a.push_back({5, "flower garland", {2.7f, 5.25f, 0}, {0, 0, 0}, flowers});
  }
  a.push_back({6, "booster wings", {0.1f, 4.85f, 0}, {0, 0, 0}, WithMirror({
      Tint(Plate({-0.3f, 0.3f, -1.85f}, {1.8f, 0.18f, 1.2f}, {-25, 0, 10}, 0.3f), white),
      Tint(Plate({-0.8f, 0.55f, -2.35f}, {0.9f, 0.18f, 0.5f}, {-25, 0, 10}, 0.3f), sky),
  })});
  return a;
}

std::vector<StageVariantSpec> StageVariants() {
  const vec4 leaf = Rgb(0x3FBF5F), leafLight = Rgb(0x7EDC6A), trunk = Rgb(0xA8713E), sand = Rgb(0xF4C77A),
             mesa = Rgb(0xE08A4F), mesaDark = Rgb(0xC46A3A), cactus = Rgb(0x4CB860);
  std::vector<StageVariantSpec> v;
  // Each crown is placed by its leaning trunk. The left trunk is 5.2 high and tilted by 6, so its
  // top is at about (-5.87, 5.19), inside the leaf ball centred at (-5.9, 5.6).
  v.push_back({1, "jungle", {
      Tint(Plate({0, 4.5f, 6.0f}, {15.0f, 10.0f, 0.4f}, {0, 0, 0}, 0.04f), Rgb(0xDFF7E0)),
      Tint(Cyl({-5.6f, 2.6f, 5.2f}, {0.5f, 5.2f, 0.5f}, {0, 0, 6}), trunk),
      Tint(Ball({-5.9f, 5.6f, 5.0f}, {3.2f, 1.8f, 1.2f}), leaf),
      Tint(Ball({-5.0f, 6.1f, 4.8f}, {2.0f, 1.3f, 1.0f}), leafLight),
      Tint(Cyl({5.5f, 2.2f, 5.2f}, {0.45f, 4.4f, 0.45f}, {0, 0, -6}), trunk),
      Tint(Ball({5.8f, 4.9f, 5.0f}, {2.8f, 1.6f, 1.2f}), leaf),
      Tint(Ball({2.5f, 0.8f, 5.3f}, {2.6f, 1.6f, 1.0f}), leafLight),
      Tint(Ball({-2.4f, 0.7f, 5.3f}, {2.2f, 1.4f, 1.0f}), leaf),
  }});
  // The tall mesa is 6.0 high and centred at 3.0, so it stands on y = 0, and its cap overlaps it
  // from 5.85 up. The pale disc's back just touches the backdrop's front face at z = 6.0.
  v.push_back({2, "desert canyon", {
      Tint(Plate({0, 4.5f, 6.2f}, {15.0f, 10.0f, 0.4f}, {0, 0, 0}, 0.04f), Rgb(0xFFE9C2)),
      Tint(Plate({-4.6f, 3.0f, 5.5f}, {4.5f, 6.0f, 1.2f}, {0, 0, 0}, 0.12f), mesa),
      Tint(Plate({-4.6f, 6.1f, 5.5f}, {5.0f, 0.5f, 1.3f}, {0, 0, 0}, 0.2f), mesaDark),
      Tint(Plate({4.8f, 2.2f, 5.5f}, {3.6f, 4.4f, 1.2f}, {0, 0, 0}, 0.12f), mesa),
      Tint(Plate({0, 0.4f, 5.6f}, {14.0f, 0.8f, 1.0f}, {0, 0, 0}, 0.2f), sand),
      Tint(Tube({6.3f, 1.6f, 4.4f}, {0.6f, 3.0f, 0.6f}), cactus),
      Tint(Tube({5.8f, 2.0f, 4.4f}, {0.4f, 1.2f, 0.4f}, {0, 0, 40}), cactus),
      Tint(Ball({-0.5f, 8.3f, 5.9f}, {1.6f, 1.6f, 0.2f}), Rgb(0xFFF176)),
  }});
  return v;
}

}  // namespace

// Gathers the four independent lists into one value built anew on each call. The id and the first
// argument of Stand are both this dinosaur's number, so change them together when copying this
// function for another model.
DinoSpec MakeDino2Model() {
  DinoSpec d;
  d.id = 2;
  d.name = "三角龙";
  d.forward = {1, 0, 0};
  d.defaultMaterial = "新增恐龙红实体";
  d.defaultWeaponMaterial = "新增武器红";
  d.parts = Parts();
  d.weapons = Weapons();
  d.accessories = Accessories();
  d.stageVariants = StageVariants();
  d.stand = Stand(2, 4.6f);
  return d;
}

}  // namespace models::build
