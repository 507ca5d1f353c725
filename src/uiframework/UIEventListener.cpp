/*
 * Turns engine pointer events into callbacks by two separate routes. The UIEventListener functions
 * resolve an object to its forwarding component through Slots, then add to or remove from one
 * slot, keeping no state of their own. EventTriggerListener sits on the object itself and filters
 * events through its switches and press flags: a press opens the way for release, click and long
 * press, and a long press that has fired shuts out the click. Both routes throw when asked to
 * attach to a null object.
 */
#include "uiframework/UIEventListener.h"

#include "engine/Time.h"
#include "engine/templates/TypeRegistry.h"
#include "framework/LOG.h"
#include "framework/Utility.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<UIEventTrigger>("UIEventTrigger");
  r.Register<UIEventTrigger_WithoutGraphic>("UIEventTrigger_WithoutGraphic")
      .Property("raycastTarget", &engine::Graphic::raycastTarget, &engine::Graphic::set_raycastTarget);
  r.Register<EmptySelectable>("EmptySelectable")
      .Property("color", &engine::Graphic::color, &engine::Graphic::set_color)
      .Property("raycastTarget", &engine::Graphic::raycastTarget, &engine::Graphic::set_raycastTarget);
  r.Register<EventTriggerListener>("EventTriggerListener")
      .Field("Interval", &EventTriggerListener::Interval)
      .Field("longPressThreshold", &EventTriggerListener::longPressThreshold);
});
}  // namespace

// ---- UIEventListener ----

bool UIEventListener::hasGraphic(engine::GameObject* go) {
  if (!go) return false;
  // The invisible component is itself a Graphic, so the test leaves it out. Otherwise a second
  // listener on a bare object would find it, answer true and land in a new UIEventTrigger instead
  // of the component already there.
  for (engine::Graphic* g : go->GetComponents<engine::Graphic>())
    if (!dynamic_cast<UIEventTrigger_WithoutGraphic*>(g)) return true;
  return false;
}

// Remove calls come through here too, so removing from an object that has no forwarding component
// adds one first.
UIEventTriggerSlots& UIEventListener::Slots(engine::GameObject* go) {
  if (!go) throw engine::NullReferenceError("pointer listener on a missing object");
  if (hasGraphic(go)) return *Utils::AddMissingComponent<UIEventTrigger>(go);
  return *Utils::AddMissingComponent<UIEventTrigger_WithoutGraphic>(go);
}

void UIEventListener::AddOnClickListener(engine::GameObject* go, const UIVoidPointerEvent& func) { Slots(go).OnClick += func; }
void UIEventListener::RemoveOnClickListener(engine::GameObject* go, const UIVoidPointerEvent& func) { Slots(go).OnClick -= func; }
void UIEventListener::AddOnPointerEnterListener(engine::GameObject* go, const UIVoidPointerEvent& func) { Slots(go).OnEnter += func; }
void UIEventListener::RemoveOnPointerEnterListener(engine::GameObject* go, const UIVoidPointerEvent& func) { Slots(go).OnEnter -= func; }
void UIEventListener::AddOnPointerExitListener(engine::GameObject* go, const UIVoidPointerEvent& func) { Slots(go).OnExit += func; }
void UIEventListener::RemoveOnPointerExitListener(engine::GameObject* go, const UIVoidPointerEvent& func) { Slots(go).OnExit -= func; }
void UIEventListener::AddOnPointerDownListener(engine::GameObject* go, const UIVoidPointerEvent& func) { Slots(go).OnDown += func; }
void UIEventListener::RemoveOnPointerDownListener(engine::GameObject* go, const UIVoidPointerEvent& func) { Slots(go).OnDown -= func; }
void UIEventListener::AddOnPointerUpListener(engine::GameObject* go, const UIVoidPointerEvent& func) { Slots(go).OnUp += func; }
void UIEventListener::RemoveOnPointerUpListener(engine::GameObject* go, const UIVoidPointerEvent& func) { Slots(go).OnUp -= func; }
void UIEventListener::AddOnItemClickListener(engine::GameObject* go, const UIVoidPointerEvent& func) { Slots(go).OnUp += func; }
void UIEventListener::RemoveOnItemClickListener(engine::GameObject* go, const UIVoidPointerEvent& func) { Slots(go).OnUp -= func; }

// ---- EventTriggerListener ----

EventTriggerListener* EventTriggerListener::AddTrigger(engine::GameObject* go) {
  if (!go) throw engine::NullReferenceError("EventTriggerListener on a missing object");
  if (auto* l = go->GetComponent<EventTriggerListener>()) return l;
  auto* l = go->AddComponent<EventTriggerListener>();
  l->Init();
  return l;
}

