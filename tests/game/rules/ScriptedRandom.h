#pragma once
// A generator that answers from a script, so a test can choose every kind draw.
#include <algorithm>
#include <vector>

#include "game/rules/RandomSource.h"

namespace testsupport {

class ScriptedRandom final : public rules::IRandom {
 public:
  explicit ScriptedRandom(std::vector<int> script) : script_(std::move(script)) {}
  // The next scripted value kept inside [min, maxExclusive); min once the script is used up.
  int Range(int min, int maxExclusive) override {
    if (maxExclusive <= min) return min;
    if (next_ >= script_.size()) return min;
    return std::clamp(script_[next_++], min, maxExclusive - 1);
  }

 private:
  std::vector<int> script_;
  size_t next_ = 0;
};

}  // namespace testsupport
