// The seeded random source of the game. The same seed gives the same sequence on every machine.
#pragma once
#include <cstdint>

namespace engine::Random {

void InitState(uint32_t seed);
/// An integer in [minInclusive, maxExclusive); minInclusive if the range is empty.
int Range(int minInclusive, int maxExclusive);
/// A float in [minInclusive, maxInclusive].
float Range(float minInclusive, float maxInclusive);
/// A float in [0, 1].
float value();

}  // namespace engine::Random
