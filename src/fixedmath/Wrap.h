#pragma once
// Two's-complement arithmetic that wraps at the operand's width. Signed overflow is undefined in
// C++, so every wrapping sum, difference and product of the maths library goes through unsigned
// arithmetic here; the guarded division gives decided results where the hardware would trap.
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace GameLogic::wrap {

template <class T>
using U = std::make_unsigned_t<T>;

template <class T>
constexpr T add(T a, T b) { return static_cast<T>(static_cast<U<T>>(a) + static_cast<U<T>>(b)); }
template <class T>
constexpr T sub(T a, T b) { return static_cast<T>(static_cast<U<T>>(a) - static_cast<U<T>>(b)); }
template <class T>
constexpr T mul(T a, T b) { return static_cast<T>(static_cast<U<T>>(a) * static_cast<U<T>>(b)); }
template <class T>
constexpr T neg(T a) { return static_cast<T>(U<T>(0) - static_cast<U<T>>(a)); }
// Left shift within the width; the bits shifted out are lost.
template <class T>
constexpr T shl(T a, int n) { return static_cast<T>(static_cast<U<T>>(a) << n); }

// Quotient truncated toward zero. A zero divisor gives 0 and the minimum divided by -1 wraps to
// the minimum, so no input traps.
template <class T>
constexpr T div(T a, T b) {
  if (b == 0) return 0;
  if (b == -1) return neg(a);
  return a / b;
}
// Remainder with the sign of the dividend; 0 for a zero divisor and for any division by -1.
template <class T>
constexpr T rem(T a, T b) {
  if (b == 0 || b == -1) return 0;
  return a % b;
}

// Float to integer truncating toward zero: NaN gives 0, values beyond the range saturate.
template <class I, class F>
I truncate(F v) {
  if (std::isnan(v)) return 0;
  constexpr F hi = static_cast<F>(std::numeric_limits<I>::max()) + F(1);  // 2^(bits-1), exact
  if (v >= hi) return std::numeric_limits<I>::max();
  if (v < -hi) return std::numeric_limits<I>::min();
  return static_cast<I>(v);
}

// Nearest integer with halves to even (default rounding mode); NaN gives 0, the rest saturates.
template <class I>
I roundHalfEven(double v) {
  return truncate<I>(std::nearbyint(v));
}

}  // namespace GameLogic::wrap
