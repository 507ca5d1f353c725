#pragma once
// A ripple over a camera's picture: a ring spreading from a start point, the picture pushed out
// along the ring by a sine of the distance and time.
#include <memory>

#include "engine/Component.h"
#include "engine/render/CameraImageEffects.h"
#include "engine/ui/Material.h"

class WaveEffect : public engine::MonoBehaviour, public engine::ICameraImageEffect {
 public:
  float distanceFactor = 60;
  float timeFactor = -30;
  float totalFactor = 1;
  float waveWidth = 0.3f;
  float waveSpeed = 0.3f;
  float waveStartTime = 0;
  engine::Vector4 startPos{0.5f, 0.5f, 0, 0};

  // Made at first use and kept.
  const std::shared_ptr<engine::Material>& material();
  void Play(float speed);

  void OnRenderImage(const SDL_Surface& source, SDL_Surface& destination, const SDL_Rect& area) override;

 private:
  std::shared_ptr<engine::Material> _material;
};
