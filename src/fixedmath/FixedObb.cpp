/*
 * Keeps a box's derived geometry in step with its centre, face and sizes, and tests overlap from
 * it. The constructor and both setters end in UpdateInternal, which derives axes, then corners,
 * then projections and bounds, each from the one before. Box pairs are tested by separating axes,
 * while a circle is moved into the box's own frame.
 */
#include "fixedmath/FixedObb.h"

#include "fixedmath/FixedCircle.h"
#include "fixedmath/FixedRect.h"
#include "fixedmath/FixedTriFunc.h"

namespace GameLogic {

FixedObb::FixedObb(const FixedVector& _center, FixedNumber _face, FixedNumber _sizeX, FixedNumber _sizeY)
    : center(_center), face(_face), sizeX(_sizeX), sizeY(_sizeY) {
  UpdateInternal();
}

void FixedObb::SetCenter(const FixedVector& v) {
  if (v == center) return;
  center = v;
  UpdateInternal();
}
void FixedObb::SetFace(FixedNumber v) {
  if (v == face) return;
  face = v;
  UpdateInternal();
}

void FixedObb::UpdateInternal() {
  const FixedNumber c = FixedTriFunc::Cos(face), s = FixedTriFunc::Sin(face);
  // With y pointing up, a positive face turns the box clockwise: at 90 degrees the first axis is
  // (0, -1).
  axes[0] = {c, -s};
  axes[1] = {s, c};
  const FixedVector hx = axes[0] * (sizeX / 2), hy = axes[1] * (sizeY / 2);
  corners[0] = center - hx - hy;
  corners[1] = center + hx - hy;
  corners[2] = center + hx + hy;
  corners[3] = center - hx + hy;
  // With non-negative sizes, corner 0 is the low end on both axes and corner 2 the high end, so
  // two projections per axis suffice.
  minProjLen[0] = axes[0].Dot(corners[0]);
  maxProjLen[0] = axes[0].Dot(corners[2]);
  minProjLen[1] = axes[1].Dot(corners[0]);
  maxProjLen[1] = axes[1].Dot(corners[2]);
  minAabbPoint = maxAabbPoint = corners[0];
  for (int i = 1; i < 4; ++i) {
    const FixedVector& p = corners[i];
    // The else is sound because both bounds start at corner 0: a point below the minimum cannot
    // also exceed the maximum.
    if (p.x < minAabbPoint.x) minAabbPoint.x = p.x;
    else if (p.x > maxAabbPoint.x) maxAabbPoint.x = p.x;
    if (p.y < minAabbPoint.y) minAabbPoint.y = p.y;
    else if (p.y > maxAabbPoint.y) maxAabbPoint.y = p.y;
  }
}

// Two boxes are apart when one of their four axes separates them, and each call tries just two.
bool FixedObb::IsIntersectObb(const FixedObb& other) const { return TestOtherObb(other) && other.TestOtherObb(*this); }

bool FixedObb::TestOtherObb(const FixedObb& other) const {
  for (int i = 0; i < 2; ++i) {
    FixedNumber lo = axes[i].Dot(other.corners[0]), hi = lo;
    for (int k = 1; k < 4; ++k) {
      const FixedNumber p = axes[i].Dot(other.corners[k]);
      if (p < lo) lo = p;
      else if (p > hi) hi = p;
    }
    if (maxProjLen[i] < lo || hi < minProjLen[i]) return false;
  }
  return true;
}

bool FixedObb::IsIntersectRect(const FixedRect& rect) const { return IsIntersectObb(rect.obb_internal); }

bool FixedObb::IsIntersectCircle(const FixedCircle& circle) const {
  const FixedVector d = circle.center - center;
  const FixedNumber c = FixedTriFunc::Cos(face), s = FixedTriFunc::Sin(face);
  const FixedVector p(FixedNumber::Abs(c * d.x - s * d.y), FixedNumber::Abs(s * d.x + c * d.y));
  const FixedVector q = p - FixedVector(sizeX / 2, sizeY / 2);
  // What is left is the gap from the box to the circle's centre, zero inside. For a 4 by 2 box at
  // face zero and an offset of (5, 5), the gap is (3, 4), so radius 5 just touches.
  const FixedVector m(FixedNumber::Max(q.x, FixedNumber::Zero), FixedNumber::Max(q.y, FixedNumber::Zero));
  return m.GetLengthSqr() <= circle.radius * circle.radius;
}

}  // namespace GameLogic
