/*
 * Pins the fixed-point 2D vector, circle, rectangle and oriented box to exact results: values are
 * whole multiples of 1/65536, so equality needs no tolerance. Vector arithmetic comes first, then
 * the data a box derives from its centre, facing and size, then the overlap tests between shapes,
 * which depend on that derived data. Random points in a circle have no fixed expected value, so
 * they are held to bounds and to a grid instead.
 */
#include <gtest/gtest.h>

#include <set>

#include "LogCapture.h"
#include "fixedmath/FixedCircle.h"
#include "fixedmath/FixedObb.h"
#include "fixedmath/FixedRect.h"
#include "fixedmath/FixedSceneBlock.h"

using namespace GameLogic;

namespace {

// Takes the stored bits, where 65536 stands for 1, so a test can name a value that no short
// decimal gives, such as 102943 for a quarter turn in radians.
FixedNumber Raw(int64_t bits) { return FixedNumber::FromBits(bits); }
FixedVector V(int x, int y) { return FixedVector(x, y); }

TEST(FixedVector, Operations) {
  fixedtest::LogCapture log;
  // 3/5 and 4/5 are cut, not rounded: 0.6 * 65536 = 39321.6 becomes 39321 and 0.8 * 65536 =
  // 52428.8 becomes 52428.
  EXPECT_EQ(FixedVector(3, 4).Normalized(), FixedVector(Raw(39321), Raw(52428)));
  FixedVector v(3, 4);
  v.Normalize();
  EXPECT_EQ(v, FixedVector(Raw(39321), Raw(52428)));
  EXPECT_EQ(FixedVector::Zero.Normalized(), FixedVector::Zero);
  EXPECT_TRUE(log.lines.empty());  // the zero vector normalises silently

  // Facing 0 looks along +y with +x on its right, the convention the box axes below rely on.
  EXPECT_EQ(FixedVector::Forward(FixedNumber::Zero), V(0, 1));
  EXPECT_EQ(FixedVector::Right(FixedNumber::Zero), V(1, 0));
  struct Angle { FixedVector from, to; int degrees; };
  // The second pair has lengths 2 and 3, so the angle must not depend on the length of either
  // vector.
  for (Angle a : {Angle{V(1, 0), V(0, 1), 90}, {V(2, 0), V(0, 3), 90}, {V(1, 0), V(1, 0), 0}, {V(1, 0), V(-1, 0), 180}})
    EXPECT_EQ(FixedVector::Angle(a.from, a.to), FixedNumber(a.degrees)) << a.from.ToString();

  EXPECT_EQ(V(1, 2).ToString(), "[x=1, y=2");
  EXPECT_EQ(V(3, 4).GetLength(), FixedNumber(5));
  EXPECT_EQ(V(0, 0).Distance(V(3, 4)), FixedNumber(5));
  EXPECT_EQ(V(1, 2).Dot(V(3, 4)), FixedNumber(11));
  EXPECT_EQ(V(1, 2) * FixedNumber(2), V(2, 4));
  EXPECT_EQ(FixedVector(1.5f, -0.5f), FixedVector(Raw(98304), Raw(-32768)));
  EXPECT_EQ(-V(1, 2) + V(1, 2) - V(0, 0), FixedVector::Zero);
  EXPECT_EQ(V(1, 2).GetHashCode(), V(1, 2).GetHashCode());

  EXPECT_EQ(V(1, 2) / FixedNumber::Zero, FixedVector::Zero);
  // The capture has been open since the top of the test, so this also proves that no earlier
  // operation divided by zero.
  EXPECT_EQ(log.Count("/0"), 2);  // once per component
}

TEST(FixedObb, DerivedDataFollowsCentreFaceAndSize) {
  const FixedObb box(FixedVector::Zero, FixedNumber::Zero, FixedNumber(2), FixedNumber(4));
  EXPECT_EQ(box.Axes()[0], V(1, 0));
  EXPECT_EQ(box.Axes()[1], V(0, 1));
  // The corners start at the minimum point and go counter-clockwise, half of width 2 and half of
  // height 4 from the centre.
  const FixedVector corners[] = {V(-1, -2), V(1, -2), V(1, 2), V(-1, 2)};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(box.Corners()[i], corners[i]) << i;
  EXPECT_EQ(box.MinProjLen()[0], FixedNumber(-1));
  EXPECT_EQ(box.MaxProjLen()[0], FixedNumber(1));
  EXPECT_EQ(box.MinProjLen()[1], FixedNumber(-2));
  EXPECT_EQ(box.MaxProjLen()[1], FixedNumber(2));
  EXPECT_EQ(box.MinAabbPoint(), V(-1, -2));
  EXPECT_EQ(box.MaxAabbPoint(), V(1, 2));

  // 102943 is pi/2 cut to 1/65536. A growing facing turns clockwise, so the first axis swings from
  // +x to -y, and the bounding box swaps its half sizes: the minimum goes from (-1, -2) to (-2,
  // -1).
  const FixedObb turned(FixedVector::Zero, Raw(102943), FixedNumber(2), FixedNumber(4));
  EXPECT_EQ(turned.Axes()[0], V(0, -1));
  EXPECT_EQ(turned.Axes()[1], V(1, 0));
  EXPECT_EQ(turned.MinAabbPoint(), V(-2, -1));

  FixedObb moved = box;
  moved.SetCenter(V(5, 0));
  EXPECT_EQ(moved.Corners()[0], V(4, -2));
  moved.SetFace(Raw(102943));
  EXPECT_EQ(moved.Axes()[0], V(0, -1));
}

// A box subclass cannot watch the update, so the proof that an equal write skips it is a box
// whose derived data no longer matches its inputs: an equal write must leave that stale data.
TEST(FixedObb, WritingTheSameCentreOrFaceRecomputesNothing) {
  FixedObb box(V(0, 0), FixedNumber::Zero, FixedNumber(2), FixedNumber(2));
  FixedObb stale = box;
  stale.SetCenter(V(3, 3));  // recomputed: corners around (3, 3)
  const auto before = stale.Corners();
  stale.SetCenter(V(3, 3));
  stale.SetFace(FixedNumber::Zero);
  EXPECT_EQ(stale.Corners(), before);
  // A quarter turn puts a square back on the same four points, but in another order, so comparing
  // the arrays still shows that the corners were recomputed.
  stale.SetFace(Raw(102943));
  EXPECT_NE(stale.Corners(), before);
}

TEST(FixedShapes, OverlapTestsCountTouching) {
  const FixedRect unit(V(0, 0), FixedNumber(2), FixedNumber(2));
  const FixedObb unitBox(V(0, 0), FixedNumber::Zero, FixedNumber(2), FixedNumber(2));
  // A square turned 45 degrees off the box's corner: the box's own axes see overlap, only the
  // turned square's axes separate them.
  const FixedObb diamondFar(V(2, 2), FixedNumber::AngleToRadian(FixedNumber(45)), FixedNumber(2), FixedNumber(2));
  // For the last two cases: the turned square reaches sqrt(2) from (2, 2), down to about 0.59 on x
  // and y, which is inside the box's limit of 1. Along the diagonal the box ends at about 1.41
  // while the square starts at 2.83 - 1 = 1.83, and that gap decides the full test.
  struct Case { const char* what; bool got, want; };
  const Case cases[] = {
      {"rects sharing an edge", unit.IsIntersectRect(FixedRect(V(2, 0), FixedNumber(2), FixedNumber(2))), true},
      {"rects apart", unit.IsIntersectRect(FixedRect(V(3, 0), FixedNumber(2), FixedNumber(2))), false},
      {"circles touching", FixedCircle(V(0, 0), FixedNumber(1)).IsIntersectCircle(FixedCircle(V(3, 0), FixedNumber(2))), true},
      {"circles apart", FixedCircle(V(0, 0), FixedNumber(1)).IsIntersectCircle(FixedCircle(V(3, 1), FixedNumber(2))), false},
      {"circle on a box side", unitBox.IsIntersectCircle(FixedCircle(V(2, 0), FixedNumber(1))), true},
      {"circle off a box corner", unitBox.IsIntersectCircle(FixedCircle(V(2, 2), FixedNumber(1))), false},
      {"circle via rect", FixedCircle(V(0, 2), FixedNumber(1)).IsIntersectRect(unit), true},
      {"circle via obb", FixedCircle(V(0, 3), FixedNumber(1)).IsIntersectObb(unitBox), false},
      {"boxes sharing an edge", unitBox.IsIntersectObb(FixedObb(V(2, 0), FixedNumber::Zero, FixedNumber(2), FixedNumber(2))), true},
      {"box vs rect", unitBox.IsIntersectRect(FixedRect(V(0, 2), FixedNumber(2), FixedNumber(2))), true},
      {"rect vs box", unit.IsIntersectObb(FixedObb(V(0, 4), FixedNumber::Zero, FixedNumber(2), FixedNumber(2))), false},
      {"rect vs circle", unit.IsIntersectCircle(FixedCircle(V(0, 0), FixedNumber(5))), true},
      {"half test of A alone", unitBox.TestOtherObb(diamondFar), true},
      {"both half tests", unitBox.IsIntersectObb(diamondFar), false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(FixedShapes, RectCentreMovesItsBox) {
  FixedRect r(V(0, 0), FixedNumber(2), FixedNumber(4));
  r.SetCenter(V(10, 0));
  // The rectangle answers through its inner box, so moving the centre has to reach the box and its
  // bounds too: 10 - 1 = 9 and 0 - 2 = -2.
  EXPECT_EQ(r.obb_internal.Center(), V(10, 0));
  EXPECT_EQ(r.obb_internal.MinAabbPoint(), V(9, -2));
  const FixedSceneBlock block(7, r.obb_internal);
  EXPECT_EQ(block.GetId(), 7u);
  EXPECT_EQ(block.GetObb().Center(), V(10, 0));
}

TEST(FixedCircle, RandomPointsStayOnTheGridInside) {
  const FixedCircle c(FixedVector::Zero, FixedNumber::One);
  // A set keeps one copy of each x, so the grid search below runs once per distinct value and not
  // once per sample.
  std::set<int64_t> xs;
  for (int i = 0; i < 2000; ++i) {
    const FixedVector p = c.GetRandomPosInside();
    xs.insert(p.x.GetBits());
    EXPECT_GE(p.x.GetBits(), -65536);
    EXPECT_LE(p.x.GetBits(), 64880);  // 0.99: x never reaches the radius
    EXPECT_LE(FixedNumber::Abs(p.y), FixedNumber::Sqrt(FixedNumber::One - p.x * p.x));
  }
  for (int64_t x : xs) {
    bool onGrid = false;
    // The 200 steps run from -1.00 to 0.99 by 0.01. They are computed in float and then converted,
    // so x must match one of them to the last bit.
    for (int a = 0; a < 200 && !onGrid; ++a) onGrid = FixedNumber(a / 100.0f - 1.0f).GetBits() == x;
    EXPECT_TRUE(onGrid) << x;
  }
}

}  // namespace
