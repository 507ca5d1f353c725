#pragma once
// A small software painter for the generated pictures. Every shape is drawn from its signed
// distance, so edges are anti-aliased the same way on every machine, and nothing here depends on a
// clock or on a random source that is not seeded by the caller.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct SDL_Surface;

namespace assetgen {

struct RGBA {
  float r = 0, g = 0, b = 0, a = 0;
};

RGBA Hex(const std::string& hex, float alpha = 1.0f);  // "#rrggbb"
RGBA Mix(RGBA a, RGBA b, float t);
RGBA Shade(RGBA c, float f);  // f < 1 darker, f > 1 lighter (towards white)
RGBA WithAlpha(RGBA c, float a);

// Colour of a shape at a point; lets one shape carry a gradient.
using Paint = std::function<RGBA(float x, float y)>;
Paint Solid(RGBA c);
Paint Vertical(RGBA top, RGBA bottom, float y0, float y1);
Paint Radial(RGBA inner, RGBA outer, float cx, float cy, float radius);

struct Point {
  float x, y;
};

class Image {
 public:
  Image() = default;
  Image(int w, int h);
  int w() const { return w_; }
  int h() const { return h_; }
  RGBA& at(int x, int y) { return px_[static_cast<size_t>(y) * w_ + x]; }
  const RGBA& at(int x, int y) const { return px_[static_cast<size_t>(y) * w_ + x]; }

  void Clear(RGBA c);
  // Source-over blend of one pixel with an extra coverage factor.
  void Blend(int x, int y, RGBA c, float coverage);

  // Any shape given by a signed distance (negative inside), evaluated at pixel centres inside the
  // bounding box; `feather` widens the soft edge beyond one pixel.
  void FillSdf(float x0, float y0, float x1, float y1, const std::function<float(float, float)>& sdf,
               const Paint& paint, float feather = 1.0f);
  void FillRect(float x, float y, float w, float h, const Paint& paint);
  void FillRoundRect(float x, float y, float w, float h, float radius, const Paint& paint, float feather = 1.0f);
  void StrokeRoundRect(float x, float y, float w, float h, float radius, float width, const Paint& paint);
  void FillCircle(float cx, float cy, float r, const Paint& paint, float feather = 1.0f);
  void StrokeCircle(float cx, float cy, float r, float width, const Paint& paint, float feather = 1.0f);
  void FillPolygon(const std::vector<Point>& pts, const Paint& paint, float feather = 1.0f);
  void StrokeLine(Point a, Point b, float width, const Paint& paint);
  void FillStar(float cx, float cy, float rOuter, float rInner, int points, float rotation, const Paint& paint);

  // Draws `src` scaled into the rectangle with area averaging (for shrinking glyph bitmaps) or
  // bilinear sampling (for growing), multiplied by `tint` and `alpha`.
  void Draw(const Image& src, float x, float y, float w, float h, float alpha = 1.0f, RGBA tint = {1, 1, 1, 1});
  // Alpha of this image blurred (three box passes), recoloured: the basis of soft shadows and glows.
  Image Silhouette(RGBA colour, int radius) const;
  // Same picture, smaller or larger.
  Image Resized(int w, int h) const;

  // 8-bit RGBA bytes, rows from the top.
  std::vector<uint8_t> Bytes() const;

 private:
  int w_ = 0, h_ = 0;
  std::vector<RGBA> px_;
};

// SDL surface (any format) to an Image, and back for saving.
Image FromSurface(SDL_Surface* s);
// Writes a PNG only when its bytes differ from the file already there, so the build's later steps
// see an untouched time stamp for unchanged pictures. Returns false on failure.
bool SavePng(const Image& img, const std::string& file, bool* changed = nullptr);
// Same rule for any bytes.
bool WriteIfChanged(const std::string& file, const std::vector<uint8_t>& bytes, bool* changed = nullptr);

float SdRoundRect(float px, float py, float cx, float cy, float hw, float hh, float r);

}  // namespace assetgen
