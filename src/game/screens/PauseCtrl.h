#pragma once
// The pause screen above play: the level clock stands while it is open, and it leads on to
// continue, restart, the help pages, the scene and theme chooser, or home (from level 6 on through
// a full-screen advertisement).
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "framework/Notification.h"
#include "game/BaseUIForm.h"

class PauseCtrl : public BaseUIForm {
 public:
  engine::Handle<engine::GameObject> Continue;
  engine::Handle<engine::GameObject> Again;
  engine::Handle<engine::GameObject> Description;
  engine::Handle<engine::GameObject> ReturnMain;
  engine::Handle<engine::GameObject> ThemeBtn;
  engine::Handle<engine::GameObject> gantanRoot;
  engine::Handle<engine::Text> PauseTillTexet;

  void OnOpen() override;
  void OnClose() override;
  void OnDestroy() override;
  void Find();
  void AddListenner();
  void Show();
  void GoToHome();

  void ChackNewThemeLocke(Notification& notification);

  void ContinueOnclicke(engine::PointerEventData& eventData);
  void AgainOnclicke(engine::PointerEventData& eventData);
  void DescriptionOnclicke(engine::PointerEventData& eventData);
  void ReturnMainOnclicke(engine::PointerEventData& eventData);
  void ThemeBtnOnclicke(engine::PointerEventData& eventData);

  static constexpr int kAdLevelAbove = 5;
  static constexpr int kAfterAdMs = 300;
  static constexpr int kCashOutAfterHomeMs = 500;

 private:
  void HookButtons(bool add);
};
