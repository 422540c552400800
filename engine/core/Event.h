// A subscribable event: Subscribe returns an id for Unsubscribe. A listener may unsubscribe
// itself (or others) or subscribe new ones while being called: an event call reaches the
// listeners subscribed when it began that are still subscribed when their turn comes.
#pragma once
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() = default;
  // A copy (a cloned component's event) has listeners of its own.
  Event(const Event& o) : nextId_(o.nextId_) { CopyFrom(o); }
  Event& operator=(const Event& o) {
    if (this != &o) {
      Clear();
      nextId_ = o.nextId_;
      CopyFrom(o);
    }
    return *this;
  }
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;

  int Subscribe(Listener l) {
    int id = nextId_++;
    listeners_.push_back(std::make_shared<Entry>(Entry{id, true, std::move(l)}));
    return id;
  }
  void Unsubscribe(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
      if ((*it)->id == id) {
        (*it)->subscribed = false;
        listeners_.erase(it);
        return;
      }
  }
  void Invoke(Args... args) {
    // The listeners of this moment, held so that none goes while it is being called. Events fire
    // every frame in places: a few listeners are held without allocating.
    const size_t n = listeners_.size();
    if (n <= kInline) {
      std::array<std::shared_ptr<Entry>, kInline> now;
      for (size_t i = 0; i < n; ++i) now[i] = listeners_[i];
      for (size_t i = 0; i < n; ++i)
        if (now[i]->subscribed) now[i]->fn(args...);
      return;
    }
    std::vector<std::shared_ptr<Entry>> now = listeners_;
    for (auto& e : now)
      if (e->subscribed) e->fn(args...);
  }
  bool IsSubscribed(int id) const {
    for (auto& e : listeners_)
      if (e->id == id) return true;
    return false;
  }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }
  void Clear() {
    for (auto& e : listeners_) e->subscribed = false;
    listeners_.clear();
  }

 private:
  void CopyFrom(const Event& o) {
    for (auto& e : o.listeners_) listeners_.push_back(std::make_shared<Entry>(*e));
  }
  struct Entry {
    int id;
    bool subscribed;
    Listener fn;
  };
  static constexpr size_t kInline = 8;
  std::vector<std::shared_ptr<Entry>> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
