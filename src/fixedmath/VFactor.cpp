/*
 * Does the arithmetic, ordering and rounding of 64-bit fractions without bringing them to lowest
 * terms. Sums and comparisons use cross products that wrap at 64 bits, so terms grow as operations
 * are chained, and strip() can shorten them between steps. The ordering operators funnel into two
 * Compare templates that allow for negative denominators. Scaling an int or a vector hands the two
 * terms to IntMath::Divide as multiplier and divisor.
 */
#include "fixedmath/VFactor.h"

#include "fixedmath/FloatText.h"
#include "fixedmath/IntMath.h"
#include "fixedmath/Wrap.h"

namespace GameLogic {

using namespace wrap;

int VFactor::roundInt() const { return static_cast<int>(IntMath::Divide(nom, den)); }
// Drops the fraction where roundInt() rounds it: 7/2 gives 3 here and 4 there.
int VFactor::integer() const { return static_cast<int>(div(nom, den)); }
// A zero denominator gives infinity or NaN here, not the 0 of the integer conversions.
float VFactor::single() const { return static_cast<float>(static_cast<double>(nom) / static_cast<double>(den)); }
void VFactor::strip() {
  // With both terms negative the masked values never shrink; 63 halvings bring any positive term
  // to zero, so the loop stops there instead of running forever.
  for (int i = 0; i < 63 && (nom & mask_) > upper_ && (den & mask_) > upper_; ++i) {
    // Both terms shift together, so the ratio holds except for the bits dropped: 50331649/33554432
    // becomes 12582912/8388608 after two rounds.
    nom >>= 1;
    den >>= 1;
  }
}
int VFactor::GetHashCode() const {
  const uint64_t n = static_cast<uint64_t>(nom), d = static_cast<uint64_t>(den);
  return static_cast<int>(static_cast<uint32_t>(n ^ (n >> 32)) * 31u + static_cast<uint32_t>(d ^ (d >> 32)));
}
std::string VFactor::ToString() const { return FloatText(single()); }

// The result keeps the full product as denominator: 1/2 + 1/2 gives 4/4.
VFactor operator+(const VFactor& a, const VFactor& b) {
  return {add(mul(a.nom, b.den), mul(b.nom, a.den)), mul(a.den, b.den)};
}
VFactor operator-(const VFactor& a, const VFactor& b) {
  return {sub(mul(a.nom, b.den), mul(b.nom, a.den)), mul(a.den, b.den)};
}
VFactor operator+(const VFactor& a, int64_t n) { return {add(a.nom, mul(n, a.den)), a.den}; }
VFactor operator-(const VFactor& a, int64_t n) { return {sub(a.nom, mul(n, a.den)), a.den}; }
VFactor operator*(const VFactor& a, int64_t n) { return {mul(a.nom, n), a.den}; }
// The divisor goes into the denominator, so a negative n leaves the sign there.
VFactor operator/(const VFactor& a, int64_t n) { return {a.nom, mul(a.den, n)}; }
VFactor operator-(const VFactor& a) { return {neg(a.nom), a.den}; }
bool operator==(const VFactor& a, int64_t n) { return a.nom == mul(n, a.den); }

namespace {
// Compares the cross products, reversed when exactly one denominator is not positive.
template <class Cmp>
bool Compare(const VFactor& a, const VFactor& b, Cmp cmp) {
  const int64_t l = mul(a.nom, b.den), r = mul(b.nom, a.den);
  // Multiplying through by one negative denominator flips the order: for 1/-2 < 1/3 the products
  // are 3 and -2, and the swapped test -2 < 3 holds.
  return (a.den > 0) == (b.den > 0) ? cmp(l, r) : cmp(r, l);
}
template <class Cmp>
bool Compare(const VFactor& a, int64_t n, Cmp cmp) {
  // The integer counts as n/1, so only a.den can flip the order.
  const int64_t l = a.nom, r = mul(n, a.den);
  return a.den > 0 ? cmp(l, r) : cmp(r, l);
}
}  // namespace

bool operator<(const VFactor& a, const VFactor& b) { return Compare(a, b, std::less<>{}); }
bool operator>(const VFactor& a, const VFactor& b) { return Compare(a, b, std::greater<>{}); }
bool operator<=(const VFactor& a, const VFactor& b) { return Compare(a, b, std::less_equal<>{}); }
bool operator>=(const VFactor& a, const VFactor& b) { return Compare(a, b, std::greater_equal<>{}); }
bool operator<(const VFactor& a, int64_t n) { return Compare(a, n, std::less<>{}); }
bool operator>(const VFactor& a, int64_t n) { return Compare(a, n, std::greater<>{}); }
bool operator<=(const VFactor& a, int64_t n) { return Compare(a, n, std::less_equal<>{}); }
bool operator>=(const VFactor& a, int64_t n) { return Compare(a, n, std::greater_equal<>{}); }

VInt3 operator*(const VInt3& v, const VFactor& f) { return IntMath::Divide(v, f.nom, f.den); }
// Dividing passes the terms swapped, which multiplies by the reciprocal.
VInt3 operator/(const VInt3& v, const VFactor& f) { return IntMath::Divide(v, f.den, f.nom); }
VInt2 operator*(const VInt2& v, const VFactor& f) { return IntMath::Divide(v, f.nom, f.den); }
VInt2 operator/(const VInt2& v, const VFactor& f) { return IntMath::Divide(v, f.den, f.nom); }
// The product is formed in 64 bits and rounded once by the division: 3 * 1/2 gives 2.
int operator*(int i, const VFactor& f) { return static_cast<int>(IntMath::Divide(mul<int64_t>(i, f.nom), f.den)); }

}  // namespace GameLogic
