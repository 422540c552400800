// Running or standing, as the runner is.
#include "workshop/longAct.h"

#include "render/Animator.h"
#include "workshop/longControl.h"

// Copies the runner's isRun into the animator each frame; a missing runner counts as standing.
// Awake binds the handler's name before Start attaches that name to the running clips' events.
void longAct::Awake() {
  BindMethod("onActComplete", [this] { onActComplete(); });
}

void longAct::Start() {
  if (!_animator) return;
  for (const engine::AnimatorState& clip : _animator->states())
    if (clip.name.find("miniLong") != std::string::npos) _animator->AddEvent(clip.name, 1.0f, "onActComplete");
}

void longAct::onActComplete() {}

void longAct::Update() {
  if (!_animator) return;
  longControl* runner = longObj ? longObj->GetComponent<longControl>() : nullptr;
  _animator->SetInt("turnAct", runner && runner->isRun ? 1 : 0);
}
