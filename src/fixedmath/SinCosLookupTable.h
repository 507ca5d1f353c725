#pragma once
// Sine and cosine over 10000 at 4096 steps of a full turn.
#include <cstdint>

#include "fixedmath/IntMathTables.h"

namespace GameLogic {

class SinCosLookupTable {
 public:
  static constexpr int BITS = 12;
  static constexpr int MASK = ~(-1 << BITS);  // 4095
  static constexpr int COUNT = MASK + 1;
  static constexpr int FACTOR = 10000;
  static constexpr int NOM_MUL = COUNT * FACTOR;
  static constexpr const int32_t (&sin_table)[4096] = tables::kSin4096;
  static constexpr const int32_t (&cos_table)[4096] = tables::kCos4096;

  // Table step of an angle of nom/den radians; negative angles wrap. A zero denominator gives 0.
  static int getIndex(int64_t nom, int64_t den);
};

}  // namespace GameLogic
