/*
 * Pins the fixed-point number to exact raw values, where 65536 raw units make 1. Tables of cases
 * cover construction, arithmetic, comparison, conversion, text, helpers and square roots,
 * including the ends of the 64-bit range. Log captures check that bad input is reported as well as
 * answered with zero. The last test compares the four basic operations with 128-bit arithmetic
 * over a million random pairs, so a change of rounding or overflow in them shows up there even if
 * no table row covers it.
 */
#include "fixedmath/FixedNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "LogCapture.h"

using GameLogic::FixedNumber;

namespace {

// The __extension__ mark keeps pedantic builds from warning about the non-standard 128-bit types.
__extension__ typedef __int128 i128;
__extension__ typedef unsigned __int128 u128;

// Takes raw units, not whole numbers: Raw(1) is 1/65536, while FixedNumber(1) is raw 65536.
FixedNumber Raw(int64_t bits) { return FixedNumber::FromBits(bits); }

TEST(FixedNumber, ConstantsHoldTheirRawValues) {
  struct Case { FixedNumber value; int64_t raw; };
  const Case cases[] = {
      {FixedNumber::Zero, 0}, {FixedNumber::One, 65536}, {FixedNumber::FN_360, 23592960},
      {FixedNumber::EPSILON, 6}, {FixedNumber::PI, 205887}, {FixedNumber::E, 178145},
      {FixedNumber::Precision(), 1}, {FixedNumber::MaxValue(), INT64_MAX},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value.GetBits(), c.raw);
}

// Floating input is scaled by 65536 and cut toward zero, so -0.00001 becomes -0.655 and then raw
// 0. Each expected value is exact; there is no tolerance.
TEST(FixedNumber, ConstructionRoundsAsDocumented) {
  struct Case { FixedNumber value; int64_t raw; };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {FixedNumber(3), 196608},
      {FixedNumber(-1), -65536},
      {FixedNumber(1.5f), 98304},
      {FixedNumber(-1.00001f), -65536},  // -65536.65 truncated toward zero
      {FixedNumber(0.5), 32768},
      {FixedNumber(-0.00001), 0},
      // Guards: NaN is zero, anything beyond the raw range saturates.
      {FixedNumber(nan), 0},
      {FixedNumber(inf), INT64_MAX},
      {FixedNumber(-inf), INT64_MIN},
      {FixedNumber(1e30f), INT64_MAX},
      {FixedNumber(-1e300), INT64_MIN},
      {FixedNumber(std::numeric_limits<double>::quiet_NaN()), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.value.GetBits(), c.raw);
  FixedNumber n;
  n.SetBits(42);
  EXPECT_EQ(n.GetBits(), 42);
}

// Multiplication and division round differently. A product is shifted right by 16 bits and so
// rounds down: raw -1 times raw 1 gives -1, while 1 times 1 gives 0. A quotient is cut toward
// zero, so raw -1 / 2 is 0. The remainder takes the sign of the dividend: -7 % 2 is -1. Overflow
// wraps around and does not saturate, unlike construction from a float.
TEST(FixedNumber, ArithmeticRoundsAndWraps) {
  struct Case { const char* what; FixedNumber got; int64_t raw; };
  const Case cases[] = {
      {"1*1", FixedNumber::One * FixedNumber::One, 65536},
      {"raw-1*raw1", Raw(-1) * Raw(1), -1},
      {"raw1*raw1", Raw(1) * Raw(1), 0},
      {"7/2", FixedNumber(7) / 2, 229376},
      {"-7/2", FixedNumber(-7) / 2, -229376},
      {"raw1/2", Raw(1) / 2, 0},
      {"raw-1/2", Raw(-1) / 2, 0},
      {"7%2", FixedNumber(7) % 2, 65536},
      {"-7%2", FixedNumber(-7) % 2, -65536},
      {"7.5%2", FixedNumber(7.5f) % 2, 98304},
      {"max+1", FixedNumber::MaxValue() + Raw(1), INT64_MIN},
      {"min-1", Raw(INT64_MIN) - Raw(1), INT64_MAX},
      {"-min", -Raw(INT64_MIN), INT64_MIN},
      {"+a", +FixedNumber(2), 131072},
      // A product with an int keeps the low 48 bits of raw x n, sign-extended from bit 47.
      {"raw2^46*2", Raw(int64_t(1) << 46) * 2, -(int64_t(1) << 47)},
      // Shifted dividend that lands on the minimum, divided by raw -1: wraps instead of trapping.
      {"-2^31/raw-1", FixedNumber(INT32_MIN) / Raw(-1), INT64_MIN},
      {"min%raw-1", Raw(INT64_MIN) % Raw(-1), 0},
      {"int-fixed", 3 - FixedNumber(1), 131072},
      {"float*fixed", 0.5f * FixedNumber(4), 131072},
      {"fixed/float", FixedNumber(3) / 1.5f, 131072},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got.GetBits(), c.raw) << c.what;
}

TEST(FixedNumber, ZeroDivisorsLogOnceAndGiveZero) {
  fixedtest::LogCapture log;
  const FixedNumber a(5);
  const FixedNumber results[] = {a / FixedNumber::Zero, a / 0, a / 0.0f, 7 / FixedNumber::Zero, a % FixedNumber::Zero,
                                 a / 0.00001f /* converts to raw 0 */};
  for (FixedNumber r : results) EXPECT_EQ(r, FixedNumber::Zero);
  // One line per division: six results, six errors. The remainder by zero reports with the same
  // text as the divisions.
  EXPECT_EQ(log.Count("/0"), static_cast<int>(std::size(results)));
  for (const auto& l : log.lines) EXPECT_EQ(l.level, engine::LogLevel::Error);
}

TEST(FixedNumber, ComparisonsOrderRawValues) {
  EXPECT_TRUE(Raw(-1) < FixedNumber::Zero);
  EXPECT_TRUE(FixedNumber(2) >= 2);
  // Comparison is exact, with no tolerance: one raw unit above 2 already differs.
  EXPECT_TRUE(FixedNumber(2) != Raw(131073));
  EXPECT_TRUE(FixedNumber(2).Equals(Raw(131072)));
  // Equal numbers must hash alike, or lookups in hashed containers would miss them.
  EXPECT_EQ(FixedNumber(2).GetHashCode(), Raw(131072).GetHashCode());
  EXPECT_EQ(std::hash<FixedNumber>{}(FixedNumber(2)), std::hash<FixedNumber>{}(Raw(131072)));
}

// ToInt goes down like Floor, not toward zero, so -0.25 becomes -1. RoundToInt takes halves away
// from zero: 2.5 gives 3 and -2.5 gives -3.
TEST(FixedNumber, ConversionsToWholeNumbers) {
  struct Case { int64_t raw; int floor, ceil, round; };
  const Case cases[] = {
      {-32768, -1, 0, -1},         // -0.5
      {131072, 2, 2, 2},           // 2
      {163840, 2, 3, 3},           // 2.5
      {163839, 2, 3, 2},           // 2.49998
      {-16384, -1, 0, 0},          // -0.25
      {-49152, -1, 0, -1},         // -0.75
      {-163840, -3, -2, -3},       // -2.5
      {INT64_MIN, 0, 0, 0},        // floor -2^47 kept to its low 32 bits
  };
  for (const auto& c : cases) {
    FixedNumber n = Raw(c.raw);
    EXPECT_EQ(n.Floor(), c.floor) << c.raw;
    EXPECT_EQ(n.ToInt(), c.floor) << c.raw;
    EXPECT_EQ(n.Ceil(), c.ceil) << c.raw;
    EXPECT_EQ(n.RoundToInt(), c.round) << c.raw;
  }
  EXPECT_EQ(FixedNumber(1.5f).ToFloat(), 1.5f);
  // Every raw step is a power of two, so a double holds 1/65536 exactly and equality can be
  // tested.
  EXPECT_EQ(Raw(1).ToDouble(), 1.0 / 65536.0);
}

// The text has at most 15 significant digits: raw 205887 / 65536 is 3.1415863037109375 and prints
// as 3.14158630371094. Very small values switch to exponent form.
TEST(FixedNumber, TextIsTheGeneralFormOfTheDouble) {
  struct Case { FixedNumber n; const char* text; };
  const Case cases[] = {
      {FixedNumber(1.5f), "1.5"}, {FixedNumber::One, "1"}, {FixedNumber(-3), "-3"},
      {FixedNumber::Zero, "0"}, {Raw(1), "1.52587890625e-05"}, {FixedNumber::PI, "3.14158630371094"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.n.ToString(), c.text);
}

// Clamp checks the lower bound first, so with swapped bounds 10 and 0 the value 5 gives 10.
// AngleClamp360 yields angles from 0 up to but not including 360: 725 becomes 5, and 360 becomes
// 0. The minimum has no positive counterpart, so Abs returns it unchanged.
TEST(FixedNumber, StaticHelpers) {
  struct Case { const char* what; FixedNumber got, want; };
  const Case cases[] = {
      {"abs min", FixedNumber::Abs(Raw(INT64_MIN)), Raw(INT64_MIN)},
      {"abs -2", FixedNumber::Abs(FixedNumber(-2)), FixedNumber(2)},
      {"max eq", FixedNumber::Max(FixedNumber(3), FixedNumber(3)), FixedNumber(3)},
      {"min", FixedNumber::Min(FixedNumber(3), FixedNumber(-3)), FixedNumber(-3)},
      {"clamp lower first", FixedNumber::Clamp(FixedNumber(5), FixedNumber(10), FixedNumber(0)), FixedNumber(10)},
      {"clamp01", FixedNumber::Clamp01(FixedNumber(2)), FixedNumber::One},
      {"clamp360 -90", FixedNumber::AngleClamp360(FixedNumber(-90)), FixedNumber(270)},
      {"clamp360 360", FixedNumber::AngleClamp360(FixedNumber(360)), FixedNumber::Zero},
      {"clamp360 725", FixedNumber::AngleClamp360(FixedNumber(725)), FixedNumber(5)},
      {"clamp360 below", FixedNumber::AngleClamp360(Raw(23592959)), Raw(23592959)},
      {"deg->rad 180", FixedNumber::AngleToRadian(FixedNumber(180)), Raw(205887)},
      {"rad->deg pi", FixedNumber::RadianToAngle(FixedNumber::PI), FixedNumber(180)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

// Roots are cut, not rounded: the root of 2 is about 92681.9 raw units and gives 92681.
TEST(FixedNumber, SquareRoot) {
  fixedtest::LogCapture log;
  struct Case { FixedNumber in; int64_t raw; };
  const Case cases[] = {
      {FixedNumber(4), 131072}, {FixedNumber(1), 65536}, {FixedNumber(2), 92681},
      {FixedNumber(100), 655360}, {Raw(1), 0}, {FixedNumber::Zero, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(FixedNumber::Sqrt(c.in).GetBits(), c.raw) << c.in.ToString();
  // This check has to stand before the negative input below, which adds a line to the same log.
  EXPECT_TRUE(log.lines.empty());

  EXPECT_EQ(FixedNumber::Sqrt(FixedNumber(-1)), FixedNumber::Zero);
  EXPECT_EQ(log.Count("FixedNumber:对负数-1进行开方，结果为零"), 1);
  // From raw 2^47 on the shifted dividend loses its high bits: the estimate never settles.
  EXPECT_EQ(FixedNumber::Sqrt(Raw(int64_t(1) << 47)).GetBits(), 16265197973);
  EXPECT_EQ(log.Count("精度不足"), 1);
}

// Addition, subtraction and multiplication agree with 128-bit integer arithmetic reduced to the
// width, and the division with its documented shift-and-truncate, over seeded random raw values
// spread over all magnitudes.
TEST(FixedNumber, AgreesWithWideIntegerArithmetic) {
  // The fixed seed repeats the same pairs on every run, so a failure can be reproduced from the
  // printed values.
  std::mt19937_64 rng(20261227);
  auto draw = [&] {
    int64_t v = static_cast<int64_t>(rng());
    // Shifting by 0 to 63 bits keeps the sign and spreads the sizes. Plain 64-bit draws would
    // almost always be huge, and small operands would hardly be tested.
    return v >> (rng() % 64);  // every magnitude, both signs
  };
  for (int i = 0; i < 1000000; ++i) {
    const int64_t a = draw(), b = draw();
    const i128 wa = a, wb = b;
    // The wide sum cannot overflow; narrowing it through the unsigned type keeps the low 64 bits,
    // which is the wrapped result.
    ASSERT_EQ((Raw(a) + Raw(b)).GetBits(), static_cast<int64_t>(static_cast<u128>(wa + wb))) << a << " " << b;
    ASSERT_EQ((Raw(a) - Raw(b)).GetBits(), static_cast<int64_t>(static_cast<u128>(wa - wb))) << a << " " << b;
    // The product is cut to 64 bits before the shift by 16, so only 48 bits of result survive and
    // large products wrap. Shifting first would keep higher bits and give other values.
    const int64_t low = static_cast<int64_t>(static_cast<uint64_t>(static_cast<u128>(wa * wb)));
    ASSERT_EQ((Raw(a) * Raw(b)).GetBits(), low >> 16) << a << " " << b;
    // Zero divisors would log an error and have their own test.
    if (b != 0) {
      // The shift is done unsigned, as shifting a negative signed value left is undefined before
      // C++20.
      const int64_t shifted = static_cast<int64_t>(static_cast<uint64_t>(a) << 16);
      const i128 q = static_cast<i128>(shifted) / b;  // no trap in 128 bits
      ASSERT_EQ((Raw(a) / Raw(b)).GetBits(), static_cast<int64_t>(static_cast<u128>(q))) << a << " " << b;
    }
  }
}

}  // namespace
