/*
 * Circle overlap tests that compare squared distances or pass the work to FixedObb, plus a random
 * point picker.
 */
#include "fixedmath/FixedCircle.h"

#include <random>

#include "fixedmath/FixedObb.h"
#include "fixedmath/FixedRect.h"

namespace GameLogic {

bool FixedCircle::IsIntersectCircle(const FixedCircle& other) const {
  const FixedNumber reach = radius + other.radius;
  // Comparing squares needs no square root, but relies on reach not being negative.
  return (other.center - center).GetLengthSqr() <= reach * reach;
}
bool FixedCircle::IsIntersectObb(const FixedObb& obb) const { return obb.IsIntersectCircle(*this); }
bool FixedCircle::IsIntersectRect(const FixedRect& rect) const { return rect.obb_internal.IsIntersectCircle(*this); }

FixedVector FixedCircle::GetRandomPosInside() const {
  static std::mt19937 rng(std::random_device{}());
  std::uniform_int_distribution<int> draw(0, 199);
  const int a = draw(rng), b = draw(rng);
  const FixedNumber fa(a / 100.0f - 1.0f), fb(b / 100.0f - 1.0f);
  const FixedNumber rx = radius * fa;
  // Half the chord at rx limits y: with radius 10 and a = 150, rx is 5 and the limit is sqrt(75),
  // about 8.66.
  const FixedNumber ry = FixedNumber::Sqrt(radius * radius - rx * rx) * fb;
  return center + FixedVector(rx, ry);
}

}  // namespace GameLogic
