// The cross-thread call queue and its frame hook.
#include "platform/MainThread.h"

#include <mutex>
#include <vector>

#include "core/Engine.h"

namespace engine::MainThread {
namespace {

// The queue is process-wide (another thread cannot look up a per-engine service safely); the
// hook that drains it belongs to the engine, so a fresh engine starts with a fresh hook.
struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> calls;
};
Queue& Q() {
  static Queue q;
  return q;
}

// Lives as an engine service: made once per engine, it owns that engine's hook.
struct Pump {
  Pump() {
    engine_ = &Engine::Get();
    // Calls posted for an engine that has gone would act on objects that no longer exist.
    {
      std::lock_guard lock(Q().mutex);
      Q().calls.clear();
    }
    hook_ = engine_->AddHook(Hook::Input, [] { RunPending(); });
  }
  ~Pump() { engine_->RemoveHook(hook_); }
  Pump(const Pump&) = delete;
  Pump& operator=(const Pump&) = delete;

  Engine* engine_;
  int hook_ = 0;
};

}  // namespace

void Post(std::function<void()> fn) {
  if (!fn) return;
  std::lock_guard lock(Q().mutex);
  Q().calls.push_back(std::move(fn));
}

void Install() { Engine::Get().Service<Pump>(); }

void RunPending() {
  std::vector<std::function<void()>> calls;
  {
    std::lock_guard lock(Q().mutex);
    calls.swap(Q().calls);
  }
  // A call may post more; those wait for the next frame.
  for (auto& c : calls) c();
}

int pendingCount() {
  std::lock_guard lock(Q().mutex);
  return static_cast<int>(Q().calls.size());
}

}  // namespace engine::MainThread
