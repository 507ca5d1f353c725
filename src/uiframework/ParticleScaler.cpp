/*
 * Applies scale changes as ratios, since the particle and trail values are multiplied in place and
 * their originals are not stored. OnGet records the starting scale, and CheckAndApplyScale moves
 * from prevScale to particleScale. Code that changes particleScale must call CheckAndApplyScale
 * for it to take effect.
 */
#include "uiframework/ParticleScaler.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/media/ParticleSystem.h"
#include "engine/templates/TypeRegistry.h"

namespace {
const engine::TypeRegistration registration([](engine::TypeRegistry& r) {
  r.Register<ParticleScaler>("ParticleScaler")
      .Field("particleScale", &ParticleScaler::particleScale)
      .Field("alsoScaleGameobject", &ParticleScaler::alsoScaleGameobject)
      .Field("scriptGenerated", &ParticleScaler::scriptGenerated);
});
}  // namespace

void ParticleScaler::OnGet() {
  // Both OnStart and the pool can get here; the flag lets the first call through until OnRecycle
  // clears it.
  if (m_gotten) return;
  m_gotten = true;
  prevScale = initScale = particleScale;
  if (particleScale != 1 && scriptGenerated) {
    // Starting from 1 makes the whole scale apply; otherwise the configured scale counts as
    // already present.
    prevScale = 1;
    CheckAndApplyScale();
  }
}

void ParticleScaler::RevertApplyScale() {
  particleScale = initScale;
  CheckAndApplyScale();
}

void ParticleScaler::CheckAndApplyScale() {
  if (prevScale == particleScale || particleScale <= 0) return;
  if (alsoScaleGameobject) transform()->set_localScale({particleScale, particleScale, particleScale});
  // Going from 1 to 2 multiplies by 2, then from 2 to 3 by 1.5, for a total of 3.
  const float f = particleScale / prevScale;
  ScaleShurikenSystems(f);
  ScaleLegacySystems(f);
  ScaleTrailRenderers(f);
  prevScale = particleScale;
}

void ParticleScaler::ScaleShurikenSystems(float scaleFactor) {
  for (engine::ParticleSystem* ps : gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    ps->startSpeed *= scaleFactor;
    ps->startSize *= scaleFactor;
    ps->gravityModifier *= scaleFactor;
    ps->Stop();
    ps->Play();
  }
}

void ParticleScaler::ScaleTrailRenderers(float scaleFactor) {
  for (engine::TrailRenderer* t : gameObject()->GetComponentsInChildren<engine::TrailRenderer>(true)) {
    t->startWidth *= scaleFactor;
    t->endWidth *= scaleFactor;
  }
}
