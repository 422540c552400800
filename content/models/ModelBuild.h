// Short helpers for writing the dinosaur tables: one call per primitive, one row per part, and
// mirrored twins for left / right pairs. Only the Dino*Model.cpp files and DinoModel.cpp use
// this header. Depends on ModelSpec.h and ModelTransforms.h.
#pragma once

#include <glm/glm.hpp>
#include <utility>
#include <vector>

#include "models/ModelSpec.h"
#include "models/ModelTransforms.h"

namespace models::build {

using glm::vec3;
using glm::vec4;
using Prims = std::vector<Primitive>;

/// A painted plate with soft edges: the main building block.
Primitive Plate(vec3 pos, vec3 size, vec3 rot = vec3(0.0f), float rounding = kDefaultRounding,
                Paint paint = Paint::Plate);
/// A hard-edged block (teeth bases, brackets), painted.
Primitive Block(vec3 pos, vec3 size, vec3 rot = vec3(0.0f), Paint paint = Paint::Plate);
/// A painted ramp (see ModelSpec.h for its orientation): spikes, teeth, fins, beaks.
Primitive Ramp(vec3 pos, vec3 size, vec3 rot = vec3(0.0f), Paint paint = Paint::Plate);
/// An upright cylinder, dark grey unless told.
Primitive Cyl(vec3 pos, vec3 size, vec3 rot = vec3(0.0f), Paint paint = Paint::Joint);
/// A joint axle lying along z (across the body of a dinosaur facing +x).
Primitive AxleZ(vec3 pos, float diameter, float length, Paint paint = Paint::Joint);
/// A joint axle lying along x.
Primitive AxleX(vec3 pos, float diameter, float length, Paint paint = Paint::Joint);
/// A cone, painted unless told: horns, claws, spikes.
Primitive Spike(vec3 pos, vec3 size, vec3 rot = vec3(0.0f), Paint paint = Paint::Plate);
/// A sphere or ellipsoid, painted unless told.
Primitive Ball(vec3 pos, vec3 size, Paint paint = Paint::Plate);
/// A capsule, dark grey unless told: pistons, necks, tubes.
Primitive Tube(vec3 pos, vec3 size, vec3 rot = vec3(0.0f), Paint paint = Paint::Joint);
/// A small bright bolt.
Primitive Bolt(vec3 pos, float diameter = 0.16f);
/// A glowing eye or lamp.
Primitive Eye(vec3 pos, float diameter = 0.42f);
/// The same primitive in its own fixed colour (accessories, backdrops).
Primitive Tint(Primitive prim, vec4 colour);
/// Colour from 0xRRGGBB.
vec4 Rgb(unsigned rgb, float alpha = 1.0f);

/// A part row.
PartSpec Part(int number, const char* group, const char* name, vec3 pos, vec3 rot, Prims prims);

/// The mirror twin of a part, weapon or accessory, reflected in the plane, with its own number
/// and name (group and kind stay).
template <class Spec>
Spec Mirrored(const Spec& spec, int number, const char* name, MirrorPlane plane);

/// Appends a part and its mirror twin (numbered `twinNumber`).
void AddPair(std::vector<PartSpec>& parts, PartSpec part, int twinNumber, const char* twinName,
             MirrorPlane plane = MirrorPlane::Z);

/// The primitives again, each followed by its mirror image in the owner's own frame: for a single
/// part or accessory on the middle line whose placement is symmetric itself (for plane Z: at
/// z = 0, turned about z only).
Prims WithMirror(Prims prims, MirrorPlane plane = MirrorPlane::Z);

/// A toothed gear standing in the x-y plane (axle along z), for workshop backdrops.
Prims Gear(vec3 centre, float diameter, float thickness, int teeth, vec4 colour, vec4 hubColour);

/// All primitives of `more` appended to `prims`.
Prims Join(Prims prims, const Prims& more);

/// The stand of dinosaur `dino` with its three platform looks ("地台" + p, dinosaur 5
/// "pic5/地台" + p).
StandSpec Stand(int dino, float radius, float height = 1.0f);

// The five tables, one file each (Dino1Model.cpp … Dino5Model.cpp). Bounds are filled in by
// DinoModel.
DinoSpec MakeDino1Model();
DinoSpec MakeDino2Model();
DinoSpec MakeDino3Model();
DinoSpec MakeDino4Model();
DinoSpec MakeDino5Model();

// ---- implementation of the template ----

namespace detail {
inline void SetLabel(PartSpec& s, const char* name) { s.name = name; }
inline void SetLabel(WeaponSpec&, const char*) {}
inline void SetLabel(AccessorySpec&, const char*) {}
}  // namespace detail

template <class Spec>
Spec Mirrored(const Spec& spec, int number, const char* name, MirrorPlane plane) {
  Spec out = spec;
  out.number = number;
  detail::SetLabel(out, name);
  MirrorPlacement(out.position, out.eulerDeg, plane);
  for (Primitive& p : out.prims) p = MirroredPrimitive(p, plane);
  return out;
}

}  // namespace models::build
