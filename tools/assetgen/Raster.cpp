/*
 * Paints anti-aliased shapes into a picture of float pixels with straight (not premultiplied)
 * alpha, then turns it into PNG files. The shape methods describe themselves as a signed distance
 * and hand it with a Paint to FillSdf, which works out the coverage of each pixel and passes it to
 * Blend; FillStar gets there through FillPolygon. Draw resamples another image and ends in Blend
 * too, so clipping and compositing live in one place. For saving, SavePng takes the 8-bit data
 * from Bytes, encodes it in memory and leaves the file handling to WriteIfChanged.
 */
#include "Raster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace assetgen {

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

// A string that isn't seven characters starting with '#' gives black with the requested alpha.
// "#ff8000" becomes 0xff8000, whose bytes yield 1.0, about 0.5 and 0.
RGBA Hex(const std::string& hex, float alpha) {
  unsigned v = 0;
  if (hex.size() == 7 && hex[0] == '#') v = static_cast<unsigned>(std::stoul(hex.substr(1), nullptr, 16));
  return {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, alpha};
}

RGBA Mix(RGBA a, RGBA b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

RGBA Shade(RGBA c, float f) {
  if (f <= 1) return {c.r * f, c.g * f, c.b * f, c.a};
  float t = std::min(f - 1, 1.0f);
  return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

RGBA WithAlpha(RGBA c, float a) { return {c.r, c.g, c.b, a}; }

Paint Solid(RGBA c) {
  return [c](float, float) { return c; };
}

Paint Vertical(RGBA top, RGBA bottom, float y0, float y1) {
  // The lower limit on the span avoids dividing by zero when y0 equals y1; the gradient then
  // becomes a hard step.
  return [=](float, float y) { return Mix(top, bottom, Clamp01((y - y0) / std::max(1e-3f, y1 - y0))); };
}

Paint Radial(RGBA inner, RGBA outer, float cx, float cy, float radius) {
  return [=](float x, float y) {
    float d = std::hypot(x - cx, y - cy) / std::max(1e-3f, radius);
    return Mix(inner, outer, Clamp01(d));
  };
}

// Pixels start as transparent black. Widening w before the multiplication keeps large sizes from
// overflowing int.
Image::Image(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * h) {}

void Image::Clear(RGBA c) { std::fill(px_.begin(), px_.end(), c); }

void Image::Blend(int x, int y, RGBA c, float coverage) {
  // Shapes may hang over the border; what falls outside is dropped here.
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  float sa = Clamp01(c.a * coverage);
  if (sa <= 0) return;
  RGBA& d = at(x, y);
  float oa = sa + d.a * (1 - sa);
  if (oa <= 0) {
    d = {};
    return;
  }
  // Colours are stored unmultiplied, so the weighted sum is divided by the new alpha. White at
  // alpha 0.5 over opaque black gives 0.5 grey at alpha 1; over an empty pixel it stays white at
  // alpha 0.5.
  d.r = (c.r * sa + d.r * d.a * (1 - sa)) / oa;
  d.g = (c.g * sa + d.g * d.a * (1 - sa)) / oa;
  d.b = (c.b * sa + d.b * d.a * (1 - sa)) / oa;
  d.a = oa;
}

void Image::FillSdf(float x0, float y0, float x1, float y1, const std::function<float(float, float)>& sdf,
                    const Paint& paint, float feather) {
  // The box grows by the feather and one more pixel so the soft edge isn't cut off, and is then
  // clipped to the picture.
  int ix0 = std::max(0, static_cast<int>(std::floor(x0 - feather - 1)));
  int iy0 = std::max(0, static_cast<int>(std::floor(y0 - feather - 1)));
  int ix1 = std::min(w_ - 1, static_cast<int>(std::ceil(x1 + feather + 1)));
  int iy1 = std::min(h_ - 1, static_cast<int>(std::ceil(y1 + feather + 1)));
  float f = std::max(feather, 0.5f);
  for (int y = iy0; y <= iy1; ++y)
    for (int x = ix0; x <= ix1; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      float d = sdf(px, py);
      // Coverage falls linearly from 1 at d = -f to 0 at d = f, with 0.5 exactly on the outline.
      // With f = 0.5 a rectangle on whole coordinates stays crisp: the nearest centres lie 0.5
      // inside or outside, giving 1 and 0.
      float cov = Clamp01(0.5f - d / (2 * f) * 1.0f);
      if (cov <= 0) continue;
      Blend(x, y, paint(px, py), cov);
    }
}

// Measures from the rectangle shrunk by r, then subtracts r to round the corners. With hw = hh =
// 10 and r = 4, the centre gives q = -6 and a distance of -10, while the square corner gives
// hypot(4, 4) - 4, about 1.7 outside.
float SdRoundRect(float px, float py, float cx, float cy, float hw, float hh, float r) {
  // A radius beyond the half size is cut down, so an oversized one yields a pill or a circle.
  r = std::min({r, hw, hh});
  float qx = std::fabs(px - cx) - hw + r, qy = std::fabs(py - cy) - hh + r;
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

void Image::FillRect(float x, float y, float w, float h, const Paint& paint) { FillRoundRect(x, y, w, h, 0, paint, 0.5f); }

void Image::FillRoundRect(float x, float y, float w, float h, float radius, const Paint& paint, float feather) {
  float cx = x + w / 2, cy = y + h / 2;
  FillSdf(x, y, x + w, y + h, [=](float px, float py) { return SdRoundRect(px, py, cx, cy, w / 2, h / 2, radius); },
          paint, feather);
}

void Image::StrokeRoundRect(float x, float y, float w, float h, float radius, float width, const Paint& paint) {
  float cx = x + w / 2, cy = y + h / 2;
  FillSdf(x - width, y - width, x + w + width, y + h + width,
          [=](float px, float py) {
            // Folding the distance with fabs turns the outline into a band centred on it: width 4
            // covers 2 pixels to either side.
            return std::fabs(SdRoundRect(px, py, cx, cy, w / 2, h / 2, radius)) - width / 2;
          },
          paint);
}

void Image::FillCircle(float cx, float cy, float r, const Paint& paint, float feather) {
  FillSdf(cx - r, cy - r, cx + r, cy + r, [=](float px, float py) { return std::hypot(px - cx, py - cy) - r; }, paint,
          feather);
}

void Image::StrokeCircle(float cx, float cy, float r, float width, const Paint& paint, float feather) {
  float o = r + width;
  FillSdf(cx - o, cy - o, cx + o, cy + o,
          [=](float px, float py) { return std::fabs(std::hypot(px - cx, py - cy) - r) - width / 2; }, paint, feather);
}

namespace {
float SegDist(float px, float py, Point a, Point b) {
  float dx = b.x - a.x, dy = b.y - a.y;
  float len2 = dx * dx + dy * dy;
  // Clamping t keeps the nearest point on the segment, which gives StrokeLine round ends. When
  // both ends coincide t is 0, and the line becomes a dot.
  float t = len2 > 0 ? Clamp01(((px - a.x) * dx + (py - a.y) * dy) / len2) : 0;
  return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}
}  // namespace

void Image::FillPolygon(const std::vector<Point>& pts, const Paint& paint, float feather) {
  if (pts.size() < 3) return;
  float x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
  for (auto p : pts) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  FillSdf(x0, y0, x1, y1,
          [&pts](float px, float py) {
            float d = 1e9f;
            bool inside = false;
            // Starting j at the last point closes the outline.
            for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
              d = std::min(d, SegDist(px, py, pts[j], pts[i]));
              // Even-odd test: each edge crossed to the right of the point flips the state.
              // Comparing with > on both ends counts a shared vertex once and also rules out
              // horizontal edges, whose division would be by zero.
              if ((pts[i].y > py) != (pts[j].y > py) &&
                  px < (pts[j].x - pts[i].x) * (py - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                inside = !inside;
            }
            return inside ? -d : d;
          },
          paint, feather);
}

void Image::StrokeLine(Point a, Point b, float width, const Paint& paint) {
  FillSdf(std::min(a.x, b.x) - width, std::min(a.y, b.y) - width, std::max(a.x, b.x) + width,
          std::max(a.y, b.y) + width, [=](float px, float py) { return SegDist(px, py, a, b) - width / 2; }, paint);
}

void Image::FillStar(float cx, float cy, float rOuter, float rInner, int points, float rotation, const Paint& paint) {
  std::vector<Point> pts;
  const float pi = 3.14159265358979f;
  for (int i = 0; i < points * 2; ++i) {
    float r = (i % 2 == 0) ? rOuter : rInner;
    // Half a turn divided by points separates neighbouring vertices, so five points give ten
    // vertices 36 degrees apart. As y grows downwards, -pi/2 puts the first tip at the top when
    // rotation is 0.
    float a = rotation - pi / 2 + i * pi / points;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  FillPolygon(pts, paint);
}

void Image::Draw(const Image& src, float x, float y, float w, float h, float alpha, RGBA tint) {
  if (src.w_ == 0 || src.h_ == 0 || w <= 0 || h <= 0) return;
  // Source pixels per destination pixel: drawing 100 pixels into 25 gives 4, so the fourth
  // destination pixel averages source columns 12 to 15. Shrinking on either axis selects averaging
  // for both.
  float sx = src.w_ / w, sy = src.h_ / h;
  int ix0 = std::max(0, static_cast<int>(std::floor(x))), iy0 = std::max(0, static_cast<int>(std::floor(y)));
  int ix1 = std::min(w_, static_cast<int>(std::ceil(x + w))), iy1 = std::min(h_, static_cast<int>(std::ceil(y + h)));
  for (int dy = iy0; dy < iy1; ++dy)
    for (int dx = ix0; dx < ix1; ++dx) {
      // Source footprint of this destination pixel.
      float u0 = (dx - x) * sx, u1 = (dx + 1 - x) * sx, v0 = (dy - y) * sy, v1 = (dy + 1 - y) * sy;
      RGBA acc{};
      float wsum = 0;
      if (sx > 1 || sy > 1) {
        for (int v = std::max(0, static_cast<int>(std::floor(v0))); v < std::min(src.h_, static_cast<int>(std::ceil(v1))); ++v)
          for (int u = std::max(0, static_cast<int>(std::floor(u0))); u < std::min(src.w_, static_cast<int>(std::ceil(u1)));
               ++u) {
            float wx = std::min<float>(u + 1, u1) - std::max<float>(u, u0);
            float wy = std::min<float>(v + 1, v1) - std::max<float>(v, v0);
            float wgt = std::max(0.0f, wx) * std::max(0.0f, wy);
            const RGBA& s = src.at(u, v);
            // Colours weighted by alpha so transparent black around glyphs does not darken edges.
            acc.r += s.r * s.a * wgt, acc.g += s.g * s.a * wgt, acc.b += s.b * s.a * wgt, acc.a += s.a * wgt;
            wsum += wgt;
          }
      } else {
        // Subtracting 0.5 turns a position into an index relative to pixel centres. At equal size
        // and whole offsets fu and fv are 0, so the source pixel is taken exactly.
        float u = (u0 + u1) / 2 - 0.5f, v = (v0 + v1) / 2 - 0.5f;
        int iu = static_cast<int>(std::floor(u)), iv = static_cast<int>(std::floor(v));
        float fu = u - iu, fv = v - iv;
        for (int k = 0; k < 4; ++k) {
          // Bit 0 of k picks the right column and bit 1 the lower row; clamping repeats the border
          // pixels.
          int uu = std::clamp(iu + (k & 1), 0, src.w_ - 1), vv = std::clamp(iv + (k >> 1), 0, src.h_ - 1);
          float wgt = ((k & 1) ? fu : 1 - fu) * ((k >> 1) ? fv : 1 - fv);
          const RGBA& s = src.at(uu, vv);
          acc.r += s.r * s.a * wgt, acc.g += s.g * s.a * wgt, acc.b += s.b * s.a * wgt, acc.a += s.a * wgt;
          wsum += wgt;
        }
      }
      if (wsum <= 0 || acc.a <= 0) continue;
      // Dividing by acc.a undoes the alpha weighting of the colours, while acc.a / wsum is the
      // averaged alpha.
      RGBA c{acc.r / acc.a * tint.r, acc.g / acc.a * tint.g, acc.b / acc.a * tint.b, acc.a / wsum * tint.a};
      Blend(dx, dy, c, alpha);
    }
}

// The result keeps this image's size, so a blur reaching past the border is lost unless the
// picture has a margin. Radius 8 gives r = 4, a window of 9 pixels and a reach of 12 over the
// three passes.
Image Image::Silhouette(RGBA colour, int radius) const {
  std::vector<float> a(px_.size()), t(px_.size());
  for (size_t i = 0; i < px_.size(); ++i) a[i] = px_[i].a;
  int r = std::max(1, radius / 2);
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < h_; ++y) {
      float sum = 0;
      // Pixels outside count as transparent; the clamp only keeps the index valid while the factor
      // zeroes them.
      for (int x = -r; x <= r; ++x) sum += a[static_cast<size_t>(y) * w_ + std::clamp(x, 0, w_ - 1)] * (x >= 0 && x < w_);
      for (int x = 0; x < w_; ++x) {
        t[static_cast<size_t>(y) * w_ + x] = sum / (2 * r + 1);
        // The running sum drops the pixel leaving the window and adds the one entering it, so the
        // cost doesn't grow with the radius. Results go to t because the original values in a are
        // still needed for the subtraction.
        int out = x - r, in = x + r + 1;
        if (out >= 0) sum -= a[static_cast<size_t>(y) * w_ + out];
        if (in < w_) sum += a[static_cast<size_t>(y) * w_ + in];
      }
    }
    for (int x = 0; x < w_; ++x) {
      float sum = 0;
      for (int y = 0; y <= r && y < h_; ++y) sum += t[static_cast<size_t>(y) * w_ + x];
      for (int y = 0; y < h_; ++y) {
        a[static_cast<size_t>(y) * w_ + x] = sum / (2 * r + 1);
        int out = y - r, in = y + r + 1;
        if (out >= 0) sum -= t[static_cast<size_t>(out) * w_ + x];
        if (in < h_) sum += t[static_cast<size_t>(in) * w_ + x];
      }
    }
  }
  Image out(w_, h_);
  for (size_t i = 0; i < px_.size(); ++i) out.px_[i] = {colour.r, colour.g, colour.b, Clamp01(a[i] * colour.a)};
  return out;
}

Image Image::Resized(int w, int h) const {
  Image out(w, h);
  out.Draw(*this, 0, 0, static_cast<float>(w), static_cast<float>(h));
  return out;
}

std::vector<uint8_t> Image::Bytes() const {
  // Starts zeroed, which the skip below relies on.
  std::vector<uint8_t> b(px_.size() * 4);
  auto q = [](float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
  for (size_t i = 0; i < px_.size(); ++i) {
    const RGBA& p = px_[i];
    // Fully transparent pixels are stored as transparent black so equal pictures give equal bytes.
    if (q(p.a) == 0) continue;
    b[i * 4] = q(p.r), b[i * 4 + 1] = q(p.g), b[i * 4 + 2] = q(p.b), b[i * 4 + 3] = q(p.a);
  }
  return b;
}

// The caller keeps ownership of s; only the converted copy is freed here. A null surface or a
// failed conversion gives an empty image.
Image FromSurface(SDL_Surface* s) {
  if (!s) return {};
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
  if (!c) return {};
  Image img(c->w, c->h);
  SDL_LockSurface(c);
  for (int y = 0; y < c->h; ++y) {
    // Rows are stepped by pitch, since a surface may pad them beyond four bytes per pixel.
    const uint8_t* row = static_cast<const uint8_t*>(c->pixels) + static_cast<ptrdiff_t>(y) * c->pitch;
    for (int x = 0; x < c->w; ++x)
      img.at(x, y) = {row[x * 4] / 255.0f, row[x * 4 + 1] / 255.0f, row[x * 4 + 2] / 255.0f, row[x * 4 + 3] / 255.0f};
  }
  SDL_UnlockSurface(c);
  SDL_FreeSurface(c);
  return img;
}

bool WriteIfChanged(const std::string& file, const std::vector<uint8_t>& bytes, bool* changed) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // An error here is not reported on its own; a missing directory shows up when the temporary file
  // can't be opened.
  fs::create_directories(fs::path(file).parent_path(), ec);
  {
    // The enclosing block closes the old file before the rename, which Windows may refuse while it
    // is open.
    std::ifstream in(file, std::ios::binary);
    if (in) {
      std::vector<uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (old == bytes) {
        if (changed) *changed = false;
        return true;
      }
    }
  }
  // Writing beside the target and renaming keeps a half-written file from appearing under the
  // final name. On failure `changed` is left untouched.
  std::string tmp = file + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
  }
  fs::rename(tmp, file, ec);
  if (ec) return false;
  if (changed) *changed = true;
  return true;
}

bool SavePng(const Image& img, const std::string& file, bool* changed) {
  std::vector<uint8_t> px = img.Bytes();
  // The surface borrows the pixels of px instead of copying them, so px must outlive it.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), img.w(), img.h(), 32, img.w() * 4,
                                                      SDL_PIXELFORMAT_ABGR8888);
  if (!s) return false;
  // Encode into memory first: comparing bytes lets an unchanged picture keep its file untouched.
  std::vector<uint8_t> out;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) {
    SDL_FreeSurface(s);
    return false;
  }
  // SDL takes plain function pointers, so the lambdas can't capture; the output vector travels in
  // data1 instead.
  rw->hidden.unknown.data1 = &out;
  rw->size = [](SDL_RWops* c) -> Sint64 { return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(c->hidden.unknown.data1)->size()); };
  rw->seek = [](SDL_RWops* c, Sint64, int) -> Sint64 { return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(c->hidden.unknown.data1)->size()); };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* c, const void* p, size_t size, size_t num) -> size_t {
    auto* v = static_cast<std::vector<uint8_t>*>(c->hidden.unknown.data1);
    const auto* b = static_cast<const uint8_t*>(p);
    v->insert(v->end(), b, b + size * num);
    return num;
  };
  rw->close = [](SDL_RWops* c) -> int {
    SDL_FreeRW(c);
    return 0;
  };
  // The final 1 makes SDL_image close rw, which frees it through the close callback, so it must
  // not be freed again here.
  int rc = IMG_SavePNG_RW(s, rw, 1);
  SDL_FreeSurface(s);
  if (rc != 0 || out.empty()) {
    std::fprintf(stderr, "assetgen: PNG encoding failed for %s: %s\n", file.c_str(), SDL_GetError());
    return false;
  }
  return WriteIfChanged(file, out, changed);
}

}  // namespace assetgen
