#pragma once
// An oriented box. The corners, axes, projection ends and bounding box are kept up to date from
// the centre, face and sizes, so tests against the box do not recompute them.
#include <array>

#include "fixedmath/FixedVector.h"

namespace GameLogic {

struct FixedRect;
struct FixedCircle;

class FixedObb {
 public:
  FixedObb() : FixedObb(FixedVector::Zero, FixedNumber::Zero, FixedNumber::Zero, FixedNumber::Zero) {}
  FixedObb(const FixedVector& _center, FixedNumber _face, FixedNumber _sizeX, FixedNumber _sizeY);

  const FixedVector& Center() const { return center; }
  // Writing an equal value does nothing; a different one recomputes the derived data.
  void SetCenter(const FixedVector& v);
  FixedNumber Face() const { return face; }
  void SetFace(FixedNumber v);
  FixedNumber SizeX() const { return sizeX; }
  FixedNumber SizeY() const { return sizeY; }
  const std::array<FixedVector, 4>& Corners() const { return corners; }
  const std::array<FixedVector, 2>& Axes() const { return axes; }
  const std::array<FixedNumber, 2>& MinProjLen() const { return minProjLen; }
  const std::array<FixedNumber, 2>& MaxProjLen() const { return maxProjLen; }
  const FixedVector& MinAabbPoint() const { return minAabbPoint; }
  const FixedVector& MaxAabbPoint() const { return maxAabbPoint; }

  void UpdateInternal();
  // Touching counts as overlapping.
  bool IsIntersectObb(const FixedObb& other) const;
  // No separation on either of this box's own axes.
  bool TestOtherObb(const FixedObb& other) const;
  bool IsIntersectRect(const FixedRect& rect) const;
  bool IsIntersectCircle(const FixedCircle& circle) const;

 private:
  FixedVector center;
  FixedNumber face;
  FixedNumber sizeX;
  FixedNumber sizeY;
  std::array<FixedVector, 4> corners;
  std::array<FixedVector, 2> axes;
  std::array<FixedNumber, 2> minProjLen;
  std::array<FixedNumber, 2> maxProjLen;
  FixedVector minAabbPoint;
  FixedVector maxAabbPoint;
};

}  // namespace GameLogic
