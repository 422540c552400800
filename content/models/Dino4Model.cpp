// Dinosaur 4, the snow wolf (雪狼): 40 parts, 11 weapons, 6 accessories, 2 stage variants. A
// lean four-legged wolf standing alert, head up with tall pointed ears, a long snout, a snowy
// chest ruff and a big bushy tail of overlapping plumes curling up behind. The snowy parts are
// bright metal, so they stay snow-white whatever the paint. Faces +x; far-side twins are
// mirrored in z = 0. Build order: body core, legs, head, ears and eyes, tail, then the ruff,
// saddle and collar.
#include "models/ModelBuild.h"

namespace models::build {
namespace {

// These constants share their names with those in the Dino3Model source. The unnamed namespace
// keeps each set private to its own source, so the two models can hold different values.
constexpr float kLegZ = 0.78f;
constexpr float kFrontX = 1.55f;
// The back leg pieces subtract different amounts from this, which gives the leg its bend: thigh at
// -2.0, hock at -2.4, lower leg at -2.25 and paw at -1.95.
constexpr float kBackX = -1.9f;

// Shapes are placed relative to their part. Numbers run from 1 to 40 in build order, with AddPair
// using the near number and the one after it.
std::vector<PartSpec> Parts() {
  std::vector<PartSpec> p;
  // ---- body core: deep chest, slimmer waist, strong hips ----
  p.push_back(Part(1, "core", "chest", {1.25f, 4.05f, 0}, {0, 0, 8}, {
      Plate({0, 0, 0}, {2.1f, 2.2f, 1.85f}, {0, 0, 0}, 0.36f),
      Bolt({0.5f, 0.65f, -0.93f}), Bolt({-0.5f, 0.65f, -0.93f}), Bolt({0.5f, 0.65f, 0.93f}), Bolt({-0.5f, 0.65f, 0.93f}),
  }));
  // The axle lands at x = -0.35 + 0.75 = 0.4, inside the short overlap of waist and chest, so it
  // reads as the joint between them. It is 0.05 wider than the waist, with a bolt on each end.
  p.push_back(Part(2, "core", "waist", {-0.35f, 4.15f, 0}, {0, 0, -3}, {
      Plate({0, 0, 0}, {1.6f, 1.55f, 1.55f}, {0, 0, 0}, 0.34f),
      AxleZ({0.75f, 0, 0}, 0.6f, 1.6f), Bolt({0.75f, 0, -0.8f}, 0.24f), Bolt({0.75f, 0, 0.8f}, 0.24f),
  }));
  // The same joint again: the axle lands at x = -1.0, where the front of the hips overlaps the
  // back of the waist.
  p.push_back(Part(3, "core", "hips", {-1.8f, 4.2f, 0}, {0, 0, -6}, {
      Plate({0, 0, 0}, {1.7f, 1.8f, 1.75f}, {0, 0, 0}, 0.36f),
      AxleZ({0.8f, 0, 0}, 0.6f, 1.6f), Bolt({0.8f, 0, -0.8f}, 0.24f), Bolt({0.8f, 0, 0.8f}, 0.24f),
  }));
  // The dark bars are slightly wider and lower than the plate, so they show as ribs along its
  // sides and underside.
  p.push_back(Part(4, "core", "belly", {-0.3f, 3.25f, 0}, {0, 0, 0}, {
      Plate({0, 0, 0}, {1.8f, 0.45f, 1.2f}, {0, 0, 0}, 0.4f),
      Block({-0.45f, -0.06f, 0}, {0.12f, 0.36f, 1.24f}, {0, 0, 0}, Paint::Joint),
      Block({0.0f, -0.06f, 0}, {0.12f, 0.36f, 1.24f}, {0, 0, 0}, Paint::Joint),
      Block({0.45f, -0.06f, 0}, {0.12f, 0.36f, 1.24f}, {0, 0, 0}, Paint::Joint),
  }));

  // ---- legs: long and slender, the back legs bent like a wolf's hock ----
  AddPair(p, Part(5, "leg", "near front upper leg", {kFrontX + 0.05f, 2.7f, -kLegZ}, {0, 0, -4}, {
      Plate({0, 0, 0}, {0.78f, 1.7f, 0.6f}), Bolt({0, 0.45f, -0.32f}, 0.18f),
  }), 6, "far front upper leg");
  // The tilt of -22 swings the lower end back to about x = -2.33, y = 2.29, which falls within the
  // hock axle. Changing the tilt or length alone would pull the joint apart.
  AddPair(p, Part(7, "leg", "near back thigh", {kBackX - 0.1f, 3.1f, -kLegZ}, {0, 0, -22}, {
      Plate({0, 0, 0}, {1.05f, 1.75f, 0.64f}), Bolt({0, 0.45f, -0.34f}, 0.2f),
  }), 8, "far back thigh");
  // Fills the gap between the upper leg, ending near y = 1.85, and the lower leg, starting near
  // 1.70.
  AddPair(p, Part(9, "leg", "near front elbow", {kFrontX + 0.1f, 1.75f, -kLegZ}, {0, 0, 0}, {
      AxleZ({0, 0, 0}, 0.55f, 0.75f), Bolt({0, 0, -0.4f}, 0.2f),
  }), 10, "far front elbow");
  AddPair(p, Part(11, "leg", "near back hock", {kBackX - 0.5f, 2.1f, -kLegZ}, {0, 0, 0}, {
      AxleZ({0, 0, 0}, 0.58f, 0.78f), Bolt({0, 0, -0.41f}, 0.2f),
  }), 12, "far back hock");
  AddPair(p, Part(13, "leg", "near front lower leg", {kFrontX + 0.12f, 1.02f, -kLegZ}, {0, 0, 0}, {
      Plate({0, 0, 0}, {0.5f, 1.35f, 0.48f}, {0, 0, 0}, 0.4f),
  }), 14, "far front lower leg");
  // Leans the opposite way to the thigh. Its top reaches back to about x = -2.42 at the hock and
  // its foot comes forward to about -2.08 over the paw. The tube runs along the front of the shin.
  AddPair(p, Part(15, "leg", "near back lower leg", {kBackX - 0.35f, 1.2f, -kLegZ}, {0, 0, 12}, {
      Plate({0, 0, 0}, {0.5f, 1.6f, 0.48f}, {0, 0, 0}, 0.4f),
      Tube({0.3f, 0.1f, 0}, {0.16f, 1.1f, 0.16f}),
  }), 16, "far back lower leg");
  // One list serves front and back paws, so an edit changes all four feet. The toes are symmetric
  // in z, so the mirrored paws look the same as the near ones.
  const Prims paw = {
      Plate({0, 0, 0}, {0.95f, 0.44f, 0.72f}, {0, 0, 0}, 0.4f),
      Ball({0.42f, -0.06f, -0.22f}, {0.24f, 0.24f, 0.24f}, Paint::Joint),
      Ball({0.46f, -0.06f, 0.0f}, {0.24f, 0.24f, 0.24f}, Paint::Joint),
      Ball({0.42f, -0.06f, 0.22f}, {0.24f, 0.24f, 0.24f}, Paint::Joint),
  };
  // The centre height of 0.22 is half the paw's 0.44, which puts the sole at y = 0.
  AddPair(p, Part(17, "leg", "near front paw", {kFrontX + 0.3f, 0.22f, -kLegZ}, {0, 0, 0}, paw), 18, "far front paw");
  AddPair(p, Part(19, "leg", "near back paw", {kBackX - 0.05f, 0.22f, -kLegZ}, {0, 0, 0}, paw), 20, "far back paw");

  // ---- head held high: skull, long snout, jaw and nose ----
  p.push_back(Part(21, "neck", "neck", {2.3f, 5.05f, 0}, {0, 0, -40}, {
      Plate({0, 0, 0}, {1.15f, 1.7f, 1.3f}, {0, 0, 0}, 0.38f),
      AxleZ({0, -0.7f, 0}, 0.8f, 1.45f),
  }));
  p.push_back(Part(22, "head", "head", {3.05f, 5.95f, 0}, {0, 0, -5}, {
      Plate({0, 0, 0}, {1.7f, 1.35f, 1.5f}, {0, 0, 0}, 0.36f),
      Bolt({-0.55f, 0.45f, -0.76f}), Bolt({-0.55f, 0.45f, 0.76f}),
  }));
  // The rear of the snout, near x = 3.48, is sunk into the head, whose front is near 3.9. The nose
  // is centred at about the snout's front end.
  p.push_back(Part(23, "head", "snout", {4.15f, 5.7f, 0}, {0, 0, -8}, {
      Plate({0, 0, 0}, {1.35f, 0.72f, 0.95f}, {0, 0, 0}, 0.38f),
  }));
  // The teeth point up, with their bases sunk 0.07 into the top of the jaw so that no gap shows.
  p.push_back(Part(24, "head", "lower jaw", {3.95f, 5.2f, 0}, {0, 0, -6}, {
      Plate({0, 0, 0}, {1.25f, 0.34f, 0.8f}, {0, 0, 0}, 0.42f),
      Spike({0.45f, 0.22f, -0.3f}, {0.14f, 0.24f, 0.14f}, {0, 0, 0}, Paint::Bolt),
      Spike({0.45f, 0.22f, 0.3f}, {0.14f, 0.24f, 0.14f}, {0, 0, 0}, Paint::Bolt),
  }));
  p.push_back(Part(25, "head", "nose", {4.85f, 5.85f, 0}, {0, 0, 0}, {
      Ball({0, 0, 0}, {0.42f, 0.34f, 0.48f}, Paint::Joint),
  }));
  // Tall pointed ears, a dark inner plate on the front face.
  AddPair(p, Part(26, "head", "near ear", {2.7f, 7.0f, -0.45f}, {-10, 0, 10}, {
      Spike({0, 0, 0}, {0.72f, 1.15f, 0.3f}),
      Spike({0.06f, -0.05f, -0.0f}, {0.42f, 0.8f, 0.36f}, {0, 0, 0}, Paint::Joint),
      Cyl({0, -0.55f, 0}, {0.6f, 0.16f, 0.34f}, {0, 0, 0}, Paint::Joint),
  }), 27, "far ear");
  // The head is 1.5 wide, so z = -0.76 puts the socket on its side face, with the lens slightly
  // further out.
  AddPair(p, Part(28, "head", "near eye", {3.45f, 6.15f, -0.76f}, {0, 0, 0}, {
      Cyl({0, 0, 0}, {0.52f, 0.14f, 0.52f}, {90, 0, 0}, Paint::Joint),
      Eye({0, 0, -0.05f}, 0.42f),
  }), 29, "far eye");
  // Spikes start out pointing up. A turn of 110 lays a tuft back and 20 degrees below level, and
  // 145 points the other one more steeply down.
  AddPair(p, Part(30, "head", "near cheek ruff", {2.45f, 5.55f, -0.72f}, {0, 0, 0}, {
      Ball({0, 0, 0}, {0.75f, 0.7f, 0.3f}, Paint::Bolt),
      Spike({-0.38f, -0.05f, 0}, {0.36f, 0.5f, 0.26f}, {0, 0, 110}, Paint::Bolt),
      Spike({-0.25f, -0.32f, 0}, {0.32f, 0.45f, 0.24f}, {0, 0, 145}, Paint::Bolt),
  }), 31, "far cheek ruff");

  // ---- the bushy tail: a joint, then plumes that grow, curl up and end in a snowy tip ----
  p.push_back(Part(32, "tail", "tail joint", {-2.75f, 4.65f, 0}, {0, 0, 0}, {
      AxleZ({0, 0, 0}, 0.7f, 1.0f), Bolt({0, 0, -0.52f}, 0.24f), Bolt({0, 0, 0.52f}, 0.24f),
  }));
  // Each plume runs along the tail: `bend` is how far it points up from straight back (its end is
  // at its local -x), and fur tufts stick out of its outer, lower-back side.
  struct PlumeRow {
    // The sizes are measured in the plume's own frame, before the bend: length runs along the
    // tail, height across its curve and width in z. The paint is per row so that the tip can
    // differ from the rest.
    int number;
    const char* name;
    float x, y, bend, length, height, width;
    Paint paint;
  };
  // The bend grows from 25 to 85 degrees, which makes the curl. The centres are set by hand to
  // follow it: plume 1 ends near (-4.22, 5.36), close to plume 2's centre at (-4.15, 5.45). After
  // changing a bend or length, move the later rows to match.
  const PlumeRow plumes[] = {
      {33, "tail plume 1", -3.45f, 5.0f, 25, 1.7f, 1.2f, 1.2f, Paint::Plate},
      {34, "tail plume 2", -4.15f, 5.45f, 38, 2.0f, 1.6f, 1.5f, Paint::Plate},
      {35, "tail plume 3", -4.7f, 6.1f, 52, 2.0f, 1.75f, 1.6f, Paint::Plate},
      {36, "tail plume 4", -5.05f, 6.85f, 68, 1.7f, 1.5f, 1.4f, Paint::Plate},
      {37, "tail tip", -5.15f, 7.55f, 85, 1.1f, 1.0f, 1.05f, Paint::Bolt},
  };
  // The bend is negated because a positive turn about z would push the -x end down. Tufts scale
  // with their row: in plume 2, 1.6 high, the first is centred 0.58 below the middle and reaches
  // 0.98, past the main ball's 0.8. The two lower tufts sit on opposite sides in z, and the last
  // is on the upper side near the rear end.
  for (const PlumeRow& t : plumes)
    p.push_back(Part(t.number, "tail", t.name, {t.x, t.y, 0}, {0, 0, -t.bend}, {
        Ball({0, 0, 0}, {t.length, t.height, t.width}, t.paint),
        Ball({-0.05f * t.length, -0.36f * t.height, -0.2f * t.width}, {0.5f * t.length, 0.5f * t.height, 0.5f * t.width}, t.paint),
        Ball({0.25f * t.length, -0.3f * t.height, 0.2f * t.width}, {0.45f * t.length, 0.45f * t.height, 0.5f * t.width}, t.paint),
        Ball({-0.3f * t.length, 0.25f * t.height, 0}, {0.45f * t.length, 0.45f * t.height, 0.6f * t.width}, t.paint),
    }));

  // ---- ruff, saddle and collar ----
  p.push_back(Part(38, "plate", "chest ruff", {2.0f, 3.85f, 0}, {0, 0, 8}, {
      Ball({0.05f, 0.3f, 0}, {0.8f, 1.0f, 1.4f}, Paint::Bolt),
      Ball({0.1f, -0.3f, 0}, {0.75f, 0.9f, 1.2f}, Paint::Bolt),
      Spike({0.05f, -0.85f, -0.3f}, {0.4f, 0.55f, 0.4f}, {0, 0, 180}, Paint::Bolt),
      Spike({0.05f, -0.85f, 0.3f}, {0.4f, 0.55f, 0.4f}, {0, 0, 180}, Paint::Bolt),
  }));
  // The ramps are turned about y so that their 0.65 side runs along the back and their 0.2 side
  // across it. At a spacing of 0.8 this leaves 0.15 between the fins.
  p.push_back(Part(39, "plate", "back armour", {-0.45f, 4.95f, 0}, {0, 0, -2}, {
      Plate({0, 0, 0}, {2.7f, 0.3f, 1.1f}, {0, 0, 0}, 0.45f),
      Ramp({0.8f, 0.3f, 0}, {0.2f, 0.42f, 0.65f}, {0, -90, 0}),
      Ramp({0.0f, 0.3f, 0}, {0.2f, 0.42f, 0.65f}, {0, -90, 0}),
      Ramp({-0.8f, 0.3f, 0}, {0.2f, 0.42f, 0.65f}, {0, -90, 0}),
  }));
  // Shares the neck's tilt of -40 and sits close to its axis, so it circles the neck squarely. It
  // is 0.2 larger than the neck both ways, leaving 0.1 showing on each side.
  p.push_back(Part(40, "plate", "collar", {2.15f, 4.95f, 0}, {0, 0, -40}, {
      Cyl({0, 0, 0}, {1.35f, 0.3f, 1.5f}, {0, 0, 0}, Paint::Joint),
      Eye({0.7f, -0.05f, 0}, 0.32f),
      Bolt({0, 0.1f, -0.76f}, 0.2f), Bolt({0, 0.1f, 0.76f}, 0.2f),
  }));
  return p;
}

// Weapons have their own numbering from 1. Paired ones are first held in a local, so the far twin
// is built from the same spec and takes the next number.
std::vector<WeaponSpec> Weapons() {
  const vec3 none(0.0f);
  std::vector<WeaponSpec> w;
  // Turning the barrel by -90 points it forward, and the muzzle ring sits at its front end, 0.95
  // from the mount.
  WeaponSpec cannon{1, "shoulder cannon", {0.3f, 5.22f, -0.78f}, {0, 0, 0}, {
      Cyl({0, 0, 0}, {0.45f, 0.45f, 0.45f}, none, Paint::Joint),
      Cyl({0.45f, 0.2f, 0}, {0.34f, 1.0f, 0.34f}, {0, 0, -90}, Paint::Plate),
      Cyl({0.97f, 0.2f, 0}, {0.42f, 0.16f, 0.42f}, {0, 0, -90}, Paint::Joint),
  }};
  w.push_back(cannon);
  w.push_back(Mirrored(cannon, 2, "", MirrorPlane::Z));
  // Placed from kFrontX so that it follows the front leg. The dark block reaches in to z = -1.06,
  // just past the leg's outer face at -1.08, and joins the blade to it.
  WeaponSpec legBlade{3, "leg blade", {kFrontX - 0.35f, 2.5f, -1.12f}, {0, 0, 0}, {
      Ramp({0, 0, 0}, {0.1f, 1.2f, 0.6f}, {0, -90, 0}),
      Block({0.2f, -0.2f, 0}, {0.3f, 0.5f, 0.12f}, none, Paint::Joint),
  }};
  w.push_back(legBlade);
  w.push_back(Mirrored(legBlade, 4, "", MirrorPlane::Z));
  // The nose cone is turned by -90 to face forward and overlaps the end of the tube, while the
  // dark nozzle closes the rear.
  WeaponSpec rockets{5, "hip rockets", {-1.75f, 4.65f, -1.08f}, {0, 0, 10}, {
      Tube({0, 0, 0}, {0.3f, 1.2f, 0.3f}, {0, 0, -90}, Paint::Bolt),
      Spike({0.75f, 0, 0}, {0.3f, 0.4f, 0.3f}, {0, 0, -90}, Paint::Plate),
      Cyl({-0.65f, 0, 0}, {0.36f, 0.18f, 0.36f}, {0, 0, 90}, Paint::Joint),
      Block({0, -0.22f, 0}, {0.5f, 0.2f, 0.2f}, none, Paint::Joint),
  }};
  w.push_back(rockets);
  w.push_back(Mirrored(rockets, 6, "", MirrorPlane::Z));
  w.push_back({7, "tail blade", {-5.75f, 6.0f, 0}, {0, 0, 55}, {
      Ramp({0, 0.35f, 0}, {0.12f, 0.7f, 1.2f}, {0, 90, 0}),
  }});
  // The lean of -55 from upright leaves the horn pointing forward, 35 degrees above level.
  w.push_back({8, "ice horn", {4.45f, 6.12f, 0}, {0, 0, -55}, {
      Cyl({0, 0, 0}, {0.4f, 0.2f, 0.4f}, none, Paint::Joint),
      Spike({0, 0.42f, 0}, {0.3f, 0.7f, 0.3f}, none, Paint::Plate),
  }});
  // The tilt of 8 matches the chest and its ruff. The back of the shield, near x = 2.37, sinks
  // into the ruff, whose front reaches about 2.48.
  w.push_back({9, "chest shield", {2.5f, 3.45f, 0}, {0, 0, 8}, {
      Plate({0, 0, 0}, {0.26f, 1.2f, 1.3f}, none, 0.45f),
      Bolt({0.14f, 0.3f, 0}, 0.2f), Bolt({0.14f, -0.3f, 0}, 0.2f),
  }});
  // Placed from kBackX and kLegZ to stay with the back paw. The tips reach about 0.6 ahead of
  // kBackX, a little past the toes at 0.53, so shorter claws would vanish into the paw.
  WeaponSpec claws{10, "ice claws", {kBackX + 0.35f, 0.3f, -kLegZ}, {0, 0, 0}, {
      Spike({0, 0, -0.2f}, {0.16f, 0.5f, 0.16f}, {0, 0, -80}, Paint::Plate),
      Spike({0, 0, 0.0f}, {0.16f, 0.5f, 0.16f}, {0, 0, -80}, Paint::Plate),
      Spike({0, 0, 0.2f}, {0.16f, 0.5f, 0.16f}, {0, 0, -80}, Paint::Plate),
  }};
  w.push_back(claws);
  w.push_back(Mirrored(claws, 11, "", MirrorPlane::Z));
  return w;
}

std::vector<AccessorySpec> Accessories() {
  const vec4 red = Rgb(0xFF5A5F), white = Rgb(0xFFFFFF), scarf = Rgb(0x35B6F0), scarfDark = Rgb(0x2386C7),
             gold = Rgb(0xFFC928), wingWhite = Rgb(0xF4FAFF), wingBlue = Rgb(0x9BD8FF), flag = Rgb(0xA86CFF);
  std::vector<AccessorySpec> a;
  // Shares the head's tilt of -5. The brim's underside, near y = 6.55, is slightly below the top
  // of the skull, so the hat does not float.
  a.push_back({1, "bobble hat", {2.85f, 6.7f, 0}, {0, 0, -5}, {
      Tint(Cyl({0, 0, 0}, {1.3f, 0.3f, 1.3f}), white),
      Tint(Spike({0, 0.6f, 0}, {1.1f, 1.0f, 1.1f}), red),
      Tint(Ball({0, 1.15f, 0}, {0.45f, 0.45f, 0.45f}), white),
  }});
  // Tilted with the neck like the collar, and 1.65 wide against the collar's 1.5, so it lies
  // outside it at the sides. The two hanging ends are on the near side only.
  a.push_back({2, "scarf", {2.2f, 4.85f, 0}, {0, 0, -40}, {
      Tint(Cyl({0, 0, 0}, {1.5f, 0.4f, 1.65f}), scarf),
      Tint(Plate({-0.55f, -0.5f, -0.8f}, {0.36f, 1.0f, 0.14f}, {0, 0, -25}, 0.4f), scarf),
      Tint(Plate({-0.3f, -0.45f, -0.86f}, {0.32f, 0.8f, 0.14f}, {0, 0, 10}, 0.4f), scarfDark),
  }});
  a.push_back({3, "head lamp", {3.85f, 6.38f, 0}, {0, 0, 0}, {
      Tint(Block({-0.05f, 0, 0}, {0.2f, 0.36f, 0.36f}), Rgb(0x4B5260)),
      Tint(Cyl({0.15f, 0, 0}, {0.5f, 0.32f, 0.5f}, {0, 0, -90}), gold),
      Eye({0.33f, 0, 0}, 0.4f),
  }});
  // Lists the near feathers only. The accessory's z must stay 0, since WithMirror adds the far
  // wing about its middle.
  a.push_back({4, "angel wings", {-0.35f, 5.45f, 0}, {0, 0, 0}, WithMirror({
      Tint(Plate({-0.4f, 0.55f, -1.0f}, {1.6f, 0.9f, 0.14f}, {-18, 0, 20}, 0.45f), wingWhite),
      Tint(Plate({-0.9f, 0.9f, -1.15f}, {1.1f, 0.6f, 0.12f}, {-18, 0, 30}, 0.45f), wingBlue),
  })});
  // The cloth runs forward from the pole, away from the tail plumes that rise behind it. The pole
  // stands on the far side, but the emblem is on the cloth's near face.
  a.push_back({5, "flag", {-2.45f, 4.9f, 0.5f}, {0, 0, 0}, {
      Tint(Cyl({0, 1.2f, 0}, {0.1f, 2.4f, 0.1f}), Rgb(0x8A4A1E)),
      Tint(Block({0.5f, 2.05f, 0}, {0.95f, 0.6f, 0.06f}), flag),
      Tint(Ball({0.5f, 2.05f, -0.04f}, {0.28f, 0.28f, 0.04f}), white),
      Tint(Ball({0, 2.4f, 0}, {0.2f, 0.2f, 0.2f}), gold),
  }});
  a.push_back({6, "sleigh bell", {2.95f, 4.15f, 0}, {0, 0, 0}, {
      Tint(Ball({0, 0, 0}, {0.55f, 0.55f, 0.55f}), gold),
      Tint(Cyl({0, -0.12f, 0}, {0.58f, 0.06f, 0.58f}), Rgb(0xE89A17)),
      Tint(Ball({0.18f, -0.1f, 0}, {0.14f, 0.14f, 0.14f}), Rgb(0x6B3A1A)),
  }});
  return a;
}

// Shapes are in model coordinates, standing on the far side at z of about 4.6 to 6. The backdrop
// panel has the same size and place in both variants.
std::vector<StageVariantSpec> StageVariants() {
  const vec4 snow = Rgb(0xFFFFFF), ice = Rgb(0xCFE9FF), pine = Rgb(0x2F9E6B), pineLight = Rgb(0x4CC48A),
             trunk = Rgb(0x8A5A3A), night = Rgb(0x27306B), auroraGreen = Rgb(0x5CF2B0), auroraPink = Rgb(0xE07BFF),
             moon = Rgb(0xFFF4C2);
  std::vector<StageVariantSpec> v;
  // Each snow cap has its peak at the same height as its mountain, 7.0 on the left and 5.6 on the
  // right, and is set nearer in z to cover the rock. Resize a mountain and its cap together.
  v.push_back({1, "snowy mountains", {
      Tint(Plate({0, 4.5f, 6.0f}, {15.0f, 10.0f, 0.4f}, {0, 0, 0}, 0.04f), Rgb(0xE6F4FF)),
      Tint(Spike({-3.6f, 3.5f, 5.5f}, {7.0f, 7.0f, 1.2f}), ice),
      Tint(Spike({-3.6f, 6.0f, 5.3f}, {2.6f, 2.0f, 0.9f}), snow),
      Tint(Spike({3.8f, 2.8f, 5.5f}, {6.0f, 5.6f, 1.2f}), ice),
      Tint(Spike({3.8f, 4.8f, 5.3f}, {2.2f, 1.6f, 0.9f}), snow),
      Tint(Cyl({-6.2f, 0.5f, 4.6f}, {0.3f, 1.0f, 0.3f}), trunk),
      Tint(Spike({-6.2f, 2.0f, 4.6f}, {1.6f, 2.4f, 1.6f}), pine),
      Tint(Spike({-6.2f, 3.2f, 4.6f}, {1.1f, 1.6f, 1.1f}), pineLight),
      Tint(Cyl({6.2f, 0.5f, 4.6f}, {0.3f, 1.0f, 0.3f}), trunk),
      Tint(Spike({6.2f, 2.0f, 4.6f}, {1.6f, 2.4f, 1.6f}), pine),
  }});
  // The two light bands tilt opposite ways and spread apart toward +x. Bands, moon and stars must
  // keep z below 5.8, the face of the night panel, or they disappear behind it.
  v.push_back({2, "aurora night", {
      Tint(Plate({0, 4.5f, 6.0f}, {15.0f, 10.0f, 0.4f}, {0, 0, 0}, 0.04f), night),
      Tint(Plate({-2.0f, 7.6f, 5.7f}, {10.0f, 0.9f, 0.2f}, {0, 0, 8}, 0.5f), auroraGreen),
      Tint(Plate({2.0f, 6.6f, 5.7f}, {9.0f, 0.7f, 0.2f}, {0, 0, -6}, 0.5f), auroraPink),
      Tint(Ball({5.2f, 8.6f, 5.6f}, {1.6f, 1.6f, 0.3f}), moon),
      Tint(Ball({0, 0.4f, 5.4f}, {14.0f, 1.4f, 1.0f}), snow),
      Tint(Ball({-4.5f, 9.0f, 5.7f}, {0.25f, 0.25f, 0.1f}), moon),
      Tint(Ball({-1.0f, 9.4f, 5.7f}, {0.2f, 0.2f, 0.1f}), moon),
      Tint(Ball({2.6f, 9.1f, 5.7f}, {0.22f, 0.22f, 0.1f}), moon),
  }});
  return v;
}

}  // namespace

// Gathers the lists built above into one spec. The id of 4 is given again to Stand, and forward
// has to match the way the head faces in the parts.
DinoSpec MakeDino4Model() {
  DinoSpec d;
  d.id = 4;
  d.name = "雪狼";
  d.forward = {1, 0, 0};
  d.defaultMaterial = "雪狼红";
  d.defaultWeaponMaterial = "雪狼红";
  d.parts = Parts();
  d.weapons = Weapons();
  d.accessories = Accessories();
  d.stageVariants = StageVariants();
  d.stand = Stand(4, 4.4f);
  return d;
}

}  // namespace models::build
