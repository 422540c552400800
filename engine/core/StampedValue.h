// A plain setting (a flag, a size, a count) that reads like the value itself and tells the
// engine's change clock whenever it is assigned, as a transform's values do (TransformValue.h):
// whatever mirrors the setting elsewhere (the physics world's shapes) learns of a change from
// the clock instead of reading every setting it mirrors at every look.
#pragma once
#include "core/TransformValue.h"

namespace engine {

template <class T>
class StampedValue {
 public:
  StampedValue(T v = T()) : value_(v) {}  // NOLINT: reads as the plain value
  StampedValue(const StampedValue& o) : value_(o.value_) {}
  StampedValue& operator=(const StampedValue& o) { return Set(o.value_); }
  StampedValue& operator=(T v) { return Set(v); }

  operator T() const { return value_; }  // NOLINT: reads as the plain value
  /// The plain value (where a conversion is not enough: std::max, std::clamp ...).
  T value() const { return value_; }

 private:
  StampedValue& Set(T v) {
    value_ = v;
    ChangeClock::Tick(this);
    return *this;
  }
  T value_;
};

}  // namespace engine
