/*
 * Binds components to their form and releases them again. Binding can start from the component's
 * own OnCreate or from a call to Initialize, and m_isInitialized ensures that only the first one
 * registers. UnInitialize undoes the binding and allows a new one.
 */
#include "uiframework/CUIComponent.h"

#include "engine/RectTransform.h"
#include "engine/templates/Template.h"
#include "engine/templates/TypeRegistry.h"
#include "uiframework/CUIForm.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) { r.Register<CUIComponent>("CUIComponent"); });
}  // namespace

void CUIComponent::OnCreate() {
  if (m_isInitialized) return;
  // The search includes inactive parents, so a component under a hidden form still finds it.
  Initialize(gameObject()->GetComponentInParent<CUIForm>(true));
}

void CUIComponent::OnDestroy() { UnInitialize(); }

void CUIComponent::Initialize(CUIForm* formScript) {
  if (m_isInitialized) return;
  myForm = engine::Handle<CUIForm>(formScript);
  if (formScript) {
    formScript->AddUIComponent(this);
    SetSortingOrder(formScript->GetSortingOrder());
  }
  // Set even when no form was given; a later Initialize with a form then has no effect until
  // UnInitialize has run.
  m_isInitialized = true;
}

void CUIComponent::UnInitialize() {
  if (!m_isInitialized) return;
  // The form may have been destroyed first, in which case the handle is empty and there is nothing
  // to leave.
  if (CUIForm* f = myForm.get()) f->RemoveUIComponent(this);
  myForm.reset();
  m_belongedListScript.reset();
  m_isInitialized = false;
}

void CUIComponent::InitializeComponent(engine::GameObject* root) {
  if (!root) return;
  // Handles are collected before anything is initialised, so a component destroyed by another's
  // Initialize is skipped rather than called.
  std::vector<engine::Handle<CUIComponent>> found;
  for (CUIComponent* c : root->GetComponentsInChildren<CUIComponent>(true)) found.emplace_back(c);
  for (auto& h : found)
    if (CUIComponent* c = h.get()) c->Initialize(myForm.get());
}

engine::GameObject* CUIComponent::DuplicateGO(engine::GameObject* source) {
  if (!source) throw engine::NullReferenceError("DuplicateGO of a missing object");
  engine::Transform* parent = source->transform()->parent();
  engine::GameObject* copy = parent ? engine::Instantiate(*source, parent, true) : engine::Instantiate(*source);
  auto* src = dynamic_cast<engine::RectTransform*>(source->transform());
  auto* dst = dynamic_cast<engine::RectTransform*>(copy->transform());
  // Pivot and anchors go before the offsets, which are measured from the anchors. Plain transforms
  // keep what Instantiate gave them.
  if (src && dst) {
    dst->set_pivot(src->pivot());
    dst->set_anchorMin(src->anchorMin());
    dst->set_anchorMax(src->anchorMax());
    dst->set_offsetMin(src->offsetMin());
    dst->set_offsetMax(src->offsetMax());
    dst->set_localPosition(src->localPosition());
    dst->set_localRotation(src->localRotation());
    dst->set_localScale(src->localScale());
  }
  return copy;
}
