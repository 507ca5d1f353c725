#pragma once
// An axis-aligned rectangle; its box twin (face zero) follows the centre for the mixed tests.
#include "fixedmath/FixedObb.h"

namespace GameLogic {

struct FixedCircle;

struct FixedRect {
  FixedVector center;
  FixedNumber sizeX;
  FixedNumber sizeY;
  FixedObb obb_internal;

  FixedRect() = default;
  FixedRect(const FixedVector& _center, FixedNumber _sizeX, FixedNumber _sizeY);

  const FixedVector& Center() const { return center; }
  void SetCenter(const FixedVector& v);
  FixedNumber SizeX() const { return sizeX; }
  FixedNumber SizeY() const { return sizeY; }

  // Sharing an edge counts as overlapping.
  bool IsIntersectRect(const FixedRect& other) const;
  bool IsIntersectObb(const FixedObb& obb) const;
  bool IsIntersectCircle(const FixedCircle& circle) const;
};

}  // namespace GameLogic
