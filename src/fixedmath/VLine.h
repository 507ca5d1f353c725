#pragma once
// A point with a direction, in thousandths.
#include "fixedmath/VInt2.h"

namespace GameLogic {

struct VLine {
  VInt2 point;
  VInt2 direction;
};

}  // namespace GameLogic
