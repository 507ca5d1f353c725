#pragma once
// A UI scene with the form manager ticked every frame, the event bus, and the sample form
// templates of tests/uiframework/data found through the resource store.
#include <string>
#include <vector>

#include "engine/ui/UiFixture.h"
#include "framework/EventRouter.h"
#include "uiframework/CUIComponent.h"
#include "uiframework/CUIForm.h"
#include "uiframework/CUIManager.h"

namespace formtest {

// A screen controller that counts what its form tells it.
class TestScreenCtrl : public CUIComponent {
 public:
  int opens = 0, closes = 0, hides = 0, appears = 0, updates = 0;
  int lastSortingOrder = -1;
  // What the last destroyed controller had counted: a test must not read a destroyed one.
  static inline int updatesAtDestroy = -1;
  ~TestScreenCtrl() override { updatesAtDestroy = updates; }
  void Initialize(CUIForm* f) override {
    if (m_isInitialized) return;
    m_customUpdateFlags |= eUpdate;
    CUIComponent::Initialize(f);
  }
  void OnOpen() override { ++opens; }
  void OnClose() override { ++closes; }
  void OnHide() override { ++hides; }
  void OnAppear() override { ++appears; }
  void SetSortingOrder(int o) override { lastSortingOrder = o; }
  void CustomUpdate() override { ++updates; }
};
class TestPopupCtrl : public TestScreenCtrl {};

// Ticks the manager as the start component does: Update in the update phase, LateUpdate after.
class ManagerTicker : public engine::MonoBehaviour {
 public:
  void OnUpdate() override { CUIManager::Instance()->Update(); }
  void OnLateUpdate() override { CUIManager::Instance()->LateUpdate(); }
};

inline const std::string kLower = "UIForm/Test_Lower";
inline const std::string kUpper = "UIForm/Test_Upper";
inline const std::string kPlain = "UIForm/Test_Plain";
inline const std::string kTiles = "UIForm/Test_Tiles";

class FormTest : public uitest::UiTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  CUIManager& Mgr() { return *CUIManager::Instance(); }
  // Sorting orders of the manager's forms, bottom to top.
  std::vector<int> Orders();
  static engine::GameObject* Child(CUIForm* f, const std::string& path);
  // Taps the centre of an object with a press and release two frames apart.
  void Tap(engine::GameObject* go);
};

}  // namespace formtest
