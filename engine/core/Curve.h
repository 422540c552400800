// A curve of keys (time, value and the slopes on either side), evaluated by cubic Hermite
// interpolation between neighbouring keys and held flat before the first and after the last key.
// Pop-ins and other small motions are shaped with it.
#pragma once
#include <vector>

namespace engine {

struct CurveKey {
  float time = 0;
  float value = 0;
  /// Slope arriving at the key (value per unit of time).
  float inTangent = 0;
  /// Slope leaving the key.
  float outTangent = 0;
};

class Curve {
 public:
  Curve() = default;
  /// Keys in any order; they are kept sorted by time.
  explicit Curve(std::vector<CurveKey> keys);

  /// A straight line from (t0, v0) to (t1, v1).
  static Curve Linear(float t0, float v0, float t1, float v1);
  /// Keys whose slopes make the curve pass smoothly through every value (the slope at a key is
  /// the slope between its neighbours; flat at the ends).
  static Curve Smooth(std::vector<CurveKey> keys);

  void AddKey(CurveKey key);
  const std::vector<CurveKey>& keys() const { return keys_; }
  /// The value at `time`; 0 for a curve with no keys.
  float Evaluate(float time) const;

 private:
  std::vector<CurveKey> keys_;
};

}  // namespace engine
