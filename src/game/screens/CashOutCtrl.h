#pragma once
// The cash-out screen: the player's money balance with two decimals. Both action buttons answer
// with a toast that says plainly nothing is paid out; the screen changes nothing.
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/BaseUIForm.h"

class CashOutCtrl : public BaseUIForm {
 public:
  engine::Handle<engine::GameObject> CashOutBtn;
  engine::Handle<engine::GameObject> ExchangeBtn;
  engine::Handle<engine::GameObject> CloseBtn;
  engine::Handle<engine::Text> MoneyText;

  void OnOpen() override;
  void OnClose() override;
  void Find();
  void AddListener();
  void Show();

  void CashOutBtnOnclicke(engine::PointerEventData& eventData);
  void ExchangeBtnOnclicke(engine::PointerEventData& eventData);
  void CloseBtnOnclicke(engine::PointerEventData& eventData);

 private:
  void Hook(bool add);
};
