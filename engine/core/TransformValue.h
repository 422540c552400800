// A value of a transform's local pose (position, rotation or scale) that reads and computes
// like the plain glm value and stamps every assignment with the engine's change clock. Whatever
// mirrors transforms elsewhere (the physics world) asks a transform when its pose last changed
// instead of working the world pose out again for every object at every query.
// Assign the whole value (`t.localPosition = p`, `+=`, `*=` ...): a write to one component
// (`t.localPosition.x = 1`) or through a plain reference is not stamped.
// The clock also remembers which value each of its latest ticks changed, so that a mirror
// brought up to date a moment ago can look at just those instead of at everything it mirrors.
#pragma once
#include <cstdint>

namespace engine {

/// The engine's change clock: every stamped change takes the next tick. Main thread only.
struct ChangeClock {
  /// How many of the latest ticks remember what they changed.
  static constexpr uint64_t kRemembered = 256;

  /// The latest tick handed out (0 before the first change).
  static uint64_t Now() { return now_; }
  /// The next tick, for a change of the value at `what` (nullptr: a change it cannot name, such
  /// as a new parent, after which a mirror looks at everything).
  static uint64_t Tick(const void* what = nullptr) {
    ++now_;
    recent_[now_ % kRemembered] = what;
    return now_;
  }
  /// What tick `t` changed, for one of the last kRemembered ticks; nullptr for an older tick or
  /// a change that was not named.
  static const void* WhatChangedAt(uint64_t t) {
    return t > 0 && t <= now_ && now_ - t < kRemembered ? recent_[t % kRemembered] : nullptr;
  }

 private:
  static inline uint64_t now_ = 0;
  static inline const void* recent_[kRemembered] = {};
};

template <class T>
class TransformValue : public T {
 public:
  TransformValue(const T& v) : T(v), stamp_(ChangeClock::Tick(this)) {}  // NOLINT: reads as the plain value
  TransformValue(const TransformValue& o) : T(o), stamp_(ChangeClock::Tick(this)) {}
  TransformValue& operator=(const TransformValue& o) { return Set(o); }
  TransformValue& operator=(const T& v) { return Set(v); }
  template <class U> TransformValue& operator+=(const U& u) { return Set(static_cast<const T&>(*this) + u); }
  template <class U> TransformValue& operator-=(const U& u) { return Set(static_cast<const T&>(*this) - u); }
  template <class U> TransformValue& operator*=(const U& u) { return Set(static_cast<const T&>(*this) * u); }
  template <class U> TransformValue& operator/=(const U& u) { return Set(static_cast<const T&>(*this) / u); }

  /// The plain value.
  const T& value() const { return *this; }
  /// The tick of the last assignment.
  uint64_t stamp() const { return stamp_; }

 private:
  TransformValue& Set(const T& v) {
    static_cast<T&>(*this) = v;
    stamp_ = ChangeClock::Tick(this);
    return *this;
  }
  uint64_t stamp_;
};

}  // namespace engine
