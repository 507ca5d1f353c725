#pragma once
// One coin of the gold pay-out: it arcs from the tray to the play screen's gold counter and pays
// one gold when it lands.
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"

class GoldItemCtrl : public engine::MonoBehaviour {
 public:
  static constexpr float kMoveTime = 0.8f;
  static constexpr float kStagger = 0.05f;
  static constexpr float kArcHeight = 600.f;

  // Flies to the coin parent's origin, starting index × kStagger seconds late.
  void Move(int index, std::function<void()> call);
  static engine::Vector2 GetBezierPoint(float t, engine::Vector2 start, engine::Vector2 center, engine::Vector2 end);
};
