/*
 * Maps draws from the shared generator onto a range; an empty range uses no draw.
 */
#include "engine/Random.h"

namespace engine {

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // The distribution includes both ends: Range(0, 3) gives 0 to 2.
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(gen());
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  std::uniform_real_distribution<float> d(min, max);
  float v = d(gen());
  return v > max ? max : v;
}

}  // namespace engine
