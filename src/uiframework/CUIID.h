#pragma once
// Paths of the debug and sample form templates, in the archive naming. The letter case of the
// folders differs between rows on purpose: that is how the archives name them.
#include <string>

struct CUIID {
  static inline const std::string Canvas_Log = "assets/gamecore/bundle/debug/ui/Canvas_Log.prefab";
  static inline const std::string Canvas_Debug = "assets/gamecore/bundle/debug/ui/canvas_debug.prefab";
  static inline const std::string Canvas_Test = "assets/gamecore/bundle/debug/UI/Canvas_Test.prefab";
  static inline const std::string Canvas_Dump_Res = "assets/gamecore/bundle/debug/UI/Canvas_Dump_Res.prefab";
  static inline const std::string Canvas_GoogleSDK = "assets/bundle/debug/UI/Canvas_GoogleSDK.prefab";
  static inline const std::string Canvas_Main = "assets/bundle/prefabs/vantui/Canvas_Main.prefab";
  static inline const std::string Canvas_Level = "assets/bundle/prefabs/vantui/Canvas_Level.prefab";
  static inline const std::string Canvas_Play = "assets/bundle/prefabs/vantui/Canvas_Play.prefab";
  static inline const std::string Canvas_PopupTips = "assets/bundle/prefabs/vantui/Canvas_PopupTips.prefab";
  static inline const std::string Canvas_Guide = "assets/bundle/prefabs/vantui/Canvas_Guide.prefab";
  static inline const std::string Canvas_Setting = "assets/bundle/prefabs/vantui/Canvas_Setting.prefab";
};

enum class enUIEventType {
  Down = 0,
  Click = 1,
  HoldStart = 2,
  Hold = 3,
  HoldEnd = 4,
  DragStart = 5,
  Drag = 6,
  DragEnd = 7,
  Drop = 8,
  Up = 9,
  PointerEnter = 10,
  PointerExit = 11,
  DragDropObjStart = 12,
};
