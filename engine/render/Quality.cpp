// The quality table and the current level.
#include "render/Quality.h"

#include <algorithm>

#include "render/RenderService.h"

namespace engine::Quality {

const std::vector<QualityLevel>& levels() {
  // Shadow maps stay at 2048 or below: the software renderer of the test machines pays for
  // every texel.
  static const std::vector<QualityLevel> table = {
      {"Very Low", false, 512, false, 15, 0},  {"Low", false, 1024, false, 20, 0},
      {"Medium", true, 1024, false, 20, 2},    {"High", true, 2048, true, 40, 4},
      {"Very High", true, 2048, true, 70, 4},  {"Ultra", true, 2048, true, 150, 8},
  };
  return table;
}

std::vector<std::string> names() {
  std::vector<std::string> out;
  for (auto& l : levels()) out.push_back(l.name);
  return out;
}

int level() { return RenderState().qualityLevel; }

void SetLevel(int l) {
  RenderService& s = RenderState();
  s.qualityLevel = std::clamp(l, 0, static_cast<int>(levels().size()) - 1);
  s.shadowDistance = levels()[s.qualityLevel].shadowDistance;
}

const QualityLevel& current() { return levels()[RenderState().qualityLevel]; }

float shadowDistance() { return RenderState().shadowDistance; }

void SetShadowDistance(float d) { RenderState().shadowDistance = std::max(0.0f, d); }

}  // namespace engine::Quality
