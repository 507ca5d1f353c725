/*
 * Pins the table-driven sine, arcsine, exponential and logarithm bit for bit. The tables are first
 * rebuilt from their rule in double precision, then the functions that read them are checked at
 * ordinary points, at the ends of their ranges and just beyond. Good input must leave the log
 * empty, while bad input must return zero and log a single error. Expected numbers are mostly raw
 * bits, with 65536 standing for 1, so a change in rounding shows up as a failure.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "LogCapture.h"
#include "fixedmath/FixedExpLogFunc.h"
#include "fixedmath/FixedTriFunc.h"

using GameLogic::FixedExpLogFunc;
using GameLogic::FixedNumber;
using GameLogic::FixedTriFunc;

namespace {

FixedNumber Raw(int64_t bits) { return FixedNumber::FromBits(bits); }

TEST(FixedTables, FollowTheirRules) {
  // Each table entry from its rule in double precision: round to five decimals, scale, cut.
  auto fiveDecimals = [](double v) { return std::floor(std::nearbyint(v * 1e5) / 1e5 * 65536.0); };
  // Worked for 1 degree: sin is 0.0174524, which becomes 0.01745, times 65536 is 1143.6, cut to
  // 1143.
  for (int k = 0; k <= 90; ++k)
    EXPECT_EQ(FixedTriFunc::SIN_TAB[k].GetBits(), static_cast<int64_t>(fiveDecimals(std::sin(k * M_PI / 180.0)))) << k;
  for (int k = 0; k <= 21; ++k)
    EXPECT_EQ(FixedExpLogFunc::EXP_TAB[k].GetBits(), static_cast<int64_t>(fiveDecimals(std::pow(2.71828, k)))) << k;
  struct Row { int k; int64_t raw; };
  // Literal rows back up the computed ones, so a mistake in the rule above cannot hide by agreeing
  // with a table built the same way.
  for (Row r : {Row{0, 0}, {1, 1143}, {30, 32768}, {45, 46341}, {60, 56756}, {89, 65526}, {90, 65536}})
    EXPECT_EQ(FixedTriFunc::SIN_TAB[r.k].GetBits(), r.raw);
  for (Row r : {Row{0, 65536}, {1, 178145}, {2, 484248}, {10, 1443516752}, {21, 86428687100151}})
    EXPECT_EQ(FixedExpLogFunc::EXP_TAB[r.k].GetBits(), r.raw);
  EXPECT_EQ(FixedExpLogFunc::TEN, FixedNumber(10));
  EXPECT_EQ(FixedExpLogFunc::LIN10.GetBits(), 150902);
  // 1408208 / 65536 = 21.487548828125, so the whole part of an accepted exponent is at most 21,
  // the last index of the table.
  EXPECT_EQ(FixedExpLogFunc::MAX_EXP_X.GetBits(), 1408208);
}

TEST(FixedTriFunc, SineAndCosineReadTheNearestDegree) {
  // One radian is 57.3 degrees, so it reads entry 57, raw 54963. A negative angle gives the exact
  // negative of that. Rounding also absorbs the cut in raw 102943, which is a hair under 90
  // degrees yet gives exactly 1. Raw 282 is about a quarter of a degree and falls to 0. Larger
  // angles are folded first: 7 * 360 + 30 degrees reads as 30.
  struct Case { const char* what; FixedNumber got; int64_t raw; };
  const Case cases[] = {
      {"sin 0", FixedTriFunc::Sin(FixedNumber::Zero), 0},
      {"sin pi/2", FixedTriFunc::Sin(Raw(102943)), 65536},
      {"sin pi", FixedTriFunc::Sin(FixedNumber::PI), 0},
      {"sin -pi/2", FixedTriFunc::Sin(Raw(-102943)), -65536},
      {"sin 1", FixedTriFunc::Sin(FixedNumber::One), 54963},
      {"sin -1", FixedTriFunc::Sin(-FixedNumber::One), -54963},
      {"sin raw 282", FixedTriFunc::Sin(Raw(282)), 0},
      {"sin raw -282", FixedTriFunc::Sin(Raw(-282)), 0},
      {"sin 3pi/2 folds", FixedTriFunc::Sin(FixedNumber::PI * 3 / 2), -65536},
      {"sin 7 turns + 30deg", FixedTriFunc::Sin(FixedNumber::AngleToRadian(FixedNumber(7 * 360 + 30))), 32768},
      {"cos 0", FixedTriFunc::Cos(FixedNumber::Zero), 65536},
      {"cos pi", FixedTriFunc::Cos(FixedNumber::PI), -65536},
      {"forward", FixedNumber::Sin(FixedNumber::One), 54963},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got.GetBits(), c.raw) << c.what;
}

TEST(FixedTriFunc, ArcsineAndArccosineInWholeDegrees) {
  // The entries for 89 and 90 degrees are 65526 and 65536, so 65531 lies exactly between them and
  // goes to 89, while 65532 goes to 90. Input beyond 1 or -1 is clamped, not reported.
  struct Case { const char* what; FixedNumber got; int degrees; };
  const Case cases[] = {
      {"asin 0.5", FixedTriFunc::Asin_Angle(Raw(32768)), 30},
      {"asin -0.5", FixedTriFunc::Asin_Angle(Raw(-32768)), -30},
      {"asin tie takes lower", FixedTriFunc::Asin_Angle(Raw(65531)), 89},
      {"asin above tie", FixedTriFunc::Asin_Angle(Raw(65532)), 90},
      {"asin clamps", FixedTriFunc::Asin_Angle(FixedNumber(2)), 90},
      {"asin clamps below", FixedTriFunc::Asin_Angle(FixedNumber(-2)), -90},
      {"acos 1", FixedTriFunc::Acos_Angle(FixedNumber::One), 0},
      {"acos -1", FixedTriFunc::Acos_Angle(-FixedNumber::One), 180},
      {"acos 0", FixedTriFunc::Acos_Angle(FixedNumber::Zero), 90},
      {"via number", FixedNumber::Acos_Angle(FixedNumber::Zero), 90},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, FixedNumber(c.degrees)) << c.what;
  // The direct call takes the degree range to search and returns the index itself, a plain int;
  // 46341 is exactly entry 45.
  EXPECT_EQ(FixedTriFunc::Asin_Angle_BinarySearch(0, 90, Raw(46341)), 45);
}

TEST(FixedExpLogFunc, ValuesPinnedBitForBit) {
  fixedtest::LogCapture log;
  // These are the results of the approximation, not of exact mathematics: Pow(10, 2) is 6553396,
  // about 99.997, where 100 would be 6553600. Log to base 10 of 100 comes out even because 301804
  // / 150902 is exactly 2. The largest accepted exponent gives about 2.147e9, just under 2^31.
  struct Case { const char* what; FixedNumber got; int64_t raw; };
  const Case cases[] = {
      {"log 1", FixedExpLogFunc::Log(FixedNumber::One), 0},
      {"log 10", FixedExpLogFunc::Log(FixedNumber(10)), 150902},
      {"log 100", FixedExpLogFunc::Log(FixedNumber(100)), 301804},
      {"log 2", FixedExpLogFunc::Log(FixedNumber(2)), 45427},
      {"log 0.5", FixedExpLogFunc::Log(FixedNumber(0.5f)), -45426},
      {"log raw 1: series limit", FixedExpLogFunc::Log(Raw(1)), -324939},
      {"exp 0", FixedExpLogFunc::Exp(FixedNumber::Zero), 65536},
      {"exp 1", FixedExpLogFunc::Exp(FixedNumber::One), 178145},
      {"exp 2", FixedExpLogFunc::Exp(FixedNumber(2)), 484248},
      {"exp -1", FixedExpLogFunc::Exp(-FixedNumber::One), 24109},
      {"exp 0.5", FixedExpLogFunc::Exp(FixedNumber(0.5f)), 108049},
      {"exp max", FixedExpLogFunc::Exp(FixedExpLogFunc::MAX_EXP_X), 140731476712513},
      {"pow 10 2", FixedExpLogFunc::Pow(FixedNumber(10), FixedNumber(2)), 6553396},
      {"log base 10 of 100", FixedExpLogFunc::Log(FixedNumber(100), FixedNumber(10)), 131072},
      {"via number", FixedNumber::Pow(FixedNumber(10), FixedNumber(2)), 6553396},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got.GetBits(), c.raw) << c.what;
  EXPECT_TRUE(log.lines.empty());
}

TEST(FixedExpLogFunc, BadArgumentsLogAndGiveZero) {
  // The call is kept as a function pointer, so it runs inside the loop while that round's log
  // capture is open, not while the table is being built.
  struct Case { const char* what; FixedNumber (*call)(); const char* message; };
  // Raw 1408209 is a single step above the limit. INT64_MIN has no positive counterpart in 64
  // bits, so the range check must reject it without relying on its absolute value. Base one is
  // refused because its logarithm is 0 and would become the divisor.
  const Case cases[] = {
      {"exp above range", [] { return FixedExpLogFunc::Exp(Raw(1408209)); }, "Exp的指数绝对值21.4875640869141大于上限21.487548828125:"},
      {"exp below range", [] { return FixedExpLogFunc::Exp(Raw(-1408209)); }, "Exp的指数绝对值"},
      {"exp of the most negative raw", [] { return FixedExpLogFunc::Exp(Raw(INT64_MIN)); }, "Exp的指数绝对值"},
      {"base one", [] { return FixedExpLogFunc::Log(FixedNumber(8), FixedNumber::One); }, "对数的底必须大于0且不为1，newBase=1"},
      {"base zero", [] { return FixedExpLogFunc::Log(FixedNumber(8), FixedNumber::Zero); }, "对数的底必须大于0且不为1，newBase=0"},
      {"log of zero", [] { return FixedExpLogFunc::Log(FixedNumber::Zero); }, "对数的真数必须大于0，x=0"},
      {"log of -1", [] { return FixedExpLogFunc::Log(FixedNumber(-1)); }, "对数的真数必须大于0，x=-1"},
  };
  for (const auto& c : cases) {
    fixedtest::LogCapture log;
    EXPECT_EQ(c.call(), FixedNumber::Zero) << c.what;
    // A fatal check, because lines[0] is read right after it. Exactly one line also means a
    // rejected argument is not reported again further down.
    ASSERT_EQ(log.lines.size(), 1u) << c.what;
    EXPECT_EQ(log.Count(c.message), 1) << c.what << ": " << log.lines[0].text;
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Error);
  }
}

}  // namespace
