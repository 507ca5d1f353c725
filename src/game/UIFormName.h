/*
 * Holds compile-time strings only, with no state and no functions. Each value ends in the name of
 * its own constant, so a reader can tell the path from the name; keep that pattern when adding a
 * screen.
 */
#pragma once
// Template paths of the game's screens; a screen is opened, found and closed by its path. The three
// diagnostic forms live outside the screen folder.
struct UIFormName {
  // These three have no folder prefix, and the prefix is part of the path, so moving such a
  // template means changing its string too.
  static constexpr const char* Canvas_Log = "Canvas_Log";
  static constexpr const char* Canvas_Debug = "Canvas_Debug";
  static constexpr const char* Canvas_Test = "Canvas_Test";
  // From here on each path starts with "UIForm/". The constants are plain character pointers, so
  // == between two of them compares addresses; compare the text instead, for example through
  // std::string.
  static constexpr const char* Canvas_Loading = "UIForm/Canvas_Loading";
  static constexpr const char* Canvas_MainUI = "UIForm/Canvas_MainUI";
  static constexpr const char* Canvas_Play = "UIForm/Canvas_Play";
  static constexpr const char* Canvas_FailUI = "UIForm/Canvas_FailUI";
  static constexpr const char* Canvas_SuccessUI = "UIForm/Canvas_SuccessUI";
  static constexpr const char* Canvas_Setting = "UIForm/Canvas_Setting";
  static constexpr const char* Canvas_Pause = "UIForm/Canvas_Pause";
  static constexpr const char* Canvas_TaskComplete = "UIForm/Canvas_TaskComplete";
  static constexpr const char* Canvas_BoxUI = "UIForm/Canvas_BoxUI";
  static constexpr const char* Canvas_GetItem = "UIForm/Canvas_GetItem";
  static constexpr const char* Canvas_CashOut = "UIForm/Canvas_CashOut";
  static constexpr const char* Canvas_DescriptionUI = "UIForm/Canvas_DescriptionUI";
  static constexpr const char* Canvas_ToastUI = "UIForm/Canvas_ToastUI";
  static constexpr const char* Canvas_LuckySpin = "UIForm/Canvas_LuckySpin";
  static constexpr const char* Canvas_SceneChangeUI = "UIForm/Canvas_SceneChangeUI";
  static constexpr const char* Canvas_SceneItemLockOkUI = "UIForm/Canvas_SceneItemLockOkUI";
  static constexpr const char* Canvas_ThemeItemLockOkUI = "UIForm/Canvas_ThemeItemLockOkUI";
  static constexpr const char* Canvas_TargetBanner = "UIForm/Canvas_TargetBanner";
};
