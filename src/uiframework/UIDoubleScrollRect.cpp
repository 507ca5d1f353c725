/*
 * Shares one drag between a horizontal and a vertical scroll view, choosing the active one anew at
 * each step by direction.
 */
#include "uiframework/UIDoubleScrollRect.h"

#include "engine/templates/TypeRegistry.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<UIDoubleScrollRect>("UIDoubleScrollRect")
      .Field("hScroll", &UIDoubleScrollRect::hScroll)
      .Field("vScroll", &UIDoubleScrollRect::vScroll);
});
}  // namespace

float UIDoubleScrollRect::AngleToUp(engine::Vector2 step) {
  return engine::Vector3::Angle({step.x, step.y, 0}, {0, 1, 0});
}

bool UIDoubleScrollRect::IsSideways(engine::Vector2 step) {
  const float a = AngleToUp(step);
  // Up is 0 degrees and down 180: a step of (3, 1) lies at about 72 and is sideways, while exactly
  // 45 counts as vertical.
  return a > 45 && a < 135;
}

void UIDoubleScrollRect::OnBeginDrag(engine::PointerEventData& e) {
  if (hScroll) hScroll->OnBeginDrag(e);
  if (vScroll) vScroll->OnBeginDrag(e);
}

void UIDoubleScrollRect::OnDrag(engine::PointerEventData& e) {
  const bool sideways = IsSideways(e.delta);
  // The choice is made before the step is passed on to both views.
  if (hScroll) hScroll->set_enabled(sideways);
  if (vScroll) vScroll->set_enabled(!sideways);
  if (hScroll) hScroll->OnDrag(e);
  if (vScroll) vScroll->OnDrag(e);
}

void UIDoubleScrollRect::OnEndDrag(engine::PointerEventData& e) {
  for (auto* view : {hScroll.get(), vScroll.get()}) {
    if (!view) continue;
    view->OnEndDrag(e);
    // Both are enabled again, whichever the last step had switched off.
    view->set_enabled(true);
  }
}
