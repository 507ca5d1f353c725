#pragma once
// The deterministic number of the physics library: a signed 64-bit raw value with 16 fraction
// bits. Every operation is integer arithmetic with fixed rounding, so two machines that run the
// same steps get the same bits. Overflow wraps silently at 64 bits.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "fixedmath/FixedTables.h"

namespace GameLogic {

class FixedNumber {
 public:
  static constexpr int FIX_FRAC_BITS = 16;

  int64_t bits = 0;

  static const FixedNumber Zero;
  static const FixedNumber One;
  static const FixedNumber FN_360;
  static const FixedNumber EPSILON;
  static const FixedNumber PI;
  static const FixedNumber E;

  constexpr FixedNumber() = default;
  // Exact: the int is widened, then shifted left by 16.
  constexpr FixedNumber(int n) : bits(static_cast<int64_t>(static_cast<uint64_t>(static_cast<int64_t>(n)) << FIX_FRAC_BITS)) {}
  // f × 65536 in single precision, truncated toward zero. NaN gives raw 0; products beyond the
  // 64-bit range saturate to the smallest or largest raw.
  FixedNumber(float f);
  explicit FixedNumber(double d);
  static constexpr FixedNumber FromBits(int64_t _bits) {
    FixedNumber r;
    r.bits = _bits;
    return r;
  }

  constexpr int64_t GetBits() const { return bits; }
  constexpr void SetBits(int64_t _bits) { bits = _bits; }

  friend FixedNumber operator+(FixedNumber a, FixedNumber b);
  friend FixedNumber operator-(FixedNumber a, FixedNumber b);
  // Low 64 bits of the raw product, shifted right arithmetically: rounds toward negative infinity.
  friend FixedNumber operator*(FixedNumber a, FixedNumber b);
  // A zero divisor logs "/0" and gives Zero; otherwise (raw(a) << 16 within 64 bits) / raw(b),
  // truncated toward zero.
  friend FixedNumber operator/(FixedNumber a, FixedNumber b);
  // Raw remainder with the sign of a; a zero divisor logs "/0" and gives Zero like the division.
  friend FixedNumber operator%(FixedNumber a, FixedNumber b);
  FixedNumber operator-() const;
  FixedNumber operator+() const { return *this; }
  FixedNumber& operator+=(FixedNumber o) { return *this = *this + o; }
  FixedNumber& operator-=(FixedNumber o) { return *this = *this - o; }
  FixedNumber& operator*=(FixedNumber o) { return *this = *this * o; }
  FixedNumber& operator/=(FixedNumber o) { return *this = *this / o; }

  friend constexpr bool operator==(FixedNumber a, FixedNumber b) { return a.bits == b.bits; }
  friend constexpr auto operator<=>(FixedNumber a, FixedNumber b) { return a.bits <=> b.bits; }
  bool Equals(FixedNumber other) const { return bits == other.bits; }
  int GetHashCode() const { return static_cast<int>(static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(static_cast<uint64_t>(bits) >> 32)); }

  float ToFloat() const;
  double ToDouble() const;
  // Floor of the value, kept to its low 32 bits.
  int ToInt() const { return Floor(); }
  int Floor() const;
  int Ceil() const;
  // Nearest whole number, halves away from zero.
  int RoundToInt() const;
  // The double in general format with at most 15 significant digits ("1.5", "1", "1.52587890625e-05").
  std::string ToString() const;

  static FixedNumber Abs(FixedNumber num);
  static FixedNumber Max(FixedNumber p1, FixedNumber p2) { return p1 > p2 ? p1 : p2; }
  static FixedNumber Min(FixedNumber p1, FixedNumber p2) { return p1 < p2 ? p1 : p2; }
  // The lower bound is tested first, so Clamp(5, 10, 0) is 10.
  static FixedNumber Clamp(FixedNumber num, FixedNumber min, FixedNumber max);
  static FixedNumber Clamp01(FixedNumber num);
  static constexpr FixedNumber Precision() { return FromBits(1); }
  static constexpr FixedNumber MaxValue() { return FromBits(INT64_MAX); }
  static FixedNumber AngleToRadian(FixedNumber angle);
  static FixedNumber RadianToAngle(FixedNumber radian);
  // Into [0, 360).
  static FixedNumber AngleClamp360(FixedNumber angle);
  // Newton's rule with a fixed stop; a negative number logs an error and gives Zero.
  static FixedNumber Sqrt(FixedNumber num);

  static FixedNumber Sin(FixedNumber p1);
  static FixedNumber Cos(FixedNumber p1);
  static FixedNumber Asin_Angle(FixedNumber x);
  static FixedNumber Acos_Angle(FixedNumber x);
  static FixedNumber Log(FixedNumber x);
  static FixedNumber Exp(FixedNumber x);
  static FixedNumber Pow(FixedNumber a, FixedNumber x);
};

inline constexpr FixedNumber FixedNumber::Zero = FixedNumber::FromBits(0);
inline constexpr FixedNumber FixedNumber::One = FixedNumber::FromBits(65536);
inline constexpr FixedNumber FixedNumber::FN_360 = FixedNumber::FromBits(23592960);
inline constexpr FixedNumber FixedNumber::EPSILON = FixedNumber::FromBits(6);
inline constexpr FixedNumber FixedNumber::PI = FixedNumber::FromBits(tables::kPiBits);
inline constexpr FixedNumber FixedNumber::E = FixedNumber::FromBits(tables::kEBits);

// A table of raw values as FixedNumbers.
template <size_t N>
constexpr std::array<FixedNumber, N> FixedArray(const int64_t (&raw)[N]) {
  std::array<FixedNumber, N> t{};
  for (size_t k = 0; k < N; ++k) t[k] = FixedNumber::FromBits(raw[k]);
  return t;
}

}  // namespace GameLogic

template <>
struct std::hash<GameLogic::FixedNumber> {
  size_t operator()(GameLogic::FixedNumber n) const noexcept { return std::hash<int64_t>{}(n.bits); }
};
