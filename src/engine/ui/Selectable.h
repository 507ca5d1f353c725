/*
 * Declares the pressable controls and the group that lets toggles exclude each other. The base
 * derives its state from the interactable setting, the canvas groups above and two pointer flags,
 * and its setters reapply the tint at once. Button and Toggle add what a click or submit does.
 * Toggle and group hold handles to each other: the toggle signs itself in and out, and the group
 * switches its members off.
 */
#pragma once
// Controls the player presses: the selectable base with its colour transition, buttons, toggles.
#include <string>
#include <vector>

#include "engine/Delegate.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

// One tint per state. The chosen colour is multiplied by colorMultiplier, alpha included, and
// reached over fadeDuration.
struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;
};

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
  enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

  bool interactable() const { return interactable_; }
  void set_interactable(bool i) { interactable_ = i; ApplyState(); }
  Transition transition() const { return transition_; }
  void set_transition(Transition t) { transition_ = t; ApplyState(); }
  const ColorBlock& colors() const { return colors_; }
  void set_colors(const ColorBlock& c) { colors_ = c; ApplyState(); }
  Graphic* targetGraphic() const { return targetGraphic_.get(); }
  void set_targetGraphic(Graphic* g) { targetGraphic_ = Handle<Graphic>(g); ApplyState(); }
  Handle<Graphic> targetGraphicHandle() const { return targetGraphic_; }
  // Interactable, and every canvas group above lets it be.
  bool IsInteractable() const;
  // Computed on each call, so a change in a canvas group above shows in the tint only when
  // ApplyState next runs.
  State currentState() const;

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnCreate() override;

 protected:
  void ApplyState();
  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  Handle<Graphic> targetGraphic_;
  // Set by a press only while the control is interactable; cleared by release or disabling.
  bool pressed_ = false;
  // Followed even while the control is not interactable, so the highlight is right once it is
  // again.
  bool hovered_ = false;
};

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  // Listeners called on a click or submit, in the order they were added.
  MulticastDelegate<void()> onClick;
  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit() override;
};

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  bool isOn() const { return isOn_; }
  void set_isOn(bool on) { Set(on, true); }
  // Calls no listener of this toggle or of those it switches off, but the graphics and the group's
  // rule are still applied.
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  Graphic* graphic() const { return graphic_.get(); }
  void set_graphic(Graphic* g) { graphic_ = Handle<Graphic>(g); ShowGraphic(); }
  ToggleGroup* group() const;
  void set_group(ToggleGroup* g);
  MulticastDelegate<void(bool)> onValueChanged;

  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The group writes isOn_ and refreshes the graphic directly when it switches a member off.
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();
  // Starts on, so switching a new toggle on changes nothing and calls no listener.
  bool isOn_ = true;
  Handle<Graphic> graphic_;
  Handle<ToggleGroup> group_;
};

// Keeps at most one member on as toggles go on. It never switches one on by itself, even when
// allowSwitchOff is false; that setting only makes the last one refuse to go off.
class ToggleGroup : public UIBehaviour {
 public:
  bool allowSwitchOff() const { return allowSwitchOff_; }
  void set_allowSwitchOff(bool a) { allowSwitchOff_ = a; }
  void RegisterToggle(Toggle* t);
  void UnregisterToggle(Toggle* t);
  // Switches every other toggle of the group off.
  void NotifyToggleOn(Toggle* t, bool notify = true);
  bool AnyTogglesOn() const;
  // Active means switched on, in order of registration.
  std::vector<Toggle*> ActiveToggles() const;

 private:
  bool allowSwitchOff_ = false;
  // Registering a toggle twice keeps a single entry.
  std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine
