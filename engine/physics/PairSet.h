// Internal to engine/physics: a set of collider pair keys (PhysicsWorld.h's PairKey, never 0) in
// one open-addressed table. The world asks it whether a pair is ignored for every pair Bullet
// looks at and for every body a fast body's sweep passes: at a burst, fifty coins in one spot
// make thousands of such questions a step, and each is one probe of one array here instead of
// a binary search through a long sorted list. Room is kept as keys come and go: no allocation
// until the set outgrows its largest size so far.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::detail {

class PairSet {
 public:
  PairSet() { Rehash(Capacity(0)); }
  /// Makes room for `count` keys.
  void Reserve(size_t count) {
    if (Capacity(count) > slots_.size()) Rehash(Capacity(count));
  }

  bool empty() const { return size_ == 0; }
  size_t size() const { return size_; }

  bool Contains(uint64_t key) const {
    for (size_t i = Home(key);; i = (i + 1) & mask_) {
      if (slots_[i] == key) return true;
      if (slots_[i] == kEmpty) return false;
    }
  }

  void Insert(uint64_t key) {
    if (Contains(key)) return;
    if ((size_ + removed_ + 1) * 2 > slots_.size()) Rehash(Capacity(size_ + 1));
    size_t i = Home(key);
    while (slots_[i] != kEmpty && slots_[i] != kRemoved) i = (i + 1) & mask_;
    if (slots_[i] == kRemoved) --removed_;
    slots_[i] = key;
    ++size_;
  }

  void Erase(uint64_t key) {
    for (size_t i = Home(key);; i = (i + 1) & mask_) {
      if (slots_[i] == kEmpty) return;
      if (slots_[i] == key) {
        slots_[i] = kRemoved;
        --size_;
        ++removed_;
        return;
      }
    }
  }

  /// Removes every key for which `drop(key)` is true.
  template <class Fn>
  void EraseIf(Fn drop) {
    for (uint64_t& s : slots_)
      if (s != kEmpty && s != kRemoved && drop(s)) {
        s = kRemoved;
        --size_;
        ++removed_;
      }
  }

 private:
  static constexpr uint64_t kEmpty = 0;
  static constexpr uint64_t kRemoved = ~uint64_t{0};

  // A power of two at least twice `count` (the table is kept at most half full).
  size_t Capacity(size_t count) const {
    size_t c = 16;
    while (c < count * 2) c *= 2;
    return std::max(c, slots_.size());
  }
  size_t Home(uint64_t key) const {
    key ^= key >> 33;
    key *= 0xff51afd7ed558ccdull;
    key ^= key >> 33;
    return static_cast<size_t>(key) & mask_;
  }
  // Lays the keys out afresh in a table of `capacity` slots (dropping the removed marks); the
  // old table's room is reused when the size stays.
  void Rehash(size_t capacity) {
    scratch_.clear();
    scratch_.reserve(size_);
    for (uint64_t s : slots_)
      if (s != kEmpty && s != kRemoved) scratch_.push_back(s);
    slots_.assign(capacity, kEmpty);
    mask_ = capacity - 1;
    size_ = removed_ = 0;
    for (uint64_t k : scratch_) {
      size_t i = Home(k);
      while (slots_[i] != kEmpty) i = (i + 1) & mask_;
      slots_[i] = k;
      ++size_;
    }
  }

  std::vector<uint64_t> slots_;
  std::vector<uint64_t> scratch_;  // the keys while they are laid out afresh
  size_t mask_ = 0;
  size_t size_ = 0, removed_ = 0;
};

}  // namespace engine::detail
