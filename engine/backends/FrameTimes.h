// A run of frame times with the figures frame budgets are judged by: the median and the 99th
// percentile (the slow frames a player notices as a stutter).
#pragma once
#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

class FrameTimes {
 public:
  void Add(double ms) { ms_.push_back(ms); }
  size_t count() const { return ms_.size(); }
  bool empty() const { return ms_.empty(); }
  void Clear() { ms_.clear(); }

  /// The time that fraction q (0 … 1) of the frames stay at or under (nearest rank); 0 when empty.
  double Percentile(double q) const {
    if (ms_.empty()) return 0;
    std::vector<double> sorted = ms_;
    std::sort(sorted.begin(), sorted.end());
    const double rank = std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(sorted.size()));
    const size_t i = rank < 1 ? 0 : static_cast<size_t>(rank) - 1;
    return sorted[std::min(i, sorted.size() - 1)];
  }
  double median() const { return Percentile(0.5); }
  double p99() const { return Percentile(0.99); }

 private:
  std::vector<double> ms_;
};

}  // namespace engine
