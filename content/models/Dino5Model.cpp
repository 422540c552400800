// Dinosaur 5, the flying reptile (翼龙): 64 parts, 13 weapons, 5 accessories, 2 stage variants.
// It perches on short legs facing the camera (-z) with its wings spread wide along x and raised:
// dark arm and finger bones, painted armour plates on them, and a membrane of six scalloped
// panels per wing. The head is turned a little to one side so the long beak and the swept-back
// crest show in profile. Left twins are mirrored in x = 0. Build order: body core, legs, neck
// and head, tail, the wings from shoulder to tip, then the armour plates.
#include "models/ModelBuild.h"

#include <cmath>

namespace models::build {
namespace {

constexpr MirrorPlane kTwin = MirrorPlane::X;

// The wing of the +x side: shoulder, elbow, wrist, finger joint and tip.
constexpr vec3 kShoulder{0.95f, 4.15f, 0.1f};
constexpr vec3 kElbow{2.2f, 4.95f, 0.18f};
constexpr vec3 kWrist{3.3f, 5.55f, 0.22f};
constexpr vec3 kFinger{4.55f, 6.45f, 0.26f};
constexpr vec3 kTip{5.7f, 7.35f, 0.26f};
constexpr float kMembraneZ = 0.42f;  // the membrane hangs just behind the bones

// The head turns this far (degrees about y, toward -x) so the beak and crest show in profile
// to the workshop camera, and sits here.
constexpr float kHeadYaw = 68.0f;
constexpr vec3 kHeadPivot{0.0f, 5.5f, -0.45f};

// Angle (degrees about z) of the bone from a to b.
float BoneAngle(vec3 a, vec3 b) { return glm::degrees(std::atan2(b.y - a.y, b.x - a.x)); }

// Top of the membrane at x: just under the bone line.
float MembraneTop(float x) {
  const vec3 joints[] = {kShoulder, kElbow, kWrist, kFinger, kTip};
  for (int i = 1; i < 5; ++i)
    if (x <= joints[i].x) {
      const float t = (x - joints[i - 1].x) / (joints[i].x - joints[i - 1].x);
      return joints[i - 1].y + (joints[i].y - joints[i - 1].y) * t - 0.05f;
    }
  return kTip.y;
}

// Trailing edge of the membrane at x: it sags between the hip and the wing tip.
float MembraneBottom(float x) { return 2.2f + 0.4f * std::pow(std::max(x - 0.9f, 0.0f), 1.6f); }

// A bone from a to b, centred between them and lying along the part's x: a dark tube.
Prims Bone(vec3 a, vec3 b, float thickness) {
  return {Tube({0, 0, 0}, {thickness, glm::length(b - a) + thickness, thickness}, {0, 0, -90})};
}

// A part placed in the turned head's frame: `local` is measured from the head pivot with the
// head facing -z.
PartSpec HeadPart(int number, const char* name, vec3 local, vec3 localRot, Prims prims) {
  const glm::mat3 turn = EulerRotation({0, kHeadYaw, 0});
  return Part(number, "head", name, kHeadPivot + turn * local, RotationToEuler(turn * EulerRotation(localRot)), std::move(prims));
}

std::vector<PartSpec> Parts() {
  std::vector<PartSpec> p;
  // ---- body core ----
  p.push_back(Part(1, "core", "torso", {0, 3.3f, 0.1f}, {-8, 0, 0}, {
      Plate({0, 0, 0}, {1.75f, 2.3f, 1.5f}, {0, 0, 0}, 0.4f),
      Bolt({0.6f, 0.75f, -0.75f}), Bolt({-0.6f, 0.75f, -0.75f}),
  }));
  p.push_back(Part(2, "core", "chest plate", {0, 3.3f, -0.72f}, {-8, 0, 0}, {
      Plate({0, 0, 0}, {1.3f, 1.7f, 0.36f}, {0, 0, 0}, 0.42f),
      Block({0, -0.35f, -0.16f}, {0.9f, 0.1f, 0.1f}, {0, 0, 0}, Paint::Joint),
      Block({0, -0.6f, -0.16f}, {0.75f, 0.1f, 0.1f}, {0, 0, 0}, Paint::Joint),
  }));
  p.push_back(Part(3, "core", "hips", {0, 2.0f, 0.15f}, {0, 0, 0}, {
      Plate({0, 0, 0}, {1.5f, 0.9f, 1.3f}, {0, 0, 0}, 0.4f),
  }));
  p.push_back(Part(4, "core", "shoulder bar", {0, 4.15f, 0.1f}, {0, 0, 0}, {
      AxleX({0, 0, 0}, 0.62f, 2.3f),
      AxleX({0, 0, 0}, 0.34f, 2.45f, Paint::Bolt),
  }));

  // ---- short legs gripping the stand ----
  AddPair(p, Part(5, "leg", "right thigh", {0.55f, 1.45f, 0.12f}, {12, 0, 0}, {
      Plate({0, 0, 0}, {0.52f, 0.95f, 0.62f}, {0, 0, 0}, 0.4f),
  }), 6, "left thigh", kTwin);
  AddPair(p, Part(7, "leg", "right knee", {0.6f, 0.95f, 0.02f}, {0, 0, 0}, {
      AxleX({0, 0, 0}, 0.42f, 0.48f), Bolt({0.26f, 0, 0}, 0.18f),
  }), 8, "left knee", kTwin);
  AddPair(p, Part(9, "leg", "right shin", {0.6f, 0.6f, 0.05f}, {-8, 0, 0}, {
      Plate({0, 0, 0}, {0.36f, 0.7f, 0.38f}, {0, 0, 0}, 0.4f),
  }), 10, "left shin", kTwin);
  AddPair(p, Part(11, "leg", "right foot", {0.62f, 0.15f, -0.12f}, {0, 0, 0}, {
      Plate({0, 0, 0}, {0.7f, 0.3f, 0.85f}, {0, 0, 0}, 0.4f),
      Spike({-0.22f, -0.02f, -0.5f}, {0.16f, 0.32f, 0.16f}, {-90, 0, 0}, Paint::Bolt),
      Spike({0.0f, -0.02f, -0.54f}, {0.16f, 0.34f, 0.16f}, {-90, 0, 0}, Paint::Bolt),
      Spike({0.22f, -0.02f, -0.5f}, {0.16f, 0.32f, 0.16f}, {-90, 0, 0}, Paint::Bolt),
  }), 12, "left foot", kTwin);

  // ---- neck and head ----
  p.push_back(Part(13, "neck", "neck", {0, 4.85f, -0.22f}, {-22, 0, 0}, {
      Tube({0, 0, 0}, {0.58f, 1.3f, 0.58f}),
      Cyl({0, 0.1f, 0}, {0.66f, 0.16f, 0.66f}, {0, 0, 0}, Paint::Plate),
  }));
  p.push_back(Part(14, "neck", "neck collar", {0, 4.42f, -0.05f}, {-12, 0, 0}, {
      Cyl({0, 0, 0}, {0.95f, 0.28f, 0.95f}, {0, 0, 0}, Paint::Plate),
      Bolt({0, 0, -0.48f}, 0.2f),
  }));
  p.push_back(HeadPart(15, "head", {0, 0, 0}, {0, 0, 0}, {
      Plate({0, 0, 0}, {1.05f, 1.0f, 1.4f}, {0, 0, 0}, 0.42f),
  }));
  p.push_back(HeadPart(16, "upper beak", {0, 0.04f, -1.55f}, {-92, 0, 0}, {
      Spike({0, 0, 0}, {0.62f, 2.0f, 0.5f}),
  }));
  p.push_back(HeadPart(17, "lower beak", {0, -0.3f, -1.3f}, {-99, 0, 0}, {
      Spike({0, 0, 0}, {0.48f, 1.6f, 0.28f}),
  }));
  p.push_back(HeadPart(18, "crest", {0, 0.62f, 0.95f}, {56, 0, 0}, {
      Spike({0, 0, 0}, {0.22f, 2.2f, 0.8f}),
      Cyl({0, -1.0f, 0}, {0.32f, 0.22f, 0.55f}, {0, 0, 0}, Paint::Joint),
  }));
  p.push_back(HeadPart(19, "right eye", {0.5f, 0.15f, -0.15f}, {0, 0, 0}, {
      Cyl({0, 0, 0}, {0.56f, 0.12f, 0.56f}, {0, 0, 90}, Paint::Joint),
      Eye({0.05f, 0, 0}, 0.46f),
  }));
  p.push_back(HeadPart(20, "left eye", {-0.5f, 0.15f, -0.15f}, {0, 0, 0}, {
      Cyl({0, 0, 0}, {0.56f, 0.12f, 0.56f}, {0, 0, 90}, Paint::Joint),
      Eye({-0.05f, 0, 0}, 0.46f),
  }));

  // ---- a short tail with a diamond vane ----
  p.push_back(Part(21, "tail", "tail", {0, 1.75f, 0.95f}, {70, 0, 0}, {
      Tube({0, 0, 0}, {0.3f, 1.2f, 0.3f}),
  }));
  p.push_back(Part(22, "tail", "tail vane", {0, 1.55f, 1.65f}, {0, 90, 0}, {
      Plate({0, 0, 0}, {0.62f, 0.62f, 0.14f}, {0, 0, 45}, 0.2f),
  }));

  // ---- wings, shoulder to tip; each right part is followed by its left twin ----
  AddPair(p, Part(23, "wing", "right shoulder", kShoulder, {0, 0, 0}, {
      Ball({0, 0, 0}, {0.75f, 0.75f, 0.75f}, Paint::Joint), Bolt({0, 0, -0.38f}, 0.22f),
  }), 24, "left shoulder", kTwin);
  AddPair(p, Part(25, "wing", "right upper arm", (kShoulder + kElbow) * 0.5f, {0, 0, BoneAngle(kShoulder, kElbow)},
                  Bone(kShoulder, kElbow, 0.42f)), 26, "left upper arm", kTwin);
  AddPair(p, Part(27, "wing", "right elbow", kElbow, {0, 0, 0}, {
      Ball({0, 0, 0}, {0.55f, 0.55f, 0.55f}, Paint::Joint), Bolt({0, 0, -0.28f}, 0.2f),
  }), 28, "left elbow", kTwin);
  AddPair(p, Part(29, "wing", "right forearm", (kElbow + kWrist) * 0.5f, {0, 0, BoneAngle(kElbow, kWrist)},
                  Bone(kElbow, kWrist, 0.36f)), 30, "left forearm", kTwin);
  AddPair(p, Part(31, "wing", "right wrist", kWrist, {0, 0, 0}, {
      Ball({0, 0, 0}, {0.5f, 0.5f, 0.5f}, Paint::Joint), Bolt({0, 0, -0.26f}, 0.18f),
  }), 32, "left wrist", kTwin);
  AddPair(p, Part(33, "wing", "right thumb claw", kWrist + vec3(0.05f, 0.3f, -0.1f), {-20, 0, 30}, {
      Spike({0, 0, 0}, {0.22f, 0.5f, 0.22f}, {0, 0, 0}, Paint::Bolt),
  }), 34, "left thumb claw", kTwin);
  AddPair(p, Part(35, "wing", "right finger bone", (kWrist + kFinger) * 0.5f, {0, 0, BoneAngle(kWrist, kFinger)},
                  Bone(kWrist, kFinger, 0.3f)), 36, "left finger bone", kTwin);
  AddPair(p, Part(37, "wing", "right finger joint", kFinger, {0, 0, 0}, {
      Ball({0, 0, 0}, {0.42f, 0.42f, 0.42f}, Paint::Joint),
  }), 38, "left finger joint", kTwin);
  AddPair(p, Part(39, "wing", "right wing tip", (kFinger + kTip) * 0.5f, {0, 0, BoneAngle(kFinger, kTip)}, Join(
      Bone(kFinger, kTip, 0.26f), {
      Spike({glm::length(kTip - kFinger) * 0.5f + 0.15f, 0, 0}, {0.26f, 0.45f, 0.26f}, {0, 0, -90}, Paint::Plate),
  })), 40, "left wing tip", kTwin);
  // The membrane is a fan of six overlapping strips, each from a point under the bone out to
  // the sagging trailing edge; their round ends make the scalloped edge of a toy wing.
  struct PanelRow {
    int number;
    const char* name;
    int twin;
    const char* twinName;
    float topX, bottomX, width;
  };
  const PanelRow panels[] = {
      {41, "right membrane 1", 42, "left membrane 1", 1.35f, 1.0f, 1.15f},
      {43, "right membrane 2", 44, "left membrane 2", 2.1f, 1.75f, 1.15f},
      {45, "right membrane 3", 46, "left membrane 3", 2.85f, 2.6f, 1.1f},
      {47, "right membrane 4", 48, "left membrane 4", 3.6f, 3.5f, 1.0f},
      {49, "right membrane 5", 50, "left membrane 5", 4.35f, 4.45f, 0.9f},
      {51, "right membrane 6", 52, "left membrane 6", 5.05f, 5.35f, 0.75f},
  };
  for (const PanelRow& r : panels) {
    const vec3 top(r.topX, MembraneTop(r.topX), kMembraneZ), bottom(r.bottomX, MembraneBottom(r.bottomX), kMembraneZ);
    const vec3 along = top - bottom;
    const float turn = glm::degrees(std::atan2(along.y, along.x)) - 90.0f;
    AddPair(p, Part(r.number, "wing", r.name, (top + bottom) * 0.5f, {0, 0, turn}, {
        Plate({0, 0, 0}, {r.width, glm::length(along) + 0.2f, 0.12f}, {0, 0, 0}, 0.45f),
    }), r.twin, r.twinName, kTwin);
  }

  // ---- armour plates ----
  AddPair(p, Part(53, "plate", "right upper arm plate", (kShoulder + kElbow) * 0.5f + vec3(0, 0.1f, -0.22f),
                  {0, 0, BoneAngle(kShoulder, kElbow)}, {
      Plate({0, 0, 0}, {1.2f, 0.55f, 0.2f}, {0, 0, 0}, 0.45f), Bolt({0, 0, -0.11f}, 0.18f),
  }), 54, "left upper arm plate", kTwin);
  AddPair(p, Part(55, "plate", "right forearm plate", (kElbow + kWrist) * 0.5f + vec3(0, 0.08f, -0.2f),
                  {0, 0, BoneAngle(kElbow, kWrist)}, {
      Plate({0, 0, 0}, {1.0f, 0.46f, 0.18f}, {0, 0, 0}, 0.45f), Bolt({0, 0, -0.1f}, 0.16f),
  }), 56, "left forearm plate", kTwin);
  AddPair(p, Part(57, "plate", "right finger plate", (kWrist + kFinger) * 0.5f + vec3(0, 0.06f, -0.17f),
                  {0, 0, BoneAngle(kWrist, kFinger)}, {
      Plate({0, 0, 0}, {1.1f, 0.38f, 0.16f}, {0, 0, 0}, 0.45f),
  }), 58, "left finger plate", kTwin);
  AddPair(p, Part(59, "plate", "right hip plate", {0.72f, 2.1f, -0.05f}, {0, 0, -15}, {
      Plate({0, 0, 0}, {0.45f, 0.8f, 1.0f}, {0, 0, 0}, 0.42f),
  }), 60, "left hip plate", kTwin);
  AddPair(p, Part(61, "plate", "right shoulder pad", {0.95f, 4.5f, -0.05f}, {0, 0, -20}, {
      Plate({0, 0, 0}, {0.9f, 0.35f, 0.95f}, {0, 0, 0}, 0.45f), Bolt({0, 0.18f, -0.3f}, 0.18f),
  }), 62, "left shoulder pad", kTwin);
  p.push_back(Part(63, "plate", "chest lamp", {0, 3.75f, -0.92f}, {-8, 0, 0}, {
      Cyl({0, 0, 0}, {0.62f, 0.14f, 0.62f}, {90, 0, 0}, Paint::Joint),
      Eye({0, 0, -0.06f}, 0.46f),
  }));
  p.push_back(Part(64, "plate", "belly plate", {0, 2.45f, -0.62f}, {-4, 0, 0}, {
      Plate({0, 0, 0}, {1.0f, 0.7f, 0.3f}, {0, 0, 0}, 0.45f),
  }));
  return p;
}

std::vector<WeaponSpec> Weapons() {
  const vec3 none(0.0f);
  const glm::mat3 turn = EulerRotation({0, kHeadYaw, 0});
  std::vector<WeaponSpec> w;
  auto pair = [&](WeaponSpec right, int twin) {
    WeaponSpec left = Mirrored(right, twin, "", kTwin);
    w.push_back(std::move(right));
    w.push_back(std::move(left));
  };
  pair({1, "wing cannon", (kElbow + kWrist) * 0.5f + vec3(0, 0.35f, -0.3f), {0, 0, 0}, {
      Cyl({0, 0, 0}, {0.4f, 0.3f, 0.4f}, none, Paint::Joint),
      Cyl({0, 0.15f, -0.45f}, {0.3f, 1.0f, 0.3f}, {-90, 0, 0}, Paint::Plate),
      Cyl({0, 0.15f, -0.98f}, {0.38f, 0.14f, 0.38f}, {-90, 0, 0}, Paint::Joint),
  }}, 2);
  pair({3, "wing blade", kWrist + vec3(0.2f, -0.55f, 0.3f), {0, 0, 35}, {
      Ramp({0, 0, 0}, {0.1f, 0.5f, 1.1f}, {0, 90, 0}),
  }}, 4);
  pair({5, "shoulder rockets", {0.9f, 4.85f, 0.3f}, {0, 0, 0}, {
      Tube({0, 0, 0}, {0.28f, 0.9f, 0.28f}, none, Paint::Bolt),
      Spike({0, 0.6f, 0}, {0.28f, 0.35f, 0.28f}, none, Paint::Plate),
      Cyl({0, -0.5f, 0}, {0.34f, 0.16f, 0.34f}, none, Paint::Joint),
  }}, 6);
  pair({7, "leg talons", {0.62f, 0.2f, -0.75f}, {0, 0, 0}, {
      Spike({-0.2f, 0, 0}, {0.16f, 0.4f, 0.16f}, {-80, 0, 0}, Paint::Plate),
      Spike({0.2f, 0, 0}, {0.16f, 0.4f, 0.16f}, {-80, 0, 0}, Paint::Plate),
  }}, 8);
  w.push_back({9, "beak drill", kHeadPivot + turn * vec3(0, 0.04f, -2.6f), RotationToEuler(turn * EulerRotation({-92, 0, 0})), {
      Spike({0, 0, 0}, {0.3f, 0.55f, 0.3f}, none, Paint::Plate),
      Cyl({0, -0.2f, 0}, {0.3f, 0.08f, 0.3f}, none, Paint::Bolt),
  }});
  w.push_back({10, "tail stinger", {0, 1.55f, 2.05f}, {90, 0, 0}, {
      Spike({0, 0, 0}, {0.28f, 0.6f, 0.28f}, none, Paint::Plate),
  }});
  w.push_back({11, "chest shield", {0, 3.05f, -1.0f}, {-8, 0, 0}, {
      Plate({0, 0, 0}, {1.05f, 1.0f, 0.2f}, none, 0.45f),
      Bolt({0, 0, -0.12f}, 0.22f),
  }});
  pair({12, "wing tip laser", kTip + vec3(-0.2f, 0.05f, -0.25f), {0, 0, 0}, {
      Cyl({0, 0, 0}, {0.24f, 0.5f, 0.24f}, {-90, 0, 0}, Paint::Plate),
      Eye({0, 0, -0.28f}, 0.18f),
  }}, 13);
  return w;
}

std::vector<AccessorySpec> Accessories() {
  const glm::mat3 turn = EulerRotation({0, kHeadYaw, 0});
  const vec4 leather = Rgb(0x9A5B2E), lens = Rgb(0x7FD3FF), gold = Rgb(0xFFC928), red = Rgb(0xFF4D4D),
             green = Rgb(0x4DDB6B), white = Rgb(0xFFFFFF), yellow = Rgb(0xFFE066), blue = Rgb(0x3F8CFF),
             ribbon = Rgb(0xE8433A);
  std::vector<AccessorySpec> a;
  // Flying goggles pushed up on the forehead, on a strap round the head.
  a.push_back({1, "pilot goggles", kHeadPivot + turn * vec3(0, 0.2f, 0), {0, kHeadYaw, 0}, {
      Tint(Cyl({0, 0, 0.05f}, {1.15f, 0.2f, 1.15f}, {0, 0, 90}), leather),
      Tint(Cyl({0.24f, 0.22f, -0.62f}, {0.42f, 0.16f, 0.42f}, {90, 0, 0}), gold),
      Tint(Cyl({-0.24f, 0.22f, -0.62f}, {0.42f, 0.16f, 0.42f}, {90, 0, 0}), gold),
      Tint(Ball({0.24f, 0.22f, -0.7f}, {0.32f, 0.32f, 0.1f}), lens),
      Tint(Ball({-0.24f, 0.22f, -0.7f}, {0.32f, 0.32f, 0.1f}), lens),
  }});
  // Its picture shows the lenses from the front, the strap a band behind them.
  a.back().pictureYawDeg = -70.0f;
  a.push_back({2, "banner flag", {0.0f, 4.4f, 0.75f}, {0, 0, 0}, {
      Tint(Cyl({0, 1.2f, 0}, {0.1f, 2.4f, 0.1f}), Rgb(0x8A4A1E)),
      Tint(Block({0.55f, 2.0f, 0}, {1.0f, 0.62f, 0.06f}), blue),
      Tint(Ball({0.55f, 2.0f, -0.04f}, {0.28f, 0.28f, 0.04f}), yellow),
      Tint(Ball({0, 2.45f, 0}, {0.2f, 0.2f, 0.2f}), gold),
  }});
  a.push_back({3, "wing tip lights", {0, 0, 0}, {0, 0, 0}, {
      Tint(Ball(kTip + vec3(0, 0.35f, 0), {0.36f, 0.36f, 0.36f}), red),
      Tint(Ball(vec3(-kTip.x, kTip.y, kTip.z) + vec3(0, 0.35f, 0), {0.36f, 0.36f, 0.36f}), green),
      Eye(kTip + vec3(0, 0.35f, -0.12f), 0.16f),
      Eye(vec3(-kTip.x, kTip.y, kTip.z) + vec3(0, 0.35f, -0.12f), 0.16f),
  }});
  a.push_back({4, "propeller hat", kHeadPivot + turn * vec3(0, 0.68f, 0.15f), {0, kHeadYaw, 0}, {
      Tint(Ball({0, 0, 0}, {0.8f, 0.5f, 0.8f}), yellow),
      Tint(Cyl({0, 0.3f, 0}, {0.08f, 0.35f, 0.08f}), white),
      Tint(Plate({0, 0.48f, 0}, {1.5f, 0.06f, 0.26f}, {0, 30, 0}, 0.45f), red),
      Tint(Ball({0, 0.5f, 0}, {0.14f, 0.14f, 0.14f}), white),
  }});
  a.push_back({5, "medal necklace", {0, 4.2f, -0.8f}, {-8, 0, 0}, {
      Tint(Cyl({0, 0.15f, 0.3f}, {1.3f, 0.1f, 1.1f}, {20, 0, 0}), ribbon),
      // The ribbon's two ends, down to the medal.
      Tint(Block({-0.17f, -0.06f, -0.06f}, {0.14f, 0.5f, 0.04f}, {0, 0, -28}), ribbon),
      Tint(Block({0.17f, -0.06f, -0.06f}, {0.14f, 0.5f, 0.04f}, {0, 0, 28}), ribbon),
      Tint(Cyl({0, -0.35f, -0.05f}, {0.5f, 0.1f, 0.5f}, {90, 0, 0}), gold),
      Tint(Ball({0, -0.35f, -0.1f}, {0.24f, 0.24f, 0.06f}), Rgb(0xFFF1A8)),
  }});
  // Its picture looks down a little into the ribbon's loop, the medal hanging in front of it.
  a.back().picturePitchDeg = 24.0f;
  return a;
}

std::vector<StageVariantSpec> StageVariants() {
  const vec4 cloud = Rgb(0xFFFFFF), cloudShade = Rgb(0xE3F1FF), rock = Rgb(0xA88A72), rockDark = Rgb(0x7E6552),
             nest = Rgb(0xC9914F), egg = Rgb(0xFFF4DC), eggSpot = Rgb(0x9BD3FF), sun = Rgb(0xFFE27A);
  std::vector<StageVariantSpec> v;
  v.push_back({1, "cloud sky", {
      Tint(Plate({0, 4.5f, 6.0f}, {15.0f, 10.0f, 0.4f}, {0, 0, 0}, 0.04f), Rgb(0xD6EEFF)),
      Tint(Ball({-4.8f, 7.6f, 5.5f}, {4.0f, 1.8f, 0.8f}), cloud),
      Tint(Ball({-3.4f, 8.2f, 5.4f}, {2.4f, 1.6f, 0.8f}), cloudShade),
      Tint(Ball({4.6f, 6.4f, 5.5f}, {3.6f, 1.6f, 0.8f}), cloud),
      Tint(Ball({5.6f, 7.0f, 5.4f}, {2.0f, 1.4f, 0.8f}), cloudShade),
      Tint(Ball({0.5f, 9.0f, 5.7f}, {1.8f, 1.8f, 0.3f}), sun),
      Tint(Ball({-5.5f, 1.2f, 5.3f}, {3.6f, 1.8f, 0.8f}), cloud),
      Tint(Ball({5.6f, 1.4f, 5.3f}, {3.2f, 1.6f, 0.8f}), cloud),
  }});
  v.push_back({2, "cliff nest", {
      Tint(Plate({0, 4.5f, 6.0f}, {15.0f, 10.0f, 0.4f}, {0, 0, 0}, 0.04f), Rgb(0xFFE9CC)),
      Tint(Plate({-5.2f, 3.0f, 5.4f}, {3.6f, 6.0f, 1.2f}, {0, 0, 4}, 0.25f), rock),
      Tint(Plate({-5.0f, 6.4f, 5.3f}, {2.8f, 1.6f, 1.1f}, {0, 0, -6}, 0.3f), rockDark),
      Tint(Plate({5.4f, 2.2f, 5.4f}, {3.0f, 4.4f, 1.2f}, {0, 0, -5}, 0.25f), rock),
      Tint(Cyl({2.9f, 0.25f, 2.0f}, {1.8f, 0.5f, 1.8f}), nest),
      Tint(Ball({2.7f, 0.55f, 2.0f}, {0.5f, 0.65f, 0.5f}), egg),
      Tint(Ball({3.2f, 0.55f, 2.15f}, {0.45f, 0.6f, 0.45f}), egg),
      Tint(Ball({2.75f, 0.7f, 1.78f}, {0.14f, 0.14f, 0.06f}), eggSpot),
  }});
  return v;
}

}  // namespace

DinoSpec MakeDino5Model() {
  DinoSpec d;
  d.id = 5;
  d.name = "翼龙";
  d.forward = {0, 0, -1};
  d.defaultMaterial = "翼龙白";
  d.defaultWeaponMaterial = "翼龙白";
  d.parts = Parts();
  d.weapons = Weapons();
  d.accessories = Accessories();
  d.stageVariants = StageVariants();
  d.stand = Stand(5, 4.2f);
  return d;
}

}  // namespace models::build
