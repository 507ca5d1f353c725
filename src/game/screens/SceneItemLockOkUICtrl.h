#pragma once
// The confirm dialog of a scene purchase: shows the price and, on OK with enough gold, takes it
// and runs the purchase.
#include <functional>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/BaseUIForm.h"

class SceneItemLockOkUICtrl : public BaseUIForm {
 public:
  engine::Handle<engine::GameObject> CloseBtn;
  engine::Handle<engine::GameObject> CancelBtn;
  engine::Handle<engine::GameObject> OkBtn;
  engine::Handle<engine::Text> GoldText;
  int GoldNumber = 0;
  std::function<void()> CallBack;

  void OnOpen() override;
  void OnClose() override;
  void Find();
  void AddListener();
  void Init(int goldNumber, std::function<void()> callBacke);

  void CloseBtnOnclicke(engine::PointerEventData& eventData);
  void OKBtnOnclicke(engine::PointerEventData& eventData);

 private:
  void Hook(bool add);
};
