// Whether the casters moved enough to draw the shadow map again (see ShadowReuse.h).
#include "render/ShadowReuse.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The version catches a mesh edited in place, which the pointer comparison misses. Sizes are
// compared first because this form of std::equal would read past a shorter second list.
bool ShadowCasterPose::SameShape(const ShadowCasterPose& o) const {
  return mesh == o.mesh && meshVersion == o.meshVersion && subMesh == o.subMesh && ranges.size() == o.ranges.size() &&
         std::equal(ranges.begin(), ranges.end(), o.ranges.begin(),
                    [](const SubMesh& a, const SubMesh& b) { return a.firstIndex == b.firstIndex && a.indexCount == b.indexCount; });
}

bool ShadowCastersWithin(const std::vector<ShadowCasterPose>& drawn, const std::vector<ShadowCasterPose>& now,
                         const Matrix4& lightView, float limit) {
  if (drawn.size() != now.size()) return false;
  for (size_t i = 0; i < now.size(); ++i) {
    const ShadowCasterPose& was = drawn[i];
    const ShadowCasterPose& is = now[i];
    // A null mesh counts as changed.
    if (!is.mesh || !is.SameShape(was)) return false;
    if (was.model == is.model) continue;
    const Bounds b = is.mesh->bounds();
    for (int c = 0; c < 8; ++c) {
      // The bits of c choose max or min per axis: c = 5 (binary 101) takes max x, min y, max z.
      const Vector4 corner(c & 1 ? b.max().x : b.min().x, c & 2 ? b.max().y : b.min().y, c & 4 ? b.max().z : b.min().z, 1.0f);
      const Vector3 d = Vector3(lightView * (is.model * corner)) - Vector3(lightView * (was.model * corner));
      // Written as a negated "within limit" so that a NaN coordinate also forces a redraw.
      if (!(std::abs(d.x) <= limit && std::abs(d.y) <= limit && std::abs(d.z) <= limit)) return false;
    }
  }
  return true;
}

bool CanBeShadowed(const Bounds& box, const Matrix4& lightViewProj) {
  Vector3 lo(1e30f), hi(-1e30f);
  for (int c = 0; c < 8; ++c) {
    const Vector3 corner(c & 1 ? box.max().x : box.min().x, c & 2 ? box.max().y : box.min().y, c & 4 ? box.max().z : box.min().z);
    const Vector4 p = lightViewProj * Vector4(corner, 1.0f);  // orthographic: w is 1
    lo = glm::min(lo, Vector3(p));
    hi = glm::max(hi, Vector3(p));
  }
  // No lower z test: a box before the map's near end still counts. Touching a side is outside:
  // lo.x = 1.0 fails, while 0.9 to 1.4 passes.
  return hi.x > -1.0f && lo.x < 1.0f && hi.y > -1.0f && lo.y < 1.0f && lo.z < 1.0f;
}

}  // namespace engine
