/*
 * Files ids into the leaves of a fixed four-way tree and gathers them again by the same walk. Adds
 * and queries skip a subtree whose rectangle the shape does not touch, and otherwise descend into
 * all four children. A shape across several leaves is filed in each. Single ids cannot be removed,
 * so a moved entity needs the lists cleared and refilled.
 */
#include "fixedmath/FixedQuadTreeNode.h"

namespace GameLogic {

FixedQuadTreeNode::FixedQuadTreeNode(int _level, const FixedRect& _rect) : level(_level), rect(_rect) {
  // Levels run from 0 to 3, which gives 64 leaves.
  if (level >= MAX_LEVEL_COUNT - 1) return;
  const FixedNumber w = rect.sizeX / 2, h = rect.sizeY / 2;
  // A quarter of the size is the distance to a child's centre: an 8 by 8 node gets 4 by 4 children
  // at (±2, ±2).
  const FixedNumber qx = rect.sizeX / 4, qy = rect.sizeY / 4;
  const FixedVector& c = rect.center;
  const FixedVector offsets[NODE_ZONE_COUNT] = {{-qx, -qy}, {qx, -qy}, {qx, qy}, {-qx, qy}};
  // Reserving first keeps finished subtrees from being relocated as siblings are added.
  children.reserve(NODE_ZONE_COUNT);
  for (const FixedVector& o : offsets) children.emplace_back(level + 1, FixedRect(c + o, w, h));
}

bool FixedQuadTreeNode::Touches(const FixedObb& obb) const {
  return obb.TestOtherObb(rect.obb_internal) && rect.obb_internal.TestOtherObb(obb);
}

void FixedQuadTreeNode::ClearEntities() {
  entityList.clear();
  for (auto& child : children) child.ClearEntities();
}
void FixedQuadTreeNode::ClearBlocks() {
  blockList.clear();
  for (auto& child : children) child.ClearBlocks();
}

void FixedQuadTreeNode::AddEntity(uint32_t eid, const FixedCircle& circle) {
  // At the root this drops a circle outside the whole tree, so no query will return it.
  if (!Touches(circle)) return;
  if (IsLeaf()) entityList.push_back(eid);
  for (auto& child : children) child.AddEntity(eid, circle);
}
void FixedQuadTreeNode::AddBlock(uint32_t bid, const FixedObb& obb) {
  if (!Touches(obb)) return;
  if (IsLeaf()) blockList.push_back(bid);
  for (auto& child : children) child.AddBlock(bid, obb);
}

void FixedQuadTreeNode::QueryEntities(const FixedObb& obb, std::unordered_set<uint32_t>& result) const {
  if (!Touches(obb)) return;
  // Inner nodes hold empty lists, so no leaf check is needed. Ids are added to what the set
  // already contains.
  result.insert(entityList.begin(), entityList.end());
  for (const auto& child : children) child.QueryEntities(obb, result);
}
void FixedQuadTreeNode::QueryEntities(const FixedCircle& circle, std::unordered_set<uint32_t>& result) const {
  if (!Touches(circle)) return;
  result.insert(entityList.begin(), entityList.end());
  for (const auto& child : children) child.QueryEntities(circle, result);
}
void FixedQuadTreeNode::QueryBlock(const FixedCircle& circle, std::unordered_set<uint32_t>& result) const {
  if (!Touches(circle)) return;
  result.insert(blockList.begin(), blockList.end());
  for (const auto& child : children) child.QueryBlock(circle, result);
}
void FixedQuadTreeNode::QueryBlock(const FixedRect& _rect, std::unordered_set<uint32_t>& result) const {
  // Both rectangles are axis-aligned, so comparing their intervals replaces the two-way box test.
  if (!rect.IsIntersectRect(_rect)) return;
  result.insert(blockList.begin(), blockList.end());
  for (const auto& child : children) child.QueryBlock(_rect, result);
}

}  // namespace GameLogic
