#include "game/screens/ThemeItemLockOkUICtrl.h"

#include <utility>

#include "engine/templates/TypeRegistry.h"
#include "game/UIFormName.h"
#include "game/screens/ConfirmButtons.h"
#include "uiframework/CUIManager.h"

namespace {
const engine::TypeRegistration registration(
    [](engine::TypeRegistry& r) { r.Register<ThemeItemLockOkUICtrl>("ThemeItemLockOkUICtrl"); });

constexpr const char* kName = "ThemeItemLockOkUICtrl";
}  // namespace

void ThemeItemLockOkUICtrl::OnOpen() {
  BaseUIForm::OnOpen();
  Find();
  AddListener();
}

void ThemeItemLockOkUICtrl::Find() {
  const auto buttons = screens::ConfirmButtons::Find(transform(), kName);
  CloseBtn = buttons.close;
  CancelBtn = buttons.cancel;
  OkBtn = buttons.ok;
}

void ThemeItemLockOkUICtrl::Hook(bool add) {
  screens::ConfirmButtons{CloseBtn, CancelBtn, OkBtn}.Hook(add, UIVoidPointerEvent::Bind(this, &ThemeItemLockOkUICtrl::CloseBtnOnclicke),
                                                           UIVoidPointerEvent::Bind(this, &ThemeItemLockOkUICtrl::OKBtnOnclicke));
}

void ThemeItemLockOkUICtrl::AddListener() { Hook(true); }

void ThemeItemLockOkUICtrl::OnClose() {
  BaseUIForm::OnClose();
  Hook(false);
}

void ThemeItemLockOkUICtrl::Init(std::function<void()> callBacke) { CallBack = std::move(callBacke); }

void ThemeItemLockOkUICtrl::CloseBtnOnclicke(engine::PointerEventData&) {
  if (CUIManager* ui = CUIManager::Instance()) ui->CloseForm(UIFormName::Canvas_ThemeItemLockOkUI);
}

void ThemeItemLockOkUICtrl::OKBtnOnclicke(engine::PointerEventData&) {
  std::function<void()> done = std::move(CallBack);
  CallBack = nullptr;
  if (CUIManager* ui = CUIManager::Instance()) ui->CloseForm(UIFormName::Canvas_ThemeItemLockOkUI);
  if (done) done();
}
