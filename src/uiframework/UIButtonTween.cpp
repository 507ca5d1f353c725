/*
 * Swaps the target's scale on press and restores it on release.
 */
#include "uiframework/UIButtonTween.h"

#include "engine/templates/TypeRegistry.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<UIButtonTween>("UIButtonTween")
      .Field("target", &UIButtonTween::target)
      .Field("tweenScale", &UIButtonTween::tweenScale);
});
}  // namespace

void UIButtonTween::OnPointerDown(engine::PointerEventData&) {
  if (!target) return;
  // Read at each press, so a scale changed between presses is what the release brings back.
  _originalScale = target->localScale();
  target->set_localScale({tweenScale.x, tweenScale.y, 1});
}

void UIButtonTween::OnPointerUp(engine::PointerEventData&) {
  if (target) target->set_localScale(_originalScale);
}
