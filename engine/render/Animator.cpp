// Animator playback: time, events, procedural poses and transitions.
#include "render/Animator.h"

#include <algorithm>
#include <cmath>

#include "core/Log.h"
#include "core/Time.h"

namespace engine {
namespace {

// A state may chain through at most this many transitions in one update (guards against two
// states that keep sending to each other).
constexpr int kMaxTransitionsPerUpdate = 8;

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view n) const {
  if (n == name) return !name.empty();
  constexpr std::string_view kLayer = "Base Layer.";
  return n.size() > kLayer.size() && n.substr(0, kLayer.size()) == kLayer && n.substr(kLayer.size()) == name;
}

AnimatorState& Animator::AddState(std::string name, float lengthSeconds, bool loop) {
  AnimatorState s;
  s.name = std::move(name);
  s.length = lengthSeconds > 0 ? lengthSeconds : 1e-3f;
  s.loop = loop;
  states_.push_back(std::move(s));
  return states_.back();
}

int Animator::IndexOf(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

AnimatorState* Animator::FindState(std::string_view name) {
  int i = IndexOf(name);
  return i < 0 ? nullptr : &states_[i];
}

void Animator::SetDefaultState(std::string_view name) {
  int i = IndexOf(name);
  if (i >= 0)
    defaultState_ = i;
  else
    Log::Warning("animator on " + gameObject().name + " has no state " + std::string(name));
}

bool Animator::AddEvent(std::string_view state, float normalizedTime, std::string functionName) {
  AnimatorState* s = FindState(state);
  if (!s) {
    Log::Warning("animation event for unknown state " + std::string(state));
    return false;
  }
  s->events.push_back({normalizedTime, std::move(functionName)});
  return true;
}

bool Animator::SetPose(std::string_view state, std::function<void(float)> pose) {
  if (!pose) return SetPose(state, std::function<void(Animator&, float)>());
  return SetPose(state, [p = std::move(pose)](Animator&, float t) { p(t); });
}

bool Animator::SetPose(std::string_view state, std::function<void(Animator&, float)> pose) {
  AnimatorState* s = FindState(state);
  if (!s) return false;
  s->pose = std::move(pose);
  return true;
}

void Animator::AddTransition(AnimatorTransition t) { transitions_.push_back(std::move(t)); }

void Animator::SetFloat(std::string_view n, float v) { params_[std::string(n)] = v; }
float Animator::GetFloat(std::string_view n) const {
  auto it = params_.find(n);
  return it == params_.end() ? 0.0f : it->second;
}
void Animator::SetInt(std::string_view n, int v) { params_[std::string(n)] = static_cast<float>(v); }
int Animator::GetInt(std::string_view n) const { return static_cast<int>(std::lround(GetFloat(n))); }
void Animator::SetBool(std::string_view n, bool v) { params_[std::string(n)] = v ? 1.0f : 0.0f; }
bool Animator::GetBool(std::string_view n) const { return GetFloat(n) != 0.0f; }
void Animator::SetTrigger(std::string_view n) { triggers_.emplace(n); }
void Animator::ResetTrigger(std::string_view n) {
  auto it = triggers_.find(n);
  if (it != triggers_.end()) triggers_.erase(it);
}
bool Animator::IsTriggerSet(std::string_view n) const { return triggers_.find(n) != triggers_.end(); }

void Animator::Enter(int index, float normalizedTime) {
  current_ = index;
  normalizedTime_ = normalizedTime;
  freshEntry_ = true;
}

void Animator::Play(std::string_view state, int, float normalizedTime) {
  int i = IndexOf(state);
  if (i < 0) {
    Log::Warning("animator on " + gameObject().name + " has no state " + std::string(state));
    return;
  }
  Enter(i, normalizedTime);
  ApplyPose();
}

void Animator::CrossFade(std::string_view state, float, int layer, float normalizedTime) {
  Play(state, layer, normalizedTime);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
  AnimatorStateInfo info;
  if (current_ < 0) return info;
  const AnimatorState& s = states_[current_];
  info.name = s.name;
  info.normalizedTime = static_cast<float>(normalizedTime_);
  info.length = s.length;
  info.speed = speed * s.speed;
  info.loop = s.loop;
  return info;
}

void Animator::Rebind() {
  triggers_.clear();
  current_ = -1;
  if (!states_.empty()) Enter(defaultState_ < static_cast<int>(states_.size()) ? defaultState_ : 0, 0);
  ApplyPose();
}

void Animator::ApplyPose() {
  if (current_ < 0) return;
  AnimatorState& s = states_[current_];
  if (!s.pose) return;
  double t = normalizedTime_;
  float clip = s.loop ? static_cast<float>(t - std::floor(t)) : static_cast<float>(std::clamp(t, 0.0, 1.0));
  auto pose = s.pose;  // the callback may add states and move the vector
  pose(*this, clip);
}

void Animator::FireEvents(double from, double to, bool includeFrom) {
  const int state = current_;
  if (states_[state].events.empty() || to < from) return;
  const bool loop = states_[state].loop;
  double firstCycle = loop ? std::floor(from) : 0.0, lastCycle = loop ? std::floor(to) : 0.0;
  // Most updates fire nothing: that is found out in place, before anything is copied (this runs
  // for every animator every frame).
  bool anyDue = false;
  for (double cycle = firstCycle; cycle <= lastCycle && !anyDue; cycle += 1.0)
    for (const AnimationEvent& e : states_[state].events) {
      double t = cycle + e.normalizedTime;
      if ((includeFrom ? t >= from : t > from) && t <= to) anyDue = true;
    }
  if (!anyDue) return;
  // Copies (an event may change this state's event list, or its object's components), made in
  // room the animator keeps, as events fire every few frames for every fighting dinosaur. A
  // nested call (an event that fires events) gets room of its own.
  struct Scratch {
    Animator& a;
    std::vector<AnimationEvent> events;
    std::vector<std::pair<double, size_t>> due;
    std::vector<std::shared_ptr<Component>> receivers;
    explicit Scratch(Animator& owner)
        : a(owner), events(std::move(owner.eventScratch_)), due(std::move(owner.dueScratch_)),
          receivers(std::move(owner.receiverScratch_)) {}
    ~Scratch() {
      receivers.clear();
      a.eventScratch_ = std::move(events);
      a.dueScratch_ = std::move(due);
      a.receiverScratch_ = std::move(receivers);
    }
  } scratch(*this);
  // The copies go into the first slots of the room, which never shrinks: a state with fewer
  // events than the last leaves the other slots (and their names' memory) for the next.
  std::vector<AnimationEvent>& events = scratch.events;
  const std::vector<AnimationEvent>& source = states_[state].events;
  const size_t count = source.size();
  if (events.size() < count) events.resize(count);
  for (size_t i = 0; i < count; ++i) events[i] = source[i];
  // Every (cycle, event) whose time falls in the window, in time order (ties in list order).
  std::vector<std::pair<double, size_t>>& due = scratch.due;
  due.clear();
  for (double cycle = firstCycle; cycle <= lastCycle; cycle += 1.0)
    for (size_t i = 0; i < count; ++i) {
      double t = cycle + events[i].normalizedTime;
      bool after = includeFrom ? t >= from : t > from;
      if (after && t <= to) due.emplace_back(t, i + static_cast<size_t>(cycle - firstCycle) * count);
    }
  std::sort(due.begin(), due.end());
  for (auto& [t, order] : due) {
    const AnimationEvent& e = events[order % count];
    bool received = false;
    scratch.receivers.assign(gameObject().components().begin(), gameObject().components().end());
    for (auto& c : scratch.receivers) {
      if (c.get() == this || !c->HasMethod(e.functionName)) continue;
      received = true;
      c->SendMessage(e.functionName);
    }
    if (!received)
      Log::Warning("animation event " + e.functionName + " on " + gameObject().name + " has no receiver");
    // An event that played another state ends this state's events.
    if (current_ != state) return;
  }
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
  if (t.conditions.empty() && !t.hasExitTime) return false;
  if (t.hasExitTime && normalizedTime_ < t.exitTime) return false;
  for (const AnimatorCondition& c : t.conditions) {
    float v = GetFloat(c.parameter);
    bool ok = false;
    switch (c.mode) {
      case ConditionMode::If: ok = IsTriggerSet(c.parameter) || v != 0.0f; break;
      case ConditionMode::IfNot: ok = v == 0.0f && !IsTriggerSet(c.parameter); break;
      case ConditionMode::Greater: ok = v > c.threshold; break;
      case ConditionMode::Less: ok = v < c.threshold; break;
      case ConditionMode::Equals: ok = v == c.threshold; break;
      case ConditionMode::NotEqual: ok = v != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

bool Animator::CheckTransitions() {
  if (current_ < 0) return false;
  const std::string& currentName = states_[current_].name;
  // Transitions from any state are checked first, then the current state's own.
  for (int pass = 0; pass < 2; ++pass)
    for (const AnimatorTransition& t : transitions_) {
      bool fromAny = t.from.empty();
      if ((pass == 0) != fromAny) continue;
      if (!fromAny && t.from != currentName) continue;
      if (fromAny && t.to == currentName && !t.canTransitionToSelf) continue;
      if (!ConditionsHold(t)) continue;
      int target = IndexOf(t.to);
      if (target < 0) continue;
      for (const AnimatorCondition& c : t.conditions)
        if (c.mode == ConditionMode::If) ResetTrigger(c.parameter);
      Enter(target, 0);
      return true;
    }
  return false;
}

void Animator::ReadyEventRoom() {
  // Room for the events of any state, made now rather than at the first event in play.
  size_t most = 0, longest = 0;
  for (const AnimatorState& st : states_) {
    most = std::max(most, st.events.size());
    for (const AnimationEvent& e : st.events) longest = std::max(longest, e.functionName.size());
  }
  if (eventScratch_.size() < most) eventScratch_.resize(most);
  for (AnimationEvent& e : eventScratch_) e.functionName.reserve(longest);
  dueScratch_.reserve(2 * most + 2);  // a window spans at most two cycles in play
  receiverScratch_.reserve(gameObject().components().size() + 4);
}

void Animator::Advance(float seconds) {
  if (states_.empty()) return;
  if (current_ < 0) {
    ReadyEventRoom();
    Enter(defaultState_ < static_cast<int>(states_.size()) ? defaultState_ : 0, 0);
  }
  const AnimatorState& s = states_[current_];
  double from = normalizedTime_;
  double to = from + static_cast<double>(seconds) * speed * s.speed / s.length;
  bool includeFrom = freshEntry_;
  freshEntry_ = false;
  normalizedTime_ = to;
  int state = current_;
  FireEvents(from, to, includeFrom);
  if (current_ != state) {
    ApplyPose();
    return;
  }
  // A transition enters its target at time 0; events at 0 of the new state fire on this update.
  for (int i = 0; i < kMaxTransitionsPerUpdate && CheckTransitions(); ++i) {
    freshEntry_ = false;
    FireEvents(0, 0, true);
  }
  ApplyPose();
}

void Animator::OnDisable() {
  // Hiding the object rewinds it: entered again on the next update, from the default state. A
  // disabled animator on a shown object only stands still.
  if (!keepStateOnDisable && enabled()) current_ = -1;
}

void Animator::Update() { Advance(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

}  // namespace engine
