/*
 * Advances a sprite sequence from the frame update; enabling the component starts it over at the
 * first frame.
 */
#include "uiframework/UIGif.h"

#include "engine/Time.h"
#include "engine/templates/TypeRegistry.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<UIGif>("UIGif")
      .Field("uiImg", &UIGif::uiImg)
      .Field("frames", &UIGif::frames)
      .Field("tweenInterval", &UIGif::tweenInterval)
      .Field("tweenCD", &UIGif::tweenCD)
      .Field("isLoop", &UIGif::isLoop);
});
}  // namespace

void UIGif::Restart() {
  m_weenIdx = 0;
  m_nextTweenTime = engine::Time::time();
}

void UIGif::OnEnable() { Restart(); }

void UIGif::OnUpdate() { Step(); }

bool UIGif::Step() {
  const float now = engine::Time::time();
  if (now < m_nextTweenTime) return true;
  m_nextTweenTime = now + tweenInterval;
  if (m_weenIdx < static_cast<int>(frames.size())) {
    if (!uiImg) uiImg = engine::Handle<engine::Image>(GetComponent<engine::Image>());
    if (uiImg) uiImg->set_sprite(frames[static_cast<size_t>(m_weenIdx)]);
    ++m_weenIdx;
    return true;
  }
  if (!isLoop) return false;
  m_weenIdx = 0;
  // Replaces the interval set above. With three frames, interval 0.25 and tweenCD 1, frames show
  // at 0, 0.25 and 0.5, the wrap comes at 0.75 and the first frame returns at 1.75.
  m_nextTweenTime = now + tweenCD;
  return true;
}
