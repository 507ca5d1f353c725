/*
 * Computes vector lengths, unit vectors and face directions through FixedNumber roots and the
 * FixedTriFunc functions.
 */
#include "fixedmath/FixedVector.h"

#include "fixedmath/FixedTriFunc.h"

namespace GameLogic {

FixedVector FixedVector::Normalized() const {
  const FixedNumber len = GetLength();
  if (len == FixedNumber::Zero) return Zero;
  return *this / len;
}
FixedNumber FixedVector::Distance(const FixedVector& pos) const { return (pos - *this).GetLength(); }
std::string FixedVector::ToString() const { return "[x=" + x.ToString() + ", y=" + y.ToString(); }
FixedVector FixedVector::Forward(FixedNumber face) { return {FixedTriFunc::Sin(face), FixedTriFunc::Cos(face)}; }
// Perpendicular to Forward: face 0 gives (0, 1) there and (1, 0) here.
FixedVector FixedVector::Right(FixedNumber face) { return {FixedTriFunc::Cos(face), -FixedTriFunc::Sin(face)}; }
FixedNumber FixedVector::Angle(const FixedVector& from, const FixedVector& to) {
  // Normalizing makes the dot product the cosine; a zero vector makes it 0.
  return FixedTriFunc::Acos_Angle(from.Normalized().Dot(to.Normalized()));
}

}  // namespace GameLogic
