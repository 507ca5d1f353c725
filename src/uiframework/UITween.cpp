/*
 * Plays a gain as a coroutine in two stages: icon copies are launched over about a second and fly
 * home, and once the last has landed the number counts up. AddDiamond starts it only for a real
 * increase. The coroutine is static and holds handles, which it tests again after each frame's
 * wait, because the icon or text can be destroyed while it runs.
 */
#include "uiframework/UITween.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/templates/Template.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "framework/GameFrameworkImpl.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) { r.Register<UITween>("UITween"); });

// Draws points in the square and rejects those outside the circle, which keeps the spread even
// over the disc.
engine::Vector2 InsideUnitCircle() {
  while (true) {
    const engine::Vector2 p{engine::Random::Range(-1.f, 1.f), engine::Random::Range(-1.f, 1.f)};
    if (p.x * p.x + p.y * p.y <= 1) return p;
  }
}

struct FlyingIcon {
  engine::Handle<engine::RectTransform> rect;
  engine::Vector2 from;
  float time = 0;
};
}  // namespace

void UITween::AddDiamond(engine::Image* imgDiamond, engine::Text* DiamondNumText, int oldNum, int newNum) {
  if (newNum - oldNum <= 0) return;
  // Run on the start component when there is one, so closing the screen's part that asked does
  // not cut the count short; otherwise on this component.
  engine::MonoBehaviour* host = GameFrameworkImpl::Instance();
  if (!host) host = this;
  host->StartCoroutine(DoAddDiamondTween(engine::Handle<engine::Image>(imgDiamond),
                                         engine::Handle<engine::Text>(DiamondNumText), oldNum, newNum, nullptr));
}

engine::Routine UITween::DoAddDiamondTween(engine::Handle<engine::Image> uiIcon, engine::Handle<engine::Text> uiText,
                                           int oldNum, int newNum, std::function<void()> callback) {
  // A gain of 3 launches 3 icons, a gain of 250 launches 10.
  const int count = std::min(newNum - oldNum, 10);
  std::vector<engine::Vector2> offsets;
  for (int i = 0; i < count; ++i) {
    engine::Vector2 p = InsideUnitCircle();
    // Points below the centre are lifted onto the horizontal line, so no icon starts lower than
    // the middle.
    if (p.y < 0) p.y = 0;
    offsets.push_back(p * 100);
  }
  const float interval = count > 0 ? 1.f / static_cast<float>(count) : 0;
  float clock = 0;
  std::vector<FlyingIcon> flying;
  while (!offsets.empty() || !flying.empty()) {
    clock += engine::Time::deltaTime();
    // Rounding up launches the first icon at once: with interval 0.1 and a first frame of 0.016,
    // ceil(0.16) is 1 and the clock drops to -0.084, so the next waits until it is above zero
    // again. A long frame launches several, and the clamp stops at those left.
    int spawn = interval > 0 ? static_cast<int>(std::ceil(clock / interval)) : static_cast<int>(offsets.size());
    spawn = std::clamp(spawn, 0, static_cast<int>(offsets.size()));
    for (int i = 0; i < spawn; ++i) {
      clock -= interval;
      const engine::Vector2 from = offsets.front();
      offsets.erase(offsets.begin());
      // The offset is already used up, so the loop still ends when the icon is gone.
      if (!uiIcon) continue;
      engine::GameObject* copy = engine::Instantiate(*uiIcon->gameObject(), uiIcon->transform(), false);
      // Only the picture flies: whatever hangs below the icon stays behind.
      for (engine::Transform* child : std::vector<engine::Transform*>(copy->transform()->children()))
        engine::Object::Destroy(child->gameObject());
      auto* rt = dynamic_cast<engine::RectTransform*>(copy->transform());
      if (!rt) continue;
      rt->set_anchorMin({0.5f, 0.5f});
      rt->set_anchorMax({0.5f, 0.5f});
      rt->set_anchoredPosition(from);
      rt->set_localEulerAngles({0, 0, static_cast<float>(engine::Random::Range(-60, 60))});
      flying.push_back({engine::Handle<engine::RectTransform>(rt), from, 0});
    }
    // Each icon flies from its start offset into the middle of the icon and is gone there.
    for (size_t i = 0; i < flying.size();) {
      FlyingIcon& f = flying[i];
      f.time += engine::Time::deltaTime();
      const float t = std::min(1.f, f.time / kFlySeconds);
      // The quadratic ease starts slowly: halfway through, the ease is 0.25, so an icon from (40,
      // 80) is at (30, 60).
      if (f.rect) f.rect->set_anchoredPosition(f.from * (1 - engine::EaseValue(engine::Ease::InQuad, t)));
      if (t >= 1 || !f.rect) {
        if (f.rect) engine::Object::Destroy(f.rect->gameObject());
        // The next icon moves into this index, so i is not advanced.
        flying.erase(flying.begin() + static_cast<long>(i));
      } else {
        ++i;
      }
    }
    co_await engine::NextFrame{};
  }
  if (uiText) {
    uiText->set_text(std::to_string(oldNum));
    // Ends a count still running on this text, found by the id set below; otherwise two tweens
    // would write different numbers to it.
    engine::Tweens::Kill(uiText.get());
    engine::Tweens::Int(oldNum, newNum, kCountSeconds, [uiText](int v) {
      if (uiText) uiText->set_text(std::to_string(v));
    })->SetId(uiText.get());
  }
  // Runs when the count starts, not when it finishes, and even if the icon or text has gone.
  if (callback) callback();
}
