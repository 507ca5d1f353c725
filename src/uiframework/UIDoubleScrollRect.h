#pragma once
// Lets one drag steer either of two nested scroll views: a sideways drag moves the horizontal one,
// any other the vertical one.
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIBehaviour.h"

class UIDoubleScrollRect : public engine::UIBehaviour,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler {
 public:
  engine::Handle<engine::ScrollView> hScroll;
  engine::Handle<engine::ScrollView> vScroll;

  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;
  bool IsValid(engine::GameObject* go) const { return true; }

  // The angle in degrees between a drag step and straight up.
  static float AngleToUp(engine::Vector2 step);
  // Strictly between 45 and 135 degrees from up: a sideways drag.
  static bool IsSideways(engine::Vector2 step);
};
