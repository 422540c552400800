// Helpers for writing the dinosaur tables. See ModelBuild.h.
#include "models/ModelBuild.h"

#include <cmath>
#include <string>

namespace models::build {
namespace {

// Builds the rows of the dinosaur tables: shape helpers turn a position, full size and rotation in
// degrees into a primitive, Part gathers primitives under a number, and AddPair and WithMirror add
// reflected copies. The shape helpers go through Make, which leaves rounding and colour at their
// defaults, so Plate and Tint set those afterwards. Nothing is shared between calls; each helper
// returns a new value, except AddPair, which appends to the caller's list.
Primitive Make(Shape shape, vec3 pos, vec3 size, vec3 rot, Paint paint) {
  Primitive p;
  p.shape = shape;
  p.position = pos;
  p.eulerDeg = rot;
  p.scale = size;
  p.paint = paint;
  return p;
}

}  // namespace

Primitive Plate(vec3 pos, vec3 size, vec3 rot, float rounding, Paint paint) {
  Primitive p = Make(Shape::RoundedBox, pos, size, rot, paint);
  p.rounding = rounding;
  return p;
}

Primitive Block(vec3 pos, vec3 size, vec3 rot, Paint paint) { return Make(Shape::Box, pos, size, rot, paint); }

Primitive Ramp(vec3 pos, vec3 size, vec3 rot, Paint paint) { return Make(Shape::Wedge, pos, size, rot, paint); }

Primitive Cyl(vec3 pos, vec3 size, vec3 rot, Paint paint) { return Make(Shape::Cylinder, pos, size, rot, paint); }

// A cylinder's length runs along its own y, so the quarter turn about x lays it along z.
Primitive AxleZ(vec3 pos, float diameter, float length, Paint paint) {
  return Make(Shape::Cylinder, pos, {diameter, length, diameter}, {90.0f, 0.0f, 0.0f}, paint);
}

Primitive AxleX(vec3 pos, float diameter, float length, Paint paint) {
  return Make(Shape::Cylinder, pos, {diameter, length, diameter}, {0.0f, 0.0f, 90.0f}, paint);
}

Primitive Spike(vec3 pos, vec3 size, vec3 rot, Paint paint) { return Make(Shape::Cone, pos, size, rot, paint); }

Primitive Ball(vec3 pos, vec3 size, Paint paint) { return Make(Shape::Sphere, pos, size, vec3(0.0f), paint); }

Primitive Tube(vec3 pos, vec3 size, vec3 rot, Paint paint) { return Make(Shape::Capsule, pos, size, rot, paint); }

Primitive Bolt(vec3 pos, float diameter) { return Make(Shape::Sphere, pos, vec3(diameter), vec3(0.0f), Paint::Bolt); }

Primitive Eye(vec3 pos, float diameter) { return Make(Shape::Sphere, pos, vec3(diameter), vec3(0.0f), Paint::Eye); }

// Replaces whatever paint the primitive was built with, so it has to be the outermost call.
Primitive Tint(Primitive prim, vec4 colour) {
  prim.paint = Paint::Fixed;
  prim.colour = colour;
  return prim;
}

// Reads 0xRRGGBB and ignores higher bits: 0xFF4D4D gives about (1, 0.3, 0.3), with alpha passed
// separately.
vec4 Rgb(unsigned rgb, float alpha) {
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

PartSpec Part(int number, const char* group, const char* name, vec3 pos, vec3 rot, Prims prims) {
  PartSpec p;
  p.number = number;
  p.group = group;
  p.name = name;
  p.position = pos;
  p.eulerDeg = rot;
  p.prims = std::move(prims);
  return p;
}

void AddPair(std::vector<PartSpec>& parts, PartSpec part, int twinNumber, const char* twinName, MirrorPlane plane) {
  // The twin is copied from the part before the part is moved into the list.
  PartSpec twin = Mirrored(part, twinNumber, twinName, plane);
  parts.push_back(std::move(part));
  parts.push_back(std::move(twin));
}

// Each primitive is followed directly by its reflection; one centred on the plane ends up doubled.
Prims WithMirror(Prims prims, MirrorPlane plane) {
  Prims out;
  out.reserve(prims.size() * 2);
  for (const Primitive& p : prims) {
    out.push_back(p);
    out.push_back(MirroredPrimitive(p, plane));
  }
  return out;
}

Prims Gear(vec3 centre, float diameter, float thickness, int teeth, vec4 colour, vec4 hubColour) {
  Prims g;
  g.push_back(Tint(AxleZ(centre, diameter * 0.86f, thickness), colour));
  g.push_back(Tint(AxleZ(centre - vec3(0, 0, thickness * 0.3f), diameter * 0.3f, thickness), hubColour));
  // Taking the rim as about 3 diameters, teeth and gaps share it equally: diameter 2 with 12 teeth
  // gives 0.25.
  const float tooth = diameter * 3.0f / static_cast<float>(teeth * 2);
  for (int i = 0; i < teeth; ++i) {
    const float a = 360.0f * static_cast<float>(i) / static_cast<float>(teeth);
    const float r = glm::radians(a);
    // Angle 0 is at +y, and turning the block by the same angle keeps its height radial. Teeth
    // span 0.38 to 0.52 of the diameter from the centre, so they sink into the disc, whose radius
    // is 0.43.
    const vec3 at = centre + vec3(-std::sin(r), std::cos(r), 0) * (diameter * 0.45f);
    g.push_back(Tint(Block(at, {tooth, diameter * 0.14f, thickness}, {0, 0, a}), colour));
  }
  return g;
}

Prims Join(Prims prims, const Prims& more) {
  prims.insert(prims.end(), more.begin(), more.end());
  return prims;
}

StandSpec Stand(int dino, float radius, float height) {
  StandSpec s;
  s.radius = radius;
  s.height = height;
  // Dinosaur 5 takes its three platform names from its own prefix, the others share one.
  const std::string prefix = dino == 5 ? "pic5/地台" : "地台";
  for (int p = 1; p <= 3; ++p) s.platforms.push_back({p, prefix + std::to_string(p)});
  return s;
}

}  // namespace models::build
