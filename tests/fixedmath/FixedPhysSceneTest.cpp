/*
 * Checks a scene of box obstacles held in a quadtree: how the tree is built, what its queries
 * find, and how a moving circle is stopped by a box or another circle. Init takes the obstacles,
 * derives the bounds from them and files each id in the leaves it touches. Queries then collect
 * candidate ids from the leaves, and an exact box test decides. Small scenes pin single rules by
 * hand-computed numbers, and a large random scene compares the tree with a plain scan.
 */
#include "fixedmath/FixedPhysSceneBlock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <stdexcept>

#include "LogCapture.h"

using namespace GameLogic;

namespace {

FixedNumber Raw(int64_t bits) { return FixedNumber::FromBits(bits); }
FixedVector V(int x, int y) { return FixedVector(x, y); }
// Halves and quarters are exact in fixed point; values such as 2.9 are cut to a multiple of
// 1/65536.
FixedVector Vf(float x, float y) { return FixedVector(x, y); }
FixedObb Box(FixedVector c, int w, int h, FixedNumber face = FixedNumber::Zero) {
  return FixedObb(c, face, FixedNumber(w), FixedNumber(h));
}
FixedRect Rect(FixedVector c, FixedNumber w, FixedNumber h) { return FixedRect(c, w, h); }

// Returns how many leaf entries hold the id and adds the number of visited leaves to `leaves`. It
// never resets that counter, so the caller must start it at zero.
int CountLeaves(const FixedQuadTreeNode& n, uint32_t id, int& leaves) {
  if (n.IsLeaf()) {
    ++leaves;
    return static_cast<int>(std::count(n.BlockList().begin(), n.BlockList().end(), id));
  }
  int found = 0;
  for (const auto& c : n.Children()) found += CountLeaves(c, id, leaves);
  return found;
}

TEST(FixedPhysSceneBlock, OneBoxFillsTheWholeTree) {
  fixedtest::LogCapture log;
  FixedPhysSceneBlock scene;
  scene.Init({FixedSceneBlock(1, Box(V(0, 0), 4, 2))});
  EXPECT_EQ(scene.Rect().center, V(0, 0));
  EXPECT_EQ(scene.Rect().sizeX, FixedNumber(4));
  EXPECT_EQ(scene.Rect().sizeY, FixedNumber(2));
  EXPECT_EQ(log.Count("物理场景信息：矩形中心=[x=0, y=0，矩形大小=[x=4, y=2"), 1);

  const auto& kids = scene.Root().Children();
  ASSERT_EQ(kids.size(), 4u);
  // The children run counter-clockwise from the corner with the smallest x and y. Each centre lies
  // a quarter of the parent's size from the middle: 4 / 4 = 1 across and 2 / 4 = 0.5 up.
  const FixedVector centres[] = {Vf(-1, -0.5f), Vf(1, -0.5f), Vf(1, 0.5f), Vf(-1, 0.5f)};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(kids[i].Rect().center, centres[i]) << i;
    EXPECT_EQ(kids[i].Rect().sizeX, FixedNumber(2));
    EXPECT_EQ(kids[i].Rect().sizeY, FixedNumber(1));
    EXPECT_EQ(kids[i].Level(), 1);
  }
  int leaves = 0;
  // Three splits into four make 4 x 4 x 4 = 64 leaves, and a box as large as the bounds is listed
  // in each one.
  EXPECT_EQ(CountLeaves(scene.Root(), 1, leaves), 64);
  EXPECT_EQ(leaves, 64);
}

TEST(FixedPhysSceneBlock, TouchingAnEdgeCounts) {
  FixedPhysSceneBlock scene;
  // Two obstacles: bounds run from (0, 0) to (8, 8); the leaves are 1 x 1.
  scene.Init({FixedSceneBlock(1, Box(Vf(0.5f, 0.5f), 1, 1)), FixedSceneBlock(2, Box(Vf(7.5f, 7.5f), 1, 1))});
  int leaves = 0;
  // The first box fills its leaf and touches the three neighbours sharing an edge or corner.
  EXPECT_EQ(CountLeaves(scene.Root(), 1, leaves), 4);

  // The first rectangle covers x 1 to 2 and meets the obstacle's side at x = 1, which counts as a
  // hit. The second covers 3 to 5 both ways, away from 0 to 1 and 7 to 8.
  struct Case { const char* what; FixedRect r; bool hit; };
  const Case cases[] = {
      {"shares an edge", Rect(Vf(1.5f, 0.5f), FixedNumber(1), FixedNumber(1)), true},
      {"clear of both", Rect(V(4, 4), FixedNumber(2), FixedNumber(2)), false},
      {"covers one", Rect(V(7, 7), FixedNumber(2), FixedNumber(2)), true},
      {"outside the bounds", Rect(V(20, 20), FixedNumber(2), FixedNumber(2)), false},
  };
  for (const auto& c : cases) EXPECT_EQ(scene.IsIntersectBlocks(c.r), c.hit) << c.what;
}

