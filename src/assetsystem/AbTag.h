#pragma once
// Names under which loads keep their tasks alive. Any other text works as a tag as well; an empty
// one (Null) keeps nothing.
#include <string>

struct AbTag {
  static inline const std::string Null;
  static inline const std::string Debug = "Debug";
  static inline const std::string Game = "Game";
  static inline const std::string Global = "Global";
  static inline const std::string Map = "Map";
  static inline const std::string Atlas = "Atlas";
  static inline const std::string Lua = "Lua";
  static inline const std::string Cat = "Cat";
  static inline const std::string DialogDisplay = "DialogDisplay";
};
