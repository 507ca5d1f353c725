/*
 * Does the arithmetic on raw 64-bit values through the wrap helpers, then builds rounding, angle
 * conversion and square root from those operators. Sums, differences and remainders act on the
 * raws directly because both operands share one scale, while products and quotients must correct
 * it by 16 bits. Trigonometry, logarithm and power are forwarded to the table classes, which
 * compute with these same operators. A zero divisor or a negative root is logged and answered with
 * Zero, so callers see no exception from them.
 */
#include "fixedmath/FixedNumber.h"

#include <charconv>

#include "fixedmath/FixedExpLogFunc.h"
#include "fixedmath/FixedTriFunc.h"
#include "fixedmath/Wrap.h"
#include "framework/LOG.h"

namespace GameLogic {

// Truncation drops the rest of the last step: 0.1 × 65536 = 6553.6 becomes raw 6553.
FixedNumber::FixedNumber(float f) : bits(wrap::truncate<int64_t>(f * 65536.0f)) {}
FixedNumber::FixedNumber(double d) : bits(wrap::truncate<int64_t>(d * 65536.0)) {}

FixedNumber operator+(FixedNumber a, FixedNumber b) { return FixedNumber::FromBits(wrap::add(a.bits, b.bits)); }
FixedNumber operator-(FixedNumber a, FixedNumber b) { return FixedNumber::FromBits(wrap::sub(a.bits, b.bits)); }
FixedNumber operator*(FixedNumber a, FixedNumber b) {
  // The raw product carries 32 fraction bits, so 16 are dropped: 1.5 × 1.5 is 98304² >> 16 =
  // 147456, or 2.25. The true product must stay below 2^31 in magnitude, or the raw one wraps
  // before the shift.
  return FixedNumber::FromBits(wrap::mul(a.bits, b.bits) >> FixedNumber::FIX_FRAC_BITS);
}
FixedNumber operator/(FixedNumber a, FixedNumber b) {
  if (b.bits == 0) {
    LOG::Error("/0", true);
    return FixedNumber::Zero;
  }
  // Shifting the dividend first keeps 16 fraction bits in the quotient: 1 / 3 is 2^32 / 196608 =
  // 21845. A dividend of 2^31 or more wraps in the shift.
  return FixedNumber::FromBits(wrap::div(wrap::shl(a.bits, FixedNumber::FIX_FRAC_BITS), b.bits));
}
FixedNumber operator%(FixedNumber a, FixedNumber b) {
  if (b.bits == 0) {
    LOG::Error("/0", true);
    return FixedNumber::Zero;
  }
  return FixedNumber::FromBits(wrap::rem(a.bits, b.bits));
}
FixedNumber FixedNumber::operator-() const { return FromBits(wrap::neg(bits)); }

float FixedNumber::ToFloat() const { return static_cast<float>(bits) * (1.0f / 65536.0f); }
double FixedNumber::ToDouble() const { return static_cast<double>(bits) * (1.0 / 65536.0); }
int FixedNumber::Floor() const { return static_cast<int>(bits >> FIX_FRAC_BITS); }
int FixedNumber::Ceil() const {
  // The low 16 bits are non-zero for negative fractions too: -1.5 floors to -2, then 1 is added to
  // give -1.
  return wrap::add(Floor(), (bits & 0xFFFF) != 0 ? 1 : 0);
}
int FixedNumber::RoundToInt() const {
  // Round the magnitude half up, then put the sign back: halves go away from zero.
  constexpr uint64_t half = 1u << (FIX_FRAC_BITS - 1);
  if (bits >= 0) return static_cast<int>((static_cast<uint64_t>(bits) + half) >> FIX_FRAC_BITS);
  // Negating as unsigned also gives the smallest raw a magnitude. For -1.5, 98304 + 32768 shifts
  // down to 2, and the sign makes it -2.
  uint64_t magnitude = uint64_t(0) - static_cast<uint64_t>(bits);
  return wrap::neg(static_cast<int>((magnitude + half) >> FIX_FRAC_BITS));
}
std::string FixedNumber::ToString() const {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, ToDouble(), std::chars_format::general, 15);
  return std::string(buf, r.ptr);
}

FixedNumber FixedNumber::Abs(FixedNumber num) { return num.bits < 0 ? -num : num; }
FixedNumber FixedNumber::Clamp(FixedNumber num, FixedNumber min, FixedNumber max) {
  if (num < min) return min;
  if (num > max) return max;
  return num;
}
FixedNumber FixedNumber::Clamp01(FixedNumber num) { return Clamp(num, Zero, One); }
// Multiplying before dividing keeps the fraction bits that an early division by 180 would drop.
FixedNumber FixedNumber::AngleToRadian(FixedNumber angle) { return (angle * PI) / 180; }
FixedNumber FixedNumber::RadianToAngle(FixedNumber radian) { return (radian * 180) / PI; }
FixedNumber FixedNumber::AngleClamp360(FixedNumber angle) {
  if (Zero <= angle && angle < FN_360) return angle;
  // The remainder keeps the sign of the angle, so -30 becomes 330 after adding 360; the second
  // remainder turns the 360 that comes from -360 into 0.
  return ((angle % FN_360) + FN_360) % FN_360;
}

FixedNumber FixedNumber::Sqrt(FixedNumber num) {
  if (num < Zero) {
    LOG::Error("FixedNumber:对负数" + num.ToString() + "进行开方，结果为零", true);
    return Zero;
  }
  FixedNumber v = num / 2;
  // Raw 0 and raw 1 both halve to zero, and the loop would then divide by it.
  if (v == Zero) return Zero;
  for (int i = 0; i < 100; ++i) {
    FixedNumber t = num / v;
    FixedNumber n = (v + t) / 2;
    // Stops once a step moves the estimate by at most 6 raw units; after 100 steps the last
    // estimate is returned with a warning.
    if (Abs(n - v) <= EPSILON) return n;
    v = n;
  }
  LOG::Warn("FixedNumber:对" + num.ToString() + "进行开平方，结果" + v.ToString() + "精度不足", true);
  return v;
}

FixedNumber FixedNumber::Sin(FixedNumber p1) { return FixedTriFunc::Sin(p1); }
FixedNumber FixedNumber::Cos(FixedNumber p1) { return FixedTriFunc::Cos(p1); }
FixedNumber FixedNumber::Asin_Angle(FixedNumber x) { return FixedTriFunc::Asin_Angle(x); }
FixedNumber FixedNumber::Acos_Angle(FixedNumber x) { return FixedTriFunc::Acos_Angle(x); }
FixedNumber FixedNumber::Log(FixedNumber x) { return FixedExpLogFunc::Log(x); }
FixedNumber FixedNumber::Exp(FixedNumber x) { return FixedExpLogFunc::Exp(x); }
FixedNumber FixedNumber::Pow(FixedNumber a, FixedNumber x) { return FixedExpLogFunc::Pow(a, x); }

}  // namespace GameLogic