TEST(FixedPhysSceneBlock, ProbeDiscAroundTheRectangleCentre) {
  FixedPhysSceneBlock scene;
  scene.Init({FixedSceneBlock(1, Box(V(0, 0), 2, 2))});
  // The probe radius of a 10-wide rectangle is 1.9999695; the obstacle's face is at x = 1.
  EXPECT_TRUE(scene.IsContainRectCenter(Rect(Vf(2.9f, 0), FixedNumber(10), FixedNumber(10))));
  // At x 2.9 the disc reaches back to about 0.9, inside the face at 1; at 3.1 it stops at about
  // 1.1. The rectangle itself still overlaps the obstacle here, so the answer depends on the disc
  // alone.
  EXPECT_FALSE(scene.IsContainRectCenter(Rect(Vf(3.1f, 0), FixedNumber(10), FixedNumber(10))));
}

TEST(FixedPhysSceneBlock, SlideAlongABoxAndPushOutOfACircle) {
  // Both slide methods work from their arguments, so the scene needs no Init.
  const FixedPhysSceneBlock scene;
  const FixedObb box = Box(V(0, 0), 2, 2);
  // Only the part of the motion into the face is stopped. From (0, 3) the move (0.5, -2) would end
  // at (0.5, 1); y is put back to 2, one radius off the face, and x keeps its 0.5.
  struct Slide { FixedVector from, motion, to; };
  const Slide slides[] = {
      {V(0, 3), Vf(0.5f, -2), Vf(0.5f, 2)},   // top face: y = 1 + 1
      {V(3, 0), Vf(-2, 0.5f), Vf(2, 0.5f)},   // right face
      {V(0, -3), Vf(0.5f, 2), Vf(0.5f, -2)},  // bottom face
      {V(-3, 0), Vf(2, 0.5f), Vf(-2, 0.5f)},  // left face
      {V(3, 3), V(-1, -1), V(2, 2)},          // off a corner: moves freely
  };
  for (const auto& s : slides) {
    const FixedCircle out = scene.MoveSlideInternal_CircleWithObb(box, FixedCircle(s.from, FixedNumber::One), s.motion);
    EXPECT_EQ(out.center, s.to) << s.from.ToString();
    EXPECT_EQ(out.radius, FixedNumber::One);
  }

  const FixedCircle block(V(0, 0), FixedNumber::One);
  struct Push { FixedVector from, motion, to; };
  // The radii add up to 2. Ending at x = 1 overlaps, so the circle is pushed out to x = 2. Ending
  // on the block's own centre gives no direction to push, and it stays there. Ending at x = 4
  // touches nothing.
  const Push pushes[] = {{V(3, 0), V(-2, 0), V(2, 0)}, {V(3, 0), V(-3, 0), V(0, 0)}, {V(5, 0), V(-1, 0), V(4, 0)}};
  for (const auto& p : pushes)
    EXPECT_EQ(scene.MoveSlideInternal_CircleWithCircle(block, FixedCircle(p.from, FixedNumber::One), p.motion).center, p.to)
        << p.motion.ToString();
}

TEST(FixedPhysSceneBlock, EmptyListAndRepeatedIds) {
  FixedPhysSceneBlock scene;
  EXPECT_FALSE(scene.IsIntersectBlocks(Rect(V(0, 0), FixedNumber(5), FixedNumber(5))));  // before Init
  {
    fixedtest::LogCapture log;
    // An empty list is no error for the caller: it logs one line and leaves bounds of zero size,
    // in which queries find nothing.
    scene.Init({});
    EXPECT_EQ(log.Count("场景中没有任何障碍物，将无法确定范围"), 1);
  }
  EXPECT_EQ(scene.Rect().sizeX, FixedNumber::Zero);
  EXPECT_FALSE(scene.IsIntersectBlocks(Rect(V(0, 0), FixedNumber(5), FixedNumber(5))));
  EXPECT_FALSE(scene.IsContainRectCenter(Rect(V(0, 0), FixedNumber(5), FixedNumber(5))));

  fixedtest::LogCapture quiet;
  const std::vector<FixedSceneBlock> twice = {FixedSceneBlock(1, Box(V(0, 0), 2, 2)), FixedSceneBlock(2, Box(V(5, 5), 2, 2)),
                                              FixedSceneBlock(1, Box(V(9, 9), 2, 2))};
  // Init is called again on the same scene; the third entry repeats id 1 and makes it throw.
  EXPECT_THROW(scene.Init(twice), std::invalid_argument);
  // The obstacles before the repeated id are in place.
  EXPECT_EQ(scene.Blocks().size(), 2u);
  EXPECT_TRUE(scene.IsIntersectBlocks(Rect(V(5, 5), FixedNumber(1), FixedNumber(1))));
}

