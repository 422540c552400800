// Switches a dinosaur's animation controller between its four states (idle, walk, attack,
// death) and turns three moments into events: each striking moment of the attack, the end of
// the attack (0.05 s before the clip ends) and the end of the death.
#pragma once
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/Object.h"
#include "core/Ref.h"

namespace engine {
class Animator;
}

namespace AdventureScene {

class DinosaurAnimatorManager : public engine::Component {
 public:
  /// The attack-complete moment comes this long before the attack clip ends.
  static constexpr float kAttackCompleteLead = 0.05f;

  engine::Event<> onAttackPowerfulEvent;
  engine::Event<> onAttackCompleteEvent;
  engine::Event<> onCancelAttackEvent;
  engine::Event<> onDeadCompleteEvent;

  std::string m_stateIdle = "idle";
  std::string m_stateWalk = "walk";
  std::string m_stateAttack = "attack";
  bool m_hasDeadClip = true;
  std::string m_stateDead = "death";
  /// Seconds from the start of the attack clip of its striking moments.
  std::vector<float> m_timesOnAttackPowerful{0.3f};

  /// Switches to the state unless it is already current; asking for the attack while it is
  /// current fires the cancel event instead.
  void PlayAnimation(const std::string& stateName);
  const std::string& stateIdle() const { return m_stateIdle; }
  const std::string& stateWalk() const { return m_stateWalk; }
  const std::string& stateAttack() const { return m_stateAttack; }
  const std::string& stateDead() const { return m_stateDead; }
  bool hasDeadClip() const { return m_hasDeadClip; }
  /// The state the controller is in now.
  std::string currentState() const;

  void Awake() override;
  void Start() override;

 private:
  engine::Ref<engine::Animator> m_animator;
};

}  // namespace AdventureScene
