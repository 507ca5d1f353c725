#pragma once
// Level files: "Data/<level>" in the resource store, UTF-8 JSON
//   {"RootP":[x,y,z], "levelPos":[{"RootItemP":[x,y,z], "ItemsP":[[x,y],[x,y],...]}, ...]}
// with the layers bottom first. The board is only built from a file that passed
// ParseLevelConfig; anything else is reported, never half-built.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace rules {

struct LevelPos {
  std::vector<float> RootItemP;             // the layer's anchored position; [2] is not used
  std::vector<std::vector<float>> ItemsP;   // a tile's [x, y] inside its layer; more numbers are ignored
};

struct LevelConfig {
  std::vector<float> RootP;   // [0]: x of the layer container, [1]: y of the board root
  std::vector<LevelPos> levelPos;

  int PositionCount() const;
};

struct LevelParseResult {
  std::optional<LevelConfig> config;
  std::string error;  // empty when config is set
  explicit operator bool() const { return config.has_value(); }
};

// Reads and checks a level file's text for the given level: malformed JSON, fields of the wrong
// kind, short arrays, and a position count that is not a positive multiple of 3 (or below 6 from
// level 6 on, where no task could ever be set) come back as an error text.
LevelParseResult ParseLevelConfig(const std::string& text, int level);

// The problems of an already read configuration, one text each; empty when it can be built.
// Half the reference screen around the board's centre: where a tile (board root + layer root +
// position) can still be seen and tapped.
constexpr double kBoardHalfWidth = 375;
constexpr double kBoardHalfHeight = 667;
std::vector<std::string> ValidateLevelConfig(const LevelConfig& config, int level);

// The file text the level tool writes: one layer per line, integers without a fraction.
std::string WriteLevelConfig(const LevelConfig& config);

// Past the last shipped file the levels repeat the last kLevelCycleBlock files in order, so the
// hardest stretch keeps its rise and fall instead of one level forever.
constexpr int kLevelCycleBlock = 20;
int LevelFileNumber(int level, int lastFile, int block = kLevelCycleBlock);
std::string LevelFilePath(int fileNumber);

// The highest n with exists(1..n) all true (files are shipped without gaps); 0 when there is none.
int FindLastLevelFile(const std::function<bool(int)>& exists);

}  // namespace rules
