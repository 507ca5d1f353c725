#pragma once
// The engine's one random source; a run seeds it (--seed) so its draws repeat.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static void InitState(uint32_t seed) { gen().seed(seed); }
  // [min, max) for ints; a max not above min gives min.
  static int Range(int min, int max);
  // [min, max] for floats.
  static float Range(float min, float max);
  static float value() { return Range(0.f, 1.f); }
  static std::mt19937& gen() {
    static std::mt19937 g(12345u);
    return g;
  }
};

}  // namespace engine
