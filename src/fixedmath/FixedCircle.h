#pragma once
// A circle of FixedNumbers.
#include "fixedmath/FixedVector.h"

namespace GameLogic {

class FixedObb;
struct FixedRect;

struct FixedCircle {
  FixedVector center;
  FixedNumber radius;

  FixedCircle() = default;
  FixedCircle(const FixedVector& _center, FixedNumber _radius) : center(_center), radius(_radius) {}

  // Touching counts as overlapping.
  bool IsIntersectCircle(const FixedCircle& other) const;
  bool IsIntersectObb(const FixedObb& obb) const;
  bool IsIntersectRect(const FixedRect& rect) const;
  // A random point inside: x on a 0.01 grid of the radius from -1 to 0.99, y within the chord.
  // The library's only non-deterministic operation.
  FixedVector GetRandomPosInside() const;
};

}  // namespace GameLogic
