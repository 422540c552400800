// Shared random helpers of the game.
#pragma once
#include <vector>

namespace RandomUtil {

/// `length` distinct random integers from [min, max); length is first raised to 1, then lowered
/// to max - min. Callers pass max > min.
std::vector<int> GetRandomUniqueIntList(int min, int max, int length);

}  // namespace RandomUtil
