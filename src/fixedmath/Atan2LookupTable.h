#pragma once
// Arc tangent over 10000 of y/x for 0 <= x, y <= 127, at table[y * 128 + x].
#include "fixedmath/IntMathTables.h"

namespace GameLogic {

class Atan2LookupTable {
 public:
  static constexpr int BITS = 7;
  static constexpr int BITS2 = BITS << 1;
  static constexpr int MASK = ~(-1 << BITS2);  // 16383
  static constexpr int COUNT = MASK + 1;
  static constexpr int DIM = 128;  // the square root of COUNT
  static constexpr const int32_t (&table)[16384] = tables::kAtan128x128;
};

}  // namespace GameLogic
