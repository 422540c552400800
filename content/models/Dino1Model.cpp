// Dinosaur 1, the big biped predator with a large head: 40 parts, 9 weapons, 5 accessories, 2
// stage variants. Faces +x; the near side (toward the camera) is -z, and far-side twins are
// mirrored in z = 0. Build order: body core, legs, head, arms, tail, then plates.
#include "models/ModelBuild.h"

namespace models::build {
namespace {

constexpr float kLegZ = 1.22f;  // how far out from the middle the legs stand

// Each part has its own place and turn (in degrees) in model space, while the solids inside it are
// offsets in the part's turned frame. Moving a part therefore carries its bolts along but not its
// neighbours. Numbers run from 1 to 40 in call order without a gap; an AddPair call uses two, the
// near part's own and the one passed after it.
std::vector<PartSpec> Parts() {
  std::vector<PartSpec> p;
  // ---- body core ----
  p.push_back(Part(1, "core", "pelvis block", {-0.7f, 3.95f, 0}, {0, 0, 4}, {
      Plate({0, 0, 0}, {2.5f, 1.9f, 2.0f}),
      Bolt({0.7f, 0.55f, -1.0f}), Bolt({-0.7f, 0.55f, -1.0f}), Bolt({0.7f, 0.55f, 1.0f}), Bolt({-0.7f, 0.55f, 1.0f}),
  }));
  // The power core (part 40) and the chest shield (weapon 8) repeat this 22 degree lean as a plain
  // number. Change it in all three places or they no longer stand parallel to the chest.
  p.push_back(Part(2, "core", "chest block", {1.05f, 4.75f, 0}, {0, 0, 22}, {
      Plate({0, 0, 0}, {2.3f, 2.1f, 1.85f}),
      Bolt({0.55f, 0.6f, -0.93f}), Bolt({-0.55f, 0.6f, -0.93f}), Bolt({0.55f, 0.6f, 0.93f}), Bolt({-0.55f, 0.6f, 0.93f}),
  }));
  // The three slats are 1.56 wide on a 1.5 plate and reach down to -0.4 where the plate ends at
  // -0.375. Standing slightly proud keeps their faces from sharing a plane with the plate, which
  // would flicker.
  p.push_back(Part(3, "core", "belly grille", {0.35f, 3.55f, 0}, {0, 0, 14}, {
      Plate({0, 0, 0}, {2.3f, 0.75f, 1.5f}, {0, 0, 0}, 0.3f),
      Block({-0.6f, -0.1f, 0}, {0.14f, 0.6f, 1.56f}, {0, 0, 0}, Paint::Joint),
      Block({0.0f, -0.1f, 0}, {0.14f, 0.6f, 1.56f}, {0, 0, 0}, Paint::Joint),
      Block({0.6f, -0.1f, 0}, {0.14f, 0.6f, 1.56f}, {0, 0, 0}, Paint::Joint),
  }));
  p.push_back(Part(4, "core", "spine axle", {0.1f, 4.45f, 0}, {0, 0, 0}, {
      AxleZ({0, 0, 0}, 0.85f, 2.15f),
      AxleZ({0, 0, 0}, 0.45f, 2.35f, Paint::Bolt),
  }));

  // ---- legs: thigh, knee, shin, ankle, foot on the near side; the far side is mirrored ----
  AddPair(p, Part(5, "leg", "near thigh", {-0.45f, 2.95f, -kLegZ}, {0, 0, 28}, {
      Plate({0, 0.1f, 0}, {1.45f, 2.2f, 0.78f}),
      Bolt({0, 0.55f, -0.4f}, 0.2f),
  }), 6, "far thigh");
  // The knee hides where two tilted plates meet. The thigh's lower end is 1.0 below its origin,
  // and its 28 degree turn puts that at about (0.02, 2.07); the shin's upper end, 0.85 up at -25
  // degrees, lands at about (0.01, 2.09). If either tilt or length changes, this position has to
  // follow.
  AddPair(p, Part(7, "leg", "near knee", {0.05f, 2.05f, -kLegZ}, {0, 0, 0}, {
      AxleZ({0, 0, 0}, 0.8f, 0.95f),
      Bolt({0, 0, -0.5f}, 0.26f),
  }), 8, "far knee");
  AddPair(p, Part(9, "leg", "near shin", {-0.35f, 1.32f, -kLegZ}, {0, 0, -25}, {
      Plate({0, 0, 0}, {0.75f, 1.7f, 0.62f}),
      Tube({0.45f, 0.05f, 0}, {0.24f, 1.3f, 0.24f}),
  }), 10, "far shin");
  AddPair(p, Part(11, "leg", "near ankle", {-0.72f, 0.6f, -kLegZ}, {0, 0, 0}, {
      AxleZ({0, 0, 0}, 0.6f, 0.85f),
  }), 12, "far ankle");
  // The plate is 0.54 high and centred at 0.27, so the sole lies exactly at y = 0. Change the
  // height and the centre together, or the foot sinks or floats. The -90 turn points the claws
  // forward along +x.
  AddPair(p, Part(13, "leg", "near foot", {-0.05f, 0.27f, -kLegZ}, {0, 0, 0}, {
      Plate({0, 0, 0}, {1.9f, 0.54f, 1.0f}),
      Spike({1.05f, -0.08f, -0.3f}, {0.26f, 0.42f, 0.26f}, {0, 0, -90}, Paint::Bolt),
      Spike({1.1f, -0.08f, 0.0f}, {0.28f, 0.46f, 0.28f}, {0, 0, -90}, Paint::Bolt),
      Spike({1.05f, -0.08f, 0.3f}, {0.26f, 0.42f, 0.26f}, {0, 0, -90}, Paint::Bolt),
  }), 14, "far foot");

  // ---- head: a big toy skull with a wide grin ----
  p.push_back(Part(15, "neck", "neck", {2.25f, 5.75f, 0}, {0, 0, -38}, {
      Tube({0, 0, 0}, {1.05f, 1.7f, 1.2f}),
      Cyl({0, 0.1f, 0}, {1.2f, 0.22f, 1.35f}, {0, 0, 0}, Paint::Plate),
      Cyl({0, -0.4f, 0}, {1.2f, 0.22f, 1.35f}, {0, 0, 0}, Paint::Plate),
  }));
  p.push_back(Part(16, "neck", "jaw hinge", {2.85f, 6.0f, 0}, {0, 0, 0}, {
      AxleZ({0, 0, 0}, 0.6f, 1.95f),
      Bolt({0, 0, -1.0f}, 0.28f), Bolt({0, 0, 1.0f}, 0.28f),
  }));
  p.push_back(Part(17, "head", "skull", {3.35f, 6.78f, 0}, {0, 0, -4}, {
      Plate({0, 0, 0}, {2.75f, 1.75f, 1.9f}, {0, 0, 0}, 0.28f),
      Bolt({-0.9f, 0.6f, -0.95f}), Bolt({-0.9f, 0.6f, 0.95f}),
  }));
  p.push_back(Part(18, "head", "snout", {4.85f, 6.45f, 0}, {0, 0, -6}, {
      Plate({0, 0, 0}, {1.6f, 1.05f, 1.65f}, {0, 0, 0}, 0.3f),
      Ball({0.68f, 0.25f, -0.38f}, {0.18f, 0.18f, 0.18f}, Paint::Joint),  // nostrils
      Ball({0.68f, 0.25f, 0.38f}, {0.18f, 0.18f, 0.18f}, Paint::Joint),
  }));
  p.push_back(Part(19, "head", "lower jaw", {4.0f, 5.5f, 0}, {0, 0, -10}, {
      Plate({0, 0, 0}, {2.7f, 0.6f, 1.55f}, {0, 0, 0}, 0.3f),
  }));
  // Upper teeth point down, lower teeth up, along both sides of the grin.
  p.push_back(Part(20, "head", "teeth", {4.1f, 5.88f, 0}, {0, 0, -8}, WithMirror({
      Spike({-0.55f, 0.05f, -0.66f}, {0.22f, 0.34f, 0.22f}, {0, 0, 180}, Paint::Bolt),
      Spike({0.05f, 0.05f, -0.66f}, {0.22f, 0.34f, 0.22f}, {0, 0, 180}, Paint::Bolt),
      Spike({0.65f, 0.05f, -0.66f}, {0.22f, 0.34f, 0.22f}, {0, 0, 180}, Paint::Bolt),
      Spike({-0.25f, -0.05f, -0.66f}, {0.2f, 0.3f, 0.2f}, {0, 0, 0}, Paint::Bolt),
      Spike({0.35f, -0.05f, -0.66f}, {0.2f, 0.3f, 0.2f}, {0, 0, 0}, Paint::Bolt),
  })));
  // The turn of 90 about x makes the disc face sideways. At z = -0.93 it is half sunk in the
  // skull, whose side is at -0.95, and the eye sits another 0.06 outward. Outward is -z here; the
  // mirror flips it for the far twin.
  AddPair(p, Part(21, "head", "near eye", {3.6f, 7.0f, -0.93f}, {0, 0, 0}, {
      Cyl({0, 0, 0}, {0.72f, 0.16f, 0.72f}, {90, 0, 0}, Paint::Joint),
      Eye({0, 0, -0.06f}, 0.56f),
  }), 22, "far eye");
  AddPair(p, Part(23, "head", "near cheek guard", {2.5f, 6.4f, -0.97f}, {0, 0, 0}, {
      Plate({0, 0, 0}, {0.9f, 0.85f, 0.3f}, {0, 0, 12}, 0.35f),
      Bolt({0, 0, -0.16f}, 0.2f),
  }), 24, "far cheek guard");
  // A ramp's long side is its local z, so the -90 turn about y lays the 0.9 along the body and
  // leaves the 0.3 as thickness across it. The fins further down use the same turn.
  p.push_back(Part(25, "head", "head crest", {2.95f, 7.82f, 0}, {0, 0, 0}, {
      Ramp({0.35f, 0, 0}, {0.3f, 0.55f, 0.9f}, {0, -90, 0}),
      Ramp({-0.45f, 0.02f, 0}, {0.3f, 0.6f, 0.9f}, {0, -90, 0}),
  }));

  // ---- little arms ----
  AddPair(p, Part(26, "arm", "near shoulder", {1.55f, 4.35f, -0.98f}, {0, 0, 0}, {
      AxleZ({0, 0, 0}, 0.52f, 0.45f),
  }), 27, "far shoulder");
  AddPair(p, Part(28, "arm", "near little arm", {1.95f, 3.95f, -1.1f}, {0, 0, 35}, {
      Plate({0, 0, 0}, {0.38f, 0.95f, 0.34f}, {0, 0, 0}, 0.4f),
      Spike({-0.08f, -0.58f, 0}, {0.16f, 0.3f, 0.16f}, {0, 0, 200}, Paint::Bolt),
      Spike({0.1f, -0.58f, 0}, {0.16f, 0.3f, 0.16f}, {0, 0, 160}, Paint::Bolt),
  }), 29, "far little arm");

  // ---- tail: five segments getting smaller, each with a joint collar at its front ----
  struct TailRow {
    int number;
    const char* name;
    float x, y, tilt, length, height, width;
  };
  const TailRow tail[] = {
      {30, "tail segment 1", -2.35f, 4.1f, 9, 1.35f, 1.45f, 1.5f},
      {31, "tail segment 2", -3.4f, 3.84f, 13, 1.25f, 1.18f, 1.25f},
      {32, "tail segment 3", -4.38f, 3.56f, 15, 1.15f, 0.95f, 1.0f},
      {33, "tail segment 4", -5.25f, 3.3f, 17, 1.0f, 0.75f, 0.8f},
  };
  // The collar sits half a length ahead of the segment's centre, at the joint with the piece in
  // front: for segment 1 that is 0.675 forward, 1.6 long on a 1.5 wide plate, so 0.05 shows on
  // each side. A positive tilt lowers the rear end, and the rows are spaced so that neighbours
  // overlap; a shorter length needs a new x and y too.
  for (const TailRow& t : tail)
    p.push_back(Part(t.number, "tail", t.name, {t.x, t.y, 0}, {0, 0, t.tilt}, {
        Plate({0, 0, 0}, {t.length, t.height, t.width}),
        AxleZ({t.length * 0.5f, 0, 0}, t.height * 0.55f, t.width + 0.1f),
    }));
  p.push_back(Part(34, "tail", "tail tip", {-5.92f, 3.1f, 0}, {0, 0, 18}, {
      Spike({0, 0, 0}, {0.62f, 0.82f, 0.62f}, {0, 0, 90}),
      AxleZ({0.45f, 0, 0}, 0.4f, 0.7f),
  }));

  // ---- back plates and armour ----
  struct FinRow {
    int number;
    const char* name;
    float x, y, tilt, height;
  };
  const FinRow fins[] = {
      {35, "neck fin", 1.35f, 6.05f, 20, 0.7f},
      {36, "back fin", -0.35f, 5.1f, 5, 0.8f},
      {37, "tail fin", -2.55f, 4.98f, 9, 0.65f},
  };
  for (const FinRow& f : fins)
    p.push_back(Part(f.number, "fin", f.name, {f.x, f.y, 0}, {0, 0, f.tilt}, {
        Ramp({0, 0, 0}, {0.34f, f.height, 1.1f}, {0, -90, 0}),
        Block({0.0f, -f.height * 0.5f, 0}, {1.0f, 0.12f, 0.5f}, {0, 0, 0}, Paint::Joint),
    }));
  // Thickness 0.34 puts the outer face at -0.17 in the part's frame, and the bolts at -0.18 sit on
  // it. Details like these go on the -z side of a near part, because mirroring turns that into the
  // outer side of the far one.
  AddPair(p, Part(38, "plate", "near hip armour", {-0.85f, 4.1f, -1.12f}, {0, 0, 6}, {
      Plate({0, 0, 0}, {1.55f, 1.15f, 0.34f}, {0, 0, 0}, 0.35f),
      Bolt({-0.45f, 0.3f, -0.18f}), Bolt({0.45f, 0.3f, -0.18f}), Bolt({0, -0.3f, -0.18f}),
  }), 39, "far hip armour");
  p.push_back(Part(40, "plate", "power core", {1.75f, 4.95f, 0}, {0, 0, 22}, {
      Cyl({0, 0, 0}, {1.0f, 0.3f, 1.0f}, {0, 0, -90}, Paint::Joint),
      Ball({0.12f, 0, 0}, {0.4f, 0.72f, 0.72f}, Paint::Eye),
  }));
  return p;
}

// Weapons are numbered from 1 to 9 independently of the parts. Their places are plain model
// coordinates with no link to the part they sit on, so moving that part means moving the weapon by
// hand.
std::vector<WeaponSpec> Weapons() {
  const vec3 none(0.0f);
  std::vector<WeaponSpec> w;
  // The barrel is 1.5 long, centred at x = 0.55 and turned to lie along x, so it ends at 1.3. The
  // dark ring at 1.32 is 0.2 long and wraps that end from 1.22 to 1.42.
  WeaponSpec cannon{1, "shoulder cannon", {0.75f, 5.2f, -1.18f}, {0, 0, 8}, {
      Cyl({0, 0, 0}, {0.55f, 0.55f, 0.55f}, none, Paint::Joint),
      Cyl({0.55f, 0.25f, 0}, {0.42f, 1.5f, 0.42f}, {0, 0, -90}, Paint::Plate),
      Cyl({1.32f, 0.25f, 0}, {0.52f, 0.2f, 0.52f}, {0, 0, -90}, Paint::Joint),
      Bolt({0.1f, 0.25f, -0.26f}, 0.14f),
  }};
  w.push_back(cannon);
  // The list took a copy of the near cannon, so the local one is still there to be mirrored. The
  // far cannon needs its own number, and 3 is already the next weapon's.
  w.push_back(Mirrored(cannon, 2, "", MirrorPlane::Z));
  w.push_back({3, "rocket pod", {-1.35f, 5.2f, 0}, {0, 0, 6}, {
      Plate({0, 0, 0}, {1.5f, 0.7f, 1.5f}),
      Spike({-0.1f, 0.55f, -0.4f}, {0.34f, 0.5f, 0.34f}, none, Paint::Bolt),
      Spike({-0.1f, 0.55f, 0.0f}, {0.34f, 0.5f, 0.34f}, none, Paint::Bolt),
      Spike({-0.1f, 0.55f, 0.4f}, {0.34f, 0.5f, 0.34f}, none, Paint::Bolt),
      Cyl({-0.1f, 0.35f, -0.4f}, {0.34f, 0.3f, 0.34f}, none, Paint::Joint),
      Cyl({-0.1f, 0.35f, 0.0f}, {0.34f, 0.3f, 0.34f}, none, Paint::Joint),
      Cyl({-0.1f, 0.35f, 0.4f}, {0.34f, 0.3f, 0.34f}, none, Paint::Joint),
  }});
  // Two ramps make one double-edged blade: the second is turned over by 180 about x and set as far
  // below the origin as the first is above. At 0.7 high and 0.25 off centre they overlap by 0.2,
  // leaving no seam. The 18 degree tilt is that of the tail tip.
  w.push_back({4, "tail blade", {-6.15f, 3.45f, 0}, {0, 0, 18}, {
      Ramp({0, 0.25f, 0}, {0.16f, 0.7f, 1.1f}, {0, -90, 0}),
      Ramp({0, -0.25f, 0}, {0.16f, 0.7f, 1.1f}, {180, -90, 0}),
  }});
  w.push_back({5, "laser horn", {4.35f, 7.1f, 0}, {0, 0, -35}, {
      Cyl({0, 0, 0}, {0.42f, 0.25f, 0.42f}, none, Paint::Joint),
      Spike({0, 0.42f, 0}, {0.32f, 0.7f, 0.32f}, none, Paint::Plate),
      Eye({0, 0.82f, 0}, 0.16f),
  }});
  WeaponSpec armBlade{6, "arm blade", {2.25f, 3.5f, -1.2f}, {0, 0, 40}, {
      Ramp({0, 0, 0}, {0.12f, 0.45f, 0.9f}, {0, 90, 0}),
      Block({0, -0.22f, 0}, {0.5f, 0.1f, 0.2f}, none, Paint::Joint),
  }};
  w.push_back(armBlade);
  w.push_back(Mirrored(armBlade, 7, "", MirrorPlane::Z));
  w.push_back({8, "chest shield", {2.2f, 4.05f, 0}, {0, 0, 22}, {
      Plate({0, 0, 0}, {0.3f, 1.3f, 1.55f}, none, 0.45f),
      Cyl({0.16f, 0, 0}, {0.6f, 0.1f, 0.6f}, {0, 0, -90}, Paint::Joint),
      Bolt({0.22f, 0, 0}, 0.24f),
  }});
  // The tilt of 15 matches tail segment 3, which the mace stands on, and the handle's lower end
  // reaches into that segment. Spikes leave the ball at the top and four sides; the handle takes
  // the place of a bottom one.
  w.push_back({9, "tail mace", {-4.4f, 4.25f, 0}, {0, 0, 15}, {
      Cyl({0, -0.3f, 0}, {0.18f, 0.5f, 0.18f}, none, Paint::Joint),
      Ball({0, 0.15f, 0}, {0.62f, 0.62f, 0.62f}, Paint::Plate),
      Spike({0, 0.55f, 0}, {0.2f, 0.3f, 0.2f}, none, Paint::Bolt),
      Spike({0.38f, 0.15f, 0}, {0.2f, 0.3f, 0.2f}, {0, 0, -90}, Paint::Bolt),
      Spike({-0.38f, 0.15f, 0}, {0.2f, 0.3f, 0.2f}, {0, 0, 90}, Paint::Bolt),
      Spike({0, 0.15f, -0.38f}, {0.2f, 0.3f, 0.2f}, {-90, 0, 0}, Paint::Bolt),
      Spike({0, 0.15f, 0.38f}, {0.2f, 0.3f, 0.2f}, {90, 0, 0}, Paint::Bolt),
  }});
  return w;
}

std::vector<AccessorySpec> Accessories() {
  const vec4 gold = Rgb(0xFFC928), goldDeep = Rgb(0xE89A17), ruby = Rgb(0xFF4D6D), sky = Rgb(0x7FD3FF),
             white = Rgb(0xFFFFFF), cream = Rgb(0xFFF3D6), flagRed = Rgb(0xFF5A4E), scarf = Rgb(0x3FA9F5);
  std::vector<AccessorySpec> a;
  a.push_back({1, "crown", {3.25f, 7.6f, 0}, {0, 0, -4}, {
      Tint(Cyl({0, 0, 0}, {1.15f, 0.38f, 1.15f}), gold),
      Tint(Spike({0.42f, 0.36f, 0}, {0.3f, 0.42f, 0.3f}), gold),
      Tint(Spike({-0.42f, 0.36f, 0}, {0.3f, 0.42f, 0.3f}), gold),
      Tint(Spike({0, 0.36f, 0.42f}, {0.3f, 0.42f, 0.3f}), gold),
      Tint(Spike({0, 0.36f, -0.42f}, {0.3f, 0.42f, 0.3f}), gold),
      Tint(Ball({0, 0.02f, -0.58f}, {0.2f, 0.2f, 0.12f}), ruby),
      Tint(Ball({0, 0.24f, 0}, {0.3f, 0.3f, 0.3f}), goldDeep),
  }});
  // The wing plates go through WithMirror and the two cylinders are joined on afterwards. The
  // cylinders lie on z = 0, so mirroring them as well would put a second copy exactly on top of
  // the first.
  a.push_back({2, "jet wings", {0.95f, 5.75f, 0}, {0, 0, 10}, Join(WithMirror({
      Tint(Plate({-0.55f, 0.45f, -1.35f}, {1.7f, 0.16f, 1.3f}, {-20, 0, 12}, 0.3f), white),
      Tint(Plate({-0.95f, 0.62f, -1.95f}, {0.9f, 0.16f, 0.6f}, {-20, 0, 12}, 0.3f), sky),
  }), {
      Tint(Cyl({-0.6f, 0.2f, 0}, {0.7f, 0.9f, 0.7f}, {0, 0, 90}), cream),
      Tint(Cyl({-1.1f, 0.2f, 0}, {0.55f, 0.25f, 0.55f}, {0, 0, 90}), Rgb(0xFF8A3D)),
  })});
  a.push_back({3, "searchlight", {-0.85f, 4.78f, -1.42f}, {0, 0, 0}, {
      Tint(Cyl({0, -0.1f, 0}, {0.26f, 0.45f, 0.26f}), Rgb(0x4B5260)),
      Tint(Cyl({0.1f, 0.25f, 0}, {0.6f, 0.5f, 0.6f}, {0, 0, -80}), gold),
      Eye({0.37f, 0.3f, 0}, 0.46f),
  }});
  // The pole is 2.2 high and centred at 1.1, so its foot is the accessory's origin and the ball at
  // 2.25 caps it. The cloth spans x from -1.05 to -0.05 and just meets the pole. The round emblem
  // is on the -z face, toward the camera.
  a.push_back({4, "flag", {-3.1f, 4.4f, 0.45f}, {0, 0, 0}, {
      Tint(Cyl({0, 1.1f, 0}, {0.1f, 2.2f, 0.1f}), Rgb(0x8A4A1E)),
      Tint(Block({-0.55f, 1.85f, 0}, {1.0f, 0.62f, 0.06f}), flagRed),
      Tint(Ball({0, 2.25f, 0}, {0.2f, 0.2f, 0.2f}), gold),
      Tint(Ball({-0.55f, 1.85f, -0.04f}, {0.3f, 0.3f, 0.04f}), cream),
  }});
  // This tilt must equal the neck's -38. The origin lies on the neck's axis, about 0.32 below its
  // centre, and the 1.45 by 1.55 band clears the neck's 1.2 by 1.35 collars.
  a.push_back({5, "scarf", {2.05f, 5.5f, 0}, {0, 0, -38}, {
      Tint(Cyl({0, 0, 0}, {1.45f, 0.38f, 1.55f}), scarf),
      Tint(Plate({-0.55f, -0.35f, -0.78f}, {0.34f, 0.8f, 0.14f}, {0, 0, -20}, 0.4f), scarf),
      Tint(Plate({-0.35f, -0.3f, -0.84f}, {0.3f, 0.65f, 0.14f}, {0, 0, 15}, 0.4f), Rgb(0x2C87D1)),
  }});
  return a;
}

std::vector<StageVariantSpec> StageVariants() {
  const vec4 steel = Rgb(0xC7D3E3), steelDark = Rgb(0x8C9BB0), bolt = Rgb(0xF1F4F8), orange = Rgb(0xFFB347);
  const vec4 rock = Rgb(0x9C6B4E), rockDark = Rgb(0x7A5038), lava = Rgb(0xFF7A2E), lavaGlow = Rgb(0xFFD04A),
             palm = Rgb(0x3FBF5F), trunk = Rgb(0xA8713E);
  std::vector<StageVariantSpec> v;
  // The backdrop stands at z = 6.0, behind the model, and the scenery takes smaller z values to
  // show in front of it. Gear yields a whole list of solids and Join takes two lists, hence one
  // nested Join for each of the three gears.
  v.push_back({1, "gear workshop", Join(Join(Join({
      Tint(Plate({0, 4.5f, 6.0f}, {15.0f, 10.0f, 0.4f}, {0, 0, 0}, 0.04f), Rgb(0xFFE7BE)),
      Tint(Block({-6.6f, 2.0f, 5.4f}, {0.9f, 4.0f, 0.6f}), steelDark),
      Tint(Block({6.6f, 2.0f, 5.4f}, {0.9f, 4.0f, 0.6f}), steelDark),
      Tint(Ball({-6.6f, 4.2f, 5.1f}, {0.5f, 0.5f, 0.5f}), bolt),
      Tint(Ball({6.6f, 4.2f, 5.1f}, {0.5f, 0.5f, 0.5f}), bolt),
  }, Gear({-4.6f, 7.0f, 5.6f}, 4.0f, 0.4f, 12, steel, steelDark)),
      Gear({4.5f, 7.6f, 5.6f}, 3.0f, 0.4f, 10, orange, steelDark)),
      Gear({1.9f, 9.0f, 5.6f}, 1.9f, 0.4f, 8, steel, steelDark))});
  // Each cone's centre height is half its size, so it stands on y = 0: 3.6 for the 7.2 high
  // volcano. The lava at 6.9 covers the cone's point, and the glow sits above it.
  v.push_back({2, "volcano island", {
      Tint(Plate({0, 4.5f, 6.2f}, {15.0f, 10.0f, 0.4f}, {0, 0, 0}, 0.04f), Rgb(0xFFD9A0)),
      Tint(Spike({-3.5f, 3.6f, 5.5f}, {7.0f, 7.2f, 1.2f}), rock),
      Tint(Cyl({-3.5f, 6.9f, 5.3f}, {1.4f, 0.5f, 0.7f}), lava),
      Tint(Ball({-3.5f, 7.6f, 5.3f}, {1.1f, 0.9f, 0.6f}), lavaGlow),
      Tint(Spike({3.8f, 2.2f, 5.4f}, {4.6f, 4.4f, 1.0f}), rockDark),
      Tint(Cyl({6.0f, 2.0f, 4.5f}, {0.35f, 4.0f, 0.35f}, {0, 0, -8}), trunk),
      Tint(Plate({6.3f, 4.1f, 4.5f}, {2.6f, 0.3f, 1.0f}, {0, 0, -18}, 0.5f), palm),
      Tint(Plate({5.6f, 4.0f, 4.5f}, {2.2f, 0.3f, 1.0f}, {0, 0, 25}, 0.5f), palm),
  }});
  return v;
}

}  // namespace

// Builds new lists on each call and returns them by value, with no state kept between calls. The
// forward vector only records the facing that the coordinates above already have; changing it
// alone does not turn the model. The four list builders do not depend on each other's order.
DinoSpec MakeDino1Model() {
  DinoSpec d;
  d.id = 1;
  d.name = "霸王龙";
  d.forward = {1, 0, 0};
  d.defaultMaterial = "恐龙红色";
  d.defaultWeaponMaterial = "武器红色";
  d.parts = Parts();
  d.weapons = Weapons();
  d.accessories = Accessories();
  d.stageVariants = StageVariants();
  d.stand = Stand(1, 4.6f);
  return d;
}

}  // namespace models::build
