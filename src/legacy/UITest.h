#pragma once
// The debug test form: one button per test entry, in the order of the entries.
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "uiframework/CUIComponent.h"

class CAsset;

class UITest : public CUIComponent {
 public:
  // The caption of a test entry.
  struct TestAttribute {
    std::string name;
  };
  struct Entry {
    TestAttribute attribute;
    void (UITest::*method)();
  };
  // The entries in the order their buttons show.
  static const std::vector<Entry>& Entries();

  void OnCreate() override;
  void OnDestroy() override;

  void ShowWindowConsole();
  void AbResCheck();
  void GoogleSDK();

  engine::Handle<engine::GameObject> btnClose;
  engine::Handle<engine::GameObject> prefabButton;

 private:
  void OnCloseClick(engine::PointerEventData& e);
  std::vector<engine::Handle<engine::GameObject>> buttons_;
};
