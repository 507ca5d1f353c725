/*
 * Implements 2D integer vector maths in which plain results wrap at 32 bits and the Long variants
 * widen the operands before multiplying. Lengths come from IntMath::Sqrt on 64-bit squares, and
 * normalising and clamping rescale the components by that length through IntMath::Divide.
 */
#include "fixedmath/VInt2.h"

#include "fixedmath/IntMath.h"
#include "fixedmath/VInt.h"
#include "fixedmath/Wrap.h"

namespace GameLogic {

using namespace wrap;

VInt2::VInt2(engine::Vector2 v) : x(VInt(v.x).i), y(VInt(v.y).i) {}

// A component of 46341, about 46 units, already squares past the int range and wraps; use
// sqrMagnitudeLong() for such lengths.
int VInt2::sqrMagnitude() const { return add(mul(x, x), mul(y, y)); }
int64_t VInt2::sqrMagnitudeLong() const { return add(mul<int64_t>(x, x), mul<int64_t>(y, y)); }
int VInt2::magnitude() const { return IntMath::Sqrt(sqrMagnitudeLong()); }

void VInt2::Normalize() {
  // The factor 100 gives the integer root two more digits: (3, 4) becomes (300, 400) with root
  // 500, and the result is (600, 800). Components beyond about 21 million wrap here.
  const int x100 = mul(x, 100), y100 = mul(y, 100);
  const int64_t s = add(mul<int64_t>(x100, x100), mul<int64_t>(y100, y100));
  if (s == 0) return;
  const int64_t len = IntMath::Sqrt(s);
  x = static_cast<int>(IntMath::Divide(mul<int64_t>(x100, 1000), len));
  y = static_cast<int>(IntMath::Divide(mul<int64_t>(y100, 1000), len));
}
VInt2 VInt2::normalized() const {
  VInt2 r = *this;
  r.Normalize();
  return r;
}
void VInt2::Min(const VInt2& r) {
  x = x < r.x ? x : r.x;
  y = y < r.y ? y : r.y;
}
void VInt2::Max(const VInt2& r) {
  x = x > r.x ? x : r.x;
  y = y > r.y ? y : r.y;
}
int VInt2::GetHashCode() const { return add(mul(x, 49157), mul(y, 98317)); }
std::string VInt2::ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

int VInt2::Dot(const VInt2& a, const VInt2& b) { return add(mul(a.x, b.x), mul(a.y, b.y)); }
int64_t VInt2::DotLong(const VInt2& a, const VInt2& b) { return add(mul<int64_t>(a.x, b.x), mul<int64_t>(a.y, b.y)); }
// Positive when b lies counterclockwise of a with y up, 0 when they are parallel: (1, 0) and (0,
// 1) give 1.
int64_t VInt2::DetLong(const VInt2& a, const VInt2& b) { return sub(mul<int64_t>(a.x, b.y), mul<int64_t>(a.y, b.x)); }

VInt2 VInt2::ClampMagnitude(const VInt2& v, int maxLength) {
  const int64_t sq = add(mul<int64_t>(v.x, v.x), mul<int64_t>(v.y, v.y));
  // Comparing squares avoids a root and returns short vectors unrounded. (3000, 4000) clamped to
  // 1000 has length 5000 and becomes (600, 800).
  if (sq <= mul<int64_t>(maxLength, maxLength)) return v;
  const int64_t len = IntMath::Sqrt(sq);
  return {static_cast<int>(IntMath::Divide(int64_t{mul(v.x, maxLength)}, len)),
          static_cast<int>(IntMath::Divide(int64_t{mul(v.y, maxLength)}, len))};
}
VInt2 VInt2::Rotate(const VInt2& v, int r) {
  // The remainder of a negative r is negative, so 4 is added before the second remainder: -1
  // becomes 3 and k is 12, the matrix that takes (1, 0) to (0, 1).
  const size_t k = static_cast<size_t>(((r % 4) + 4) % 4) * 4;
  return {add(mul(Rotations[k], v.x), mul(Rotations[k + 1], v.y)),
          add(mul(Rotations[k + 2], v.x), mul(Rotations[k + 3], v.y))};
}
VInt2 VInt2::Min(const VInt2& a, const VInt2& b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}; }
VInt2 VInt2::Max(const VInt2& a, const VInt2& b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y}; }
VInt2 VInt2::FromInt3XZ(const VInt3& o) { return {o.x, o.z}; }
// z travels in y, so a round trip through VInt2 brings the height back as 0.
VInt3 VInt2::ToInt3XZ(const VInt2& o) { return {o.x, 0, o.y}; }

VInt2 operator+(const VInt2& a, const VInt2& b) { return {add(a.x, b.x), add(a.y, b.y)}; }
VInt2 operator-(const VInt2& a, const VInt2& b) { return {sub(a.x, b.x), sub(a.y, b.y)}; }
VInt2 operator-(const VInt2& a) { return {neg(a.x), neg(a.y)}; }
VInt2 operator*(const VInt2& a, int n) { return {mul(a.x, n), mul(a.y, n)}; }

}  // namespace GameLogic