TEST(FixedQuadTreeNode, EntitiesByCircle) {
  FixedQuadTreeNode root(0, Rect(V(0, 0), FixedNumber(16), FixedNumber(16)));
  root.AddEntity(1, FixedCircle(V(-6, -6), FixedNumber::One));
  root.AddEntity(2, FixedCircle(V(6, 6), FixedNumber::One));
  std::unordered_set<uint32_t> found;
  // The centres (-5, -5) and (-6, -6) are about 1.41 apart, less than the radii's sum of 2, so
  // entity 1 is found.
  root.QueryEntities(FixedCircle(V(-5, -5), FixedNumber::One), found);
  EXPECT_EQ(found, (std::unordered_set<uint32_t>{1}));
  // The set is emptied between queries so that each check sees only its own results.
  found.clear();
  root.QueryEntities(Box(V(0, 0), 16, 16), found);
  EXPECT_EQ(found, (std::unordered_set<uint32_t>{1, 2}));
  root.ClearEntities();
  found.clear();
  root.QueryEntities(Box(V(0, 0), 16, 16), found);
  EXPECT_TRUE(found.empty());
}

// The tree must never lose an obstacle: candidates from the tree, filtered by the exact box test,
// give the same set as testing every obstacle, for turned boxes scattered over the scene.
TEST(FixedPhysSceneBlock, QueryMatchesABruteForceScan) {
  std::mt19937 rng(25);
  // Whole-number limits are shifted to raw units, so the draws include fractions and both ends.
  auto raw = [&](int lo, int hi) { return Raw(std::uniform_int_distribution<int64_t>(int64_t(lo) << 16, int64_t(hi) << 16)(rng)); };
  std::vector<FixedSceneBlock> blocks;
  for (uint32_t id = 0; id < 10000; ++id) {
    // The order in which the two arguments are drawn is up to the compiler, so the same seed may
    // scatter the boxes differently elsewhere.
    const FixedVector c(raw(-1000, 1000), raw(-1000, 1000));
    blocks.emplace_back(id, FixedObb(c, raw(-4, 4), raw(1, 20), raw(1, 20)));
  }
  fixedtest::LogCapture quiet;
  FixedPhysSceneBlock scene;
  scene.Init(blocks);

  // Each box is tested against the other, since turned boxes may be separated only along an axis
  // of one of them.
  auto exact = [](const FixedObb& obb, const FixedRect& r) {
    return obb.TestOtherObb(r.obb_internal) && r.obb_internal.TestOtherObb(obb);
  };
  int hits = 0;
  for (int q = 0; q < 300; ++q) {
    // Centres go out to 1100 while obstacle centres stop at 1000, so some queries hang over the
    // edge of the scene or miss it.
    const FixedRect r(FixedVector(raw(-1100, 1100), raw(-1100, 1100)), raw(1, 150), raw(1, 150));
    std::unordered_set<uint32_t> candidates, viaTree, brute;
    // Candidates may include boxes that do not overlap; the exact test removes those. An id absent
    // here cannot be recovered, and the comparison of sets would show it.
    scene.Root().QueryBlock(r, candidates);
    for (uint32_t id : candidates)
      if (exact(scene.Blocks().at(id).GetObb(), r)) viaTree.insert(id);
    for (const auto& b : blocks)
      if (exact(b.GetObb(), r)) brute.insert(b.GetId());
    ASSERT_EQ(viaTree, brute) << "query " << q;
    // The public query has to agree with the scan as well, both when something is hit and when
    // nothing is.
    EXPECT_EQ(scene.IsIntersectBlocks(r), !brute.empty());
    hits += !brute.empty();
  }
  EXPECT_GT(hits, 0);  // the scatter is dense enough that queries do find obstacles
}

}  // namespace
