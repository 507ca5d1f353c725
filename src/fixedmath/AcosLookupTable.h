#pragma once
// Arccosine over 10000 of (k - 512) / 512 for k = 0..1024.
#include "fixedmath/IntMathTables.h"

namespace GameLogic {

class AcosLookupTable {
 public:
  static constexpr int COUNT = 1024;
  static constexpr int HALF_COUNT = COUNT >> 1;
  static constexpr const int32_t (&table)[1025] = tables::kAcos1025;
};

}  // namespace GameLogic
