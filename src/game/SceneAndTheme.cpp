/*
 * Turns the player's saved level, scene and theme into the number or path of the pictures to show.
 * The class keeps no copy of these choices but reads them from PlayerDataManger and Preferences,
 * so a changed choice counts at the next call. A scene or theme of 0 means none is chosen, and
 * GetThemeInex then supplies the number from the level. When both are set, the saved
 * LastSelectedTheme decides which one the play background follows.
 */
#include "game/SceneAndTheme.h"

#include <algorithm>
#include <memory>

#include "engine/prefs/PreferenceStore.h"
#include "framework/LOG.h"
#include "game/KeyName.h"
#include "game/PlayerDataManger.h"

using engine::Preferences;

SceneAndTheme& SceneAndTheme::Instance() {
  static const std::unique_ptr<SceneAndTheme> instance = std::make_unique<SceneAndTheme>();
  return *instance;
}

int SceneAndTheme::GetHomeBg() {
  int scene = PlayerDataManger::Instance().SceneItemSelectedNum();
  return scene == 0 ? 1 : scene;
}

int SceneAndTheme::GetThemeInex() {
  const PlayerDataManger& p = PlayerDataManger::Instance();
  int level = p.GameLevel();
  if (level > 81) return p.ThemeItemSelectedNum();
  // Integer division that rounds up to bands of nine: levels 1 to 9 give 1, level 10 gives 2, and
  // levels 73 to 81 give 9.
  return std::min(9, (level + 8) / 9);
}

std::string SceneAndTheme::GetPlayBgPath() {
  const PlayerDataManger& p = PlayerDataManger::Instance();
  const int scene = p.SceneItemSelectedNum();
  const int theme = p.ThemeItemSelectedNum();
  const std::string last = Preferences::GetString(KeyName::LastSelectedTheme);
  const int level = p.GameLevel();
  Log::Info("sceneNum:" + std::to_string(scene) + "--themeNum:" + std::to_string(theme) + "--lastSelecte:" + last);

  const std::string themePath = "UI/themeBg/theme_";
  std::string path;
  if (theme == 0 && scene == 0 && last.empty()) {
    Log::Info("1");
    path = themePath + std::to_string(GetThemeInex());
  } else if (scene != 0 && last == KeyName::LastIsScene) {
    Log::Info("2");
    const int chosenOn = Preferences::GetInt(KeyName::sceneItemSelectedOnLevel);
    // The scene stays until its band of nine levels ends.
    const int limit = chosenOn % 9 == 0 ? chosenOn + 1 : chosenOn + 10 - chosenOn % 9;
    // Chosen on level 12, the limit is 12 + 10 - 3 = 19, so the scene shows through level 18;
    // chosen on level 9, the last of its band, the limit is 10.
    path = level < limit ? "UI/sceneBg/map_" + std::to_string(scene) : themePath + std::to_string(GetThemeInex());
  } else if (scene != 0 && theme != 0 && last == KeyName::LastIsTheme) {
    Log::Info("4");
    path = themePath + std::to_string(theme);
  } else if (scene == 0 && theme != 0 && last == KeyName::LastIsTheme) {
    Log::Info("3");
    path = themePath + std::to_string(theme);
  } else {
    Log::Info("5");
    path = themePath + std::to_string(GetThemeInex());
  }
  // Past level 81 GetThemeInex returns the saved theme, which is 0 here, so picture 2 is used;
  // GetItemGroup picks group 2 in the same case.
  if (theme == 0 && level >= 82) path = themePath + "2";
  return path;
}

int SceneAndTheme::GetItemGroup() {
  const PlayerDataManger& p = PlayerDataManger::Instance();
  const int theme = p.ThemeItemSelectedNum();
  int group = theme != 0 && Preferences::GetString(KeyName::LastSelectedTheme) == KeyName::LastIsTheme
                  ? theme
                  : GetThemeInex();
  if (theme == 0 && p.GameLevel() > 81) group = 2;
  Log::Error("游戏砖块的组类：" + std::to_string(group));
  return group;
}

bool SceneAndTheme::HadNewThemeLocke() {
  const PlayerDataManger& p = PlayerDataManger::Instance();
  const int level = p.GameLevel();
  if (level < 2) return false;
  if (Preferences::GetInt(ThemeLockeLevelHadOpen) != 0) return true;
  const auto& list = p.lockNeedLevelList;
  const int last = static_cast<int>(list.size()) - 1;
  const int k = std::clamp(Preferences::GetInt(nexThemeLockeLevel), 1, last);
  const int watched = list.at(static_cast<size_t>(k));
  bool found = false;
  // There is no break, so the last entry the level has reached decides the key: with entries 10,
  // 19 and 28 at 1 to 3 and level 20, it ends at 3.
  for (int i = 1; i <= last; ++i) {
    if (level >= watched && level >= list.at(static_cast<size_t>(i))) {
      Preferences::SetInt(ThemeLockeLevelHadOpen, 1);
      Preferences::SetInt(nexThemeLockeLevel, i + 1);
      found = true;
    }
  }
  return found;
}
