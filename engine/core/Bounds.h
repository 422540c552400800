// An axis-aligned box in world or mesh space: renderer bounds, mesh bounds, collider bounds and
// the hit volumes the game builds from them. Header only; depends on core/Math.h.
#pragma once
#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Math.h"

namespace engine {

struct Bounds {
  Vector3 center{0.0f};
  /// Half the size on each axis.
  Vector3 extents{0.0f};

  Bounds() = default;
  /// A box from its centre and its full size (like a box collider's size).
  Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

  static Bounds FromMinMax(Vector3 mn, Vector3 mx) {
    Bounds b;
    b.SetMinMax(mn, mx);
    return b;
  }
  /// The "nothing yet" box: minimum corner at +max float, maximum at -max float, so the first
  /// Encapsulate makes it the box of that point or box.
  static Bounds Empty() {
    constexpr float m = std::numeric_limits<float>::max();
    Bounds b;
    b.center = Vector3(0.0f);
    b.extents = Vector3(-m);
    b.emptyMin_ = Vector3(m);
    b.emptyMax_ = Vector3(-m);
    b.isEmptyBox_ = true;
    return b;
  }

  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return isEmptyBox_ ? emptyMin_ : center - extents; }
  Vector3 max() const { return isEmptyBox_ ? emptyMax_ : center + extents; }
  bool isEmpty() const { return isEmptyBox_; }

  void SetMinMax(Vector3 mn, Vector3 mx) {
    isEmptyBox_ = false;
    center = (mn + mx) * 0.5f;
    extents = (mx - mn) * 0.5f;
  }
  void Encapsulate(Vector3 p) {
    if (isEmptyBox_) {
      SetMinMax(p, p);
      return;
    }
    SetMinMax(glm::min(min(), p), glm::max(max(), p));
  }
  void Encapsulate(const Bounds& o) {
    if (o.isEmptyBox_) return;
    if (isEmptyBox_) {
      *this = o;
      return;
    }
    SetMinMax(glm::min(min(), o.min()), glm::max(max(), o.max()));
  }
  void Expand(float amount) { extents += Vector3(amount * 0.5f); }

  bool Contains(Vector3 p) const {
    Vector3 mn = min(), mx = max();
    return p.x >= mn.x && p.y >= mn.y && p.z >= mn.z && p.x <= mx.x && p.y <= mx.y && p.z <= mx.z;
  }
  /// True when the boxes overlap or touch.
  bool Intersects(const Bounds& o) const {
    if (isEmptyBox_ || o.isEmptyBox_) return false;
    Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
  }
  /// The nearest point of the box to p (p itself when inside).
  Vector3 ClosestPoint(Vector3 p) const { return glm::clamp(p, min(), max()); }

  /// The world box around this box moved by a transform matrix (all eight corners).
  Bounds Transformed(const Matrix4& m) const {
    if (isEmptyBox_) return *this;
    Vector3 c = Vector3(m * Vector4(center, 1.0f));
    // |M| * extents gives the half size of the box around the rotated box.
    Vector3 e(0.0f);
    for (int col = 0; col < 3; ++col)
      for (int row = 0; row < 3; ++row) e[row] += std::abs(m[col][row]) * extents[col];
    return Bounds(c, e * 2.0f);
  }

  bool operator==(const Bounds& o) const {
    return isEmptyBox_ == o.isEmptyBox_ && center == o.center && extents == o.extents;
  }

 private:
  // The empty box keeps its sentinel corners apart from centre/extents, which would overflow.
  Vector3 emptyMin_{0.0f}, emptyMax_{0.0f};
  bool isEmptyBox_ = false;
};

}  // namespace engine
