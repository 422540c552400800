// Timed routines: C++20 coroutines that a component starts and the frame loop resumes after
// update. A routine waits with co_await on WaitForSeconds (game time), WaitForSecondsRealtime,
// NextFrame, WaitUntil / WaitWhile, or another Routine (runs it to its end first). Routines stop
// when their component's object is destroyed or deactivated.
#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <type_traits>

namespace engine {

struct WaitForSeconds { float seconds; };
struct WaitForSecondsRealtime { float seconds; };
struct NextFrame {};
// GCC 12 destroys the temporaries of a co_await expression twice when a suspended routine is
// destroyed. So these awaitables are trivially destructible (the condition is handed over to the
// routine when awaited), and a condition may capture only trivially destructible values: `this`,
// pointers, numbers — never a shared_ptr or a string. Construct them only inside a co_await.
struct WaitUntil {
  template <class F> WaitUntil(F f) : condition(new std::function<bool()>(std::move(f))) {
    static_assert(std::is_trivially_destructible_v<F>, "capture only this, pointers and numbers");
  }
  std::function<bool()>* condition;
};
struct WaitWhile {
  template <class F> WaitWhile(F f) : condition(new std::function<bool()>(std::move(f))) {
    static_assert(std::is_trivially_destructible_v<F>, "capture only this, pointers and numbers");
  }
  std::function<bool()>* condition;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  enum class Wait { None, Seconds, Realtime, Frame, Until, While, Child };

  struct promise_type {
    Wait wait = Wait::None;
    double resumeAt = 0;      // game or real seconds, by wait kind
    long long frame = 0;      // frame number the routine yielded in
    std::function<bool()> condition;
    std::unique_ptr<Routine> child;
    bool done = false;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() { done = true; }
    void unhandled_exception();

    std::suspend_always await_transform(WaitForSeconds w);
    std::suspend_always await_transform(WaitForSecondsRealtime w);
    std::suspend_always await_transform(NextFrame);
    std::suspend_always await_transform(WaitUntil w);
    std::suspend_always await_transform(WaitWhile w);
    struct ChildAwaiter {
      bool ready;
      bool await_ready() const noexcept { return ready; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    ChildAwaiter await_transform(Routine child);
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.promise().done; }

  /// Runs the body until it next waits (used when a routine starts and when it is due).
  void Resume();
  /// True when the current wait is over. Drives a running child routine first.
  bool Due();

 private:
  Handle handle_;
};

/// Identifies a started routine for StopCoroutine; 0 is none.
using RoutineId = int;

}  // namespace engine
