/*
 * Moves a coin along a curve with one delayed tween and credits the gold when that tween
 * completes. The coin's current anchored position is the start, so it has to be placed before Move
 * is called.
 */
#include "game/GoldItemCtrl.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "game/AudioManager.h"
#include "game/PlayerDataManger.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) { r.Register<GoldItemCtrl>("GoldItemCtrl"); });
}  // namespace

// Quadratic curve that gives start at t = 0 and end at t = 1. At t = 0.5 the centre weighs one
// half, so a control point 600 above the midpoint lifts the path by 300.
engine::Vector2 GoldItemCtrl::GetBezierPoint(float t, engine::Vector2 start, engine::Vector2 center, engine::Vector2 end) {
  const float u = 1 - t;
  return start * (u * u) + center * (2 * t * u) + end * (t * t);
}

void GoldItemCtrl::Move(int index, std::function<void()> call) {
  auto* rect = dynamic_cast<engine::RectTransform*>(transform());
  if (!rect) return;
  const engine::Vector2 end{0, 0};
  const engine::Vector2 start = rect->anchoredPosition();
  const engine::Vector2 center = (start + end) * 0.5f + engine::Vector2{0, kArcHeight};
  engine::Handle<engine::RectTransform> rectH(rect);
  engine::Handle<engine::GameObject> self(gameObject());
  // The tweened value is elapsed seconds, 0 to 0.8, and is divided by kMoveTime to get the curve's
  // t.
  engine::Tweens::Float(0, kMoveTime, kMoveTime,
                        [rectH, start, center, end](float v) {
                          if (rectH) rectH->set_anchoredPosition(GetBezierPoint(v / kMoveTime, start, center, end));
                        })
      ->SetEase(engine::Ease::Linear)
      .SetDelay(static_cast<float>(index) * kStagger)
      .SetId(gameObject())
      .OnComplete([self, call] {
        auto& data = PlayerDataManger::Instance();
        ++data.LevelGetGolde;
        data.set_GoldNumber(data.GoldNumber() + 1);
        // Runs after the credit, so the callback can read the new total.
        if (call) call();
        AudioManager::Instance().PlayTones(AudioTones::coin_get, 1.0f, false);
        if (self) engine::Object::Destroy(self.get());
      });
}
