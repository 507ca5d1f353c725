#include "engine/assets/TextureFromSurface.h"

#include <SDL.h>

#include <cstring>

namespace engine {

std::shared_ptr<Texture2D> TextureFromSurface(SDL_Surface* decoded, const std::string& name) {
  if (!decoded) return nullptr;
  // PNG files with alpha decode straight into the texture's byte order; converting those would
  // only make a third copy of the picture on the way.
  SDL_Surface* rgba = decoded;
  if (!decoded->format || decoded->format->format != SDL_PIXELFORMAT_ABGR8888) {
    rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(decoded);
    if (!rgba) return nullptr;
  }
  auto tex = std::make_shared<Texture2D>(rgba->w, rgba->h, name);
  auto& px = tex->mutablePixels();
  const size_t row = static_cast<size_t>(rgba->w) * 4;
  SDL_LockSurface(rgba);
  const auto* src = static_cast<const uint8_t*>(rgba->pixels);
  const size_t pitch = static_cast<size_t>(rgba->pitch);
  for (size_t y = 0; y < static_cast<size_t>(rgba->h); ++y) std::memcpy(px.data() + y * row, src + y * pitch, row);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return tex;
}

}  // namespace engine
