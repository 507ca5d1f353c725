#pragma once
// Scales an effect: the speed, size and gravity of every particle system and the widths of every
// trail on the object and below it, and, when asked, the object itself. Pools drive it through the
// pooling hooks, so a pooled effect keeps the scale it was handed out with.
#include "engine/Component.h"
#include "framework/IPooledMonoBehaviour.h"

class ParticleScaler : public engine::MonoBehaviour, public IPooledMonoBehaviour {
 public:
  float particleScale = 1;
  bool alsoScaleGameobject = true;
  float prevScale = 1;
  float initScale = 1;
  bool scriptGenerated = false;
  bool m_gotten = false;

  void OnPooledCreate() override {}
  void OnGet() override;
  void OnRecycle() override { m_gotten = false; }
  void OnStart() override { OnGet(); }

  void RevertApplyScale();
  void CheckAndApplyScale();
  void ScaleShurikenSystems(float scaleFactor);
  void ScaleLegacySystems(float /*scaleFactor*/) {}
  void ScaleTrailRenderers(float scaleFactor);
};
