/*
 * Turns pointer events into a control's state and tint, and builds buttons, toggles and toggle
 * groups on that. Handlers set the pressed and hovered flags, then the state is worked out afresh
 * and faded onto the target graphic. Clicks go through the submit path, so both obey the same
 * check. A toggle that goes on switches off the others of its active group before its own
 * listeners are called.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

// Walks from this object up to the root. An enabled group that is not interactable blocks the
// control; one that ignores its parents ends the walk, so groups further up no longer count.
bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  for (Transform* t = transform(); t; t = t->parent())
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (!g->interactable()) return false;
      if (g->ignoreParentGroups()) return true;
    }
  return true;
}

// Disabled wins over pressed, and pressed over hovered, so a held control keeps its pressed look
// when the pointer slides off.
Selectable::State Selectable::currentState() const {
  if (!IsInteractable()) return State::Disabled;
  if (pressed_ && hovered_) return State::Pressed;
  if (pressed_) return State::Pressed;
  if (hovered_) return State::Highlighted;
  return State::Normal;
}

void Selectable::ApplyState() {
  if (transition_ != Transition::ColorTint) return;
  Graphic* g = targetGraphic_.get();
  if (!g) return;
  Color c = colors_.normalColor;
  switch (currentState()) {
    case State::Normal: c = colors_.normalColor; break;
    case State::Highlighted: c = colors_.highlightedColor; break;
    case State::Pressed: c = colors_.pressedColor; break;
    case State::Selected: c = colors_.selectedColor; break;
    case State::Disabled: c = colors_.disabledColor; break;
  }
  float m = colors_.colorMultiplier;
  g->CrossFadeColor({c.r * m, c.g * m, c.b * m, c.a * m}, colors_.fadeDuration, true, true);
}

void Selectable::OnCreate() {
  if (!targetGraphic_) targetGraphic_ = Handle<Graphic>(GetComponent<Graphic>());
}
void Selectable::OnEnable() { ApplyState(); }
void Selectable::OnDisable() {
  // A release or exit may not arrive while disabled, and the control would come back looking
  // pressed.
  pressed_ = hovered_ = false;
  ApplyState();
}
void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  pressed_ = true;
  ApplyState();
}
// No interactable check here: a control switched off during a press must still let go.
void Selectable::OnPointerUp(PointerEventData&) {
  pressed_ = false;
  ApplyState();
}
void Selectable::OnPointerEnter(PointerEventData&) {
  hovered_ = true;
  ApplyState();
}
void Selectable::OnPointerExit(PointerEventData&) {
  hovered_ = false;
  ApplyState();
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  OnSubmit();
}
void Button::OnSubmit() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick();
}

ToggleGroup* Toggle::group() const { return group_.get(); }
// A toggle that is not active only stores the group and registers in OnEnable. One that joins
// while on switches the others off.
void Toggle::set_group(ToggleGroup* g) {
  if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
  group_ = Handle<ToggleGroup>(g);
  if (g && isActiveAndEnabled()) {
    g->RegisterToggle(this);
    if (isOn_) g->NotifyToggleOn(this);
  }
}

void Toggle::Set(bool on, bool notify) {
  // Also ends the recursion when a listener sets the same value again.
  if (isOn_ == on) return;
  ToggleGroup* g = group_.get();
  // A group that must keep one toggle on refuses to switch its last one off.
  if (!on && g && g->isActiveAndEnabled() && !g->allowSwitchOff() && isActiveAndEnabled()) {
    bool other = false;
    // This toggle still counts as on here, so it has to be left out of the search.
    for (Toggle* t : g->ActiveToggles()) other = other || t != this;
    if (!other) return;
  }
  isOn_ = on;
  ShowGraphic();
  if (on && g && g->isActiveAndEnabled()) g->NotifyToggleOn(this, notify);
  if (notify) onValueChanged(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic_.get()) g->CrossFadeAlpha(isOn_ ? 1.f : 0.f, 0, true);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  OnSubmit();
}
void Toggle::OnSubmit() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  set_isOn(!isOn_);
}
void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.get()) {
    g->RegisterToggle(this);
    // Coming back on screen switches the others off without calling their listeners.
    if (isOn_) g->NotifyToggleOn(this, false);
  }
  ShowGraphic();
}
void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

void ToggleGroup::RegisterToggle(Toggle* t) {
  Handle<Toggle> h(t);
  if (std::find(toggles_.begin(), toggles_.end(), h) == toggles_.end()) toggles_.push_back(h);
}
void ToggleGroup::UnregisterToggle(Toggle* t) { std::erase(toggles_, Handle<Toggle>(t)); }

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
  // Loops over a copy, because a listener may add or remove toggles of this group.
  for (auto& h : std::vector<Handle<Toggle>>(toggles_))
    if (Toggle* t = h.get(); t && t != on && t->isOn_) {
      // Written past Set, so the rule that keeps one toggle on plays no part.
      t->isOn_ = false;
      t->ShowGraphic();
      if (notify) t->onValueChanged(false);
    }
}
bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }
std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& h : toggles_)
    if (Toggle* t = h.get(); t && t->isOn()) out.push_back(t);
  return out;
}

}  // namespace engine
