/*
 * Holds the pixel storage of textures and builds sprites that share them. Both constructors draw
 * an id from one atomic counter and leave the buffer at exactly width x height x 4 bytes, which
 * the index arithmetic in GetPixel and SetPixel relies on.
 */
#include "engine/assets/Texture2D.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> g_nextTexture{1};
// Clamps first, then rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
}  // namespace

// Negative sides become 0, which leaves an empty buffer.
Texture2D::Texture2D(int w, int h, std::string name)
    : width_(std::max(w, 0)), height_(std::max(h, 0)), name_(std::move(name)), id_(g_nextTexture++),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0) {}

Texture2D::Texture2D(int w, int h, std::vector<uint8_t> pixels, std::string name)
    : width_(std::max(w, 0)), height_(std::max(h, 0)), name_(std::move(name)), id_(g_nextTexture++),
      pixels_(std::move(pixels)) {
  pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
}

Color Texture2D::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  return Color::FromBytes(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]);
}

void Texture2D::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4;
  // Going through mutablePixels raises the version; writes outside the picture return earlier and
  // leave it alone.
  auto& p = mutablePixels();
  p[i] = ToByte(c.r);
  p[i + 1] = ToByte(c.g);
  p[i + 2] = ToByte(c.b);
  p[i + 3] = ToByte(c.a);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> tex, Rect r, Vector2 pivot, float ppu, Vector4 border) {
  auto s = std::make_shared<Sprite>();
  s->texture = std::move(tex);
  s->rect = r;
  s->pivot = pivot;
  s->pixelsPerUnit = ppu;
  s->border = border;
  // Read from s->texture, because tex was moved from above.
  if (s->texture) s->name = s->texture->name();
  return s;
}

}  // namespace engine
