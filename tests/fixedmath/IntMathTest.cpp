/*
 * Pins the integer-only maths: rounded division, square roots, table trigonometry, frame
 * transforms and polygon queries. Rounded division comes first because interpolation shows the
 * same rounding. Trigonometric results are fractions over table values scaled by 10000, so the
 * tables are checked against their formulas before the functions that read them. Edge input such
 * as a zero divisor, an integer minimum, an empty polygon or a value that wraps has a fixed
 * expected result here, and callers can count on it.
 */
#include "fixedmath/IntMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "fixedmath/AcosLookupTable.h"
#include "fixedmath/Atan2LookupTable.h"
#include "fixedmath/SinCosLookupTable.h"

using namespace GameLogic;

namespace {

TEST(IntMath, DivideRoundsHalvesAwayFromZero) {
  // Halves move away from zero on both sides: 7 / -2 = -3.5 gives -4, and -1 / 2 gives -1, where
  // plain C++ division would give -3 and 0.
  struct Case { int64_t a, b, q; };
  const Case cases[] = {
      {5, 2, 3}, {-5, 2, -3}, {7, -2, -4}, {1, 2, 1}, {-1, 2, -1}, {7, 3, 2}, {2, 3, 1}, {1, 3, 0}, {0, -7, 0},
      // Guards: a zero divisor is 0; the minimum by -1 wraps to itself.
      {9, 0, 0}, {INT64_MIN, -1, INT64_MIN}, {INT64_MAX, 1, INT64_MAX}, {INT64_MAX, 2, INT64_MIN / 2} /* the rounding sum wraps */,
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IntMath::Divide(c.a, c.b), c.q) << c.a << "/" << c.b;
    // The int overload must agree with the 64-bit one, but only where the dividend survives the
    // cast; the 32-bit minimum by -1 gets its own check below.
    if (c.a >= INT32_MIN && c.a <= INT32_MAX) {
      EXPECT_EQ(IntMath::Divide(static_cast<int>(c.a), static_cast<int>(c.b)), c.q) << c.a << "/" << c.b;
    }
  }
  EXPECT_EQ(IntMath::Divide(INT32_MIN, -1), INT32_MIN);
  EXPECT_EQ(IntMath::Divide(VInt3(5, -5, 7), 2), VInt3(3, -3, 4));
  EXPECT_EQ(IntMath::Divide(VInt3(5, -5, 7), int64_t{2}), VInt3(3, -3, 4));
  // With three arguments the vector is multiplied first and divided once: (1, 2, 3) * 3 / 2 is
  // 1.5, 3, 4.5, rounded to 2, 3, 5. Dividing first would round twice and lose that.
  EXPECT_EQ(IntMath::Divide(VInt3(1, 2, 3), int64_t{3}, int64_t{2}), VInt3(2, 3, 5));
  EXPECT_EQ(IntMath::Divide(VInt2(5, -5), int64_t{2}), VInt2(3, -3));
  EXPECT_EQ(IntMath::Divide(VInt2(1, 3), int64_t{3}, int64_t{2}), VInt2(2, 5));
}

TEST(IntMath, SquareRootsAreExactFloors) {
  // The int version keeps the low 32 bits of the 64-bit root, so roots from 2^31 up turn negative:
  // 3037000499 - 2^32 = -1257966797. A negative argument gives 0.
  struct Case { int64_t a; int64_t root; int rootInt; };
  const Case cases[] = {
      {0, 0, 0}, {-5, 0, 0}, {99, 9, 9}, {(int64_t(1) << 32) - 1, 65535, 65535}, {int64_t(1) << 32, 65536, 65536},
      {int64_t(1) << 62, int64_t(1) << 31, INT32_MIN}, {INT64_MAX, 3037000499, -1257966797},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IntMath::SqrtLong(c.a), c.root) << c.a;
    EXPECT_EQ(IntMath::Sqrt(c.a), c.rootInt) << c.a;
  }
  EXPECT_EQ(IntMath::Sqrt32(99), 9u);
  EXPECT_EQ(IntMath::Sqrt32(UINT32_MAX), 65535u);
  EXPECT_EQ(IntMath::Sqrt64(UINT64_MAX), 4294967295u);
  // Exact floor over a spread of values, against the wide square test.
  for (uint64_t a = 1; a < (uint64_t(1) << 63); a = a * 3 + 7) {
    const uint64_t r = IntMath::Sqrt64(a);
    EXPECT_LE(r * r, a);
    // r is the floor exactly when r * r <= a < (r + 1) * (r + 1). The upper square is taken in 128
    // bits so that it cannot wrap.
    __extension__ unsigned __int128 next = static_cast<unsigned __int128>(r + 1) * (r + 1);
    EXPECT_GT(next, a);
  }
}

