/*
 * Tests an axis-aligned rectangle against another by comparing intervals, and against boxes and
 * circles through its stored box. Move it through SetCenter: assigning the public centre directly
 * leaves the box behind.
 */
#include "fixedmath/FixedRect.h"

#include "fixedmath/FixedCircle.h"

namespace GameLogic {

FixedRect::FixedRect(const FixedVector& _center, FixedNumber _sizeX, FixedNumber _sizeY)
    : center(_center), sizeX(_sizeX), sizeY(_sizeY), obb_internal(_center, FixedNumber::Zero, _sizeX, _sizeY) {}

void FixedRect::SetCenter(const FixedVector& v) {
  if (v == center) return;
  center = v;
  obb_internal.SetCenter(v);
}

bool FixedRect::IsIntersectRect(const FixedRect& other) const {
  const FixedVector half(sizeX / 2, sizeY / 2), otherHalf(other.sizeX / 2, other.sizeY / 2);
  const FixedVector min = center - half, max = center + half;
  const FixedVector otherMin = other.center - otherHalf, otherMax = other.center + otherHalf;
  // Overlap means no gap on either axis; spans 0 to 2 and 2 to 4 pass because 2 < 2 is false.
  return !(otherMax.x < min.x || max.x < otherMin.x || otherMax.y < min.y || max.y < otherMin.y);
}

bool FixedRect::IsIntersectObb(const FixedObb& obb) const {
  return obb.TestOtherObb(obb_internal) && obb_internal.TestOtherObb(obb);
}

bool FixedRect::IsIntersectCircle(const FixedCircle& circle) const { return obb_internal.IsIntersectCircle(circle); }

}  // namespace GameLogic
