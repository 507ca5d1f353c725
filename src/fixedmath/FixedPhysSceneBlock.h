#pragma once
// A deterministic obstacle scene: boxes indexed in a full-depth quadtree over their common
// bounds, with overlap queries and the slide and push-out moves of a circle.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "fixedmath/FixedQuadTreeNode.h"
#include "fixedmath/FixedSceneBlock.h"

namespace GameLogic {

class FixedPhysSceneBlock {
 public:
  // An empty scene over the zero rectangle: queries find nothing until Init.
  FixedPhysSceneBlock();

  const FixedRect& Rect() const { return rect; }
  const FixedQuadTreeNode& Root() const { return *root; }
  const std::unordered_map<uint32_t, FixedSceneBlock>& Blocks() const { return blockDic; }

  // Replaces bounds, tree and map. An empty list logs an error and leaves a zero-sized scene. A
  // repeated id throws std::invalid_argument, the obstacles before it already in place.
  void Init(const std::vector<FixedSceneBlock>& block_list);
  bool IsIntersectBlocks(const FixedRect& _rect) const;
  // Some obstacle touches the disc of a fifth of the rectangle's width around its centre.
  bool IsContainRectCenter(const FixedRect& _rect) const;
  FixedCircle MoveSlideInternal_CircleWithObb(const FixedObb& obb, const FixedCircle& old_circle,
                                              const FixedVector& motion) const;
  FixedCircle MoveSlideInternal_CircleWithCircle(const FixedCircle& block_circle, const FixedCircle& old_circle,
                                                 const FixedVector& motion) const;

 private:
  FixedRect rect;
  std::unique_ptr<FixedQuadTreeNode> root;
  std::unordered_map<uint32_t, FixedSceneBlock> blockDic;
};

}  // namespace GameLogic
