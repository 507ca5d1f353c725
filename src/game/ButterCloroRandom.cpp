/*
 * Draws one index over two parallel colour lists, so a body colour and its glow come from the same
 * position. GetColor has to run before GetColorWK, because it fills the lists and stores the index
 * the glow is read with.
 */
#include "game/ButterCloroRandom.h"

#include "engine/Random.h"

namespace {
// Scales channels from 0..255 to 0..1 with full alpha; 182 becomes about 0.714.
engine::Color Rgb(int r, int g, int b) {
  return {static_cast<float>(r) / 255.f, static_cast<float>(g) / 255.f, static_cast<float>(b) / 255.f, 1.f};
}
}  // namespace

ButterCloroRandom& ButterCloroRandom::Instance() {
  static ButterCloroRandom instance;
  return instance;
}

int ButterCloroRandom::AddColor() {
  if (colorList.empty())
    colorList = {Rgb(255, 255, 182), Rgb(239, 252, 255), Rgb(233, 231, 233),
                 Rgb(248, 242, 255), Rgb(255, 239, 251), Rgb(255, 239, 242)};
  if (colorListWK.empty())
    colorListWK = {Rgb(255, 252, 109), Rgb(119, 215, 255), Rgb(124, 224, 89),
                   Rgb(169, 158, 255), Rgb(149, 149, 255), Rgb(255, 130, 124)};
  return engine::Random::Range(0, static_cast<int>(colorList.size()));
}

engine::Color ButterCloroRandom::GetColor() {
  index = AddColor();
  return colorList.at(static_cast<size_t>(index));
}

engine::Color ButterCloroRandom::GetColorWK() const {
  // Before any draw there is no pair yet; the first glow stands in.
  if (colorListWK.empty()) return {1, 1, 1, 1};
  // A negative index turns into a huge size_t, so it also falls back to the first glow.
  return colorListWK.at(static_cast<size_t>(index) < colorListWK.size() ? static_cast<size_t>(index) : 0);
}
