#pragma once
// Integer-only arithmetic of the integer vector family: rounded division, exact square roots,
// table trigonometry over 10000, frame transforms and 2D segment and polygon queries. No floating
// point, so equal inputs give equal results everywhere. Sums and products wrap at their width.
//
// Zero divisors and the overflowing minimum-by-minus-one division give decided results instead
// of trapping: a quotient by zero is 0, the minimum divided by -1 wraps to itself.
#include <cstdint>
#include <span>

#include "fixedmath/VFactor.h"
#include "fixedmath/VInt2.h"
#include "fixedmath/VInt3.h"

namespace GameLogic {

class IntMath {
 public:
  IntMath() = default;

  // Nearest integer, halves away from zero.
  static int64_t Divide(int64_t a, int64_t b);
  static int Divide(int a, int b);
  static VInt3 Divide(const VInt3& a, int64_t m, int64_t b);
  static VInt2 Divide(const VInt2& a, int64_t m, int64_t b);
  static VInt3 Divide(const VInt3& a, int b);
  static VInt3 Divide(const VInt3& a, int64_t b);
  static VInt2 Divide(const VInt2& a, int64_t b);

  // Floor of the square root, exactly.
  static uint32_t Sqrt32(uint32_t a);
  static uint64_t Sqrt64(uint64_t a);
  static int64_t SqrtLong(int64_t a);
  // Low 32 bits of SqrtLong: negative from 2^62 on.
  static int Sqrt(int64_t a);

  static int64_t Clamp(int64_t a, int64_t min, int64_t max);
  static int64_t Max(int64_t a, int64_t b) { return a > b ? a : b; }
  static int Lerp(int src, int dest, int nom, int den);
  static int64_t Lerp(int64_t src, int64_t dest, int64_t nom, int64_t den);
  static bool IsPowerOfTwo(int x);
  static int CeilPowerOfTwo(int x);

  static VFactor sin(int64_t nom, int64_t den);
  static VFactor cos(int64_t nom, int64_t den);
  static void sincos(VFactor& s, VFactor& c, int64_t nom, int64_t den);
  static void sincos(VFactor& s, VFactor& c, const VFactor& angle);
  static VFactor acos(int64_t nom, int64_t den);
  static VFactor asin(int64_t nom, int64_t den);
  // Over 10000, in [-31416, 31416]; atan2(0, 0) is 0.
  static VFactor atan2(int y, int x);

  static VInt3 Transform(const VInt3& point, const VInt3& axis_x, const VInt3& axis_y, const VInt3& axis_z,
                         const VInt3& trans);
  // Only scale.x is read; it scales all three coordinates.
  static VInt3 Transform(const VInt3& point, const VInt3& axis_x, const VInt3& axis_y, const VInt3& axis_z,
                         const VInt3& trans, const VInt3& scale);
  static VInt3 Transform(const VInt3& point, const VInt3& forward, const VInt3& trans);
  static VInt3 Transform(const VInt3& point, const VInt3& forward, const VInt3& trans, const VInt3& scale);

  static void SegvecToLinegen(const VInt2& segSrc, const VInt2& segVec, int64_t& a, int64_t& b, int64_t& c);
  // For points already on the segment's line: not behind the start and not beyond the end.
  static bool IsPointOnSegment(const VInt2& segSrc, const VInt2& segVec, int64_t x, int64_t y);
  static bool IntersectSegment(const VInt2& seg1Src, const VInt2& seg1Vec, const VInt2& seg2Src, const VInt2& seg2Vec,
                               VInt2& interPoint);
  static bool PointInPolygon(const VInt2& pnt, std::span<const VInt2> plg);
  static bool SegIntersectPlg(const VInt2& segSrc, const VInt2& segVec, std::span<const VInt2> plg, VInt2& nearPoint,
                              VInt2& projectVec);
};

}  // namespace GameLogic
