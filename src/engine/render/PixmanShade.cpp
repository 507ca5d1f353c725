// Per-pixel shading of triangles whose corners differ in colour. The pixman paths take one colour
// per composite, which would flatten a gradient to its first corner; these few triangles are
// walked pixel by pixel instead, colour and texture coordinates interpolated across them.
#include <algorithm>
#include <cmath>

#include "engine/render/PixmanCanvas.h"

namespace engine {

bool PixmanCanvas::ShadeTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, TextureCopy* tex,
                                 const DrawCommand& cmd) {
  if (!surface_ || surface_->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
  const float area = (b.position.x - a.position.x) * (c.position.y - a.position.y) -
                     (c.position.x - a.position.x) * (b.position.y - a.position.y);
  if (!std::isfinite(area) || !std::isfinite(a.position.x + a.position.y + b.position.x + b.position.y +
                                               c.position.x + c.position.y))
    return false;
  if (area == 0) return true;  // nothing to cover
  if (tex && !EnsurePremultiplied(*tex)) return true;  // its picture is gone
  // Bounds clamped to the surface before they become pixels (far-off corners stay finite ints).
  auto px = [this](float v, int limit) { return static_cast<int>(std::clamp(v, -1.0f, static_cast<float>(limit) + 1)); };
  int x0 = px(std::floor(std::min({a.position.x, b.position.x, c.position.x})), width_);
  int x1 = px(std::ceil(std::max({a.position.x, b.position.x, c.position.x})), width_);
  int y0 = px(std::floor(std::min({a.position.y, b.position.y, c.position.y})), height_);
  int y1 = px(std::ceil(std::max({a.position.y, b.position.y, c.position.y})), height_);
  int cx0 = 0, cy0 = 0, cx1 = width_, cy1 = height_;
  if (cmd.clipped) {
    cx0 = std::max(cx0, cmd.clip.x);
    cy0 = std::max(cy0, cmd.clip.y);
    cx1 = std::min(cx1, cmd.clip.x + cmd.clip.w);
    cy1 = std::min(cy1, cmd.clip.y + cmd.clip.h);
  }
  x0 = std::max(x0, cx0);
  y0 = std::max(y0, cy0);
  x1 = std::min(x1, cx1);
  y1 = std::min(y1, cy1);
  auto* row0 = static_cast<uint8_t*>(surface_->pixels);
  const float inv = 1.0f / area;
  for (int y = y0; y < y1; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(row0 + static_cast<ptrdiff_t>(y) * surface_->pitch);
    const float py = static_cast<float>(y) + 0.5f;
    for (int x = x0; x < x1; ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      // Barycentric weights of the pixel centre; inside when all share the area's sign.
      const float wa = ((b.position.x - px) * (c.position.y - py) - (c.position.x - px) * (b.position.y - py)) * inv;
      const float wb = ((c.position.x - px) * (a.position.y - py) - (a.position.x - px) * (c.position.y - py)) * inv;
      const float wc = 1 - wa - wb;
      if (wa < 0 || wb < 0 || wc < 0) continue;
      float r = (wa * a.color.r + wb * b.color.r + wc * c.color.r) / 255.0f;
      float g = (wa * a.color.g + wb * b.color.g + wc * c.color.g) / 255.0f;
      float bl = (wa * a.color.b + wb * b.color.b + wc * c.color.b) / 255.0f;
      float al = (wa * a.color.a + wb * b.color.a + wc * c.color.a) / 255.0f;
      if (tex && tex->width > 0 && tex->height > 0 && tex->bits) {
        const float u = wa * a.tex_coord.x + wb * b.tex_coord.x + wc * c.tex_coord.x;
        const float v = wa * a.tex_coord.y + wb * b.tex_coord.y + wc * c.tex_coord.y;
        const int tx = static_cast<int>(std::clamp(u, 0.0f, 1.0f) * static_cast<float>(tex->width - 1));
        const int ty = static_cast<int>(std::clamp(v, 0.0f, 1.0f) * static_cast<float>(tex->height - 1));
        const uint32_t t = tex->bits[static_cast<size_t>(ty) * static_cast<size_t>(tex->width) + static_cast<size_t>(tx)];
        const float ta = static_cast<float>(t >> 24) / 255.0f;
        // Premultiplied texel back to straight colour, then tinted.
        if (ta > 0) {
          r *= static_cast<float>((t >> 16) & 0xff) / 255.0f / ta;
          g *= static_cast<float>((t >> 8) & 0xff) / 255.0f / ta;
          bl *= static_cast<float>(t & 0xff) / 255.0f / ta;
        }
        al *= ta;
      }
      if (al <= 0) continue;
      const uint32_t d = row[x];
      auto blend = [al](float src, uint32_t dst) {
        float out = src * al + static_cast<float>(dst) / 255.0f * (1 - al);
        return static_cast<uint32_t>(std::lround(std::clamp(out, 0.0f, 1.0f) * 255.0f));
      };
      const uint32_t da = d >> 24;
      const uint32_t oa = static_cast<uint32_t>(std::lround(std::min(1.0f, al + static_cast<float>(da) / 255.0f * (1 - al)) * 255.0f));
      row[x] = (oa << 24) | (blend(r, (d >> 16) & 0xff) << 16) | (blend(g, (d >> 8) & 0xff) << 8) | blend(bl, d & 0xff);
    }
  }
  return true;
}

}  // namespace engine
