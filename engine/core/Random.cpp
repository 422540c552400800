// Seeded random numbers from our own mapping of a Mersenne twister, so that results do not
// depend on the standard library's distributions.
#include "core/Random.h"

#include <random>

namespace engine::Random {
namespace {
std::mt19937& Gen() {
  static std::mt19937 gen(1);
  return gen;
}
}  // namespace

void InitState(uint32_t seed) { Gen().seed(seed); }

int Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  uint64_t r = (static_cast<uint64_t>(Gen()()) * span) >> 32;
  return static_cast<int>(minInclusive + static_cast<int64_t>(r));
}

float value() { return static_cast<float>(Gen()() / 4294967295.0); }

float Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace engine::Random
