/*
 * Opens, stacks and closes the phone-prize windows through one shared instance. Each successful
 * opening raises the running count that sets its drawing order, and toasts go through the same
 * path as pages.
 */
#include "rewards/phone/UIBase.h"

#include "engine/templates/Template.h"
#include "engine/ui/Canvas.h"
#include "framework/LOG.h"
#include "rewards/phone/PhoneToast.h"
#include "rewards/phone/UIPathName.h"

UIBase& UIBase::Instance() {
  static UIBase instance;
  return instance;
}

engine::GameObject* UIBase::OpenUIFrome(const std::string& Path, std::function<void()> closeCall, int SetlayOut) {
  auto tpl = engine::Template::Load(Path);
  engine::GameObject* go = tpl ? engine::TryInstantiate(tpl.get()) : nullptr;
  engine::Canvas* canvas = go ? go->GetComponent<engine::Canvas>() : nullptr;
  // A clone without a canvas could not be given a drawing order, so it is destroyed again; the
  // count stays unchanged on this path.
  if (!canvas) {
    Log::Error("打开界面失败（模板缺失或根上没有画布）：" + Path);
    if (go) engine::Object::Destroy(go);
    return nullptr;
  }
  // The order goes on the clone, not on the shared template, which later openings reuse.
  ++layOut;
  // On layer 1 the tenth opening gets 1 * 10000 + 10 = 10010.
  canvas->set_sortingOrder(SetlayOut * 10000 + layOut);
  // An empty callback leaves the stored one in place, so a toast, which passes nullptr, does not
  // wipe the page's.
  if (closeCall) CloseFromCall = std::move(closeCall);
  return go;
}

void UIBase::CloseUIFrome(engine::GameObject* go) {
  if (go) engine::Object::Destroy(go);
  if (CloseFromCall) CloseFromCall();
}

void UIBase::ShowToast(const std::string& conten) {
  engine::GameObject* go = OpenUIFrome(UIPathName::PhoneTost, nullptr, UIPathName::PhoneUIModleLayOut);
  PhoneToast* toast = go ? go->GetComponent<PhoneToast>() : nullptr;
  if (toast) toast->ShowPhoneToast(conten);
}

bool UIBase::ClickPasses() { return !buttonOnclickTime || buttonOnclickTime(); }
