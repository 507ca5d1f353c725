#pragma once
// The windows of the in-game log console on the form "Canvas_Log": a small tab at the screen's
// edge that opens the console on a double tap, and the console window with the latest log lines
// coloured by severity, scrollable, with Clear and Close.
#include <cstdint>

#include "engine/Object.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "uiframework/CUIComponent.h"

class LogConsoleWindowManager : public CUIComponent {
 public:
  struct Settings {
    float doubleTapSeconds = 0.4f;
  };

  // The manager the loader set up last, or nothing.
  static LogConsoleWindowManager* Instance() { return s_instance.get(); }

  void Init(const Settings& settings);
  // The tab; with showPreviousWindow a double tap brings back the console window.
  void AddDetectorWindow(bool showPreviousWindow);
  void RemoveConsoleWindow();
  void PopUpConsole();
  bool IsConsoleVisible() const;
  void CustomUpdate() override;
  void OnDestroy() override;

  engine::Handle<engine::GameObject> detectorWindow;
  engine::Handle<engine::GameObject> consoleWindow;
  engine::Handle<engine::ScrollView> scrollView;
  engine::Handle<engine::Text> logText;
  engine::Handle<engine::GameObject> clearButton;
  engine::Handle<engine::GameObject> closeButton;

 private:
  void OnDetectorClick(engine::PointerEventData& e);
  void OnClearClick(engine::PointerEventData& e);
  void OnCloseClick(engine::PointerEventData& e);
  void Refresh();
  void Hook(bool add);

  static inline engine::Handle<LogConsoleWindowManager> s_instance;
  Settings settings_;
  bool showPreviousWindow_ = false;
  bool hooked_ = false;
  float lastTap_ = -1000.0f;
  uint64_t shownVersion_ = 0;
};
