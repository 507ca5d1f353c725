#pragma once
// Every draw the level rules make goes through this interface, so the game can hand in the engine's
// shared generator while tests and the level bot replay a board from a seed of their own.
#include <cstdint>
#include <random>

namespace rules {

class IRandom {
 public:
  virtual ~IRandom() = default;
  // Uniform in [min, maxExclusive); a bound not above min gives min.
  virtual int Range(int min, int maxExclusive) = 0;
};

// The engine's one random source (seeded by --seed).
class EngineRandom final : public IRandom {
 public:
  int Range(int min, int maxExclusive) override;
};

// A generator of its own; the same seed replays the same draws.
class SeededRandom final : public IRandom {
 public:
  explicit SeededRandom(uint32_t seed) : gen_(seed) {}
  int Range(int min, int maxExclusive) override;

 private:
  std::mt19937 gen_;
};

// The shuffle of a board seeds its own generator with this: the millisecond (0..999) of the local
// time, so two starts of one level rarely deal the same board.
uint32_t LocalTimeMillisecond();

}  // namespace rules
