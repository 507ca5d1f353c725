/*
 * Declares a toggle whose state m_IsOn drives two object lists and an event; clicks, submits and
 * set_isOn all end in Set.
 */
#pragma once
// An on/off control that shows one set of objects while on and another while off.
#include <vector>

#include "engine/Delegate.h"
#include "engine/GameObject.h"
#include "engine/ui/Selectable.h"

class CUIToggle : public engine::Selectable, public engine::IPointerClickHandler, public engine::ISubmitHandler {
 public:
  enum class ToggleTransition : int { None = 0, Fade = 1 };
  using ToggleEvent = engine::MulticastDelegate<void(bool)>;

  std::vector<engine::Handle<engine::GameObject>> onGroups;
  std::vector<engine::Handle<engine::GameObject>> offGroups;
  ToggleEvent onValueChanged;
  bool m_IsOn = false;

  bool isOn() const { return m_IsOn; }
  // Also works while the toggle is inactive or not interactable, since the check for that sits in
  // InternalToggle.
  void set_isOn(bool value) { Set(value, true); }

  // Applies the initial m_IsOn to the groups without raising onValueChanged.
  void OnStart() override { SetGroups(); }
  void OnPointerClick(engine::PointerEventData& e) override;
  void OnSubmit() override { InternalToggle(); }
  void Rebuild() {}
  void LayoutComplete() {}
  void GraphicUpdateComplete() {}

 private:
  void Set(bool value) { Set(value, true); }
  void Set(bool value, bool sendCallback);
  void SetGroups();
  void InternalToggle();
};
