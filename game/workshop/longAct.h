// The runner's animation switch: the animation controller's integer "turnAct" is 1 while the
// runner runs, 0 while it stands; the running clips ("miniLong" in their names) report their end.
#pragma once
#include "core/Object.h"
#include "core/Ref.h"

namespace engine {
class Animator;
}

class longAct : public engine::Component {
 public:
  // ---- set in the scene ----
  engine::Ref<engine::Animator> _animator;
  /// The object that carries the runner's longControl.
  engine::Ref<engine::GameObject> longObj;

  /// Called at the end of each running clip; nothing more happens there yet.
  void onActComplete();

  void Awake() override;
  void Start() override;
  void Update() override;
};
