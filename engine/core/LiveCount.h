// How many objects of a kind are alive: a member of this type counts its owner in while the
// owner exists (made, copied or moved into), so a test can see what a screen left behind; and
// how many have gone, so a cache of copies can tell when some of its sources may have died.
#pragma once
#include <atomic>

namespace engine {

template <class Owner>
class LiveCount {
 public:
  LiveCount() { ++alive_; }
  LiveCount(const LiveCount&) { ++alive_; }
  LiveCount& operator=(const LiveCount&) { return *this; }
  ~LiveCount() {
    --alive_;
    ++gone_;
  }

  /// Owners alive now.
  static int alive() { return alive_.load(); }
  /// Owners destroyed since the program started (only ever grows).
  static long long gone() { return gone_.load(); }

 private:
  static inline std::atomic<int> alive_{0};
  static inline std::atomic<long long> gone_{0};
};

}  // namespace engine
