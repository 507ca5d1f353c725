#pragma once
// The butterfly colour pair of a level: a body colour and its matching glow, drawn together when a
// level is started from the home screen or the win screen. A restart keeps the pair.
#include <vector>

#include "engine/Math.h"

class ButterCloroRandom {
 public:
  static ButterCloroRandom& Instance();

  int index = 0;
  std::vector<engine::Color> colorList;
  std::vector<engine::Color> colorListWK;

  // Fills both lists on first use, then draws an index over them.
  int AddColor();
  // Draws a new pair and gives its body colour.
  engine::Color GetColor();
  // The glow of the pair the last GetColor drew.
  engine::Color GetColorWK() const;
};
