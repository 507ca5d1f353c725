/*
 * Carries a confirm dialog from opening to closing: OnOpen finds and hooks the buttons, OnClose
 * unhooks them. Derived classes supply the form path, the screen name and the OK action.
 */
#include "game/screens/ChooserDialog.h"

#include <utility>

#include "uiframework/ScreenFind.h"
#include "uiframework/CUIManager.h"
#include "uiframework/UIEventListener.h"

void ChooserDialog::OnOpen() {
  BaseUIForm::OnOpen();
  Find();
  AddListener();
}

void ChooserDialog::Find() {
  engine::Transform* root = transform();
  CloseBtn = screens::FindAs<engine::GameObject>(root, "Bg/CloseBtn", ScreenName());
  CancelBtn = screens::FindAs<engine::GameObject>(root, "Bg/CancelBtn", ScreenName());
  OkBtn = screens::FindAs<engine::GameObject>(root, "Bg/OkBtn", ScreenName());
}

void ChooserDialog::Hook(bool add) {
  auto hook = [add](const engine::Handle<engine::GameObject>& go, const UIVoidPointerEvent& fn) {
    if (!go) return;
    if (add) UIEventListener::AddOnClickListener(go.get(), fn);
    else UIEventListener::RemoveOnClickListener(go.get(), fn);
  };
  hook(CloseBtn, UIVoidPointerEvent::Bind(this, &ChooserDialog::CloseBtnOnclicke));
  // Cancel shares the close handler, which leaves CallBack uncalled.
  hook(CancelBtn, UIVoidPointerEvent::Bind(this, &ChooserDialog::CloseBtnOnclicke));
  hook(OkBtn, UIVoidPointerEvent::Bind(this, &ChooserDialog::OKBtnOnclicke));
}

void ChooserDialog::OnClose() {
  BaseUIForm::OnClose();
  Hook(false);
}

void ChooserDialog::CloseBtnOnclicke(engine::PointerEventData&) {
  if (CUIManager* ui = CUIManager::Instance()) ui->CloseForm(FormPath());
}

void ChooserDialog::CloseAndRun() {
  std::function<void()> done = std::move(CallBack);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly; a second
  // confirmation then finds nothing to run.
  CallBack = nullptr;
  if (CUIManager* ui = CUIManager::Instance()) ui->CloseForm(FormPath());
  // Only the local copy is used after the close, so the dialog itself may already be gone.
  if (done) done();
}
