#pragma once
// Counters kept in the saved state grow by rewards and steps; read from a file that may have been
// edited or kept for years, they must neither wrap past INT_MAX nor hand out a negative count.
#include <climits>

struct SavedCount {
  // a + b, held at the ends of int instead of wrapping.
  static constexpr int Plus(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
  }
  static constexpr int AtLeastZero(int v) { return v < 0 ? 0 : v; }
};
