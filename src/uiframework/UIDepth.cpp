/*
 * Computes one sorting order and applies it to a canvas or to renderers. ResetOrder runs Init
 * first, which finds the form and a base order where they are not set yet.
 */
#include "uiframework/UIDepth.h"

#include "engine/media/ParticleSystem.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "uiframework/CUIForm.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<UIDepth>("UIDepth")
      .Field("order", &UIDepth::order)
      .Field("addSortingOrder", &UIDepth::addSortingOrder)
      .Field("isUI", &UIDepth::isUI)
      .Field("autoSetOrder", &UIDepth::autoSetOrder);
});
}  // namespace

void UIDepth::OnStart() {
  if (autoSetOrder) ResetOrder();
}

void UIDepth::Init() {
  if (!myForm.get()) Initialize(gameObject()->GetComponentInParent<CUIForm>(true));
  // Zero counts as not set. The search starts at the parent, so this object's own override canvas
  // is not taken as the base; a parent canvas at 100 with order 1 gives 101.
  if (addSortingOrder == 0) {
    engine::Transform* parent = transform()->parent();
    if (engine::Canvas* c = parent ? parent->gameObject()->GetComponentInParent<engine::Canvas>(true) : nullptr)
      addSortingOrder = c->sortingOrder();
  }
}

void UIDepth::ResetOrder() {
  Init();
  const int sorting = GetSortingOrder();
  if (isUI) {
    engine::Canvas* c = GetComponent<engine::Canvas>();
    if (!c) c = gameObject()->AddComponent<engine::Canvas>();
    c->set_overrideSorting(true);
    c->set_sortingOrder(sorting);
    return;
  }
  // The true includes renderers on inactive children.
  for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) r->sortingOrder = sorting;
}

void UIDepth::SetSortingOrder(int sortingOrder) {
  addSortingOrder = sortingOrder;
  ResetOrder();
}
