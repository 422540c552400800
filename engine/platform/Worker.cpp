// The background thread and its hand-back to the main thread.
#include "platform/Worker.h"

#include "core/Engine.h"

namespace engine {

// Runs queued jobs one at a time on a single thread. Run fills queue_, Loop moves each job's
// completion to finished_, and Deliver, called from the input hook, runs them. The mutex guards
// both lists and stop_, while pending_ stays outside it.
Worker& Worker::Get() { return Engine::Get().Service<Worker>(); }

Worker::Worker() {
  engine_ = &Engine::Get();
  hook_ = engine_->AddHook(Hook::Input, [this] { Deliver(); });
  thread_ = std::thread([this] { Loop(); });
}

Worker::~Worker() {
  engine_->RemoveHook(hook_);
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    queue_.clear();
  }
  wake_.notify_all();
  thread_.join();
}

void Worker::Run(std::function<void()> work, std::function<void()> done) {
  ++pending_;
  {
    std::lock_guard lock(mutex_);
    queue_.push_back({std::move(work), std::move(done)});
  }
  wake_.notify_one();
}

void Worker::Deliver() {
  std::vector<std::function<void()>> ready;
  {
    std::lock_guard lock(mutex_);
    ready.swap(finished_);
  }
  // The lock is already released, so a completion may call Run, which takes the same mutex.
  for (auto& done : ready) {
    --pending_;
    if (done) done();
  }
}

void Worker::Loop() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
      if (stop_) return;
      job = std::move(queue_.front());
      queue_.pop_front();
    }
    if (job.work) job.work();
    std::lock_guard lock(mutex_);
    finished_.push_back(std::move(job.done));
  }
}

}  // namespace engine
