/*
 * Does rounded division, square roots, table trigonometry, frame transforms and plane geometry on
 * integers alone. Nearly everything ends in RoundedDivide, which sets the rounding and the
 * zero-divisor result for its callers. Trigonometric functions turn a ratio into a table index and
 * return a factor over the tables' common denominator. The geometry builds up in layers:
 * SegIntersectPlg calls IntersectSegment for each edge, which in turn checks its point with
 * IsPointOnSegment. The functions keep no state between calls.
 */
#include "fixedmath/IntMath.h"

#include "fixedmath/AcosLookupTable.h"
#include "fixedmath/Atan2LookupTable.h"
#include "fixedmath/SinCosLookupTable.h"
#include "fixedmath/Wrap.h"

namespace GameLogic {

using namespace wrap;

namespace {
// Adds half the divisor, with the sign of the dividend, and then truncates: 7 / 2 becomes 8 / 2 =
// 4, and -7 / 2 becomes -8 / 2 = -4. A dividend within half a divisor of the type's limit wraps in
// the addition.
template <class T>
T RoundedDivide(T a, T b) {
  if (b == 0) return 0;
  // The sign of the xor is the sign of the quotient. Multiplied by h, which has the sign of b, it
  // gives the sign of a.
  const T s = (a ^ b) < 0 ? T(-1) : T(1);
  const T h = b / 2;
  return div(add(a, mul(s, h)), b);
}
int Low32(int64_t v) { return static_cast<int>(v); }
}  // namespace

int64_t IntMath::Divide(int64_t a, int64_t b) { return RoundedDivide(a, b); }
int IntMath::Divide(int a, int b) { return RoundedDivide(a, b); }
VInt3 IntMath::Divide(const VInt3& a, int64_t m, int64_t b) {
  // The product is formed in 64 bits and rounded once, after the multiplication; only the final
  // quotient is cut to 32 bits.
  return {Low32(Divide(mul<int64_t>(a.x, m), b)), Low32(Divide(mul<int64_t>(a.y, m), b)),
          Low32(Divide(mul<int64_t>(a.z, m), b))};
}
VInt2 IntMath::Divide(const VInt2& a, int64_t m, int64_t b) {
  return {Low32(Divide(mul<int64_t>(a.x, m), b)), Low32(Divide(mul<int64_t>(a.y, m), b))};
}
VInt3 IntMath::Divide(const VInt3& a, int b) { return {Divide(a.x, b), Divide(a.y, b), Divide(a.z, b)}; }
VInt3 IntMath::Divide(const VInt3& a, int64_t b) {
  return {Low32(Divide(int64_t{a.x}, b)), Low32(Divide(int64_t{a.y}, b)), Low32(Divide(int64_t{a.z}, b))};
}
VInt2 IntMath::Divide(const VInt2& a, int64_t b) {
  return {Low32(Divide(int64_t{a.x}, b)), Low32(Divide(int64_t{a.y}, b))};
}

namespace {
// Base-2 digit-by-digit root: two bits of the radicand per step.
template <class T>
T DigitRoot(T a) {
  // Each step yields one bit of the root from two bits of the radicand, so a 32-bit value takes 16
  // steps.
  constexpr int steps = sizeof(T) * 4;
  constexpr int top = sizeof(T) * 8 - 2;
  // r is the remainder and q twice the root found so far. For 10, binary 10 10, the first nonzero
  // pair leaves r = 1, q = 2; the second makes r = 6, q = 4, then r = 1, q = 6, and the root is 3.
  T r = 0, q = 0;
  for (int i = 0; i < steps; ++i) {
    r = (r << 2) | (a >> top);
    a <<= 2;
    q <<= 1;
    if (r > q) {
      r -= q + 1;
      q += 2;
    }
  }
  return q >> 1;
}
}  // namespace

uint32_t IntMath::Sqrt32(uint32_t a) { return DigitRoot(a) & 0xFFFFu; }
uint64_t IntMath::Sqrt64(uint64_t a) { return DigitRoot(a); }
int64_t IntMath::SqrtLong(int64_t a) {
  // Negative input yields 0 instead of being reinterpreted as a huge unsigned value. Values below
  // 2^32 take the shorter 32-bit root.
  if (a <= 0) return 0;
  if (a < (int64_t(1) << 32)) return Sqrt32(static_cast<uint32_t>(a));
  return static_cast<int64_t>(Sqrt64(static_cast<uint64_t>(a)));
}
int IntMath::Sqrt(int64_t a) { return Low32(SqrtLong(a)); }

int64_t IntMath::Clamp(int64_t a, int64_t min, int64_t max) {
  if (a < min) return min;
  if (a > max) return max;
  return a;
}
int IntMath::Lerp(int src, int dest, int nom, int den) {
  // One division at the end means one rounding: from 10 to 20 at 1/4 is (40 + 10) / 4 = 12.5,
  // giving 13. nom is not clamped, so values outside 0..den extrapolate, and den = 0 gives 0
  // rather than src. The products wrap at 32 bits here.
  return Divide(add(mul(src, den), mul(sub(dest, src), nom)), den);
}
int64_t IntMath::Lerp(int64_t src, int64_t dest, int64_t nom, int64_t den) {
  return Divide(add(mul(src, den), mul(sub(dest, src), nom)), den);
}
// Subtracting 1 clears the lowest set bit and sets those below it, so the result is 0 when at most
// one bit was set; 0 passes too.
bool IntMath::IsPowerOfTwo(int x) { return (x & sub(x, 1)) == 0; }
int IntMath::CeilPowerOfTwo(int x) {
  // Starting from x - 1 keeps exact powers unchanged. The shifts then copy the highest set bit
  // into all lower ones: 20 gives 19, then 31, then 32, while 16 gives 15 and returns to 16. An x
  // of 0 gives 0.
  int v = sub(x, 1);
  v |= v >> 1;
  v |= v >> 2;
  v |= v >> 4;
  v |= v >> 8;
  v |= v >> 16;
  return add(v, 1);
}

int SinCosLookupTable::getIndex(int64_t nom, int64_t den) {
  // This division truncates instead of rounding. The mask keeps the low bits of the index, which
  // brings negative angles and those past the table's end back into range.
  return Low32(div(mul<int64_t>(nom, NOM_MUL), mul<int64_t>(den, 62832))) & MASK;
}

VFactor IntMath::sin(int64_t nom, int64_t den) {
  return {SinCosLookupTable::sin_table[SinCosLookupTable::getIndex(nom, den)], SinCosLookupTable::FACTOR};
}
VFactor IntMath::cos(int64_t nom, int64_t den) {
  return {SinCosLookupTable::cos_table[SinCosLookupTable::getIndex(nom, den)], SinCosLookupTable::FACTOR};
}
void IntMath::sincos(VFactor& s, VFactor& c, int64_t nom, int64_t den) {
  int i = SinCosLookupTable::getIndex(nom, den);
  s = {SinCosLookupTable::sin_table[i], SinCosLookupTable::FACTOR};
  c = {SinCosLookupTable::cos_table[i], SinCosLookupTable::FACTOR};
}
void IntMath::sincos(VFactor& s, VFactor& c, const VFactor& angle) { sincos(s, c, angle.nom, angle.den); }

VFactor IntMath::acos(int64_t nom, int64_t den) {
  // Ratio 0 lands on the middle entry, HALF_COUNT, and -1 on entry 0. The clamps below catch
  // ratios outside [-1, 1]; the upper one lets k equal COUNT, so the table must have that entry as
  // well.
  int k = add(AcosLookupTable::HALF_COUNT, Low32(Divide(mul<int64_t>(nom, AcosLookupTable::HALF_COUNT), den)));
  if (k < 0) k = 0;
  if (k > AcosLookupTable::COUNT) k = AcosLookupTable::COUNT;
  return {AcosLookupTable::table[k], SinCosLookupTable::FACTOR};
}
VFactor IntMath::asin(int64_t nom, int64_t den) { return VFactor::pi / 2 - acos(nom, den); }

VFactor IntMath::atan2(int y, int x) {
  // The most negative int has no positive counterpart; it is read one unit closer to zero.
  if (y == INT32_MIN) y = -INT32_MAX;
  if (x == INT32_MIN) x = -INT32_MAX;
  int offset = 0, s;
  // The table covers only non-negative x and y, so signs are folded away here and restored by s
  // and offset. With x negative, a table angle t becomes 31416 - t for y >= 0 and t - 31416 for y
  // < 0.
  if (x >= 0) {
    s = y >= 0 ? 1 : -1;
  } else {
    offset = -31416;
    x = -x;
    s = y >= 0 ? -1 : 1;
  }
  if (y < 0) y = -y;
  const int64_t m = x > y ? x : y;  // 0 only for atan2(0, 0): the guarded divisions give index 0
  constexpr int64_t last = Atan2LookupTable::DIM - 1;
  // Only the ratio of x to y matters, so both are scaled until the larger reaches the last index.
  // Rows follow y and columns follow x.
  const int xi = Low32(Divide(last * x, m));
  const int yi = Low32(Divide(last * y, m));
  const int t = Atan2LookupTable::table[yi * Atan2LookupTable::DIM + xi];
  return {mul(s, add(t, offset)), SinCosLookupTable::FACTOR};
}

VInt3 IntMath::Transform(const VInt3& point, const VInt3& axis_x, const VInt3& axis_y, const VInt3& axis_z,
                         const VInt3& trans) {
  // Sums one component over the three axes. Axis components count 1000 as one, hence the division
  // below. These products are 32-bit: against an axis component of 1000, a coordinate beyond
  // 2147483 wraps.
  auto row = [&](int VInt3::*c) {
    return add(add(mul(point.x, axis_x.*c), mul(point.y, axis_y.*c)), mul(point.z, axis_z.*c));
  };
  return {add(trans.x, Divide(row(&VInt3::x), 1000)), add(trans.y, Divide(row(&VInt3::y), 1000)),
          add(trans.z, Divide(row(&VInt3::z), 1000))};
}
VInt3 IntMath::Transform(const VInt3& point, const VInt3& axis_x, const VInt3& axis_y, const VInt3& axis_z,
                         const VInt3& trans, const VInt3& scale) {
  // Scale also counts 1000 as one, so the divisor becomes 1000 * 1000: 500 scaled by 2000 along an
  // axis component of 1000 gives 1000. The products are 64-bit here.
  const int64_t px = mul<int64_t>(point.x, scale.x), py = mul<int64_t>(point.y, scale.x),
                pz = mul<int64_t>(point.z, scale.x);
  auto row = [&](int VInt3::*c) {
    return add(add(mul<int64_t>(axis_x.*c, px), mul<int64_t>(axis_y.*c, py)), mul<int64_t>(axis_z.*c, pz));
  };
  return {add(trans.x, Low32(Divide(row(&VInt3::x), int64_t{1000000}))), add(trans.y, Low32(Divide(row(&VInt3::y), int64_t{1000000}))),
          add(trans.z, Low32(Divide(row(&VInt3::z), int64_t{1000000})))};
}
VInt3 IntMath::Transform(const VInt3& point, const VInt3& forward, const VInt3& trans) {
  // Only the x axis is derived; up and forward are used as given, so a tilted forward produces a
  // skewed frame.
  return Transform(point, VInt3::Cross(VInt3::up, forward), VInt3::up, forward, trans);
}
VInt3 IntMath::Transform(const VInt3& point, const VInt3& forward, const VInt3& trans, const VInt3& scale) {
  return Transform(point, VInt3::Cross(VInt3::up, forward), VInt3::up, forward, trans, scale);
}

void IntMath::SegvecToLinegen(const VInt2& segSrc, const VInt2& segVec, int64_t& a, int64_t& b, int64_t& c) {
  // Coefficients of a*x + b*y + c = 0. Start (0, 1) with vector (2, 0) gives 0, -2, 2, which is
  // the line y = 1.
  a = segVec.y;
  b = -int64_t{segVec.x};
  c = sub(mul<int64_t>(segVec.x, segSrc.y), mul<int64_t>(segSrc.x, segVec.y));
}

bool IntMath::IsPointOnSegment(const VInt2& segSrc, const VInt2& segVec, int64_t x, int64_t y) {
  const int64_t dx = sub<int64_t>(x, segSrc.x), dy = sub<int64_t>(y, segSrc.y);
  // A negative dot product means the point lies behind the start; the squared distance then bounds
  // the far end, inclusively.
  if (add(mul<int64_t>(dx, segVec.x), mul<int64_t>(dy, segVec.y)) < 0) return false;
  return add(mul(dx, dx), mul(dy, dy)) <= segVec.sqrMagnitudeLong();
}

bool IntMath::IntersectSegment(const VInt2& seg1Src, const VInt2& seg1Vec, const VInt2& seg2Src,
                               const VInt2& seg2Vec, VInt2& interPoint) {
  const int64_t c1 = sub(mul<int64_t>(seg1Vec.x, seg1Src.y), mul<int64_t>(seg1Src.x, seg1Vec.y));
  const int64_t c2 = sub(mul<int64_t>(seg2Vec.x, seg2Src.y), mul<int64_t>(seg2Src.x, seg2Vec.y));
  const int64_t det = sub(mul<int64_t>(seg1Vec.x, seg2Vec.y), mul<int64_t>(seg1Vec.y, seg2Vec.x));
  // Parallel segments, and collinear ones that overlap, count as not intersecting.
  if (det == 0) {
    interPoint = VInt2::zero;
    return false;
  }
  // Solves both line equations by determinants. Start (0, 1) with vector (2, 0) and start (1, 0)
  // with vector (0, 2) give c1 = 2, c2 = -2, det = 4 and the point (1, 1). The range checks use
  // the rounded point, and interPoint is written even when they fail.
  const int64_t X = Divide(sub(mul<int64_t>(c1, seg2Vec.x), mul<int64_t>(c2, seg1Vec.x)), det);
  const int64_t Y = Divide(sub(mul<int64_t>(c1, seg2Vec.y), mul<int64_t>(c2, seg1Vec.y)), det);
  interPoint = {Low32(X), Low32(Y)};
  return IsPointOnSegment(seg1Src, seg1Vec, X, Y) && IsPointOnSegment(seg2Src, seg2Vec, X, Y);
}

bool IntMath::PointInPolygon(const VInt2& pnt, std::span<const VInt2> plg) {
  if (plg.size() < 3) return false;
  bool inside = false;
  for (size_t i = 0, j = plg.size() - 1; i < plg.size(); j = i++) {
    const VInt2& pi = plg[i];
    const VInt2& pj = plg[j];
    // The range is half-open in y, so a vertex shared by two edges is not counted twice and
    // horizontal edges are skipped; e is therefore not 0 below.
    if (!((pi.y <= pnt.y && pnt.y < pj.y) || (pj.y <= pnt.y && pnt.y < pi.y))) continue;
    const int e = sub(pj.y, pi.y);
    // Tests whether the edge crosses the point's height to its right, by cross-multiplying rather
    // than dividing. Multiplying by a negative e reverses the comparison.
    const int64_t L = mul<int64_t>(sub(pj.x, pi.x), sub(pnt.y, pi.y));
    const int64_t R = mul<int64_t>(sub(pnt.x, pi.x), e);
    if ((e > 0 && L > R) || (e < 0 && L < R)) inside = !inside;
  }
  return inside;
}

bool IntMath::SegIntersectPlg(const VInt2& segSrc, const VInt2& segVec, std::span<const VInt2> plg,
                              VInt2& nearPoint, VInt2& projectVec) {
  nearPoint = VInt2::zero;
  projectVec = VInt2::zero;
  if (plg.size() < 2) return false;
  bool hit = false;
  size_t edge = 0;
  int64_t best = 0;
  for (size_t i = 0; i < plg.size(); ++i) {
    const VInt2& a = plg[i];
    const VInt2& b = plg[(i + 1) % plg.size()];
    VInt2 p;
    if (!IntersectSegment(segSrc, segVec, a, b - a, p)) continue;
    const int64_t d = (p - segSrc).sqrMagnitudeLong();
    // Strictly less, so at equal distances the earlier edge wins.
    if (!hit || d < best) {
      hit = true;
      best = d;
      edge = i;
      nearPoint = p;
    }
  }
  if (!hit) return false;
  // A zero-length edge has determinant 0 and cannot be hit, so the chosen edge has length to
  // divide by.
  VInt2 e = plg[(edge + 1) % plg.size()] - plg[edge];
  // The part of the segment beyond the hit is projected onto the edge: (3, 4) on edge (10, 0)
  // gives dot 30, squared length 100 and result (3, 0).
  const VInt2 v = (segSrc + segVec) - nearPoint;
  int64_t dot = add(mul<int64_t>(e.x, v.x), mul<int64_t>(e.y, v.y));
  if (dot < 0) {
    dot = neg(dot);
    // Negating both the edge and the dot product leaves the projection unchanged.
    e = -e;
  }
  const int64_t len2 = e.sqrMagnitudeLong();
  projectVec = {Low32(Divide(mul<int64_t>(e.x, dot), len2)), Low32(Divide(mul<int64_t>(e.y, dot), len2))};
  return true;
}

}  // namespace GameLogic
