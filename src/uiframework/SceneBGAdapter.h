#pragma once
// Fits a background picture to screens taller than the reference in proportion, so no band of
// the screen is left without background.
#include "engine/Component.h"
#include "engine/ui/Image.h"

class SceneBGAdapter : public engine::MonoBehaviour {
 public:
  static constexpr float width = 750;
  static constexpr float height = 1334;

  void ChangeBGSize(engine::Image* bg);
};
