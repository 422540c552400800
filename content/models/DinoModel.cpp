// The lookup of the five dinosaur tables, built once on first use, with their bounds measured
// from the primitives themselves so they never go stale when a part is moved.
#include <array>
#include <string>

#include "models/ModelBuild.h"
#include "models/ModelSpec.h"
#include "models/ModelTransforms.h"

namespace models {
namespace {

DinoSpec Finish(DinoSpec spec) {
  glm::vec3 lo(1e30f), hi(-1e30f);
  for (const PartSpec& part : spec.parts) {
    const glm::mat4 owner = PlaceMatrix(part.position, part.eulerDeg);
    for (const Primitive& prim : part.prims) ExtendBounds(prim, owner, lo, hi);
  }
  if (spec.parts.empty()) lo = hi = glm::vec3(0.0f);
  spec.minPoint = lo;
  spec.maxPoint = hi;
  return spec;
}

}  // namespace

const DinoSpec& DinoModel(int dino) {
  static const std::array<DinoSpec, 5> tables = {
      Finish(build::MakeDino1Model()), Finish(build::MakeDino2Model()), Finish(build::MakeDino3Model()),
      Finish(build::MakeDino4Model()), Finish(build::MakeDino5Model())};
  static const DinoSpec none{};
  if (dino < 1 || dino > static_cast<int>(tables.size())) return none;
  return tables[static_cast<size_t>(dino - 1)];
}

std::string WeaponObjectName(const WeaponSpec& weapon) { return "wuqi" + std::to_string(weapon.number); }
std::string LoosePartObjectName(const PartSpec& part) { return "mo" + std::to_string(part.number); }
std::string SlotObjectName(const PartSpec& part) { return "mc" + std::to_string(part.number); }

}  // namespace models
