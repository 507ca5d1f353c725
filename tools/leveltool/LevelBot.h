#pragma once
// Plays one dealt board the way a careful player would, without props: it sees the kinds of the
// tiles it can tap and of the tiles a tap would uncover, completes triples first, keeps the tray
// from filling with strays, and on task levels goes after the butterflies.
#include <cstdint>
#include <vector>

#include "game/rules/LevelConfig.h"

namespace leveltool {

struct BotResult {
  bool won = false;
  int moves = 0;
};

class LevelBot {
 public:
  // The board's cover relations are worked out once per level.
  LevelBot(const rules::LevelConfig& config, int level);

  // One game: the kind draw and the shuffle come from the two seeds.
  BotResult Play(uint32_t drawSeed, uint32_t shuffleSeed) const;

  int positionCount() const { return static_cast<int>(layerOf_.size()); }
  int layerCount() const { return layerCount_; }

 private:
  const rules::LevelConfig& config_;
  int level_;
  int layerCount_ = 0;
  std::vector<int> layerOf_;                  // per build position, 1-based
  std::vector<std::vector<int>> coveredBy_;   // per position: higher tiles overlapping it
  std::vector<std::vector<int>> covers_;      // per position: lower tiles it overlaps
};

}  // namespace leveltool
