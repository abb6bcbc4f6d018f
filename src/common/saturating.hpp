#pragma once

#include <algorithm>
#include <climits>

namespace tt {

// a + b held at the ends of int's range instead of overflowing: stored counters come from a file
// anyone can edit, so one near the largest int must not wrap to a negative count.
constexpr int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

}  // namespace tt
