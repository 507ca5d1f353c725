/*
 * Pins the integer vector types, the fraction type and the integer rectangle. Lengths are kept in
 * thousandths, so 1000 is one unit and a normalised vector is 1000 long. Two rounding rules meet
 * here: conversions and products with floating-point numbers round halves to even, while steps
 * taken with an integer fraction round halves away from zero. Overflow, NaN and zero denominators
 * have fixed results, which these tests hold in place.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "fixedmath/VFactor.h"
#include "fixedmath/VInt.h"
#include "fixedmath/VInt2.h"
#include "fixedmath/VInt3.h"
#include "fixedmath/VLine.h"
#include "fixedmath/VRect.h"

using namespace GameLogic;

namespace {

TEST(VInt, FromFloatRoundsTheSinglePrecisionProductHalfToEven) {
  // The product with 1000 is rounded to float before the halves are judged, so 0.0025f gives
  // exactly 2.5 and goes to 2, while 0.0035f gives 3.5 and goes to 4.
  struct Case { float f; int i; };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {0.0025f, 2}, {0.0035f, 4}, {-0.0025f, -2}, {1.0005f, 1000}, {1.5f, 1500},
      // Guards: NaN is 0, beyond the int range saturates.
      {nan, 0}, {1e20f, INT32_MAX}, {-1e20f, INT32_MIN},
  };
  for (const auto& c : cases) EXPECT_EQ(VInt(c.f).i, c.i) << c.f;
  EXPECT_EQ(VInt(500).scalar(), 0.5f);
  EXPECT_EQ(VInt(1500).scalar(), 1500 * 0.001f);  // the single-precision product, not 1.5 exactly
  // The integer conversion returns the stored thousandths, unlike scalar(), which returns units.
  EXPECT_EQ(static_cast<int64_t>(VInt(-7)), -7);
  EXPECT_EQ(VInt(500).ToString(), "0.5");
  EXPECT_EQ(VInt(1500).ToString(), "1.5000001");
  EXPECT_EQ((VInt(INT32_MAX) + VInt(1)).i, INT32_MIN);
  EXPECT_EQ(VInt::Max(VInt(3), VInt(4)).i, 4);
  EXPECT_EQ(VInt2(engine::Vector2(0.0025f, 1.0f)), VInt2(2, 1000));
  EXPECT_EQ(VInt3(engine::Vector3(0.0035f, -0.0025f, 2.0f)), VInt3(4, -2, 2000));
}

TEST(VInt2, Operations) {
  // Only a vector longer than the limit is shortened; with limit 6000 the length of 5000 is left
  // alone.
  EXPECT_EQ(VInt2::ClampMagnitude(VInt2(0, 5000), 1000), VInt2(0, 1000));
  EXPECT_EQ(VInt2::ClampMagnitude(VInt2(0, 5000), 6000), VInt2(0, 5000));
  struct Turn { int r; VInt2 want; };
  // Each step is a clockwise quarter turn, (x, y) to (y, -x). The count wraps modulo 4 for
  // negative numbers too: 5 acts as 1 and -1 as 3.
  for (Turn t : {Turn{0, {2, 3}}, {1, {3, -2}}, {5, {3, -2}}, {2, {-2, -3}}, {3, {-3, 2}}, {-1, {-3, 2}}})
    EXPECT_EQ(VInt2::Rotate(VInt2(2, 3), t.r), t.want) << t.r;
  // 3 * 1000 / 5 = 600 and 4 * 1000 / 5 = 800. The zero vector has no direction and stays zero,
  // with no division by its length.
  EXPECT_EQ(VInt2(3, 4).normalized(), VInt2(600, 800));
  EXPECT_EQ(VInt2(0, 0).normalized(), VInt2(0, 0));
  EXPECT_EQ(VInt2(3, 4).magnitude(), 5);
  EXPECT_EQ(VInt2(3, -4).ToString(), "(3, -4)");
  EXPECT_EQ(VInt2(1, 2).GetHashCode(), 1 * 49157 + 2 * 98317);
  EXPECT_EQ(VInt2::DetLong(VInt2(1, 0), VInt2(0, 1)), 1);
  // 2 * 50000 * 50000 is 5000000000, too large for an int, so the plain version below keeps only
  // 705032704. Long vectors need the 64-bit one.
  EXPECT_EQ(VInt2(50000, 50000).sqrMagnitudeLong(), 5000000000);
  EXPECT_EQ(VInt2(50000, 50000).sqrMagnitude(), static_cast<int>(5000000000 - 2 * 4294967296));  // wraps at 32 bits
  VInt2 m(1, 5);
  m.Min(VInt2(3, 2));
  EXPECT_EQ(m, VInt2(1, 2));
  EXPECT_EQ(VInt2::ToInt3XZ(VInt2(1, 2)), VInt3(1, 0, 2));
  EXPECT_EQ(static_cast<engine::Vector2>(VInt2(500, -250)), engine::Vector2(0.5f, -0.25f));
  VLine line{VInt2(1, 2), VInt2(0, 1000)};
  EXPECT_EQ(line.direction.y, 1000);
}

TEST(VInt3, NormalisingTurningAndMoving) {
  VInt3 v(3, 4, 0);
  // Returns the length from before the change, which would otherwise be lost, since the vector
  // itself is overwritten.
  EXPECT_EQ(v.Normalize(), 5);
  EXPECT_EQ(v, VInt3(600, 800, 0));
  VInt3 z;
  EXPECT_EQ(z.Normalize(), 0);
  EXPECT_EQ(z, VInt3::zero);
  VInt3 n(0, 0, 7);
  EXPECT_EQ(n.NormalizeTo(2000), VInt3(0, 0, 2000));

  // An int is taken as degrees and a VFactor as radians. Turning goes from +z towards +x, and the
  // result is flat: even a turn by 0 drops the y of 777.
  EXPECT_EQ(VInt3(0, 0, 1000).RotateY(90), VInt3(1000, 0, 0));
  EXPECT_EQ(VInt3(0, 777, 1000).RotateY(0), VInt3(0, 0, 1000));
  EXPECT_EQ(VInt3(0, 0, 1000).RotateY(VFactor(31416, 10000)), VInt3(0, 0, -1000));
  EXPECT_EQ(VInt3::Cross(VInt3::right, VInt3::up), VInt3::forward);
  EXPECT_EQ(VInt3::Cross(VInt3::up, VInt3::forward), VInt3::right);
  // The target is 5000 away, so a step of 1000 covers a fifth of each coordinate. A step as long
  // as the distance lands exactly on the target.
  EXPECT_EQ(VInt3::MoveTowards(VInt3::zero, VInt3(3000, 0, 4000), 1000), VInt3(600, 0, 800));
  EXPECT_EQ(VInt3::MoveTowards(VInt3::zero, VInt3(3000, 0, 4000), 5000), VInt3(3000, 0, 4000));

  VInt3 h(-3, 3, -1);
  // Halving rounds down, not towards zero or away from it: -3 becomes -2, 3 becomes 1, and -1
  // stays -1 however often it is halved.
  h.DivBy2();
  EXPECT_EQ(h, VInt3(-2, 1, -1));
  // The minimum has no positive counterpart in 32 bits, so abs() can return a negative coordinate.
  EXPECT_EQ(VInt3(INT32_MIN, -2, 3).abs(), VInt3(INT32_MIN, 2, 3));
  EXPECT_EQ(VInt3(1, 2, 3).Normal2D(), VInt3(3, 2, -1));
  EXPECT_EQ(VInt3(1, 2, 3).ToString(), "( 1, 2, 3)");
  EXPECT_EQ(VInt3(1, 2, 3).GetHashCode(), 73856093 ^ (2 * 19349663) ^ static_cast<int>(3u * 83492791u));
  EXPECT_EQ(VInt3(1, 2, 3)[0], 1);
  // An index of 7 is not rejected; it reads z.
  EXPECT_EQ(VInt3(1, 2, 3)[7], 3);
  EXPECT_EQ(VInt3(3, 0, 4).magnitude2D(), 5);
  EXPECT_EQ(VInt3(3, 9, 4).XZSqrMagnitude(VInt3::zero), 25);
  EXPECT_FLOAT_EQ(VInt3(3000, 0, 4000).worldMagnitude(), 5.0f);
}

TEST(VInt3, InterpolationAndAngles) {
  const VInt3 a(0, 0, 0), b(1000, -1000, 5);
  // The last coordinate shows the rule for fractions: 5 / 2 = 2.5 goes to 3, and 5 / 4 = 1.25 goes
  // to 1. The float overload below takes the same 2.5 to 2, so the overloads are not
  // interchangeable.
  EXPECT_EQ(VInt3::Lerp(a, b, VFactor(1, 2)), VInt3(500, -500, 3));
  EXPECT_EQ(VInt3::Lerp(a, b, 1, 4), VInt3(250, -250, 1));
  EXPECT_EQ(VInt3::Lerp(a, b, 0.5f), VInt3(500, -500, 2));  // 2.5 rounds to even
  EXPECT_EQ(VInt3::Lerp(a, b, 1, 0), a);                    // zero denominator: decided 0 step
  EXPECT_FLOAT_EQ(VInt3::Angle(VInt3::right, VInt3::forward), static_cast<float>(std::acos(0.0)));
  // A zero vector has no angle, and 0 is returned instead of a NaN.
  EXPECT_EQ(VInt3::Angle(VInt3::zero, VInt3::forward), 0.0f);
  const VFactor right = VInt3::AngleInt(VInt3::right, VInt3::forward);
  EXPECT_EQ(right.nom, 15708);
  EXPECT_EQ(VInt3(1, 2, 3) * 0.5f, VInt3(0, 1, 2));  // 0.5, 1, 1.5 to even
  EXPECT_EQ(VInt3(1, 2, 3) / 2.0f, VInt3(0, 1, 2));
  EXPECT_EQ(VInt3(1, 2, 3) * 2.5, VInt3(2, 5, 8));
  EXPECT_EQ(VInt3(1, 2, 3) * engine::Vector3(0.5f, 0.5f, 0.5f), VInt3(0, 1, 2));
  EXPECT_EQ(VInt3(1, 2, 3) / 0.0f, VInt3(INT32_MAX, INT32_MAX, INT32_MAX));  // saturates, no UB
  EXPECT_EQ(VInt3(1000, 2000, 3000) * VFactor(1, 2), VInt3(500, 1000, 1500));
  // Dividing by a fraction multiplies by its inverse, so 1000 / (1/2) is 2000.
  EXPECT_EQ(VInt3(1000, 2000, 3000) / VFactor(1, 2), VInt3(2000, 4000, 6000));
  EXPECT_EQ(7 * VFactor(1, 2), 4);
}

TEST(VFactor, FractionRules) {
  // Comparing by cross-multiplication must allow for a negative denominator: for 1/3 < 1/-2 the
  // bare products are 1 * -2 and 1 * 3, which would wrongly say true.
  struct Case { const char* what; bool got, want; };
  const Case cases[] = {
      {"1/2 == 2/4", VFactor(1, 2) == VFactor(2, 4), true},
      {"1/-2 < 0", VFactor(1, -2) < 0, true},
      {"1/-2 negative", VFactor(1, -2).IsNegative(), true},
      {"-1/-2 positive", VFactor(-1, -2).IsPositive(), true},
      {"0/5 zero", VFactor(0, 5).IsZero(), true},
      {"1/3 < 1/2", VFactor(1, 3) < VFactor(1, 2), true},
      {"1/3 < 1/-2", VFactor(1, 3) < VFactor(1, -2), false},
      {"-1/2 <= 1/-2", VFactor(-1, 2) <= VFactor(1, -2), true},
      {"3/2 > 1", VFactor(3, 2) > 1, true},
      {"3/2 >= 2", VFactor(3, 2) >= 2, false},
      {"4/2 == 2", VFactor(4, 2) == 2, true},
      {"4/2 != 3", VFactor(4, 2) != 3, true},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;

  // Results are not reduced: 1/2 + 1/3 is (3 + 2) / 6, and dividing by 2 doubles the denominator
  // and leaves the numerator alone.
  VFactor sum = VFactor(1, 2) + VFactor(1, 3);
  EXPECT_EQ(sum.nom, 5);
  EXPECT_EQ(sum.den, 6);
  VFactor half = VFactor::pi / 2;
  EXPECT_EQ(half.den, 20000);
  EXPECT_EQ((VFactor(1, 2) + 1).nom, 3);
  EXPECT_EQ((-VFactor(1, 2)).nom, -1);
  // roundInt() takes 3.5 to 4, while integer() cuts towards zero and takes -3.5 to -3.
  EXPECT_EQ(VFactor(7, 2).roundInt(), 4);
  EXPECT_EQ(VFactor(-7, 2).integer(), -3);
  EXPECT_EQ(VFactor(7, 0).integer(), 0);  // zero denominator: decided 0
  EXPECT_EQ(VFactor(INT64_MIN, -1).integer(), 0);  // wraps to the minimum, whose low 32 bits are 0
  EXPECT_EQ(VFactor::Rad2Deg.single(), 57.0f);
  EXPECT_EQ(VFactor::Rad2Deg.ToString(), "57");
  EXPECT_EQ(VFactor(2, 3).Inverse().nom, 3);

  VFactor big(3000000000, 4000000000);
  big.strip();
  // Both parts are halved together, eight times here, a factor of 256, so the ratio stays 3/4
  // while the numbers shrink.
  EXPECT_EQ(big.nom, 11718750);
  EXPECT_EQ(big.den, 15625000);
  VFactor bothNegative(-3000000000, -4000000000);
  bothNegative.strip();  // would never end without the halving limit
  EXPECT_EQ(bothNegative.nom, -1);
  EXPECT_EQ(bothNegative.den, -1);
  EXPECT_EQ(std::hash<VFactor>{}(VFactor(1, 2)), std::hash<VFactor>{}(VFactor(1, 2)));
}

TEST(VRect, EdgesQueriesAndText) {
  // The minimum edges belong to the rectangle and the maximum edges do not, so two rectangles that
  // merely share an edge do not overlap.
  const VRect r(0, 0, 10, 10);
  struct Case { const char* what; bool got, want; };
  const Case cases[] = {
      {"contains corner", r.Contains(VInt2(0, 0)), true},
      {"right edge outside", r.Contains(VInt2(10, 5)), false},
      {"3D uses x and y", r.Contains(VInt3(5, 5, 99)), true},
      {"overlaps sharing an edge", r.Overlaps(VRect(10, 0, 5, 5)), false},
      {"overlaps corner", r.Overlaps(VRect(9, 9, 5, 5)), true},
      {"inverse contains", VRect(10, 10, -10, -10).Contains(VInt3(5, 10, 0), true), true},
      {"inverse off", VRect(10, 10, -10, -10).Contains(VInt3(5, 5, 0), false), false},
      {"inverse overlaps", VRect(10, 10, -10, -10).Overlaps(VRect(9, 9, 5, 5), true), true},
      {"not inverse overlaps", VRect(10, 10, -10, -10).Overlaps(VRect(9, 9, 5, 5), false), false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;

  VRect m = r;
  // Moving one edge keeps the opposite one: the right side stays at 10, so the width drops to 6.
  m.set_xMin(4);
  EXPECT_EQ(m, VRect(4, 0, 6, 10));
  m.set_max(VInt2(20, 20));
  EXPECT_EQ(m, VRect(4, 0, 16, 20));
  // Half of an odd size is cut, 5 / 2 = 2, and set_center() subtracts the same 2, so the origin
  // becomes 10 - 2 = 8.
  EXPECT_EQ(VRect(0, 0, 5, 5).center(), VInt2(2, 2));
  VRect c(0, 0, 5, 5);
  c.set_center(VInt2(10, 10));
  EXPECT_EQ(c, VRect(8, 8, 5, 5));
  EXPECT_EQ(VRect::MinMaxRect(1, 2, 4, 6), VRect(1, 2, 3, 4));
  // Swaps the edges of a negative size: x spans 10 to 0 and y spans 10 to 6, giving origin (0, 6)
  // and size (10, 4).
  EXPECT_EQ(VRect::OrderMinMax(VRect(10, 10, -10, -4)), VRect(0, 6, 10, 4));
  struct Text { const char* format; const char* text; };
  // An empty or unknown format falls back to plain integers instead of failing, while calling with
  // no format at all prints two decimals.
  for (Text t : {Text{"F2", "(x:3.00, y:-1.00, width:10.00, height:7.00)"}, {"D3", "(x:003, y:-001, width:010, height:007)"},
                 {"F0", "(x:3, y:-1, width:10, height:7)"}, {"", "(x:3, y:-1, width:10, height:7)"},
                 {"Q9", "(x:3, y:-1, width:10, height:7)"}})
    EXPECT_EQ(VRect(3, -1, 10, 7).ToString(t.format), t.text) << t.format;
  EXPECT_EQ(VRect(3, 0, 10, 10).ToString(), "(x:3.00, y:0.00, width:10.00, height:10.00)");
  // The constructor takes x, y, width, height, but the hash mixes x, width, y, height, each with
  // its own shift.
  EXPECT_EQ(VRect(1, 8, 2, 6).GetHashCode(), 1 ^ (2 << 2) ^ (8 >> 2) ^ (6 >> 1));
}

}  // namespace
