#pragma once
// Which background and tile pictures a level shows: the level's own theme in bands of nine levels
// (nine themes up to level 81), overridden by a scene or theme the player chose, and the tip that
// a new theme has unlocked.
#include <string>

class SceneAndTheme {
 public:
  static SceneAndTheme& Instance();

  int GetHomeBg();
  std::string GetPlayBgPath();
  int GetThemeInex();
  int GetItemGroup();
  // May write the two tip keys; true while a tip is pending.
  bool HadNewThemeLocke();

  static constexpr const char* ThemeLockeLevelHadOpen = "ThemeLockeLevelHadOpen";
  static constexpr const char* nexThemeLockeLevel = "nexThemeLockeLevel";
};
