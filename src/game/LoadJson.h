#pragma once
// Reads the current level's file into the player data. Levels past the last shipped file cycle
// over the last block of files; a missing or malformed file leaves the board data untouched.
#include <optional>
#include <string>

#include "game/rules/LevelConfig.h"

class LoadJson {
 public:
  static LoadJson& Instance();

  // False (with a log line) when the level has no usable file.
  bool GetLevetJson();
  // The file number a level is built from.
  int FileNumberFor(int level);
  // Forgets the last file number found, after the resources changed.
  void Rescan() { lastFile_.reset(); }

 private:
  LoadJson() = default;
  std::optional<int> lastFile_;
};
