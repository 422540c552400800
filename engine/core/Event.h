// A subscribable event: Subscribe returns an id for Unsubscribe. The listener list is copied
// before it is walked, so a listener may unsubscribe itself (or others) while being called.
#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  int Subscribe(Listener l) {
    int id = nextId_++;
    listeners_.emplace_back(id, std::move(l));
    return id;
  }
  void Unsubscribe(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
      if (it->first == id) {
        listeners_.erase(it);
        return;
      }
  }
  void Invoke(Args... args) {
    auto copy = listeners_;
    for (auto& [id, l] : copy)
      if (IsSubscribed(id)) l(args...);
  }
  bool IsSubscribed(int id) const {
    for (auto& p : listeners_)
      if (p.first == id) return true;
    return false;
  }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }
  void Clear() { listeners_.clear(); }

 private:
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
