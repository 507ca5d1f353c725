#pragma once
// The confirm dialog of a theme change during play, which restarts the level.
#include <functional>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "game/BaseUIForm.h"

class ThemeItemLockOkUICtrl : public BaseUIForm {
 public:
  engine::Handle<engine::GameObject> CloseBtn;
  engine::Handle<engine::GameObject> CancelBtn;
  engine::Handle<engine::GameObject> OkBtn;
  int GoldNumber = 0;
  std::function<void()> CallBack;

  void OnOpen() override;
  void OnClose() override;
  void Find();
  void AddListener();
  void Init(std::function<void()> callBacke);

  void CloseBtnOnclicke(engine::PointerEventData& eventData);
  void OKBtnOnclicke(engine::PointerEventData& eventData);

 private:
  void Hook(bool add);
};
