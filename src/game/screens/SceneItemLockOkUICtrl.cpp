#include "game/screens/SceneItemLockOkUICtrl.h"

#include <string>
#include <utility>

#include "engine/templates/TypeRegistry.h"
#include "game/PlayerDataManger.h"
#include "game/UIFormName.h"
#include "game/screens/ConfirmButtons.h"
#include "game/screens/ScreenFind.h"
#include "uiframework/CUIManager.h"

namespace {
const engine::TypeRegistration registration(
    [](engine::TypeRegistry& r) { r.Register<SceneItemLockOkUICtrl>("SceneItemLockOkUICtrl"); });

constexpr const char* kName = "SceneItemLockOkUICtrl";
}  // namespace

void SceneItemLockOkUICtrl::OnOpen() {
  BaseUIForm::OnOpen();
  Find();
  AddListener();
}

void SceneItemLockOkUICtrl::Find() {
  const auto buttons = screens::ConfirmButtons::Find(transform(), kName);
  CloseBtn = buttons.close;
  CancelBtn = buttons.cancel;
  OkBtn = buttons.ok;
  GoldText = screens::FindAs<engine::Text>(transform(), "Bg/GoldText", kName);
}

void SceneItemLockOkUICtrl::Hook(bool add) {
  screens::ConfirmButtons{CloseBtn, CancelBtn, OkBtn}.Hook(add, UIVoidPointerEvent::Bind(this, &SceneItemLockOkUICtrl::CloseBtnOnclicke),
                                                           UIVoidPointerEvent::Bind(this, &SceneItemLockOkUICtrl::OKBtnOnclicke));
}

void SceneItemLockOkUICtrl::AddListener() { Hook(true); }

void SceneItemLockOkUICtrl::OnClose() {
  BaseUIForm::OnClose();
  Hook(false);
}

void SceneItemLockOkUICtrl::Init(int goldNumber, std::function<void()> callBacke) {
  GoldNumber = goldNumber;
  if (GoldText) GoldText->set_text(std::to_string(goldNumber));
  CallBack = std::move(callBacke);
}

void SceneItemLockOkUICtrl::CloseBtnOnclicke(engine::PointerEventData&) {
  if (CUIManager* ui = CUIManager::Instance()) ui->CloseForm(UIFormName::Canvas_SceneItemLockOkUI);
}

void SceneItemLockOkUICtrl::OKBtnOnclicke(engine::PointerEventData&) {
  PlayerDataManger& player = PlayerDataManger::Instance();
  // Gold spent elsewhere since the dialog opened: nothing is bought and the dialog stays.
  if (player.GoldNumber() < GoldNumber) return;
  player.set_GoldNumber(player.GoldNumber() - GoldNumber);
  // Taken before the close, which may end this dialog's hooks, so the purchase runs once.
  std::function<void()> done = std::move(CallBack);
  CallBack = nullptr;
  if (CUIManager* ui = CUIManager::Instance()) ui->CloseForm(UIFormName::Canvas_SceneItemLockOkUI);
  if (done) done();
}
