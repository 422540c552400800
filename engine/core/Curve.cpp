// Hermite curves.
#include "core/Curve.h"

#include <algorithm>

namespace engine {

// Builds keyed curves and reads values off them by cubic Hermite interpolation. Construction sorts
// the keys and insertion keeps that order, which the binary searches rely on. Keys with equal
// times keep the order they came in.
Curve::Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::Smooth(std::vector<CurveKey> keys) {
  Curve c(std::move(keys));
  auto& k = c.keys_;
  for (size_t i = 0; i < k.size(); ++i) {
    // End keys keep slope 0, as do keys whose neighbours share one time, which avoids dividing by
    // zero.
    float slope = 0;
    if (i > 0 && i + 1 < k.size() && k[i + 1].time != k[i - 1].time)
      slope = (k[i + 1].value - k[i - 1].value) / (k[i + 1].time - k[i - 1].time);
    k[i].inTangent = k[i].outTangent = slope;
  }
  return c;
}

void Curve::AddKey(CurveKey key) {
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time, [](float t, const CurveKey& k) { return t < k.time; });
  keys_.insert(at, key);
}

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  auto hi = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const CurveKey& k) { return t < k.time; });
  const CurveKey& b = *hi;
  const CurveKey& a = *(hi - 1);
  const float span = b.time - a.time;
  if (span <= 0) return b.value;
  const float s = (time - a.time) / span;
  const float s2 = s * s, s3 = s2 * s;
  // Tangents are per unit of time, hence the scaling by span below. At s = 0.5 the weights are
  // 0.5, 0.125, 0.5 and -0.125.
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
