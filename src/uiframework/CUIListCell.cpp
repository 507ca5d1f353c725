/*
 * Hands a cell's index to the components inside it with an empty list handle, and registers the
 * cell's inherited fields for templates.
 */
#include "uiframework/CUIListCell.h"

#include "engine/templates/TypeRegistry.h"

namespace {
// Fields the type inherits, seen as its own for the registration.
template <class D, class B, class T>
constexpr T D::*Own(T B::*member) {
  // A pointer to a base member converts implicitly to one of the derived type.
  return member;
}

const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<CUIListCell>("CUIListCell")
      .Enum("m_pivotType", Own<CUIListCell>(&CUIListCell::m_pivotType), {{"Centre", 0}, {"LeftTop", 1}})
      .Field("m_useSetActiveForDisplay", Own<CUIListCell>(&CUIListCell::m_useSetActiveForDisplay))
      .Field("m_autoAddUIEventScript", Own<CUIListCell>(&CUIListCell::m_autoAddUIEventScript));
});
}  // namespace

void CUIListCell::SetComponentBelongedList(engine::GameObject* go) {
  if (!go) return;
  for (CUIComponent* comp : go->GetComponentsInChildren<CUIComponent>(true)) {
    // The cell keeps the list handle that Enable set, since OnSelected needs it to reach
    // SelectElement.
    if (comp == this) {
      m_indexInlist = m_index;
      continue;
    }
    comp->SetBelongedList({}, m_index);
  }
}
