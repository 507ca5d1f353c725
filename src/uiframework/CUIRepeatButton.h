/*
 * Tracks one held flag through the pointer events, changing it before the callbacks run so that
 * they already see the new state.
 */
#pragma once
// Forwards press, release, exit and click to callbacks and reports every frame whether it is held.
#include "engine/Component.h"
#include "engine/Delegate.h"
#include "engine/RectTransform.h"
#include "engine/ui/EventSystem.h"

class CUIRepeatButton : public engine::MonoBehaviour,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IPointerExitHandler,
                        public engine::IPointerClickHandler {
 public:
  using Callback = engine::MulticastDelegate<void()>;
  bool b_isDown = false;
  Callback onButtonDown, onButtonUp, onButtonExit, onButtonClick, onButtonBegin, onButtonEnd;
  engine::MulticastDelegate<void(bool)> onButtonUpdate;

  engine::RectTransform* trans() const { return dynamic_cast<engine::RectTransform*>(transform()); }

  void OnPointerDown(engine::PointerEventData&) override {
    b_isDown = true;
    Fire(onButtonDown);
    Fire(onButtonBegin);
  }
  void OnPointerExit(engine::PointerEventData&) override {
    b_isDown = false;
    // Leaving the button ends a hold just as releasing does, but the flag isn't tested first.
    // onButtonEnd can therefore come without an onButtonBegin, or twice for one press when the
    // pointer leaves and is then released.
    Fire(onButtonExit);
    Fire(onButtonEnd);
  }
  void OnPointerUp(engine::PointerEventData&) override {
    b_isDown = false;
    Fire(onButtonUp);
    Fire(onButtonEnd);
  }
  void OnPointerClick(engine::PointerEventData&) override { Fire(onButtonClick); }
  void OnUpdate() override {
    // Runs on every update, held or not, so listeners must read the argument.
    if (!onButtonUpdate.empty()) onButtonUpdate(b_isDown);
  }

 private:
  static void Fire(const Callback& c) {
    if (!c.empty()) c();
  }
};
