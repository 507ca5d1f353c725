/*
 * Passes each pointer callback of the component to the slot of the same name, which calls its
 * handlers in turn. A published list is not edited again: a change copies it, edits the copy and
 * swaps it in, while Invoke works on the list it loaded.
 */
#pragma once
// Forwards seven pointer events, with itself, to handlers. Handler lists are replaced whole in one
// atomic swap, so adding or removing from any thread never loses another change.
#include <atomic>
#include <memory>

#include "engine/Component.h"
#include "engine/Delegate.h"
#include "engine/ui/EventSystem.h"

class VantuiEvent;

class VantuiEventSlot {
 public:
  using Handler = engine::Delegate<void(engine::PointerEventData&, VantuiEvent*)>;
  using List = engine::MulticastDelegate<void(engine::PointerEventData&, VantuiEvent*)>;

  // Starts with an empty list, not a null pointer, so empty, Invoke and Change can dereference
  // what they load without a check.
  VantuiEventSlot() : list_(std::make_shared<const List>()) {}
  VantuiEventSlot& operator+=(const Handler& h) { return Change([&](List& l) { l += h; }); }
  VantuiEventSlot& operator-=(const Handler& h) { return Change([&](List& l) { l -= h; }); }
  bool empty() const { return list_.load()->empty(); }
  void Invoke(engine::PointerEventData& e, VantuiEvent* sender) const {
    // The local pointer keeps this list alive during the calls. A handler added or removed
    // meanwhile counts from the next Invoke, so a removed one may still be called once by an event
    // in progress.
    std::shared_ptr<const List> l = list_.load();
    if (!l->empty()) (*l)(e, sender);
  }

 private:
  template <class F>
  VantuiEventSlot& Change(F&& edit) {
    std::shared_ptr<const List> old = list_.load();
    for (;;) {
      auto next = std::make_shared<List>(*old);
      edit(*next);
      // On failure the exchange puts the current list into old, and the edit is repeated on a
      // fresh copy of it. An edit can therefore run more than once and must change nothing but the
      // list it is given.
      if (list_.compare_exchange_weak(old, std::shared_ptr<const List>(std::move(next)))) return *this;
    }
  }
  std::atomic<std::shared_ptr<const List>> list_;
};

class VantuiEvent : public engine::MonoBehaviour,
                    public engine::IPointerEnterHandler,
                    public engine::IPointerDownHandler,
                    public engine::IPointerUpHandler,
                    public engine::IPointerClickHandler,
                    public engine::IBeginDragHandler,
                    public engine::IDragHandler,
                    public engine::IEndDragHandler {
 public:
  VantuiEventSlot onBeginDrag, onDrag, onEndDrag, onPointerClick, onPointerDown, onPointerEnter, onPointerUp;

  void OnPointerEnter(engine::PointerEventData& e) override { onPointerEnter.Invoke(e, this); }
  void OnPointerDown(engine::PointerEventData& e) override { onPointerDown.Invoke(e, this); }
  void OnPointerUp(engine::PointerEventData& e) override { onPointerUp.Invoke(e, this); }
  void OnPointerClick(engine::PointerEventData& e) override { onPointerClick.Invoke(e, this); }
  void OnBeginDrag(engine::PointerEventData& e) override { onBeginDrag.Invoke(e, this); }
  void OnDrag(engine::PointerEventData& e) override { onDrag.Invoke(e, this); }
  void OnEndDrag(engine::PointerEventData& e) override { onEndDrag.Invoke(e, this); }
};
