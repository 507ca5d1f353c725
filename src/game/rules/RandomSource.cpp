#include "game/rules/RandomSource.h"

#include <chrono>

#include "engine/Random.h"

namespace rules {

int EngineRandom::Range(int min, int maxExclusive) { return engine::Random::Range(min, maxExclusive); }

int SeededRandom::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Our own reduction instead of uniform_int_distribution keeps the draws identical across
  // standard libraries, so a seed in a bug report replays the same board anywhere.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t v;
  do {
    v = gen_();
  } while (v >= limit);
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(v % span));
}

uint32_t LocalTimeMillisecond() {
  auto now = std::chrono::system_clock::now().time_since_epoch();
  return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000);
}

}  // namespace rules
