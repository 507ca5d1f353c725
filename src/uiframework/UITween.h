#pragma once
// The gain of diamonds: up to ten diamond copies pop out around the diamond icon and fly into it,
// then the number beside it counts up to the new amount.
#include <functional>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UITween : public engine::MonoBehaviour {
 public:
  static constexpr float kFlySeconds = 0.5f;
  static constexpr float kCountSeconds = 0.6f;

  void AddDiamond(engine::Image* imgDiamond, engine::Text* DiamondNumText, int oldNum, int newNum);
  static engine::Routine DoAddDiamondTween(engine::Handle<engine::Image> uiIcon, engine::Handle<engine::Text> uiText,
                                           int oldNum, int newNum, std::function<void()> callback);
};
