// A half line from an origin along a unit direction: what a camera casts through a screen point.
#pragma once
#include "core/Math.h"

namespace engine {

struct Ray {
  Vector3 origin{0.0f};
  /// Unit length.
  Vector3 direction{0.0f, 0.0f, 1.0f};

  Ray() = default;
  Ray(Vector3 o, Vector3 d) : origin(o), direction(glm::length(d) > 0 ? glm::normalize(d) : Vector3(0, 0, 1)) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
