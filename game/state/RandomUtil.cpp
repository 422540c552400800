// Distinct random integers drawn from a shrinking pool.
#include "state/RandomUtil.h"

#include <algorithm>

#include "core/Random.h"

namespace RandomUtil {

// Draws values at random from a pool of the whole range and removes each one drawn, so none can
// repeat.
std::vector<int> GetRandomUniqueIntList(int min, int max, int length) {
  length = std::max(length, 1);
  // For min 2, max 5 and length 10 this gives 3, so the result is 2, 3 and 4 in random order.
  length = std::min(length, max - min);
  std::vector<int> pool;
  for (int v = min; v < max; ++v) pool.push_back(v);
  std::vector<int> out;
  for (int i = 0; i < length && !pool.empty(); ++i) {
    int k = engine::Random::Range(0, static_cast<int>(pool.size()));
    out.push_back(pool[static_cast<size_t>(k)]);
    pool.erase(pool.begin() + k);
  }
  return out;
}

}  // namespace RandomUtil
