/*
 * Indexes obstacles by id in a map and by position in a quadtree, and answers overlap queries from
 * the two together. Init measures the joint bounds, builds the tree over them and files each
 * obstacle in both. A query collects candidate ids from the tree, then confirms them against the
 * exact boxes in the map. The slide methods read neither, working from their arguments alone, so
 * the caller chooses which obstacle to resolve.
 */
#include "fixedmath/FixedPhysSceneBlock.h"

#include <stdexcept>

#include "fixedmath/FixedTriFunc.h"
#include "framework/LOG.h"

namespace GameLogic {

// Depends on rect being declared before root, so that it is already built when the tree copies it.
FixedPhysSceneBlock::FixedPhysSceneBlock() : root(std::make_unique<FixedQuadTreeNode>(0, rect)) {}

void FixedPhysSceneBlock::Init(const std::vector<FixedSceneBlock>& block_list) {
  FixedVector centre, size;
  if (block_list.empty()) {
    LOG::Error("场景中没有任何障碍物，将无法确定范围", true);
  } else {
    // Seeding from the first obstacle rather than from zero keeps the origin out of the bounds
    // unless an obstacle reaches it.
    FixedVector min = block_list.front().GetObb().MinAabbPoint(), max = block_list.front().GetObb().MaxAabbPoint();
    for (size_t i = 1; i < block_list.size(); ++i) {
      const FixedObb& obb = block_list[i].GetObb();
      min.x = FixedNumber::Min(min.x, obb.MinAabbPoint().x);
      min.y = FixedNumber::Min(min.y, obb.MinAabbPoint().y);
      max.x = FixedNumber::Max(max.x, obb.MaxAabbPoint().x);
      max.y = FixedNumber::Max(max.y, obb.MaxAabbPoint().y);
    }
    // Bounds from (-2, 0) to (6, 4) give centre (2, 2) and size (8, 4).
    centre = (min + max) / FixedNumber(2.0);
    size = max - min;
    LOG::Info("物理场景信息：矩形中心=" + centre.ToString() + "，矩形大小=" + size.ToString(), true);
  }
  rect = FixedRect(centre, size.x, size.y);
  // Nodes fix their rectangles when constructed, so new bounds need a new tree.
  root = std::make_unique<FixedQuadTreeNode>(0, rect);
  blockDic.clear();
  root->ClearBlocks();
  for (const FixedSceneBlock& block : block_list) {
    // The map insert comes first because it detects a repeated id before the tree receives it.
    if (!blockDic.try_emplace(block.GetId(), block).second)
      throw std::invalid_argument("FixedPhysSceneBlock: 障碍物编号重复 " + std::to_string(block.GetId()));
    root->AddBlock(block.GetId(), block.GetObb());
  }
}

bool FixedPhysSceneBlock::IsIntersectBlocks(const FixedRect& _rect) const {
  std::unordered_set<uint32_t> candidates;
  // The tree is coarse: a candidate shares a leaf with the rectangle but may not touch it, hence
  // the exact test below. The set merges ids filed in several leaves.
  root->QueryBlock(_rect, candidates);
  for (uint32_t id : candidates) {
    auto it = blockDic.find(id);
    if (it == blockDic.end()) continue;
    const FixedObb& obb = it->second.GetObb();
    if (obb.TestOtherObb(_rect.obb_internal) && _rect.obb_internal.TestOtherObb(obb)) return true;
  }
  return false;
}

bool FixedPhysSceneBlock::IsContainRectCenter(const FixedRect& _rect) const {
  std::unordered_set<uint32_t> candidates;
  root->QueryBlock(_rect, candidates);
  const FixedCircle probe(_rect.center, _rect.sizeX * FixedNumber::FromBits(13107));
  for (uint32_t id : candidates) {
    auto it = blockDic.find(id);
    if (it != blockDic.end() && it->second.GetObb().IsIntersectCircle(probe)) return true;
  }
  return false;
}

// Works in the box's frame: the old centre chooses a face, and the new centre is placed one radius
// outside it while its other coordinate keeps the motion, which makes the slide. There is no
// overlap test, so call it only for a box the move runs into. With a 4 by 2 box at the origin,
// face zero, radius 1, old centre (0, 3) and motion (1, -2), the result is (1, 2).
FixedCircle FixedPhysSceneBlock::MoveSlideInternal_CircleWithObb(const FixedObb& obb, const FixedCircle& old_circle,
                                                                 const FixedVector& motion) const {
  const FixedNumber r = old_circle.radius, hx = obb.SizeX() / 2, hy = obb.SizeY() / 2;
  const FixedVector n = old_circle.center + motion;
  const FixedNumber c = FixedTriFunc::Cos(obb.Face()), s = FixedTriFunc::Sin(obb.Face());
  const FixedVector d = old_circle.center - obb.Center(), e = n - obb.Center();
  const FixedNumber ox = c * d.x - s * d.y, oy = c * d.y + s * d.x;
  FixedNumber nx = c * e.x - s * e.y, ny = c * e.y + s * e.x;
  const bool withinX = -hx <= ox && ox <= hx, withinY = -hy <= oy && oy <= hy;
  // Order matters: a centre inside the box satisfies both spans and leaves through a y face, the
  // positive one when oy is zero.
  if (oy >= FixedNumber::Zero && withinX) ny = hy + r;
  else if (oy <= FixedNumber::Zero && withinX) ny = -(hy + r);
  else if (ox >= FixedNumber::Zero && withinY) nx = hx + r;
  else if (ox <= FixedNumber::Zero && withinY) nx = -(hx + r);
  // Turning by the negated face undoes the first rotation and brings the result back to world
  // axes.
  const FixedNumber c2 = FixedTriFunc::Cos(-obb.Face()), s2 = FixedTriFunc::Sin(-obb.Face());
  return FixedCircle(obb.Center() + FixedVector(c2 * nx - s2 * ny, s2 * nx + c2 * ny), r);
}

FixedCircle FixedPhysSceneBlock::MoveSlideInternal_CircleWithCircle(const FixedCircle& block_circle,
                                                                    const FixedCircle& old_circle,
                                                                    const FixedVector& motion) const {
  const FixedVector n = old_circle.center + motion;
  const FixedVector d = n - block_circle.center;
  const FixedNumber len = d.GetLength();
  const FixedVector u = d.Normalized();
  // Overlap along the line of centres: radii 2 and 1 at distance 2 give depth 1, pushing the
  // circle out to distance 3.
  FixedNumber depth = (block_circle.radius + old_circle.radius) - len;
  // Without this floor, a negative depth would pull a distant circle towards the obstacle.
  if (depth <= FixedNumber::Zero) depth = FixedNumber::Zero;
  return FixedCircle(n + u * depth, old_circle.radius);
}

}  // namespace GameLogic
