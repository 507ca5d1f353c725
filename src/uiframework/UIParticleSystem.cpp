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

bool UIParticleSystem::Initialize() {
  _transform = engine::Handle<engine::Transform>(transform());
  auto* renderer = GetComponent<engine::ParticleSystemRenderer>();
  engine::ParticleSystem* ps = _particleSystem.get();
  if (!ps) {
    ps = GetComponent<engine::ParticleSystem>();
    if (!ps) return false;
    _particleSystem = engine::Handle<engine::ParticleSystem>(ps);
    if (!renderer) renderer = gameObject()->AddComponent<engine::ParticleSystemRenderer>();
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
  if (_particles.empty()) _particles.reserve(static_cast<size_t>(std::max(0, ps->maxParticles)));
  if (particleTexture) {
    _uv = {0, 0, 1, 1};
  } else if (particleSprite && particleSprite->texture) {
    const auto& t = *particleSprite->texture;
    const engine::Rect& r = particleSprite->rect;
    float w = static_cast<float>(t.width()), h = static_cast<float>(t.height());
    _uv = {r.xMin() / w, r.yMin() / h, r.xMax() / w, r.yMax() / h};
  }
  _textureSheetAnimation = ps->sheetEnabled;
  _textureSheetAnimationFrames = 0;
  _textureSheedAnimationFrameSize = {0, 0};
  if (_textureSheetAnimation) {
    int tx = std::max(1, ps->numTilesX), ty = std::max(1, ps->numTilesY);
    _textureSheetAnimationFrames = tx * ty;
    _textureSheedAnimationFrameSize = {1.0f / static_cast<float>(tx), 1.0f / static_cast<float>(ty)};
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
  ps->Simulate(engine::Time::unscaledDeltaTime(), false, false);
  SetVerticesDirty();
}

void UIParticleSystem::OnPopulateMesh(engine::VertexHelper& vh) {
  vh.Clear();
  engine::ParticleSystem* ps = _particleSystem.get();
  if (!ps || !gameObject()->activeInHierarchy()) return;
  // One copy of the live particles into the kept array, then one quad per particle.
  _particles.assign(ps->particles().begin(), ps->particles().end());
  engine::Vector3 origin = _transform.get() ? _transform.get()->position() : engine::Vector3{};
  float scale = 1;
  if (ps->scalingMode == engine::ParticleScalingMode::Shape)
    if (engine::Canvas* c = canvas()) scale = c->scaleFactor() > 0 ? c->scaleFactor() : 1;
  // Stream the quads straight in: sheet frames and rotation as the system's own quads would have.
  int tilesX = std::max(1, ps->numTilesX);
  for (const engine::Particle& p : _particles) {
    engine::Vector2 pos{p.position.x, p.position.y};
    if (ps->simulationSpace == engine::ParticleSimulationSpace::World) pos = {pos.x - origin.x, pos.y - origin.y};
    if (scale != 1) pos = {pos.x / scale, pos.y / scale};
    float angle = -p.rotation * engine::kPi / 180.0f;
    float angle2 = angle + engine::kPi / 2;
    engine::Color color = p.GetCurrentColor();
    float h = p.GetCurrentSize() * 0.5f;
    engine::Vector4 uv = _uv;
    if (_textureSheetAnimation && _textureSheetAnimationFrames > 0) {
      float progress = (1 - p.remainingLifetime / p.startLifetime) * ps->cycleCount;
      progress -= std::floor(progress);
      int frame = ps->sheetAnimation == engine::SheetAnimation::WholeSheet
                      ? static_cast<int>(std::floor(progress * static_cast<float>(_textureSheetAnimationFrames)))
                      : static_cast<int>(std::floor(progress * static_cast<float>(tilesX))) + ps->rowIndex * tilesX;
      frame %= _textureSheetAnimationFrames;
      float fw = _textureSheedAnimationFrameSize.x, fh = _textureSheedAnimationFrameSize.y;
      float u = static_cast<float>(frame % tilesX) * fw, v = static_cast<float>(frame / tilesX) * fh;
      uv = {u, v, u + fw, v + fh};
    }
    _quad[0].uv0 = {uv.x, uv.y};
    _quad[1].uv0 = {uv.x, uv.w};
    _quad[2].uv0 = {uv.z, uv.w};
    _quad[3].uv0 = {uv.z, uv.y};
    for (auto& q : _quad) q.color = color;
    if (angle == 0) {
      _quad[0].position = {pos.x - h, pos.y - h, 0};
      _quad[1].position = {pos.x - h, pos.y + h, 0};
      _quad[2].position = {pos.x + h, pos.y + h, 0};
      _quad[3].position = {pos.x + h, pos.y - h, 0};
    } else {
      engine::Vector2 r{std::cos(angle) * h, std::sin(angle) * h};
      engine::Vector2 u{std::cos(angle2) * h, std::sin(angle2) * h};
      _quad[0].position = {pos.x - r.x - u.x, pos.y - r.y - u.y, 0};
      _quad[1].position = {pos.x - r.x + u.x, pos.y - r.y + u.y, 0};
      _quad[2].position = {pos.x + r.x + u.x, pos.y + r.y + u.y, 0};
      _quad[3].position = {pos.x + r.x - u.x, pos.y + r.y - u.y, 0};
    }
    vh.AddUIVertexQuad(_quad);
  }
}
