/*
 * Runs a dialog with two buttons: one only dismisses it, the other also records a request for the
 * reward given by Type. Init must run before a click, as it sets Type and the page. phoneUiFirst
 * in PhoneModuieData is false from Init until either handler closes the dialog.
 */
#include "rewards/phone/PhoneEmaileCtrl.h"

#include "engine/prefs/PreferenceStore.h"
#include "engine/templates/TypeRegistry.h"
#include "framework/LOG.h"
#include "uiframework/ScreenFind.h"
#include "rewards/phone/KeyNameSaverData.h"
#include "rewards/phone/PhoneModuieCtrl.h"
#include "rewards/phone/PhoneModuieData.h"
#include "rewards/phone/PhoneModuleLogic.h"
#include "rewards/phone/UIBase.h"
#include "uiframework/UIEventListener.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<PhoneEmaileCtrl>("PhoneEmaileCtrl");
});
constexpr const char* kName = "PhoneEmaileCtrl";
}  // namespace

void PhoneEmaileCtrl::OnCreate() {
  CloseBtn = screens::FindAs<engine::GameObject>(transform(), "Mask/Bg/CloseBtn", kName);
  Btn = screens::FindAs<engine::GameObject>(transform(), "Mask/Bg/Btn", kName);
  if (CloseBtn)
    UIEventListener::AddOnClickListener(CloseBtn.get(), UIVoidPointerEvent::Bind(this, &PhoneEmaileCtrl::CloseButtonOnclicke));
  if (Btn) UIEventListener::AddOnClickListener(Btn.get(), UIVoidPointerEvent::Bind(this, &PhoneEmaileCtrl::ButtonOnclicke));
}

void PhoneEmaileCtrl::Init(PhoneModuieCtrl* page, int type) {
  Type = type;
  phoneModuieCtrl = engine::Handle<PhoneModuieCtrl>(page);
  // Both click handlers set this back to true; a new way to close the dialog has to do so as well.
  PhoneModuieData::Instance().phoneUiFirst = false;
}

void PhoneEmaileCtrl::CloseButtonOnclicke(engine::PointerEventData&) {
  UIBase::Instance().CloseUIFrome(gameObject());
  PhoneModuieData::Instance().phoneUiFirst = true;
}

// Type 1 stores 2 under Arewd1Btn_CanOpen, and any other Type stores it under Arewd2Btn_CanOpen.
void PhoneEmaileCtrl::ButtonOnclicke(engine::PointerEventData&) {
  UIBase::Instance().CloseUIFrome(gameObject());
  // The request is only this saved state: nothing is sent anywhere.
  engine::Preferences::SetInt(Type == 1 ? KeyNameSaverData::Arewd1Btn_CanOpen : KeyNameSaverData::Arewd2Btn_CanOpen, 2);
  Log::Info("兑换申请已保存在本机：" + std::to_string(Type));
  PhoneModuieData::Instance().phoneUiFirst = true;
  // Comes after the save, so showArewdJindu runs with the new state in place; the page or its
  // logic may be null by now.
  if (phoneModuieCtrl && phoneModuieCtrl->phoneModuleLogic) phoneModuieCtrl->phoneModuleLogic->showArewdJindu();
}
