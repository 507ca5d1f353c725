#pragma once
// A button that gives a little under the finger: pressed, its target shrinks; let go, it comes back.
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIBehaviour.h"

class UIButtonTween : public engine::UIBehaviour, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  engine::Handle<engine::RectTransform> target;
  engine::Vector2 tweenScale{0.9f, 0.9f};
  engine::Vector3 _originalScale{1, 1, 1};

  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
};