// Reached from OnCreate, AddTrigger and SetEventEnable. Only the first run fills the switches, so
// a later one does not turn a disabled event back on.
void EventTriggerListener::Init() {
  if (!eventActives) {
    eventActives = std::make_unique<std::array<bool, TYPE_NUM>>();
    eventActives->fill(true);
  }
}

void EventTriggerListener::set_onLongPress(const VoidDelegate& value) {
  // OnFixedUpdate ignores thresholds of zero or less, so a listener still at the default -1 is
  // raised to 1 second here; a positive threshold is kept.
  if (longPressThreshold <= 0) longPressThreshold = 1;
  _onLongPress = value;
}

void EventTriggerListener::SetEventEnable(UIEventType type, bool enable) {
  Init();
  int i = static_cast<int>(type);
  if (i >= 0 && i < TYPE_NUM) (*eventActives)[static_cast<size_t>(i)] = enable;
}

bool EventTriggerListener::EnableTrigger(UIEventType type) const {
  int i = static_cast<int>(type);
  // Before Init has made the switches, every event reads as disabled.
  if (!eventActives || i < 0 || i >= TYPE_NUM) return false;
  return (*eventActives)[static_cast<size_t>(i)];
}

void EventTriggerListener::ResetState() {
  m_isLongPress = false;
  m_isDown = false;
  m_isUp = false;
}

void EventTriggerListener::Clear() {
  ResetState();
  onExit.clear();
  onClick.clear();
  onDown.clear();
  onUp.clear();
  onEnter.clear();
}

void EventTriggerListener::TriggerEvent(engine::GameObject* go, UIEventType ev) {
  if (!go) {
    LOG::Error("触发事件不能传入空对象!", true);
    return;
  }
  // Goes straight to the callbacks: the switches, the press flags and the click debounce are not
  // consulted. An object without a listener gets one here, with empty slots, so nothing is called.
  EventTriggerListener* l = AddTrigger(go);
  switch (ev) {
    case UIEventType::OnClick: l->Call(l->onClick); break;
    case UIEventType::OnDown: l->Call(l->onDown); break;
    case UIEventType::OnUp: l->Call(l->onUp); break;
    case UIEventType::OnLongPress: l->Call(l->_onLongPress); break;
    case UIEventType::OnEnter: l->Call(l->onEnter); break;
    case UIEventType::OnExit: l->Call(l->onExit); break;
  }
}

void EventTriggerListener::OnPointerDown(engine::PointerEventData&) {
  // With the down event disabled the press is not recorded either, so on a fresh listener release,
  // click and long press stay silent as well.
  if (!EnableTrigger(UIEventType::OnDown)) return;
  m_isLongPress = false;
  m_isDown = true;
  m_isUp = false;
  m_downTime = engine::Time::time();
  Call(onDown);
}

void EventTriggerListener::OnPointerUp(engine::PointerEventData&) {
  if (!EnableTrigger(UIEventType::OnUp) || !m_isDown) return;
  // Stops the long press check. m_isDown stays set, because OnPointerClick still tests it after
  // the release.
  m_isUp = true;
  Call(onUp);
}

void EventTriggerListener::OnPointerClick(engine::PointerEventData&) {
  if (!m_isDown || m_isLongPress || !EnableTrigger(UIEventType::OnClick)) return;
  float now = engine::Time::time();
  // Measured from the last accepted click, as a dropped one does not move m_lastClickTime. With
  // 0.25: a click at 10.0 counts, one at 10.2 is dropped, one at 10.3 counts.
  if (Interval > 0 && now - m_lastClickTime < Interval) return;
  m_lastClickTime = now;
  Call(onClick);
}

void EventTriggerListener::OnPointerEnter(engine::PointerEventData&) {
  if (EnableTrigger(UIEventType::OnEnter) && m_isDown) Call(onEnter);
}

void EventTriggerListener::OnPointerExit(engine::PointerEventData&) {
  if (EnableTrigger(UIEventType::OnExit)) Call(onExit);
}

void EventTriggerListener::OnFixedUpdate() {
  if (longPressThreshold <= 0 || !m_isDown || m_isUp || m_isLongPress) return;
  if (engine::Time::time() - m_downTime < longPressThreshold) return;
  // Set before the callback so that one press fires once and its click is suppressed. With a
  // threshold of 1 and a press at 5.0, the first fixed step at 6.0 or later gets here.
  m_isLongPress = true;
  Call(_onLongPress);
}