TEST(IntMath, SmallHelpers) {
  EXPECT_EQ(IntMath::Clamp(5, 10, 0), 10);  // the lower bound first
  EXPECT_EQ(IntMath::Clamp(-3, 0, 10), 0);
  EXPECT_EQ(IntMath::Max(3, 4), 4);
  EXPECT_EQ(IntMath::Lerp(0, 10, 1, 4), 3);  // 2.5 rounds away from zero
  EXPECT_EQ(IntMath::Lerp(int64_t{0}, int64_t{-10}, int64_t{1}, int64_t{4}), -3);
  EXPECT_EQ(IntMath::Lerp(0, 10, 1, 0), 0);  // zero denominator: decided 0
  // 0 and INT32_MIN pass as powers of two, since neither has more than one bit set. Rounding (1 <<
  // 30) + 1 up needs 2^31, which an int can only hold as INT32_MIN.
  struct Pow2 { int x; bool is; int ceil; };
  const Pow2 cases[] = {{0, true, 0}, {1, true, 1}, {5, false, 8}, {64, true, 64}, {1025, false, 2048},
                        {(1 << 30) + 1, false, INT32_MIN}, {INT32_MIN, true, INT32_MIN} /* x - 1 wraps */, {-7, false, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(IntMath::IsPowerOfTwo(c.x), c.is) << c.x;
    EXPECT_EQ(IntMath::CeilPowerOfTwo(c.x), c.ceil) << c.x;
  }
}

TEST(IntMathTables, FollowTheirRules) {
  // A full turn is 4096 steps and values are scaled by 10000. ASSERT stops at the first wrong
  // entry instead of printing thousands.
  for (int k = 0; k < 4096; ++k) {
    ASSERT_EQ(SinCosLookupTable::sin_table[k], std::lround(10000 * std::sin(2 * M_PI * k / 4096))) << k;
    ASSERT_EQ(SinCosLookupTable::cos_table[k], std::lround(10000 * std::cos(2 * M_PI * k / 4096))) << k;
  }
  // Index k stands for the cosine (k - 512) / 512, so 0 is -1, 512 is 0 and 1024 is 1.
  for (int k = 0; k <= 1024; ++k)
    ASSERT_EQ(AcosLookupTable::table[k], std::lround(10000 * std::acos((k - 512) / 512.0))) << k;
  // Rows are y and columns are x, in one flat array of 128 * 128 entries. The origin has no angle
  // and holds 0.
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x)
      ASSERT_EQ(Atan2LookupTable::table[y * 128 + x], (x | y) ? std::lround(10000 * std::atan2(y, x)) : 0) << x << "," << y;
  EXPECT_EQ(SinCosLookupTable::MASK, 4095);
  EXPECT_EQ(SinCosLookupTable::NOM_MUL, 40960000);
  EXPECT_EQ(Atan2LookupTable::MASK, 16383);
  EXPECT_EQ(AcosLookupTable::table[0], 31416);
  EXPECT_EQ(AcosLookupTable::table[512], 15708);
  EXPECT_EQ(Atan2LookupTable::table[127 * 128 + 127], 7854);
}

TEST(IntMath, TableTrigonometry) {
  struct Index { int64_t nom, den; int index; };
  // The angle nom/den is in radians and the step is cut, not rounded: 1 radian is step 651.9, so
  // 651. Negative steps wrap round the turn, -1024 to 3072, but a tiny negative angle is cut to 0
  // before that.
  const Index indices[] = {{15708, 10000, 1024}, {31416, 10000, 2048}, {1, 1, 651}, {-15708, 10000, 3072},
                           {-1, 100000, 0}, {5, 0, 0} /* zero denominator: decided step 0 */};
  for (const auto& c : indices) EXPECT_EQ(SinCosLookupTable::getIndex(c.nom, c.den), c.index) << c.nom << "/" << c.den;

  struct Case { const char* what; VFactor got; int64_t nom, den; };
  // Numerator and denominator are compared separately, so these cases also pin that fractions stay
  // unreduced: asin 1 is 314160000 / 200000000, which is 1.5708. For atan2 the y argument comes
  // first.
  const Case cases[] = {
      {"sin pi/2", IntMath::sin(15708, 10000), 10000, 10000},
      {"cos pi/2", IntMath::cos(15708, 10000), 0, 10000},
      {"sin -pi/2", IntMath::sin(-15708, 10000), -10000, 10000},
      {"cos pi", IntMath::cos(31416, 10000), -10000, 10000},
      {"acos 1", IntMath::acos(1, 1), 0, 10000},
      {"acos 0/5", IntMath::acos(0, 5), 15708, 10000},
      {"acos -1", IntMath::acos(-1, 1), 31416, 10000},
      {"acos 3 clamps", IntMath::acos(3, 1), 0, 10000},
      {"acos -3 clamps", IntMath::acos(-3, 1), 31416, 10000},
      {"asin 1", IntMath::asin(1, 1), 314160000, 200000000},
      {"atan2 0,5", IntMath::atan2(0, 5), 0, 10000},
      {"atan2 5,0", IntMath::atan2(5, 0), 15708, 10000},
      {"atan2 0,-5", IntMath::atan2(0, -5), 31416, 10000},
      {"atan2 -5,-5", IntMath::atan2(-5, -5), -23562, 10000},
      {"atan2 -5,0", IntMath::atan2(-5, 0), -15708, 10000},
      {"atan2 0,0 decided", IntMath::atan2(0, 0), 0, 10000},
      {"atan2 min,min", IntMath::atan2(INT32_MIN, INT32_MIN), -23562, 10000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.got.nom, c.nom) << c.what;
    EXPECT_EQ(c.got.den, c.den) << c.what;
  }
  VFactor s, c;
  IntMath::sincos(s, c, VFactor(1, 1));
  // Step 651 lies slightly below 1 radian, so the sine is 8407 and not 8415, and the cosine is
  // 5415 and not 5403.
  EXPECT_EQ(s.nom, 8407);
  EXPECT_EQ(c.nom, 5415);
}

