#pragma once
// Lays out a level's board: layers of tiles on a grid of whole tiles, each layer shifted by half a
// tile (or not) against the one below so that it covers it, all inside the board area.
#include <cstdint>

#include "game/rules/LevelConfig.h"

namespace leveltool {

struct LevelShape {
  int positions = 9;  // a multiple of 3
  int layers = 1;
  float falloff = 0.45f;  // how much fewer tiles each layer holds than the one below (0 = even)
  uint32_t seed = 1;  // picks the outline, the shifts and the jitter of the outline
};

rules::LevelConfig MakeLevel(const LevelShape& shape);

}  // namespace leveltool
