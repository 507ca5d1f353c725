#pragma once
// Effects on a camera's picture: components beside a camera that rewrite what it drew. The
// software drawing runs them over each camera's part of the frame once the frame is drawn.
#include <SDL.h>

#include <vector>

namespace engine {

class Camera;

class ICameraImageEffect {
 public:
  virtual ~ICameraImageEffect() = default;
  // `source` is a copy of the camera's picture, `destination` the frame's surface; both are
  // 32-bit ARGB, `area` is the camera's part of the destination.
  virtual void OnRenderImage(const SDL_Surface& source, SDL_Surface& destination, const SDL_Rect& area) = 0;
};

// Runs the enabled image effects of every enabled camera that draws to the screen over `frame`.
void ApplyCameraImageEffects(SDL_Surface* frame, const std::vector<Camera*>& cameras);

}  // namespace engine
