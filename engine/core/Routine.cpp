// Waiting and resuming of timed routines.
#include "core/Routine.h"

#include "core/Log.h"
#include "core/Time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  // No exception may cross a component boundary: log it and end the routine.
  Log::Exception("exception in a timed routine; the routine ends");
  done = true;
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
  wait = Wait::Seconds;
  resumeAt = Time::timeAsDouble() + w.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  wait = Wait::Realtime;
  resumeAt = Time::realtimeSinceStartupAsDouble() + w.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
  wait = Wait::Frame;
  frame = Time::frameCount();
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
  wait = Wait::Until;
  condition = std::move(*w.condition);
  delete w.condition;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
  wait = Wait::While;
  condition = std::move(*w.condition);
  delete w.condition;
  return {};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine c) {
  // The child runs at once up to its first wait, like a routine that is started.
  c.Resume();
  if (c.done()) return {true};
  wait = Wait::Child;
  child = std::make_unique<Routine>(std::move(c));
  return {false};
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

void Routine::Resume() {
  if (!handle_ || handle_.promise().done) return;
  promise_type& p = handle_.promise();
  p.wait = Wait::None;
  p.condition = nullptr;
  p.child.reset();
  handle_.resume();
}

bool Routine::Due() {
  if (!handle_ || handle_.promise().done) return false;
  promise_type& p = handle_.promise();
  // A small tolerance keeps sums of frame deltas (1/60 s) from missing a whole-second mark.
  constexpr double kTolerance = 1e-6;
  switch (p.wait) {
    case Wait::None: return true;
    case Wait::Seconds: return Time::timeAsDouble() + kTolerance >= p.resumeAt;
    case Wait::Realtime: return Time::realtimeSinceStartupAsDouble() + kTolerance >= p.resumeAt;
    case Wait::Frame: return Time::frameCount() > p.frame;
    case Wait::Until: return p.condition && p.condition();
    case Wait::While: return !(p.condition && p.condition());
    case Wait::Child:
      if (p.child && p.child->Due()) p.child->Resume();
      return !p.child || p.child->done();
  }
  return true;
}

}  // namespace engine
