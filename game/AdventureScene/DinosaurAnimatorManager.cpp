// A dinosaur's animation states and moments.
#include "AdventureScene/DinosaurAnimatorManager.h"

#include "render/Animator.h"

namespace AdventureScene {

void DinosaurAnimatorManager::Awake() {
  m_animator = GetComponent<engine::Animator>();
  // The animation events call these by name on this object; each dinosaur's controller is its
  // own, so every dinosaur hears only its own moments.
  BindMethod("OnAttackPowerful", [this] { onAttackPowerfulEvent.Invoke(); });
  BindMethod("OnAttackComplete", [this] { onAttackCompleteEvent.Invoke(); });
  BindMethod("OnDeadComplete", [this] { onDeadCompleteEvent.Invoke(); });
}

void DinosaurAnimatorManager::Start() {
  if (!m_animator) return;
  engine::AnimatorState* attack = m_animator->FindState(m_stateAttack);
  if (attack && attack->length > 0) {
    // Added once per dinosaur: a copy of a dinosaur that already started carries the events
    // in its own controller, so they are not added twice.
    const bool hasEvents = !attack->events.empty();
    if (!hasEvents) {
      for (float t : m_timesOnAttackPowerful) m_animator->AddEvent(m_stateAttack, t / attack->length, "OnAttackPowerful");
      m_animator->AddEvent(m_stateAttack, (attack->length - kAttackCompleteLead) / attack->length, "OnAttackComplete");
    }
  }
  if (m_hasDeadClip) {
    engine::AnimatorState* dead = m_animator->FindState(m_stateDead);
    if (dead && dead->events.empty()) m_animator->AddEvent(m_stateDead, 1.0f, "OnDeadComplete");
  }
}

std::string DinosaurAnimatorManager::currentState() const {
  return m_animator ? m_animator->GetCurrentAnimatorStateInfo(0).name : std::string();
}

void DinosaurAnimatorManager::PlayAnimation(const std::string& stateName) {
  if (!m_animator) return;
  const engine::AnimatorStateInfo info = m_animator->GetCurrentAnimatorStateInfo(0);
  if (!m_animator->hasState() || !info.IsName(stateName)) {
    m_animator->Play(stateName, 0, 0.0f);
    return;
  }
  if (stateName == m_stateAttack) onCancelAttackEvent.Invoke();
}

}  // namespace AdventureScene
