#pragma once
// Template and form paths of the game's screens.
struct UIFormName {
  static constexpr const char* Canvas_ToastUI = "UIForm/Canvas_ToastUI";
};
