/*
 * Computes lengths, directions, rotations, products and blends of 3D integer vectors. The integer
 * path takes roots and quotients through IntMath and narrows the results back to components, while
 * a separate group of members and operators works in float or double and rounds halves to even.
 * RotateY and MoveTowards both finish with NormalizeTo, which changes its vector in place, so they
 * apply it to local values.
 */
#include "fixedmath/VInt3.h"

#include <algorithm>
#include <cmath>

#include "fixedmath/IntMath.h"
#include "fixedmath/VInt.h"
#include "fixedmath/Wrap.h"

namespace GameLogic {

using namespace wrap;

namespace {
int RoundEven(double v) { return roundHalfEven<int>(v); }
// A quotient too large for an int keeps its low 32 bits instead of saturating.
int Low32(int64_t v) { return static_cast<int>(v); }
}  // namespace

VInt3::VInt3(engine::Vector3 v) : x(VInt(v.x).i), y(VInt(v.y).i), z(VInt(v.z).i) {}

int64_t VInt3::sqrMagnitudeLong() const {
  return add(add(mul<int64_t>(x, x), mul<int64_t>(y, y)), mul<int64_t>(z, z));
}
int64_t VInt3::sqrMagnitudeLong2D() const { return add(mul<int64_t>(x, x), mul<int64_t>(z, z)); }
int VInt3::unsafeSqrMagnitude() const { return add(add(mul(x, x), mul(y, y)), mul(z, z)); }
double VInt3::sqrMagnitude() const {
  const double dx = x, dy = y, dz = z;
  return dx * dx + dy * dy + dz * dz;
}
int VInt3::magnitude() const { return IntMath::Sqrt(sqrMagnitudeLong()); }
int VInt3::magnitude2D() const { return IntMath::Sqrt(sqrMagnitudeLong2D()); }
// The result is in world units, whereas safeMagnitude() stays in thousandths: (3000, 4000, 0)
// gives about 5 here and 5000 there.
float VInt3::worldMagnitude() const { return static_cast<float>(std::sqrt(sqrMagnitude())) * PrecisionFactor; }
float VInt3::safeMagnitude() const { return static_cast<float>(std::sqrt(sqrMagnitude())); }
float VInt3::safeSqrMagnitude() const {
  const float fx = x * PrecisionFactor, fy = y * PrecisionFactor, fz = z * PrecisionFactor;
  return fx * fx + fy * fy + fz * fz;
}
int64_t VInt3::XZSqrMagnitude(const VInt3& rhs) const {
  // The differences are taken in 32 bits and only then widened, so the points must lie less than
  // 2^31 apart on each axis.
  const int64_t dx = sub(x, rhs.x), dz = sub(z, rhs.z);
  return add(mul(dx, dx), mul(dz, dz));
}
// The minimum int has no positive counterpart and stays negative.
VInt3 VInt3::abs() const { return {x < 0 ? neg(x) : x, y < 0 ? neg(y) : y, z < 0 ? neg(z) : z}; }
VInt3& VInt3::DivBy2() {
  x >>= 1;
  y >>= 1;
  z >>= 1;
  return *this;
}

VInt3& VInt3::NormalizeTo(int newMagn) {
  // Working at 100 times the scale keeps short vectors accurate: (1, 1, 0) has root 141 instead of
  // 1, so a length of 1000 gives (709, 709, 0) and not (1000, 1000, 0).
  const int x100 = mul(x, 100), y100 = mul(y, 100), z100 = mul(z, 100);
  const int64_t s = add(add(mul<int64_t>(x100, x100), mul<int64_t>(y100, y100)), mul<int64_t>(z100, z100));
  if (s == 0) return *this;
  const int64_t len = IntMath::Sqrt(s);
  x = Low32(IntMath::Divide(mul<int64_t>(x100, newMagn), len));
  y = Low32(IntMath::Divide(mul<int64_t>(y100, newMagn), len));
  z = Low32(IntMath::Divide(mul<int64_t>(z100, newMagn), len));
  return *this;
}

int64_t VInt3::Normalize() {
  // len carries the factor 128, which the 128000 below cancels, leaving 1000. For (3, 4, 0) len is
  // 640, the vector becomes (600, 800, 0) and 5 is returned.
  const int64_t x128 = mul<int64_t>(x, 128), y128 = mul<int64_t>(y, 128), z128 = mul<int64_t>(z, 128);
  const int64_t s = add(add(mul(x128, x128), mul(y128, y128)), mul(z128, z128));
  if (s == 0) return 0;
  const int64_t len = IntMath::Sqrt(s);
  x = Low32(IntMath::Divide(mul<int64_t>(x, 128000), len));
  y = Low32(IntMath::Divide(mul<int64_t>(y, 128000), len));
  z = Low32(IntMath::Divide(mul<int64_t>(z, 128000), len));
  return len / 128;
}

VInt3 VInt3::RotateY(const VFactor& radians) const {
  VFactor s, c;
  IntMath::sincos(s, c, radians);
  // Sine and cosine may have different denominators, so each term is multiplied by the other's and
  // both sums are divided by the shared product. With sine 1 and cosine 0, (0, 0, 1000) turns into
  // (1000, 0, 0).
  const int64_t D = mul(c.den, s.den);
  const int64_t nx = IntMath::Divide(add(mul(mul<int64_t>(x, c.nom), s.den), mul(mul<int64_t>(z, s.nom), c.den)), D);
  const int64_t nz = IntMath::Divide(sub(mul(mul<int64_t>(z, c.nom), s.den), mul(mul<int64_t>(x, s.nom), c.den)), D);
  // Height is discarded before normalising, so a purely vertical vector gives the zero vector.
  VInt3 r(Low32(nx), 0, Low32(nz));
  return r.NormalizeTo(1000);
}
// Degrees times pi/180 as one fraction: 90 gives 2827440/1800000, or 1.5708. The product wraps
// beyond 68356 degrees.
VInt3 VInt3::RotateY(int degree) const { return RotateY(VFactor(mul(degree, 31416), 1800000)); }

int VInt3::GetHashCode() const { return mul(x, 73856093) ^ mul(y, 19349663) ^ mul(z, 83492791); }
std::string VInt3::ToString() const {
  return "( " + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
}

int VInt3::Dot(const VInt3& l, const VInt3& r) { return add(add(mul(l.x, r.x), mul(l.y, r.y)), mul(l.z, r.z)); }
int64_t VInt3::DotLong(const VInt3& l, const VInt3& r) {
  return add(add(mul<int64_t>(l.x, r.x), mul<int64_t>(l.y, r.y)), mul<int64_t>(l.z, r.z));
}
int64_t VInt3::DotXZLong(const VInt3& l, const VInt3& r) { return add(mul<int64_t>(l.x, r.x), mul<int64_t>(l.z, r.z)); }
// Two factors in thousandths give millionths, so dividing by 1000 restores the scale: right cross
// up is (0, 0, 1000). The products wrap at 32 bits, which leaves ample room for directions of
// length 1000 but not for large positions.
VInt3 VInt3::Cross(const VInt3& l, const VInt3& r) {
  return {IntMath::Divide(sub(mul(l.y, r.z), mul(l.z, r.y)), 1000),
          IntMath::Divide(sub(mul(l.z, r.x), mul(l.x, r.z)), 1000),
          IntMath::Divide(sub(mul(l.x, r.y), mul(l.y, r.x)), 1000)};
}
VInt3 VInt3::MoveTowards(const VInt3& from, const VInt3& to, int dt) {
  VInt3 d = to - from;
  // Returning the target itself when it is within reach prevents overshoot and makes arrival
  // exact. Otherwise a step of 1000 from the origin towards (3000, 0, 4000) ends at (600, 0, 800).
  if (d.sqrMagnitudeLong() <= int64_t{mul(dt, dt)}) return to;
  return from + d.NormalizeTo(dt);
}
VInt3 VInt3::Lerp(const VInt3& a, const VInt3& b, const VFactor& f) {
  // f is not clamped, so values outside 0 to 1 extrapolate. From 1000 to 2000 at 1/4 the result is
  // 1250.
  auto one = [&](int ac, int bc) { return add(ac, Low32(IntMath::Divide(mul<int64_t>(sub(bc, ac), f.nom), f.den))); };
  return {one(a.x, b.x), one(a.y, b.y), one(a.z, b.z)};
}
VInt3 VInt3::Lerp(const VInt3& a, const VInt3& b, int factorNom, int factorDen) {
  // Unlike the VFactor overload, the product stays in 32 bits, so the difference times factorNom
  // must fit an int.
  auto one = [&](int ac, int bc) { return add(ac, IntMath::Divide(mul(sub(bc, ac), factorNom), factorDen)); };
  return {one(a.x, b.x), one(a.y, b.y), one(a.z, b.z)};
}
VInt3 VInt3::Lerp(const VInt3& a, const VInt3& b, float f) {
  auto one = [&](int ac, int bc) {
    const float l = (1.0f - f) * static_cast<float>(ac), r = f * static_cast<float>(bc);
    // Each weighted term is rounded before the sum: 3 and 5 at 0.5 give 2 + 2 = 4.
    return add(RoundEven(l), RoundEven(r));
  };
  return {one(a.x, b.x), one(a.y, b.y), one(a.z, b.z)};
}
float VInt3::Angle(const VInt3& lhs, const VInt3& rhs) {
  double c = static_cast<double>(Dot(lhs, rhs)) /
             (static_cast<double>(lhs.magnitude()) * static_cast<double>(rhs.magnitude()));
  // A zero vector makes the quotient 0/0; a cosine of 1 turns that into angle 0.
  if (std::isnan(c)) c = 1;
  // Integer lengths are rounded, so the quotient can leave the range of acos: (1, 1, 0) with
  // itself gives 2 / (1 * 1) = 2.
  c = std::clamp(c, -1.0, 1.0);
  return static_cast<float>(std::acos(c));
}
VFactor VInt3::AngleInt(const VInt3& lhs, const VInt3& rhs) {
  // The cosine is passed on as an undivided fraction, dot product over product of lengths.
  return IntMath::acos(Dot(lhs, rhs), mul<int64_t>(lhs.magnitude(), rhs.magnitude()));
}

VInt3 operator+(const VInt3& a, const VInt3& b) { return {add(a.x, b.x), add(a.y, b.y), add(a.z, b.z)}; }
VInt3 operator-(const VInt3& a, const VInt3& b) { return {sub(a.x, b.x), sub(a.y, b.y), sub(a.z, b.z)}; }
VInt3 operator-(const VInt3& a) { return {neg(a.x), neg(a.y), neg(a.z)}; }
VInt3 operator*(const VInt3& a, int n) { return {mul(a.x, n), mul(a.y, n), mul(a.z, n)}; }
// Nothing is divided by 1000 here, so 1000 times 1000 gives 1000000.
VInt3 operator*(const VInt3& a, const VInt3& b) { return {mul(a.x, b.x), mul(a.y, b.y), mul(a.z, b.z)}; }
VInt3 operator*(const VInt3& a, float f) {
  auto one = [f](int c) { return RoundEven(static_cast<double>(static_cast<float>(c) * f)); };
  return {one(a.x), one(a.y), one(a.z)};
}
VInt3 operator/(const VInt3& a, float f) {
  // With f zero, a nonzero component becomes infinite and saturates, and a zero one becomes NaN
  // and rounds to 0.
  auto one = [f](int c) { return RoundEven(static_cast<double>(static_cast<float>(c) / f)); };
  return {one(a.x), one(a.y), one(a.z)};
}
VInt3 operator*(const VInt3& a, double d) {
  // A double holds any int exactly, whereas the float overloads can lose low bits of components
  // beyond 2^24.
  auto one = [d](int c) { return RoundEven(static_cast<double>(c) * d); };
  return {one(a.x), one(a.y), one(a.z)};
}
VInt3 operator*(const VInt3& a, engine::Vector3 v) {
  auto one = [](int c, float m) { return RoundEven(static_cast<double>(static_cast<float>(c) * m)); };
  return {one(a.x, v.x), one(a.y, v.y), one(a.z, v.z)};
}

}  // namespace GameLogic
