/*
 * Pairs an obstacle's box, held by value, with the id under which the scene files it.
 */
#pragma once
// An identified obstacle box.
#include <cstdint>

#include "fixedmath/FixedObb.h"

namespace GameLogic {

class FixedSceneBlock {
 public:
  FixedSceneBlock(uint32_t _id, const FixedObb& _obb) : id(_id), obb(_obb) {}
  uint32_t GetId() const { return id; }
  const FixedObb& GetObb() const { return obb; }

 private:
  uint32_t id;
  FixedObb obb;
};

}  // namespace GameLogic
