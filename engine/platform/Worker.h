// One background thread for work that would cost a frame: decoding and re-encoding a
// downloaded picture, reading a cached one. A job is a pure function of its inputs that touches
// no game state; its completion runs on the main thread at the start of a later frame
// (Hook::Input), in the order the jobs were queued. The worker is an engine service: when the
// engine goes, the job that is running finishes, queued jobs are dropped and no completion runs.
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class Engine;

class Worker {
 public:
  /// The current engine's worker.
  static Worker& Get();

  Worker();
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  /// Runs `work` on the worker thread, then `done` on the main thread. Pass results from one to
  /// the other through a shared_ptr both capture.
  void Run(std::function<void()> work, std::function<void()> done);

  /// Jobs queued or running whose completion has not run yet.
  int pendingCount() const { return pending_; }
  /// Runs the completions of finished jobs (the frame hook does this).
  void Deliver();

 private:
  struct Job {
    std::function<void()> work, done;
  };
  void Loop();

  Engine* engine_ = nullptr;
  int hook_ = 0;
  int pending_ = 0;  // main thread only
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> queue_;
  std::vector<std::function<void()>> finished_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace engine
