/*
 * Declares two ways to listen to the pointer. In the first, the engine calls a handler on a
 * forwarding component, which passes the event data on to the matching multicast slot;
 * UIEventListener is the static front that picks the component and edits its slots. In the second,
 * EventTriggerListener handles the events itself, weighs them against press flags, timestamps and
 * switches that its handlers share, and calls back with the object rather than the event data. The
 * two keep separate callback lists, so clearing one leaves the other untouched.
 */
#pragma once
// Pointer listeners. UIEventListener hooks callbacks onto any UI object through a forwarding
// component (UIEventTrigger beside the object's own graphic, or the invisible
// UIEventTrigger_WithoutGraphic when it has none); EventTriggerListener adds per-event switches,
// a click debounce and a long press, and calls back with its object.
#include <array>
#include <string>

#include "engine/Delegate.h"
#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"

using UIVoidPointerEvent = engine::Delegate<void(engine::PointerEventData&)>;
using UIVoidPointerSlot = engine::MulticastDelegate<void(engine::PointerEventData&)>;

// The five slots and handlers both forwarding components share.
class UIEventTriggerSlots : public engine::IPointerClickHandler,
                            public engine::IPointerEnterHandler,
                            public engine::IPointerExitHandler,
                            public engine::IPointerDownHandler,
                            public engine::IPointerUpHandler {
 public:
  // Multicast: several callers can listen to the same event on one object without replacing each
  // other.
  UIVoidPointerSlot OnClick, OnEnter, OnExit, OnDown, OnUp;
  void OnPointerClick(engine::PointerEventData& e) override { Fire(OnClick, e); }
  void OnPointerEnter(engine::PointerEventData& e) override { Fire(OnEnter, e); }
  void OnPointerExit(engine::PointerEventData& e) override { Fire(OnExit, e); }
  void OnPointerDown(engine::PointerEventData& e) override { Fire(OnDown, e); }
  void OnPointerUp(engine::PointerEventData& e) override { Fire(OnUp, e); }
  void ClearSlots() {
    OnClick.clear();
    OnEnter.clear();
    OnExit.clear();
    OnDown.clear();
    OnUp.clear();
  }

 private:
  // An event without listeners is simply dropped; the slot is invoked only when it holds
  // something.
  static void Fire(const UIVoidPointerSlot& slot, engine::PointerEventData& e) {
    if (!slot.empty()) slot(e);
  }
};

class UIEventTrigger : public engine::UIBehaviour, public UIEventTriggerSlots {
  using Base = engine::UIBehaviour;

 public:
  void OnDestroy() override {
    Base::OnDestroy();
    // Drops the delegates, and with them whatever they captured, once the base class has finished
    // its own teardown.
    ClearSlots();
  }
};

// Takes hits under the stock test but draws nothing.
class UIEventTrigger_WithoutGraphic : public engine::MaskableGraphic, public UIEventTriggerSlots {
  using Base = engine::MaskableGraphic;

 public:
  // Zero alpha keeps the colour transparent as well; that no geometry appears is the work of
  // OnPopulateMesh, which leaves the mesh empty.
  UIEventTrigger_WithoutGraphic() { color_ = engine::Color{1, 1, 1, 0}; }
  void OnDestroy() override {
    Base::OnDestroy();
    ClearSlots();
  }

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override { vh.Clear(); }
};

// An invisible graphic without callbacks, for templates.
class EmptySelectable : public engine::MaskableGraphic {
 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override { vh.Clear(); }
};

