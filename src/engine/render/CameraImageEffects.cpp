#include "engine/render/CameraImageEffects.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/GameObject.h"
#include "engine/ui/Camera.h"

namespace engine {

// The cameras are the renderer's kept list of this frame: searching the scene for them each frame
// would cost a scan of every component and an allocation.
void ApplyCameraImageEffects(SDL_Surface* frame, const std::vector<Camera*>& cameras) {
  if (!frame || frame->format->format != SDL_PIXELFORMAT_ARGB8888) return;
  for (Camera* cam : cameras) {
    if (cam->targetTexture()) continue;
    for (auto& c : cam->gameObject()->components()) {
      auto* effect = dynamic_cast<ICameraImageEffect*>(c.get());
      auto* b = dynamic_cast<Behaviour*>(c.get());
      if (!effect || (b && !b->isActiveAndEnabled())) continue;
      // The camera's viewport on the frame, rows from the top.
      Rect vp = cam->rect();
      const int x0 = std::clamp(static_cast<int>(std::lround(vp.x * frame->w)), 0, frame->w);
      const int x1 = std::clamp(static_cast<int>(std::lround((vp.x + vp.width) * frame->w)), 0, frame->w);
      const int y1 = std::clamp(frame->h - static_cast<int>(std::lround(vp.y * frame->h)), 0, frame->h);
      const int y0 = std::clamp(frame->h - static_cast<int>(std::lround((vp.y + vp.height) * frame->h)), 0, frame->h);
      if (x1 <= x0 || y1 <= y0) continue;
      const SDL_Rect area{x0, y0, x1 - x0, y1 - y0};
      std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> copy(
          SDL_CreateRGBSurfaceWithFormat(0, frame->w, frame->h, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
      if (!copy) continue;
      for (int y = 0; y < frame->h; ++y)
        std::memcpy(static_cast<uint8_t*>(copy->pixels) + static_cast<ptrdiff_t>(y) * copy->pitch,
                    static_cast<const uint8_t*>(frame->pixels) + static_cast<ptrdiff_t>(y) * frame->pitch,
                    static_cast<size_t>(frame->w) * 4);
      effect->OnRenderImage(*copy, *frame, area);
    }
  }
}

}  // namespace engine
