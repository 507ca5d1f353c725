// One camera's view drawn on its own into a picture in memory, whatever the frame is drawn into.
#include <SDL.h>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/assets/TextureFromSurface.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Camera.h"

namespace engine {

namespace {
// A picture of 4096 x 4096 is 64 MB twice over (surface and texture); more is a mistake.
constexpr long long kMaxPicturePixels = 4096LL * 4096LL;
constexpr int kMaxPictureSide = 8192;
}  // namespace

std::shared_ptr<Texture2D> UiRenderer::RenderCamera(Camera& cam) {
  const RenderTexture* rt = cam.targetTexture().get();
  const int w = rt ? rt->width : Screen::width;
  const int h = rt ? rt->height : Screen::height;
  if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide ||
      static_cast<long long>(w) * h > kMaxPicturePixels) {
    Debug::LogError("render: no picture of " + std::to_string(w) + " x " + std::to_string(h) +
                    " (each side 1 to 8192, at most 4096 x 4096 pixels in all)");
    return nullptr;
  }
  HeadlessTarget target(w, h);
  if (!target.ok()) return nullptr;
  DrawList list;
  BuildCameraDrawList(cam, list);
  target.renderer()->Draw(list);
  SDL_Surface* copy = SDL_DuplicateSurface(target.surface());
  if (!copy) {
    Debug::LogError(std::string("render: cannot copy the camera's picture: ") + SDL_GetError());
    return nullptr;
  }
  return TextureFromSurface(copy, cam.gameObject() ? cam.gameObject()->name() : std::string());
}

}  // namespace engine
