/*
 * Gives each preference key and event name a single spelling, so that the writer and reader of a
 * key, or the sender and listener of an event, meet on the same text. Preference keys outlive the
 * program: changing the text of one cuts players off from the value saved under it. Event names
 * have to agree only while the program runs.
 */
#pragma once
// Plain preference keys and EventDispatcher event names of the match game. Every value is its own
// field name, except the scene-purchase prefix, which is followed by the scene number.
struct KeyName {
  static constexpr const char* gameLevel = "gameLevel";
  static constexpr const char* MusicOnOff = "MusicOnOff";
  // CLoadingState takes 0 as sound on and any other value as off.
  static constexpr const char* SoundOnOff = "SoundOnOff";
  static constexpr const char* RecallNumber = "RecallNumber";
  static constexpr const char* AutoFillNumber = "AutoFillNumber";
  static constexpr const char* RearrangeNumber = "RearrangeNumber";
  static constexpr const char* GoldNumber = "GoldNumber";
  static constexpr const char* prossStarNumber = "prossStarNumber";
  static constexpr const char* MoneyNumber = "MoneyNumber";
  static constexpr const char* luckySpinHadUse = "luckySpinHadUse";
  static constexpr const char* finished_level_bonus = "finished_level_bonus";
  // Not a whole key: scene 3 is stored under sceneItemLocke_3.
  static constexpr const char* sceneItemLocke = "sceneItemLocke_";
  static constexpr const char* sceneItemSelectedNum = "sceneItemSelectedNum";
  static constexpr const char* sceneItemSelectedOnLevel = "sceneItemSelectedOnLevel";
  static constexpr const char* ThemeItemSelectedNum = "ThemeItemSelectedNum";
  static constexpr const char* LastSelectedTheme = "LastSelectedTheme";
  static constexpr const char* LastIsScene = "LastIsScene";
  static constexpr const char* LastIsTheme = "LastIsTheme";
  // Makes the tiles on the board work out their cover marks again.
  static constexpr const char* ChackOverlap = "ChackOverlap";
  static constexpr const char* ShowLevel = "ShowLevel";
  static constexpr const char* RecallChange = "RecallChange";
  static constexpr const char* AutoFillChange = "AutoFillChange";
  // The payload has to be an int kind, with 0 for all kinds; a tile ignores any other type.
  static constexpr const char* AutoFillAddList = "AutoFillAddList";
  static constexpr const char* AutoFillAllItemId = "AutoFillAllItemId";
  static constexpr const char* RearrangeChange = "RearrangeChange";
  static constexpr const char* PlayReset = "PlayReset";
  // Tiles compare their kind with TaskTypeId, so that list has to be filled before this is sent.
  static constexpr const char* TaskTypeItems = "TaskTypeItems";
  static constexpr const char* CheckTaskItem = "CheckTaskItem";
  static constexpr const char* CheckAllTaskComplete = "CheckAllTaskComplete";
  static constexpr const char* CheckTaskComplet = "CheckTaskComplet";
  static constexpr const char* BecomeGoldID = "BecomeGoldID";
  static constexpr const char* GoldNumberChange = "GoldNumberChange";
  static constexpr const char* MoneyNumberChange = "MoneyNumberChange";
  // Differs from sceneItemSelectedNum only in the case of its first letter, so the two are not
  // interchangeable.
  static constexpr const char* SceneItemSelectedNum = "SceneItemSelectedNum";
  static constexpr const char* ThemeItemSelectedNumD = "ThemeItemSelectedNumD";
  static constexpr const char* ShowHomeBg = "ShowHomeBg";
  static constexpr const char* ThemeItemSelectedNumChange = "ThemeItemSelectedNumChange";
  static constexpr const char* ChackNewThemeLocke = "ChackNewThemeLocke";
};
