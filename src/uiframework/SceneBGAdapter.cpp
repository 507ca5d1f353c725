/*
 * Scales a background image by how tall the screen is relative to the reference proportion.
 */
#include "uiframework/SceneBGAdapter.h"

#include "engine/Application.h"
#include "engine/templates/TypeRegistry.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) { r.Register<SceneBGAdapter>("SceneBGAdapter"); });
}  // namespace

void SceneBGAdapter::ChangeBGSize(engine::Image* bg) {
  if (!bg || !bg->sprite() || engine::Screen::width <= 0) return;
  engine::RectTransform* rt = bg->rectTransform();
  if (!rt) return;
  const float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
  const float ppu = bg->pixelsPerUnit();
  const engine::Vector2 sprite{bg->sprite()->rect.width / ppu, bg->sprite()->rect.height / ppu};
  // With both anchors at one point, sizeDelta is the full size. A 1125 x 2436 screen gives 2436 /
  // 2001, about 1.22 times the sprite.
  rt->set_anchorMax(rt->anchorMin());
  rt->set_sizeDelta(sprite * (h / (w / width * height)));
}
