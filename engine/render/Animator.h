// The animation controller of an object: named states with a clip length and looping, a
// normalized time per state (1 = one clip length; keeps growing past 1, also for clips that do
// not loop), playback speed, parameters, transitions on parameters or at an exit time, and timed
// events that call a bound method of the object's components (Component::BindMethod).
//
// Our models are built from primitives, so a state's pose is a function of its time: each state
// may have a pose callback called with the clip position (0 … 1) every time the animator
// advances. Use the form taking the Animator when the object may be instantiated: the copy's
// callback then poses the copy's own parts (a captured pointer would pose the original's).
#pragma once
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/Object.h"

namespace engine {

class Animator;

/// Calls the method `functionName` when the state's normalized time passes `normalizedTime`.
struct AnimationEvent {
  float normalizedTime = 0;
  std::string functionName;
};

struct AnimatorState {
  std::string name;
  /// Clip length in seconds.
  float length = 1;
  bool loop = false;
  /// Multiplies the animator's speed for this state.
  float speed = 1;
  std::vector<AnimationEvent> events;
  /// Poses the model for a clip position 0 … 1 (looping: the fraction of the normalized time;
  /// otherwise clamped to 1).
  std::function<void(Animator&, float clipPosition)> pose;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  ConditionMode mode = ConditionMode::If;
  std::string parameter;
  float threshold = 0;
};

/// A change of state when all conditions hold (and, with an exit time, once the normalized time
/// has reached it). `from` empty = from any state.
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;
  /// A from-any-state transition may re-enter the state it leads to.
  bool canTransitionToSelf = false;
};

struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0;
  /// Clip length in seconds.
  float length = 0;
  float speed = 1;
  bool loop = false;
  /// True for the state's name, also written "Base Layer.<name>".
  bool IsName(std::string_view n) const;
};

class Animator : public Component {
 public:
  Animator() = default;
  Animator(const Animator&) = default;

  /// Playback speed (1 = normal, 0 = frozen).
  float speed = 1;
  /// Advance with unscaled time (keeps running while the game's time scale is 0).
  bool unscaledTime = false;
  /// Keep the state and its time while the object is hidden. Off by default: an animator whose
  /// object is shown again starts over from its default state at time 0, so a star or a coin
  /// flight that is shown once per level plays from its beginning every time. (Disabling the
  /// animator itself only pauses it.)
  bool keepStateOnDisable = false;

  // ---- set-up ----
  /// Adds a state (the first one added is the default state, entered on the first update).
  AnimatorState& AddState(std::string name, float lengthSeconds, bool loop = false);
  AnimatorState* FindState(std::string_view name);
  const std::vector<AnimatorState>& states() const { return states_; }
  void SetDefaultState(std::string_view name);
  /// A timed event on a state; false (and a warning) for an unknown state.
  bool AddEvent(std::string_view state, float normalizedTime, std::string functionName);
  bool SetPose(std::string_view state, std::function<void(float clipPosition)> pose);
  bool SetPose(std::string_view state, std::function<void(Animator&, float clipPosition)> pose);
  void AddTransition(AnimatorTransition transition);

  // ---- parameters ----
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInt(std::string_view name, int value);
  int GetInt(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  /// A trigger stays set until a transition uses it or ResetTrigger.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool IsTriggerSet(std::string_view name) const;

  // ---- playback ----
  /// Enters a state now at a normalized time (the layer is ignored: one layer). Unknown names
  /// give a warning and change nothing.
  void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
  /// Switches state (no blending between poses: our poses are procedural).
  void CrossFade(std::string_view state, float durationSeconds, int layer = -1, float normalizedTime = 0);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
  /// True once a state has been entered.
  bool hasState() const { return current_ >= 0; }
  /// Back to the default state at time 0.
  void Rebind();
  /// Moves time on by `seconds` (scaled by the speeds): events, pose, transitions.
  void Advance(float seconds);

  void Update() override;
  void OnDisable() override;

 private:
  void Enter(int index, float normalizedTime);
  void FireEvents(double from, double to, bool includeFrom);
  void ReadyEventRoom();
  void ApplyPose();
  bool CheckTransitions();
  bool ConditionsHold(const AnimatorTransition& t) const;
  int IndexOf(std::string_view name) const;

  std::vector<AnimatorState> states_;
  // Room FireEvents keeps from call to call.
  std::vector<AnimationEvent> eventScratch_;
  std::vector<std::pair<double, size_t>> dueScratch_;
  std::vector<std::shared_ptr<Component>> receiverScratch_;
  std::vector<AnimatorTransition> transitions_;
  int defaultState_ = 0;
  int current_ = -1;
  double normalizedTime_ = 0;
  bool freshEntry_ = false;  // events at the entry time have not fired yet
  std::map<std::string, float, std::less<>> params_;
  std::set<std::string, std::less<>> triggers_;
};

}  // namespace engine
