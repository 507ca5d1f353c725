/*
 * Adds a playing flag to the inherited frame stepping, so frames advance only between Play and the
 * step that reports the end.
 */
#include "uiframework/UIBookTween.h"

#include "engine/templates/TypeRegistry.h"

namespace {
// A pointer to an inherited member has the base class's type; this converts it to the derived type
// being registered.
template <class D, class B, class T>
constexpr T D::*Own(T B::*member) {
  return member;
}
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<UIBookTween>("UIBookTween")
      .Field("uiImg", Own<UIBookTween>(&UIBookTween::uiImg))
      .Field("frames", Own<UIBookTween>(&UIBookTween::frames))
      .Field("tweenInterval", Own<UIBookTween>(&UIBookTween::tweenInterval))
      .Field("tweenCD", Own<UIBookTween>(&UIBookTween::tweenCD))
      .Field("isLoop", Own<UIBookTween>(&UIBookTween::isLoop))
      .Field("playOnAwake", &UIBookTween::playOnAwake);
});
}  // namespace

void UIBookTween::Play() {
  // A call during playback is ignored and does not restart the frames.
  if (isPlaying_) return;
  isPlaying_ = true;
  Restart();
}

void UIBookTween::OnCreate() {
  if (playOnAwake) Play();
}

void UIBookTween::OnUpdate() {
  if (isPlaying_ && !Step()) isPlaying_ = false;
}
