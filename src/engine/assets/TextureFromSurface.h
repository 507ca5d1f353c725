#pragma once
// Decoded pictures (any SDL surface format) copied into RGBA textures, for every loader that reads
// pictures: the resource store's files and the asset archives' entries.
#include <memory>
#include <string>

#include "engine/assets/Texture2D.h"

struct SDL_Surface;

namespace engine {

// Takes the surface and frees it; nullptr when SDL cannot convert it (SDL_GetError says why).
std::shared_ptr<Texture2D> TextureFromSurface(SDL_Surface* decoded, const std::string& name);

}  // namespace engine
