// A button that breathes: it grows by a fifth of a unit in every direction over a second and
// shrinks back, for as long as it is there.
#pragma once
#include "core/Object.h"

class btnBreathe : public engine::Component {
 public:
  static constexpr float kGrowth = 0.2f;
  static constexpr float kSeconds = 1.0f;

  void Start() override;
};
