/*
 * Stacks toasts as children of the "Mask" object, which serves as the list of those still present.
 * OnOpen has to run before ShowToast, because Find sets the mask and, if the template gave none,
 * the toast prefab. Each toast then times its own end, so this class keeps no record of it.
 */
#include "game/ToastUICtr.h"

#include "engine/RectTransform.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "framework/LOG.h"
#include "game/ToastItem.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<ToastUICtr>("ToastUICtr").Field("toastItemPrefab", &ToastUICtr::toastItemPrefab);
});
}  // namespace

void ToastUICtr::OnOpen() {
  BaseUIForm::OnOpen();
  Find();
}

void ToastUICtr::Find() {
  engine::Transform* mask = transform()->Find("Mask");
  Mask = mask ? mask->gameObject() : nullptr;
  if (!toastItemPrefab) toastItemPrefab = engine::Template::Load(kItemPath);
}

void ToastUICtr::OnClose() { BaseUIForm::OnClose(); }

void ToastUICtr::ShowToast(const std::string& msg, float time) {
  if (!Mask || !toastItemPrefab) {
    Log::Error("ToastUICtr: 提示层未就绪: " + msg);
    return;
  }
  engine::Transform* mask = Mask->transform();
  const int count = mask->childCount();
  // The older toasts are pushed before the new one is created, so the new one is not moved with
  // them. After two more toasts, the first has been sent up by 216.
  for (int i = 0; i < count; ++i) {
    auto* child = dynamic_cast<engine::RectTransform*>(mask->GetChild(i));
    if (!child) continue;
    // Measured from where the toast stands now, so a toast still moving goes one step further.
    engine::Tweens::MoveAnchoredY(child, kPushUp, kPushSeconds)->SetRelative();
  }
  engine::GameObject* copy = engine::TryInstantiate(toastItemPrefab.get());
  if (!copy) return;
  copy->transform()->SetParent(mask, true);
  copy->transform()->set_localScale({1, 1, 1});
  copy->transform()->set_localPosition({0, 0, 0});
  ToastItem* item = copy->GetComponent<ToastItem>();
  if (!item) {
    Log::Error("ToastUICtr: 模板没有ToastItem");
    // Without a ToastItem nothing would ever hide this copy, so it must not stay in the layer.
    engine::Object::Destroy(copy);
    return;
  }
  item->ShowMessage(msg, time);
}
