#pragma once
// PNG files decoded straight into textures. Eight-bit RGBA pictures without interlacing (every
// picture the game makes) are read row by row into the texture's own pixels, and a region of one
// is read only down to its last row, so a sprite near the top of a large atlas costs a few rows;
// other kinds of PNG go through SDL_image.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/Texture2D.h"

namespace engine {

// A rectangle of pixels counted from the picture's top-left corner.
struct PixelBox {
  int x = 0, y = 0, w = 0, h = 0;
};

// The picture's size from its header; false when the bytes are no PNG.
bool ReadPngSize(const uint8_t* data, size_t size, int& width, int& height);

// The picture, or only `region` of it (clamped to the picture); nullptr with `error` set when it
// cannot be decoded or is larger than kMaxPngSide on a side.
std::shared_ptr<Texture2D> DecodePng(const uint8_t* data, size_t size, const std::string& name, std::string& error,
                                     const PixelBox* region = nullptr);

constexpr int kMaxPngSide = 8192;

}  // namespace engine