TEST(IntMath, FrameTransforms) {
  // Axes and scale count 1000 as one, so these three axes leave p unchanged and only the
  // translation is added. With scale 2000 the first coordinate is 1 * 2 + 10 = 12.
  const VInt3 p(1, 2, 3), t(10, 20, 30);
  EXPECT_EQ(IntMath::Transform(p, VInt3(1000, 0, 0), VInt3(0, 1000, 0), VInt3(0, 0, 1000), t), p + t);
  // Only scale.x is read, and it scales every coordinate.
  EXPECT_EQ(IntMath::Transform(p, VInt3(1000, 0, 0), VInt3(0, 1000, 0), VInt3(0, 0, 1000), t, VInt3(2000, 5000, 5000)),
            VInt3(12, 24, 36));
  EXPECT_EQ(IntMath::Transform(p, VInt3::forward, t), p + t);
  EXPECT_EQ(IntMath::Transform(p, VInt3::forward, t, VInt3(2000, 1, 1)), VInt3(12, 24, 36));
  // Facing +x: local z runs along world x and local x along world -z.
  EXPECT_EQ(IntMath::Transform(VInt3(0, 0, 5), VInt3::right, VInt3::zero), VInt3(5, 0, 0));
}

TEST(IntMath, SegmentsAndPolygons) {
  int64_t a, b, c;
  IntMath::SegvecToLinegen(VInt2(0, 1), VInt2(2, 0), a, b, c);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, -2);
  EXPECT_EQ(c, 2);  // 0*x - 2*y + 2 = 0 is the line y = 1

  // A segment is a start point and a vector, not two end points.
  struct Seg { const char* what; VInt2 s1, v1, s2, v2; bool hit; VInt2 point; };
  const Seg segs[] = {
      {"cross", {0, 0}, {10, 0}, {5, -5}, {0, 10}, true, {5, 0}},
      {"parallel", {0, 0}, {10, 0}, {0, 5}, {10, 0}, false, {0, 0}},
      {"crossing beyond the first", {0, 0}, {4, 0}, {5, -5}, {0, 10}, false, {5, 0}},
      {"zero length", {0, 0}, {0, 0}, {5, -5}, {0, 10}, false, {0, 0}},
  };
  for (const auto& s : segs) {
    // Starts at a value no case expects, which proves the point is written on a miss as well: zero
    // when there is no single crossing, or the crossing of the extended lines when it lies beyond
    // an end. Callers must go by the returned bool.
    VInt2 p(99, 99);
    EXPECT_EQ(IntMath::IntersectSegment(s.s1, s.v1, s.s2, s.v2, p), s.hit) << s.what;
    EXPECT_EQ(p, s.point) << s.what;
  }

  const std::vector<VInt2> square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  // The left and bottom edges count as inside, the right and top ones do not, so a point on the
  // border shared by two adjoining squares belongs to just one of them. Fewer than three corners
  // enclose nothing.
  struct In { VInt2 p; bool inside; };
  for (In c : {In{{5, 5}, true}, {{5, 0}, true}, {{0, 5}, true}, {{5, 10}, false}, {{10, 5}, false}, {{11, 5}, false}})
    EXPECT_EQ(IntMath::PointInPolygon(c.p, square), c.inside) << c.p.ToString();
  EXPECT_FALSE(IntMath::PointInPolygon(VInt2(0, 0), std::vector<VInt2>{{0, 0}, {10, 0}}));
  EXPECT_FALSE(IntMath::PointInPolygon(VInt2(0, 0), {}));

  VInt2 nearPoint, projectVec;
  // From outside the left edge, heading right and up into the square.
  EXPECT_TRUE(IntMath::SegIntersectPlg(VInt2(-5, 2), VInt2(10, 4), square, nearPoint, projectVec));
  // The segment runs from (-5, 2) to (5, 6) and meets x = 0 halfway, at (0, 4).
  EXPECT_EQ(nearPoint, VInt2(0, 4));
  EXPECT_EQ(projectVec, VInt2(0, 2));  // the in-square remainder (5, 2) along the left edge, upward
  EXPECT_FALSE(IntMath::SegIntersectPlg(VInt2(-5, 2), VInt2(1, 0), square, nearPoint, projectVec));
  // A miss resets the point, so the hit from the previous call does not linger.
  EXPECT_EQ(nearPoint, VInt2::zero);
  EXPECT_FALSE(IntMath::SegIntersectPlg(VInt2(-5, 2), VInt2(10, 4), {}, nearPoint, projectVec));
}

}  // namespace
