#pragma once
// Draws the particles of the particle system on its object as UI quads, so an effect inside a form
// sorts, clips and scales with the form's other graphics.
#include <memory>
#include <vector>

#include "engine/media/ParticleSystem.h"
#include "engine/ui/Graphic.h"

class UIParticleSystem : public engine::MaskableGraphic {
 public:
  std::shared_ptr<engine::Texture2D> particleTexture;
  std::shared_ptr<engine::Sprite> particleSprite;

  // Binds the system on this object; false when there is none.
  bool Initialize();
  std::shared_ptr<engine::Texture2D> mainTexture() const override;
  engine::ParticleSystem* particleSystem() const { return _particleSystem.get(); }

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 protected:
  void OnPopulateMesh(engine::VertexHelper& vh) override;

 private:
  engine::Handle<engine::Transform> _transform;
  engine::Handle<engine::ParticleSystem> _particleSystem;
  std::vector<engine::Particle> _particles;
  engine::UIVertex _quad[4];
  // u-min, v-min, u-max, v-max of the particle picture; the system's quads take their sheet
  // frames from its own texture-sheet settings.
  engine::Vector4 _uv{};
};
