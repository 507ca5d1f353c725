/*
 * Simulates a particle system by hand and rebuilds a UI mesh from its live particles. OnCreate
 * binds the system through Initialize, or disables the component when there is none. Each update
 * then advances the simulation and marks the vertices dirty, which leads to OnPopulateMesh turning
 * particles into quads. The picture rectangle in _uv is shared between the two halves: Initialize
 * computes it and the mesh step reads it.
 */
#include "uiframework/UIParticleSystem.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/templates/TypeRegistry.h"
#include "engine/ui/Canvas.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<UIParticleSystem>("UIParticleSystem")
      .Property("color", &UIParticleSystem::color, &UIParticleSystem::set_color)
      .Property("raycastTarget", &UIParticleSystem::raycastTarget, &UIParticleSystem::set_raycastTarget)
      .Field("particleTexture", &UIParticleSystem::particleTexture)
      .Field("particleSprite", &UIParticleSystem::particleSprite);
});
}  // namespace

void UIParticleSystem::OnCreate() {
  if (!Initialize()) set_enabled(false);
}

// A template sets the texture after creation: the texture rectangle is read again then.
void UIParticleSystem::OnStart() {
  if (_particleSystem.get()) Initialize();
}

// The first call binds and sets up the system; later calls skip that and refresh the picture
// rectangle, so a texture assigned in between is not overwritten by the material's.
bool UIParticleSystem::Initialize() {
  _transform = engine::Handle<engine::Transform>(transform());
  auto* renderer = GetComponent<engine::ParticleSystemRenderer>();
  engine::ParticleSystem* ps = _particleSystem.get();
  if (!ps) {
    ps = GetComponent<engine::ParticleSystem>();
    if (!ps) return false;
    _particleSystem = engine::Handle<engine::ParticleSystem>(ps);
    if (!renderer) renderer = gameObject()->AddComponent<engine::ParticleSystemRenderer>();
    // The texture must be taken before the hidden material replaces this one, or the effect's
    // picture would be lost.
    if (renderer->sharedMaterial && renderer->sharedMaterial->HasProperty("_MainTex"))
      particleTexture = renderer->sharedMaterial->mainTexture();
    ps->scalingMode = engine::ParticleScalingMode::Local;
    _particles.clear();
    // The graphic draws the particles; the system's own renderer stays hidden.
    renderer->sharedMaterial = std::make_shared<engine::Material>(engine::Shader::Find("UI/Particles/Hidden"));
  } else if (renderer && !renderer->sharedMaterial) {
    renderer->sharedMaterial = std::make_shared<engine::Material>(engine::Shader::Find("UI/Particles/Hidden"));
  }
  // This graphic advances the system with unscaled time, so the frame loop leaves it alone.
  ps->driveFromFrames = false;
  // A negative maximum would become a huge size once cast, hence the floor of zero.
  if (_particles.empty()) _particles.reserve(static_cast<size_t>(std::max(0, ps->maxParticles)));
  // The texture wins over the sprite, the same order as in mainTexture; the two must agree or the
  // coordinates would belong to another picture.
  if (particleTexture) {
    _uv = {0, 0, 1, 1};
  } else if (particleSprite && particleSprite->texture) {
    const auto& t = *particleSprite->texture;
    const engine::Rect& r = particleSprite->rect;
    float w = static_cast<float>(t.width()), h = static_cast<float>(t.height());
    // Pixels to the 0 to 1 range: a sprite from (64, 0) to (128, 64) on a 256 by 256 texture gives
    // {0.25, 0, 0.5, 0.25}.
    _uv = {r.xMin() / w, r.yMin() / h, r.xMax() / w, r.yMax() / h};
  }
  return true;
}

std::shared_ptr<engine::Texture2D> UIParticleSystem::mainTexture() const {
  if (particleTexture) return particleTexture;
  if (particleSprite) return particleSprite->texture;
  return nullptr;
}

void UIParticleSystem::OnUpdate() {
  engine::ParticleSystem* ps = _particleSystem.get();
  if (!ps) return;
  // Unscaled time keeps the effect moving while the game's time scale is zero.
  ps->Simulate(engine::Time::unscaledDeltaTime(), false, false);
  SetVerticesDirty();
}

void UIParticleSystem::OnPopulateMesh(engine::VertexHelper& vh) {
  vh.Clear();
  engine::ParticleSystem* ps = _particleSystem.get();
  if (!ps || !gameObject()->activeInHierarchy()) return;
  // One copy of the live particles into the kept array, then one kept quad per particle.
  _particles.assign(ps->particles().begin(), ps->particles().end());
  // Initialize selects Local scaling, so this stays 1 unless the mode is changed to Shape
  // afterwards; a canvas factor of zero or less also falls back to 1.
  float scale = 1;
  if (ps->scalingMode == engine::ParticleScalingMode::Shape)
    if (engine::Canvas* c = canvas()) scale = c->scaleFactor() > 0 ? c->scaleFactor() : 1;
  for (const engine::Particle& p : _particles) {
    const engine::ParticleQuad q = ps->QuadFor(p, _uv, scale);
    // The sheet's texture corners in the order the quad's corners go.
    const engine::Vector2 uv[4] = {{q.uv.x, q.uv.y}, {q.uv.x, q.uv.w}, {q.uv.z, q.uv.w}, {q.uv.z, q.uv.y}};
    for (int k = 0; k < 4; ++k) {
      // Depth is dropped, so the quads lie flat in the graphic's plane.
      _quad[k].position = {q.corners[k].x, q.corners[k].y, 0};
      _quad[k].color = q.color;
      _quad[k].uv0 = uv[k];
    }
    vh.AddUIVertexQuad(_quad);
  }
}
