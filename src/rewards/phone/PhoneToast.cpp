/*
 * Shows a message at full opacity for kHold, fades it out over kFade and then destroys its own
 * object.
 */
#include "rewards/phone/PhoneToast.h"

#include "engine/templates/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "framework/LOG.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) { r.Register<PhoneToast>("PhoneToast"); });
}  // namespace

void PhoneToast::ShowPhoneToast(const std::string& Str) {
  engine::Transform* mask = transform()->Find("Mask");
  engine::Transform* text = transform()->Find("Mask/Text");
  CanvasGroup = mask ? mask->gameObject()->GetComponent<engine::CanvasGroup>() : nullptr;
  if (auto* t = text ? text->gameObject()->GetComponent<engine::Text>() : nullptr) t->set_text(Str);
  // Without a CanvasGroup there is nothing to fade, so the object is destroyed after the same
  // total time instead.
  if (!CanvasGroup) {
    Log::Error("提示框缺少 Mask 的 CanvasGroup");
    engine::Object::Destroy(gameObject(), kHold + kFade);
    return;
  }
  CanvasGroup->set_alpha(1);
  // The callbacks run later and hold handles rather than this, so a toast destroyed before its
  // fade ends is not touched again.
  engine::Handle<engine::CanvasGroup> group = CanvasGroup;
  engine::Handle<engine::GameObject> self(gameObject());
  engine::Tweens::Float(1, 0, kFade, [group](float a) {
    if (group) group->set_alpha(a);
  })->SetDelay(kHold).SetTarget(gameObject()).OnComplete([self] {
    if (self) engine::Object::Destroy(self.get());
  });
}