// Static front without state: callbacks live in the component on the object and go when it is
// destroyed. Removal takes the delegate itself, not a token, so a caller that means to unsubscribe
// must keep what it passed to the Add function.
class UIEventListener {
 public:
  static bool hasGraphic(engine::GameObject* go);
  static void AddOnClickListener(engine::GameObject* go, const UIVoidPointerEvent& func);
  static void RemoveOnClickListener(engine::GameObject* go, const UIVoidPointerEvent& func);
  static void AddOnPointerEnterListener(engine::GameObject* go, const UIVoidPointerEvent& func);
  static void RemoveOnPointerEnterListener(engine::GameObject* go, const UIVoidPointerEvent& func);
  static void AddOnPointerExitListener(engine::GameObject* go, const UIVoidPointerEvent& func);
  static void RemoveOnPointerExitListener(engine::GameObject* go, const UIVoidPointerEvent& func);
  static void AddOnPointerDownListener(engine::GameObject* go, const UIVoidPointerEvent& func);
  static void RemoveOnPointerDownListener(engine::GameObject* go, const UIVoidPointerEvent& func);
  static void AddOnPointerUpListener(engine::GameObject* go, const UIVoidPointerEvent& func);
  static void RemoveOnPointerUpListener(engine::GameObject* go, const UIVoidPointerEvent& func);
  // Item clicks fire on pointer up, so a list row answers even when the press began elsewhere.
  static void AddOnItemClickListener(engine::GameObject* go, const UIVoidPointerEvent& func);
  // Works on the same slot as the pointer-up pair, so a delegate added through one pair can be
  // removed through the other.
  static void RemoveOnItemClickListener(engine::GameObject* go, const UIVoidPointerEvent& func);

 private:
  // The forwarding component of the object, added when missing.
  static UIEventTriggerSlots& Slots(engine::GameObject* go);
};

// The values index eventActives directly, so they must stay within 0 to TYPE_NUM - 1. A value
// beyond that is ignored by SetEventEnable and reads as disabled in EnableTrigger; a new event
// also needs its own case in TriggerEvent.
enum class UIEventType : int { OnClick = 0, OnDown = 1, OnUp = 2, OnLongPress = 3, OnEnter = 4, OnExit = 5 };

// One press runs through the flags in order: OnPointerDown starts it and notes the time,
// OnFixedUpdate may turn it into a long press, OnPointerUp ends the waiting, and OnPointerClick
// fires only if no long press did. Obtain it through Get or AddTrigger, which keep to one listener
// per object and make sure the switches exist.
class EventTriggerListener : public engine::MonoBehaviour,
                             public engine::IPointerEnterHandler,
                             public engine::IPointerExitHandler,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler,
                             public engine::IPointerClickHandler {
 public:
  using VoidDelegate = engine::MulticastDelegate<void(engine::GameObject*)>;
  static constexpr int TYPE_NUM = 6;

  VoidDelegate onClick, onDown, onUp, onEnter, onExit;
  // Least time in seconds between two accepted clicks; zero or less turns the debounce off.
  float Interval = 0.25f;
  // Seconds a press must last to count as long. Zero or less disables the check, and assigning a
  // callback with set_onLongPress lifts such a value to 1.
  float longPressThreshold = -1.f;
  // m_isUp is kept apart from m_isDown: a release ends the long press wait while the click that
  // follows can still see that a press took place.
  bool m_isDown = false, m_isUp = false, m_isLongPress = false;
  // Both are readings of Time::time, so they compare only with that clock.
  float m_downTime = 0, m_lastClickTime = 0;
  // Shared ownership without a type: the listener keeps the payload alive, and whoever reads it
  // must cast to the type that was stored.
  std::shared_ptr<void> parameter;

  // More than a lookup: it adds the component when the object has none, and throws on null.
  static EventTriggerListener* Get(engine::GameObject* go) { return AddTrigger(go); }
  static EventTriggerListener* AddTrigger(engine::GameObject* go);
  void Init();
  void OnCreate() override { Init(); }

  const VoidDelegate& onLongPress() const { return _onLongPress; }
  // Replaces the whole delegate rather than adding to it.
  void set_onLongPress(const VoidDelegate& value);

  void SetEventEnable(UIEventType type, bool enable);
  bool EnableTrigger(UIEventType type) const;
  void ResetState();
  void Clear();
  static void TriggerEvent(engine::GameObject* go, UIEventType ev);

  void OnPointerEnter(engine::PointerEventData& e) override;
  void OnPointerExit(engine::PointerEventData& e) override;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void OnPointerClick(engine::PointerEventData& e) override;
  // The long press is checked on the fixed step.
  void OnFixedUpdate() override;

  void SetAudio(UIEventType, const std::shared_ptr<void>&) {}
  void PlayAudio(UIEventType) {}
  void UnInit() {}

 private:
  void Call(const VoidDelegate& d) {
    if (!d.empty()) d(gameObject());
  }
  VoidDelegate _onLongPress;
  // Null until Init runs, which EnableTrigger treats as everything disabled.
  std::unique_ptr<std::array<bool, TYPE_NUM>> eventActives;
};
