// The runner: moves straight ahead along its own forward axis while the pointer is held down.
#pragma once
#include "core/Object.h"

class longControl : public engine::Component {
 public:
  static constexpr float kSpeed = 10.0f;

  /// The pointer is held: the runner runs.
  bool isRun = false;
  /// Units a second; set at start.
  float speed = 0;

  void Start() override;
  void Update() override;
};
