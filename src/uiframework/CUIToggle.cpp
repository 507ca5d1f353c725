/*
 * Flips an on/off state on a left click or submit, switches two object groups to match it, then
 * tells the listeners.
 */
#include "uiframework/CUIToggle.h"

#include "engine/templates/TypeRegistry.h"
#include "framework/Utility.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  // m_IsOn is registered as a plain field, so writing it through the registry skips Set; OnStart
  // later brings the groups in line.
  r.Register<CUIToggle>("CUIToggle")
      .Property("interactable", &engine::Selectable::interactable, &engine::Selectable::set_interactable)
      .Field("onGroups", &CUIToggle::onGroups)
      .Field("offGroups", &CUIToggle::offGroups)
      .Field("m_IsOn", &CUIToggle::m_IsOn);
});
}  // namespace

void CUIToggle::Set(bool value, bool sendCallback) {
  if (value == m_IsOn) return;
  m_IsOn = value;
  // The groups switch before the callback, so listeners see them in the new state.
  SetGroups();
  if (sendCallback && !onValueChanged.empty()) onValueChanged(m_IsOn);
}

void CUIToggle::SetGroups() {
  for (auto& g : onGroups) Utility::SetActiveEx(g, m_IsOn);
  // Runs last, so an object in both lists ends up following offGroups.
  for (auto& g : offGroups) Utility::SetActiveEx(g, !m_IsOn);
}

void CUIToggle::InternalToggle() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  Set(!m_IsOn, true);
}

void CUIToggle::OnPointerClick(engine::PointerEventData& e) {
  if (e.button != engine::PointerEventData::InputButton::Left) return;
  InternalToggle();
}
