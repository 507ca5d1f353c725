/*
 * Shows the money balance and answers three buttons. OnOpen finds the widgets, hooks the buttons
 * and prints the balance; OnClose takes the same hooks off. Cash-out and exchange end in one
 * shared toast, and the close button dismisses the form.
 */
#include "game/screens/CashOutCtrl.h"

#include "assetsystem/ResManager.h"
#include "assetsystem/TextKeys.h"
#include "engine/Format.h"
#include "engine/templates/TypeRegistry.h"
#include "game/PlayerDataManger.h"
#include "game/UIFormName.h"
#include "uiframework/ScreenFind.h"
#include "rewards/APIstatEvent.h"
#include "rewards/SuperDataSdk.h"
#include "uiframework/CUIManager.h"
#include "uiframework/UIEventListener.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) { r.Register<CashOutCtrl>("CashOutCtrl"); });

constexpr const char* kName = "CashOutCtrl";

void ToastNothingPaidOut() {
  ResManager::ToastShow(ResManager::GetTolvarinStringById(TextKeys::TextId::CashOutAnswer, nullptr, 0));
}
}  // namespace

void CashOutCtrl::OnOpen() {
  BaseUIForm::OnOpen();
  Find();
  AddListener();
  Show();
}

void CashOutCtrl::Find() {
  engine::Transform* root = transform();
  CashOutBtn = screens::FindAs<engine::GameObject>(root, "Bg/CashOutBtn", kName);
  ExchangeBtn = screens::FindAs<engine::GameObject>(root, "Bg/ExchangeBtn", kName);
  CloseBtn = screens::FindAs<engine::GameObject>(root, "Bg/CloseBtn", kName);
  MoneyText = screens::FindAs<engine::Text>(root, "Bg/MoneyText", kName);
}

// One list serves both directions, so a button added here is hooked on open and unhooked on close
// without a second place to edit.
void CashOutCtrl::Hook(bool add) {
  auto hook = [add](engine::GameObject* go, const UIVoidPointerEvent& fn) {
    // A button missing from the template is skipped; the others still work.
    if (!go) return;
    if (add) UIEventListener::AddOnClickListener(go, fn);
    else UIEventListener::RemoveOnClickListener(go, fn);
  };
  hook(CashOutBtn.get(), UIVoidPointerEvent::Bind(this, &CashOutCtrl::CashOutBtnOnclicke));
  hook(ExchangeBtn.get(), UIVoidPointerEvent::Bind(this, &CashOutCtrl::ExchangeBtnOnclicke));
  hook(CloseBtn.get(), UIVoidPointerEvent::Bind(this, &CashOutCtrl::CloseBtnOnclicke));
}

void CashOutCtrl::AddListener() { Hook(true); }

void CashOutCtrl::OnClose() {
  BaseUIForm::OnClose();
  Hook(false);
}

void CashOutCtrl::Show() {
  // Read once when the form opens; a balance that changes meanwhile appears only when Show runs
  // again.
  if (MoneyText) MoneyText->set_text(engine::FormatValue(PlayerDataManger::Instance().MoneyNumber(), "f2"));
}

void CashOutCtrl::CashOutBtnOnclicke(engine::PointerEventData&) {
  // Sent on each tap, with FormatValue's default format and not the two decimals shown on the
  // screen.
  SuperDataSdk::DataAPI(ToString(APIstatEvent::click_cashout_btn), engine::FormatValue(PlayerDataManger::Instance().MoneyNumber()));
  ClickSound();
  ToastNothingPaidOut();
}

void CashOutCtrl::ExchangeBtnOnclicke(engine::PointerEventData&) {
  ClickSound();
  ToastNothingPaidOut();
}

void CashOutCtrl::CloseBtnOnclicke(engine::PointerEventData&) {
  ClickSound();
  if (CUIManager* ui = CUIManager::Instance()) ui->CloseForm(UIFormName::Canvas_CashOut);
}
