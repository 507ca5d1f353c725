#pragma once
// A quadtree over a rectangle, built to its full four levels at once: adding never splits a
// node. Leaves keep the ids of the entities (circles) and obstacles (boxes) that touch them, in
// insertion order and not made unique; queries gather ids into a caller's set.
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "fixedmath/FixedCircle.h"
#include "fixedmath/FixedRect.h"

namespace GameLogic {

class FixedQuadTreeNode {
 public:
  static constexpr int NODE_ZONE_COUNT = 4;
  static constexpr int MAX_LEVEL_COUNT = 4;

  FixedQuadTreeNode(int _level, const FixedRect& _rect);

  bool IsLeaf() const { return children.empty(); }
  int Level() const { return level; }
  const FixedRect& Rect() const { return rect; }
  const std::vector<FixedQuadTreeNode>& Children() const { return children; }
  const std::vector<uint32_t>& EntityList() const { return entityList; }
  const std::vector<uint32_t>& BlockList() const { return blockList; }

  void ClearEntities();
  void ClearBlocks();
  void AddEntity(uint32_t eid, const FixedCircle& circle);
  void AddBlock(uint32_t bid, const FixedObb& obb);
  void QueryEntities(const FixedObb& obb, std::unordered_set<uint32_t>& result) const;
  void QueryEntities(const FixedCircle& circle, std::unordered_set<uint32_t>& result) const;
  void QueryBlock(const FixedCircle& circle, std::unordered_set<uint32_t>& result) const;
  void QueryBlock(const FixedRect& _rect, std::unordered_set<uint32_t>& result) const;

 private:
  bool Touches(const FixedObb& obb) const;
  bool Touches(const FixedCircle& circle) const { return rect.obb_internal.IsIntersectCircle(circle); }

  int level;
  FixedRect rect;
  std::vector<FixedQuadTreeNode> children;  // inner nodes only
  std::vector<uint32_t> entityList;         // leaves only
  std::vector<uint32_t> blockList;          // leaves only
};

}  // namespace GameLogic
