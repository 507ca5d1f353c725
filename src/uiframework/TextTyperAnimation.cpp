/*
 * Reveals text by fading in the vertices of its mesh, leaving the string itself whole. OnUpdate
 * advances the progress and the shake timers and marks the vertices dirty; OnPopulateMesh then
 * applies both to the freshly built quads. DoTyperTween clears the shake, so DoShake has to come
 * after it.
 */
#include "uiframework/TextTyperAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Utf16.h"
#include "framework/EventDispatcher.h"
#include "uiframework/UITextFields.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  auto b = r.Register<TextTyperAnimation>("TextTyperAnimation");
  uitext::TextFields(b);
});
}  // namespace

void TextTyperAnimation::set_Progress(float p) {
  m_fProgress = std::clamp(p, 0.f, 1.f);
  SetVerticesDirty();
}

void TextTyperAnimation::DoTyperTween() {
  isTween = true;
  isShake = false;
  tweenTimer = 0;
  set_Progress(0);
  // 220 UTF-16 units take 2 s; 22 would take 0.2 s and are raised to 0.4 s.
  tweenDuration = std::max(0.4f, static_cast<float>(engine::Utf16Length(text())) / 110.f);
}

void TextTyperAnimation::Finish() {
  if (OnComplete) OnComplete();
  EventDispatcher::Dispatch(kTweeningEvent, false, "");
}

void TextTyperAnimation::StopTyperTween() {
  // Completion is reported only for a running tween, so stopping a finished one does not call
  // OnComplete again.
  if (!isTween) return;
  tweenTimer = 0;
  isTween = false;
  set_Progress(1);
  Finish();
}

void TextTyperAnimation::DoShake() {
  isShake = true;
  shakeTimer = shakeTick = lastShakeProgress = 0;
}

void TextTyperAnimation::OnUpdate() {
  const float dt = engine::Time::deltaTime();
  if (isTween) {
    tweenTimer += dt;
    // Fixed steps carry the rest over: a 0.05 s frame makes two steps of 0.02 s and leaves 0.01 s
    // for the next.
    while (tweenTimer > tweenInterval) {
      set_Progress(m_fProgress + tweenInterval / tweenDuration);
      tweenTimer -= tweenInterval;
      if (m_fProgress >= 0.999f) {
        // Cleared before Finish so that OnComplete may start a new tween; the break keeps this
        // loop from advancing it in the same frame.
        isTween = false;
        Finish();
        break;
      }
    }
  }
  if (isShake) {
    shakeTick += dt;
    // Every shakeDuration the progress is checked, and the shake ends once the text is complete.
    // It can therefore outlast the typing by up to one such period.
    while (isShake && shakeTick >= shakeDuration) {
      shakeTick -= shakeDuration;
      lastShakeProgress = m_fProgress;
      if (m_fProgress >= 0.999f) {
        isShake = false;
        SetVerticesDirty();
      }
    }
    shakeTimer += dt;
    while (shakeTimer > shakeInterval) {
      shakeTimer -= shakeInterval;
      SetVerticesDirty();
    }
  }
}

void TextTyperAnimation::SetAlpha(engine::UIVertex (&quad)[4], int lastIndex, int shown) {
  // With 19 vertices shown, the quad ending at index 19 has vertices 0 and 3 opaque and 1 and 2
  // clear, a half-revealed character; 20 shows it whole.
  const float outer = shown >= lastIndex ? 1.f : 0.f, inner = shown >= lastIndex + 1 ? 1.f : 0.f;
  quad[0].color.a = outer;
  quad[3].color.a = outer;
  quad[1].color.a = inner;
  quad[2].color.a = inner;
}

void TextTyperAnimation::ShakeVert(engine::UIVertex (&quad)[4]) {
  // One offset for all four corners moves the character without distorting it.
  const engine::Vector3 d{engine::Random::Range(-2.f, 2.f), engine::Random::Range(-2.f, 2.f), 0};
  for (auto& v : quad) v.position = v.position + d;
}

void TextTyperAnimation::OnPopulateMesh(engine::VertexHelper& vh) {
  engine::Text::OnPopulateMesh(vh);
  const int n = vh.currentVertCount();
  if (n == 0) return;
  // Halves go to the even count, as the platform's rounding does.
  const int shown = static_cast<int>(std::nearbyint(static_cast<float>(n) * m_fProgress));
  // q is the last vertex of each group of four.
  for (int q = 3; q < n; q += 4) {
    for (int k = 0; k < 4; ++k) vh.PopulateUIVertex(m_TempVerts[k], q - 3 + k);
    // The quad takes the colour of its first vertex; SetAlpha then replaces the alpha.
    for (int k = 1; k < 4; ++k) m_TempVerts[k].color = m_TempVerts[0].color;
    SetAlpha(m_TempVerts, q, shown);
    if (isShake) ShakeVert(m_TempVerts);
    for (int k = 0; k < 4; ++k) vh.SetUIVertex(m_TempVerts[k], q - 3 + k);
  }
}
