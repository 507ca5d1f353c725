/*
 * Draws the wave on the CPU by replacing the pixels inside a moving ring with pixels sampled a
 * little way along the radius. Play sets the speed and start time, and OnRenderImage derives the
 * ring's radius from the time passed since then. Pixels outside the ring are not written, so the
 * destination must already hold the picture.
 */
#include "uiframework/WaveEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/templates/TypeRegistry.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<WaveEffect>("WaveEffect")
      .Field("distanceFactor", &WaveEffect::distanceFactor)
      .Field("timeFactor", &WaveEffect::timeFactor)
      .Field("totalFactor", &WaveEffect::totalFactor)
      .Field("waveWidth", &WaveEffect::waveWidth)
      .Field("waveSpeed", &WaveEffect::waveSpeed);
});
// How far, as a share of the picture, a full-strength wave pushes a pixel.
constexpr float kPush = 0.02f;
}  // namespace

const std::shared_ptr<engine::Material>& WaveEffect::material() {
  if (!_material) _material = std::make_shared<engine::Material>(engine::Shader::Find("Game/UI/Effect/Wave"));
  return _material;
}

// Restarts the ring at radius 0. Until the first call the radius counts from time 0.
void WaveEffect::Play(float speed) {
  waveSpeed = speed;
  waveStartTime = engine::Time::time();
}

void WaveEffect::OnRenderImage(const SDL_Surface& source, SDL_Surface& destination, const SDL_Rect& area) {
  engine::Material& m = *material();
  m.SetFloat("_distanceFactor", distanceFactor);
  m.SetFloat("_timeFactor", timeFactor);
  m.SetFloat("_totalFactor", totalFactor);
  m.SetFloat("_waveWidth", waveWidth);
  m.SetFloat("_curWaveDis", (engine::Time::time() - waveStartTime) * waveSpeed);
  m.SetVector("_startPos", startPos);
  // The wave material as drawn in software: uv from the area's bottom-left, distances measured
  // with the width's share so the ring is round.
  const float dF = m.GetFloat("_distanceFactor"), tF = m.GetFloat("_timeFactor"), total = m.GetFloat("_totalFactor");
  const float width = m.GetFloat("_waveWidth"), cur = m.GetFloat("_curWaveDis");
  const engine::Vector4 start = m.GetVector("_startPos");
  // A width of 0 would divide by zero in the strength below, and an empty area in the aspect.
  if (area.w <= 0 || area.h <= 0 || width <= 0) return;
  const float aspect = static_cast<float>(area.w) / static_cast<float>(area.h);
  const float t = engine::Time::time();
  for (int y = 0; y < area.h; ++y) {
    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(destination.pixels) +
                                            static_cast<ptrdiff_t>(area.y + y) * destination.pitch) + area.x;
    const float v = 1 - (static_cast<float>(y) + 0.5f) / static_cast<float>(area.h);
    for (int x = 0; x < area.w; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(area.w);
      // Scaling by the aspect measures both axes in shares of the height. In a 200 x 100 area a
      // push of 0.01 is one pixel either way, since su divides by the aspect of 2 again.
      const float dx = (u - start.x) * aspect, dy = v - start.y;
      const float dis = std::sqrt(dx * dx + dy * dy);
      const float off = std::abs(dis - cur);
      // The centre pixel has no direction, and dx / dis would divide by zero.
      if (off >= width || dis <= 0) continue;  // outside the ring the picture stays
      // Fades linearly from the ring's middle: with width 0.3, a pixel 0.15 off gets half the
      // push. A negative sine samples nearer the start point instead of farther out.
      const float strength = (1 - off / width) * total * kPush * std::sin(dis * dF + t * tF);
      const float su = u + dx / dis * strength / aspect, sv = v + dy / dis * strength;
      // clamp lets NaN through, and converting NaN to int is undefined.
      if (!std::isfinite(su + sv)) continue;
      const int sx = static_cast<int>(std::clamp(su, 0.0f, 1.0f) * static_cast<float>(area.w - 1)) + area.x;
      const int sy = static_cast<int>(std::clamp(1 - sv, 0.0f, 1.0f) * static_cast<float>(area.h - 1)) + area.y;
      out[x] = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(source.pixels) +
                                                 static_cast<ptrdiff_t>(sy) * source.pitch)[sx];
    }
  }
}
