/*
 * Rasterises a DrawList into a 32-bit SDL surface through pixman. Draw looks for the last opaque
 * picture that fills the frame, plans which rectangles later ones hide, then walks the commands in
 * order. Upright rectangles are composited at once; other shapes gather in a pending batch of one
 * texture, colour and map, which FlushTriangles turns into a coverage mask and composites. That
 * batch has to be flushed before anything else touches the frame or the clip changes, or shapes
 * would land in the wrong order. Textures are read through cached copies keyed by id and renewed
 * when their version changes.
 */
#include "engine/render/PixmanCanvas.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/Debug.h"

namespace engine {

namespace {
// Fixed-point coordinates hold about ±32767; triangles reaching further are not drawn.
constexpr float kFarthest = 30000;

// A result of 0 means the surface cannot be drawn to; the constructor and PresentScaled both test
// for it before making a picture.
pixman_format_code_t FormatOf(const SDL_Surface* s) {
  if (!s || !s->format || s->format->BytesPerPixel != 4) return static_cast<pixman_format_code_t>(0);
  switch (s->format->format) {
    case SDL_PIXELFORMAT_ABGR8888: return PIXMAN_a8b8g8r8;  // RGBA32 on little-endian machines
    case SDL_PIXELFORMAT_XBGR8888: return PIXMAN_x8b8g8r8;
    case SDL_PIXELFORMAT_ARGB8888: return PIXMAN_a8r8g8b8;
    case SDL_PIXELFORMAT_XRGB8888: return PIXMAN_x8r8g8b8;
    default: return static_cast<pixman_format_code_t>(0);
  }
}

// Builds the raw pixel word for a format without premultiplying, so for a direct fill the colour
// should be opaque. Red 1, green 2, blue 3 at alpha 255 gives 0xFF030201 in the two BGR layouts
// and 0xFF010203 otherwise.
uint32_t Pack(pixman_format_code_t f, SDL_Color c) {
  if (f == PIXMAN_a8b8g8r8 || f == PIXMAN_x8b8g8r8)
    return static_cast<uint32_t>(c.a) << 24 | static_cast<uint32_t>(c.b) << 16 | static_cast<uint32_t>(c.g) << 8 | c.r;
  return static_cast<uint32_t>(c.a) << 24 | static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b;
}

// Computes a * b / 255, rounded, without a division. Full values stay full: 255 * 255 + 128 =
// 65153, plus its own high part 254 is 65407, and the shift gives 255. Likewise 128 by 128 gives
// 64.
uint8_t Mul(uint8_t a, uint8_t b) {
  const unsigned t = static_cast<unsigned>(a) * b + 128;
  return static_cast<uint8_t>((t + (t >> 8)) >> 8);
}

bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Equal corners keep their exact colour; otherwise each channel is the mean rounded to the nearest
// value, so 0, 0 and 2 give 1.
SDL_Color Average(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  if (SameColor(a.color, b.color) && SameColor(a.color, c.color)) return a.color;
  auto avg = [](int x, int y, int z) { return static_cast<Uint8>((x + y + z + 1) / 3); };
  return {avg(a.color.r, b.color.r, c.color.r), avg(a.color.g, b.color.g, c.color.g),
          avg(a.color.b, b.color.b, c.color.b), avg(a.color.a, b.color.a, c.color.a)};
}

// Pixel-centre rule: pixel i is inside [a, b) when its centre i + 0.5 is.
int CentreIndex(float v) { return static_cast<int>(std::ceil(v - 0.5f)); }

// Cuts the box to the picture first, because pixman_fill writes to raw memory and knows neither
// the picture's bounds nor its clip region. It also serves the 8-bit coverage mask, hence the
// depth read from the picture.
void FillBox(pixman_image_t* img, int x0, int y0, int x1, int y1, uint32_t value) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, pixman_image_get_width(img));
  y1 = std::min(y1, pixman_image_get_height(img));
  if (x1 <= x0 || y1 <= y0) return;
  const int bpp = PIXMAN_FORMAT_BPP(pixman_image_get_format(img));
  // pixman_fill counts the stride in 32-bit words while the picture reports bytes, hence the
  // division by 4.
  pixman_fill(pixman_image_get_data(img), pixman_image_get_stride(img) / 4, bpp, x0, y0, x1 - x0, y1 - y0, value);
}

// Converts to 16.16 fixed point, refusing NaN, infinities and magnitudes above kFarthest, which
// could overflow the 16 integer bits.
bool ToFixed(double v, pixman_fixed_t& out) {
  if (!std::isfinite(v) || std::fabs(v) > kFarthest) return false;
  out = pixman_double_to_fixed(v);
  return true;
}
}  // namespace

// Wraps the surface's own pixels rather than copying them, so drawing shows up there directly and
// the surface must outlive the canvas. An unsupported surface is logged and gets no target
// picture, and Draw then returns at once.
PixmanCanvas::PixmanCanvas(SDL_Surface* surface) : surface_(surface) {
  const pixman_format_code_t f = FormatOf(surface);
  if (!f) {
    Debug::LogError("render: the software back-end draws only into 32-bit surfaces");
    return;
  }
  width_ = surface->w;
  height_ = surface->h;
  dst_ = pixman_image_create_bits(f, width_, height_, static_cast<uint32_t*>(surface->pixels), surface->pitch);
  // The scratch pictures (coverage, tints) are made when first needed, at the size asked for.
  if (!dst_) Debug::LogError("render: no memory for the software back-end");
  traps_.reserve(256);
}

PixmanCanvas::~PixmanCanvas() {
  // Only the first regionsUsed_ entries hold initialised regions; the rest of the vector must not
  // be finished.
  for (size_t r = 0; r < regionsUsed_; ++r) pixman_region32_fini(&regions_[r]);
  ReleaseTextures();
  for (auto& [k, img] : solids_) pixman_image_unref(img);
  for (pixman_image_t* img : {dst_, coverage_, tinted_})
    if (img) pixman_image_unref(img);
}

// The pictures are dropped before the map is cleared, because they point into pixel buffers that
// the map's entries own.
void PixmanCanvas::ReleaseTextures() {
  for (auto& [id, t] : textures_) Unref(t);
  textures_.clear();
}

// The cache holds its textures weakly, so it never keeps one alive. An expired source means the
// texture is gone and its copy can go too, along with any pointer to it that Copy gave out
// earlier.
void PixmanCanvas::ReleaseUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.source.expired()) {
      Unref(it->second);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

// Turns RGBA bytes into premultiplied ARGB words, the form pixman's blending expects: red 255 at
// alpha 128 becomes 0x80800000. It fails when the texture's size no longer matches the copy or its
// pixel data is too short.
bool PixmanCanvas::Premultiply(TextureCopy& c, const Texture2D& t) {
  const size_t n = static_cast<size_t>(c.width) * static_cast<size_t>(c.height);
  if (t.width() != c.width || t.height() != c.height || t.pixels().size() < n * 4) return false;
  if (!c.plain) {
    // Every pixel is written below: no zeroing first (a fresh picture's pages are touched once).
    c.bits.reset(new uint32_t[n]);
    // Two pictures share one buffer. Source sets transforms on the mapped one only, so the plain
    // one can always be read at whole offsets, and rewriting the words updates both.
    c.plain = pixman_image_create_bits(PIXMAN_a8r8g8b8, c.width, c.height, c.bits.get(), c.width * 4);
    c.mapped = pixman_image_create_bits(PIXMAN_a8r8g8b8, c.width, c.height, c.bits.get(), c.width * 4);
    for (pixman_image_t* img : {c.plain, c.mapped}) {
      pixman_image_set_repeat(img, PIXMAN_REPEAT_PAD);
      pixman_image_set_filter(img, PIXMAN_FILTER_NEAREST, nullptr, 0);
    }
  }
  const uint8_t* p = t.pixels().data();
  uint32_t* out = c.bits.get();
  for (size_t i = 0; i < n; ++i, p += 4) {
    const uint8_t a = p[3];
    out[i] = static_cast<uint32_t>(a) << 24 | static_cast<uint32_t>(Mul(p[0], a)) << 16 |
             static_cast<uint32_t>(Mul(p[1], a)) << 8 | Mul(p[2], a);
  }
  c.premultiplied = true;
  return c.plain && c.mapped;
}

// Makes the premultiplied copy on demand for white textures, whose Copy stores only alpha. It
// refuses when the texture has died or moved to another version, as the colours would then not
// belong to the alpha already held.
bool PixmanCanvas::EnsurePremultiplied(TextureCopy& c) {
  if (c.premultiplied) return true;
  const std::shared_ptr<Texture2D> t = c.source.lock();
  return t && t->version() == c.version && Premultiply(c, *t);
}

// Setting the pointers to null lets this run twice on one entry and tells Premultiply and Copy to
// create pictures again. The pixel buffers are left to the caller.
void PixmanCanvas::Unref(TextureCopy& t) {
  for (pixman_image_t*& img : {std::ref(t.plain), std::ref(t.mapped), std::ref(t.alphaPlain), std::ref(t.alphaMapped)}) {
    if (img) pixman_image_unref(img);
    img = nullptr;
  }
}

// Returns the cached copy of a texture, refreshed if its version changed. Null means there is
// nothing to draw from: no texture, an empty one, or too few pixel bytes. Callers therefore also
// check the command's own texture pointer to tell an untextured command from a failed copy.
PixmanCanvas::TextureCopy* PixmanCanvas::Copy(const std::shared_ptr<Texture2D>& t) {
  if (!t || t->width() <= 0 || t->height() <= 0) return nullptr;
  TextureCopy& c = textures_[t->id()];
  if (c.ready && c.version == t->version()) return &c;
  const size_t n = static_cast<size_t>(t->width()) * static_cast<size_t>(t->height());
  if (t->pixels().size() < n * 4) return nullptr;
  // Pictures are tied to the size they were created with, so a new size discards them and their
  // buffers; at an unchanged size the buffers are reused and overwritten.
  if (c.width != t->width() || c.height != t->height()) {
    Unref(c);
    c.bits.reset();
    c.alpha.reset();
    c.width = t->width();
    c.height = t->height();
  }
  c.source = t;
  // The entry stays not ready until the last step, so a refresh that fails halfway is tried again
  // at the next call.
  c.ready = false;
  const uint8_t* p = t->pixels().data();
  bool white = true;
  uint8_t lowest = 255, highest = 0;
  for (size_t i = 0; i < n; ++i, p += 4) {
    const uint8_t a = p[3];
    lowest = std::min(lowest, a);
    highest = std::max(highest, a);
    // The AND of the three channels is 255 only if each is 255. Fully transparent pixels are left
    // out because their colour never shows.
    if (a != 0 && (p[0] & p[1] & p[2]) != 255) white = false;
  }
  c.whiteOnly = white;
  c.opaque = lowest == 255;
  c.maxAlpha = highest;
  c.premultiplied = false;
  c.opaqueX0 = c.opaqueY0 = c.opaqueX1 = c.opaqueY1 = 0;
  if (c.opaque) {
    c.opaqueX1 = c.width;
    // For a partly transparent picture, one solid rectangle inside it is enough to hide things
    // behind it. The search is limited to 1024 x 1024 pixels' worth; a larger picture keeps an
    // empty rectangle and so hides nothing.
    c.opaqueY1 = c.height;
  } else if (highest == 255 && n <= (1u << 20)) {
    // Grown from the centre while the next row or column is opaque throughout.
    const uint8_t* px = t->pixels().data();
    auto at = [&](int x, int y) { return px[(static_cast<size_t>(y) * static_cast<size_t>(c.width) + static_cast<size_t>(x)) * 4 + 3] == 255; };
    auto column = [&](int x, int y0, int y1) {
      for (int y = y0; y < y1; ++y)
        if (!at(x, y)) return false;
      return true;
    };
    auto row = [&](int y, int x0, int x1) {
      for (int x = x0; x < x1; ++x)
        if (!at(x, y)) return false;
      return true;
    };
    // The rectangle is half-open and starts as the single centre pixel. In a 5 x 5 picture with a
    // clear one-pixel border it starts at 2..3 both ways and grows to 1..4. It need not be the
    // largest one possible, only opaque throughout.
    int x0 = c.width / 2, y0 = c.height / 2, x1 = x0 + 1, y1 = y0 + 1;
    if (at(x0, y0)) {
      for (bool grew = true; grew;) {
        grew = false;
        if (x0 > 0 && column(x0 - 1, y0, y1)) --x0, grew = true;
        if (x1 < c.width && column(x1, y0, y1)) ++x1, grew = true;
        if (y0 > 0 && row(y0 - 1, x0, x1)) --y0, grew = true;
        if (y1 < c.height && row(y1, x0, x1)) ++y1, grew = true;
      }
      c.opaqueX0 = x0, c.opaqueY0 = y0, c.opaqueX1 = x1, c.opaqueY1 = y1;
    }
  }
  // A white picture (a glyph atlas, the largest texture there is) is drawn through its alpha;
  // its premultiplied copy is made only if a turned or tinted draw asks for it.
  if (!white && !Premultiply(c, *t)) return nullptr;
  if (white) {
    // pixman wants each row to start on a 4-byte boundary, so a width of 5 takes 8 bytes. The
    // padding is zeroed further down.
    const int stride = (c.width + 3) & ~3;
    if (!c.alphaPlain) {
      // Every byte is written below: no zeroing first.
      c.alpha.reset(new uint8_t[static_cast<size_t>(stride) * static_cast<size_t>(c.height)]);
      auto* bits = reinterpret_cast<uint32_t*>(c.alpha.get());
      c.alphaPlain = pixman_image_create_bits(PIXMAN_a8, c.width, c.height, bits, stride);
      c.alphaMapped = pixman_image_create_bits(PIXMAN_a8, c.width, c.height, bits, stride);
      for (pixman_image_t* img : {c.alphaPlain, c.alphaMapped}) {
        pixman_image_set_repeat(img, PIXMAN_REPEAT_PAD);
        pixman_image_set_filter(img, PIXMAN_FILTER_NEAREST, nullptr, 0);
      }
    }
    const uint8_t* q = t->pixels().data();
    for (int y = 0; y < c.height; ++y) {
      uint8_t* row = c.alpha.get() + static_cast<size_t>(y) * static_cast<size_t>(stride);
      for (int x = 0; x < c.width; ++x, q += 4) row[x] = q[3];
      for (int x = c.width; x < stride; ++x) row[x] = 0;
    }
  }
  // Set only now that both the statistics and the pixels belong to this version; from here the
  // early return at the top can answer.
  c.ready = true;
  c.version = t->version();
  return &c;
}

// Returns a one-colour picture owned by the cache, so callers must not unref it and should use it
// before asking for another, which may empty the cache. Bit 32 of the key separates per-channel
// masks from ordinary colours of the same value.
pixman_image_t* PixmanCanvas::Solid(SDL_Color c, bool componentAlpha) {
  const uint64_t key = (componentAlpha ? 1ull << 32 : 0) | Pack(PIXMAN_a8r8g8b8, c);
  if (auto it = solids_.find(key); it != solids_.end()) return it->second;
  // Colours of fades come and go; a full cache starts over rather than growing.
  if (solids_.size() > 4096) {
    for (auto& [k, img] : solids_) pixman_image_unref(img);
    solids_.clear();
  }
  // Multiplying by 257 stretches 8 bits evenly over 16: 255 becomes 65535 and 128 becomes 32896.
  auto wide = [](uint8_t v) { return static_cast<uint16_t>(v * 257); };
  // Premultiplied; as a per-channel mask it is the tint times the alpha, so a source through it
  // comes out tinted and faded.
  pixman_color_t pc = {wide(Mul(c.r, c.a)), wide(Mul(c.g, c.a)), wide(Mul(c.b, c.a)), wide(c.a)};
  pixman_image_t* img = pixman_image_create_solid_fill(&pc);
  if (componentAlpha) pixman_image_set_component_alpha(img, 1);
  solids_.emplace(key, img);
  return img;
}

// A negative width or height is taken as zero, giving an empty region through which nothing is
// drawn. pixman copies the region into the picture, so the local one can be finished straight
// away.
void PixmanCanvas::SetClip(const DrawCommand& cmd) {
  if (!cmd.clipped) {
    pixman_image_set_clip_region32(dst_, nullptr);
    return;
  }
  pixman_region32_t r;
  pixman_region32_init_rect(&r, cmd.clip.x, cmd.clip.y, static_cast<unsigned>(std::max(cmd.clip.w, 0)),
                            static_cast<unsigned>(std::max(cmd.clip.h, 0)));
  pixman_image_set_clip_region32(dst_, &r);
  pixman_region32_fini(&r);
}

// Draws the whole list in order, leaving the target without a clip at the end. The texture copies
// must be current before planning, and the plans must exist before the drawing loop, which
// consults them for each rectangle.
void PixmanCanvas::Draw(const DrawList& list) {
  if (!dst_) return;
  composites_ = 0;
  pixman_image_set_clip_region32(dst_, nullptr);
  // Under an opaque full-screen picture (a background) neither the clear nor anything drawn
  // before it would show.
  size_t first = 0;
  int firstIndex = -1;
  // Without a full cover the frame is cleared to black and drawing starts at the first command.
  // With one, the clear and all earlier commands are skipped.
  if (!LastCover(list, first, firstIndex)) {
    first = 0;
    firstIndex = -1;
    FillBox(dst_, 0, 0, width_, height_, Pack(FormatOf(surface_), {0, 0, 0, 255}));
  }
  PlanOcclusion(list, first, firstIndex);
  for (size_t k = first; k < list.commands.size(); ++k) {
    const DrawCommand& cmd = list.commands[k];
    currentCmd_ = &cmd;
    currentCommand_ = k;
    // A fill uses its clip rectangle as the area and ignores its colour's alpha. It can write
    // straight to the frame because each triangle command flushes its batch before returning.
    if (cmd.kind == DrawCommand::Kind::Fill) {
      FillBox(dst_, cmd.clip.x, cmd.clip.y, cmd.clip.x + cmd.clip.w, cmd.clip.y + cmd.clip.h,
              Pack(FormatOf(surface_), {cmd.color.r, cmd.color.g, cmd.color.b, 255}));
      continue;
    }
    SetClip(cmd);
    // Within the covering command the walk starts at the covering quad itself, since the quads
    // before it are hidden too.
    DrawCommandTriangles(list, cmd, k == first ? firstIndex : -1);
  }
  // The pointer refers into the caller's list, which may be gone after this call.
  currentCmd_ = nullptr;
  pixman_image_set_clip_region32(dst_, nullptr);
}

// Finds the pixels a quad is sure to paint fully opaque, for PlanOcclusion to count as covered. It
// must err on the small side: a pixel claimed wrongly would leave a hole where the picture behind
// was skipped. Any fade rules the quad out, and so does a texture without an opaque rectangle.
bool PixmanCanvas::OpaqueBox(const TextureCopy* tex, const RectQuad& q, pixman_box32_t& out) const {
  if (q.color.a != 255 || q.x1 <= q.x0 || q.y1 <= q.y0) return false;
  int x0 = q.x0, y0 = q.y0, x1 = q.x1, y1 = q.y1;
  if (tex) {
    if (tex->opaqueX1 <= tex->opaqueX0 || tex->opaqueY1 <= tex->opaqueY0) return false;
    const Affine& m = q.map;
    if (m.a == 0 || m.e == 0 || !std::isfinite(m.a + m.c + m.e + m.f) || std::fabs(m.c) > kFarthest ||
        std::fabs(m.f) > kFarthest)
      return false;
    // The pixels whose sampled texel (at the pixel centre) lies in the opaque rectangle, one pixel
    // narrower on each side than the sums say, so rounding never makes a wrong one count.
    auto span = [](double lo, double hi, double a, double c, int& p0, int& p1) {
      // Inverts the sampling rule texel = a * (pixel + 0.5) + c. With texels 10 to 20, a = 0.5 and
      // c = 0 the sums are 19.5 and 39.5, giving pixels 21 up to but not including 39. A mirrored
      // picture has a negative scale, so the ends are swapped.
      double s0 = (lo - c) / a - 0.5, s1 = (hi - c) / a - 0.5;
      if (s0 > s1) std::swap(s0, s1);
      p0 = static_cast<int>(std::ceil(std::max(s0, -1e6))) + 1;
      p1 = static_cast<int>(std::floor(std::min(s1, 1e6)));
    };
    int ox0, ox1, oy0, oy1;
    span(tex->opaqueX0, tex->opaqueX1, m.a, m.c, ox0, ox1);
    span(tex->opaqueY0, tex->opaqueY1, m.e, m.f, oy0, oy1);
    x0 = std::max(x0, ox0), x1 = std::min(x1, ox1), y0 = std::max(y0, oy0), y1 = std::min(y1, oy1);
  }
  // Pixels outside the clip are not painted and so cannot hide anything.
  if (currentCmd_ && currentCmd_->clipped) {
    const SDL_Rect& r = currentCmd_->clip;
    x0 = std::max(x0, r.x), y0 = std::max(y0, r.y), x1 = std::min(x1, r.x + r.w), y1 = std::min(y1, r.y + r.h);
  }
  if (x1 <= x0 || y1 <= y0) return false;
  out = {x0, y0, x1, y1};
  return true;
}

// Works out which rectangles need not be drawn, or only in part. A forward pass lists the quads
// with their boxes and opaque parts; a backward pass then gathers the opaque area of everything
// drawn later and compares each box with it. Fills and turned shapes take no part: they neither
// hide others nor get skipped.
void PixmanCanvas::PlanOcclusion(const DrawList& list, size_t first, int firstIndex) {
  plans_.clear();
  planCursor_ = 0;
  // The regions of the previous frame are finished here, while the vector's storage is kept for
  // reuse.
  for (size_t r = 0; r < regionsUsed_; ++r) pixman_region32_fini(&regions_[r]);
  regionsUsed_ = 0;
  for (size_t k = first; k < list.commands.size(); ++k) {
    const DrawCommand& cmd = list.commands[k];
    if (cmd.kind != DrawCommand::Kind::Triangles) continue;
    TextureCopy* tex = Copy(cmd.texture);
    if (cmd.texture && !tex) continue;
    // OpaqueBox reads the clip from the current command, so it has to be set before the quads are
    // examined.
    currentCmd_ = &cmd;
    const int end = std::min(cmd.firstIndex + cmd.indexCount, static_cast<int>(list.indices.size()));
    // The same walk as the drawing: a quad takes six indices, anything else three.
    for (int i = k == first && firstIndex >= 0 ? firstIndex : cmd.firstIndex; i + 2 < end;) {
      RectQuad q;
      if (i + 5 < end && RectOf(list, &list.indices[static_cast<size_t>(i)], tex, q)) {
        QuadPlan p;
        p.command = k;
        p.index = i;
        p.box = {q.x0, q.y0, q.x1, q.y1};
        if (cmd.clipped) {
          // Each edge is clamped against its partner so the box can become empty but never
          // inverted. A box from 10 to 20 under a clip from 30 to 40 becomes 20 to 20, which the
          // backward pass passes over.
          p.box.x2 = std::max(p.box.x1, std::min(p.box.x2, cmd.clip.x + cmd.clip.w));
          p.box.y2 = std::max(p.box.y1, std::min(p.box.y2, cmd.clip.y + cmd.clip.h));
          p.box.x1 = std::min(p.box.x2, std::max(p.box.x1, cmd.clip.x));
          p.box.y1 = std::min(p.box.y2, std::max(p.box.y1, cmd.clip.y));
        }
        if (!OpaqueBox(tex, q, p.opaque)) p.opaque = {0, 0, 0, 0};
        plans_.push_back(p);
        i += 6;
      } else {
        i += 3;
      }
    }
  }
  currentCmd_ = nullptr;
  pixman_region32_t covered;
  pixman_region32_init(&covered);
  // Runs from the topmost quad down. A quad is tested before its own opaque part is added, or it
  // would hide itself.
  for (auto it = plans_.rbegin(); it != plans_.rend(); ++it) {
    QuadPlan& p = *it;
    if (p.box.x2 > p.box.x1 && p.box.y2 > p.box.y1 && pixman_region32_not_empty(&covered)) {
      const pixman_region_overlap_t o = pixman_region32_contains_rectangle(&covered, &p.box);
      if (o == PIXMAN_REGION_IN) {
        p.hidden = true;
      } else if (o == PIXMAN_REGION_PART) {
        if (regionsUsed_ == regions_.size()) regions_.emplace_back();
        pixman_region32_t& r = regions_[regionsUsed_];
        pixman_region32_init_rect(&r, p.box.x1, p.box.y1,
                                  static_cast<unsigned>(p.box.x2 - p.box.x1), static_cast<unsigned>(p.box.y2 - p.box.y1));
        // Keeps just the visible remainder: a box 200 wide whose left 100 columns are covered
        // leaves columns 100 to 200. TryRect later uses it as the clip, so it stays initialised
        // until the next plan or the destructor.
        pixman_region32_subtract(&r, &r, &covered);
        p.region = static_cast<int>(regionsUsed_++);
      }
    }
    if (p.opaque.x2 > p.opaque.x1 && p.opaque.y2 > p.opaque.y1)
      pixman_region32_union_rect(&covered, &covered, p.opaque.x1, p.opaque.y1,
                                 static_cast<unsigned>(p.opaque.x2 - p.opaque.x1),
                                 static_cast<unsigned>(p.opaque.y2 - p.opaque.y1));
  }
  pixman_region32_fini(&covered);
}

// Looks for the last quad that fills the frame with opaque pixels, so later matches overwrite
// earlier ones. Clipped and untextured commands are not considered.
bool PixmanCanvas::LastCover(const DrawList& list, size_t& command, int& index) {
  bool found = false;
  for (size_t k = 0; k < list.commands.size(); ++k) {
    const DrawCommand& cmd = list.commands[k];
    if (cmd.kind != DrawCommand::Kind::Triangles || cmd.clipped || !cmd.texture) continue;
    TextureCopy* tex = Copy(cmd.texture);
    if (!tex || !tex->opaque) continue;
    const int end = std::min(cmd.firstIndex + cmd.indexCount, static_cast<int>(list.indices.size()));
    // Only a command's leading quads are looked at: a cover is one picture of its own.
    for (int i = cmd.firstIndex; i + 5 < end && i < cmd.firstIndex + 24; i += 6) {
      RectQuad q;
      if (!RectOf(list, &list.indices[static_cast<size_t>(i)], tex, q)) break;
      // RectOf has already cut the box to the frame, so a picture from -10 to 810 on an 800-wide
      // frame arrives as 0 to 800 and passes.
      if (q.color.a == 255 && q.x0 <= 0 && q.y0 <= 0 && q.x1 >= width_ && q.y1 >= height_) {
        command = k;
        index = i;
        found = true;
      }
    }
  }
  return found;
}

// Draws one command's triangles, trying the cheapest way first: an upright rectangle from six
// indices, then for particles a convex quad, then a single triangle. `from` skips to a given index
// position, and a negative value means the command's start.
void PixmanCanvas::DrawCommandTriangles(const DrawList& list, const DrawCommand& cmd, int from) {
  TextureCopy* tex = Copy(cmd.texture);
  if (cmd.texture && !tex) return;
  // Shapes still pending belong to the previous texture and have to be drawn before pendingTex_
  // changes.
  FlushTriangles();
  pendingTex_ = tex;
  // The end is cut to the index buffer, so a count running past it draws only what is there.
  const int end = std::min(cmd.firstIndex + cmd.indexCount, static_cast<int>(list.indices.size()));
  const int nv = static_cast<int>(list.vertices.size());
  for (int i = from >= 0 ? from : cmd.firstIndex; i + 2 < end;) {
    const int* idx = &list.indices[static_cast<size_t>(i)];
    if (i + 5 < end && TryRect(list, idx, tex)) {
      i += 6;
      continue;
    }
    if (cmd.particles && i + 5 < end && TryQuad(list, idx)) {
      i += 6;
      continue;
    }
    // A triangle naming a vertex outside the buffer is skipped, and the walk goes on with the
    // next.
    if (idx[0] >= 0 && idx[1] >= 0 && idx[2] >= 0 && idx[0] < nv && idx[1] < nv && idx[2] < nv) {
      const auto& v = list.vertices;
      const SDL_Vertex& a = v[static_cast<size_t>(idx[0])];
      const SDL_Vertex& b = v[static_cast<size_t>(idx[1])];
      const SDL_Vertex& c = v[static_cast<size_t>(idx[2])];
      if (!SameColor(a.color, b.color) || !SameColor(a.color, c.color)) {
        // Earlier shapes must reach the frame before a shaded triangle does, or they would end up
        // on top of it. If ShadeTriangle declines, the triangle falls through to AddTriangle and
        // gets one averaged colour.
        FlushTriangles();
        pendingTex_ = tex;
        if (ShadeTriangle(a, b, c, tex, cmd)) {
          i += 3;
          continue;
        }
      }
      AddTriangle(a, b, c);
    }
    i += 3;
  }
  // The batch must be drawn now, while this command's clip is still set on the frame.
  FlushTriangles();
}

// Tells whether six indices form an upright, evenly coloured rectangle, and if so gives its pixel
// box and texture map. LastCover, PlanOcclusion and TryRect all ask here, so they agree on what
// counts as one. The box may be empty when the rectangle is off the frame; the answer is still
// true.
bool PixmanCanvas::RectOf(const DrawList& list, const int* idx, const TextureCopy* tex, RectQuad& out) const {
  const int nv = static_cast<int>(list.vertices.size());
  int corner[4];
  int n = 0;
  for (int k = 0; k < 6; ++k) {
    if (idx[k] < 0 || idx[k] >= nv) return false;
    bool seen = false;
    for (int j = 0; j < n; ++j) seen = seen || corner[j] == idx[k];
    if (!seen) {
      if (n == 4) return false;
      corner[n++] = idx[k];
    }
  }
  if (n != 4) return false;
  const SDL_Vertex* v[4];
  for (int k = 0; k < 4; ++k) v[k] = &list.vertices[static_cast<size_t>(corner[k])];
  // A rectangle's first corner shares its x with one corner and its y with another; a turned
  // quad (every particle, asked here twice a frame) is turned away before the sums below.
  const float fx = v[0]->position.x, fy = v[0]->position.y;
  if ((fx != v[1]->position.x && fx != v[2]->position.x && fx != v[3]->position.x) ||
      (fy != v[1]->position.y && fy != v[2]->position.y && fy != v[3]->position.y))
    return false;
  const float x0 = std::min({v[0]->position.x, v[1]->position.x, v[2]->position.x, v[3]->position.x});
  const float x1 = std::max({v[0]->position.x, v[1]->position.x, v[2]->position.x, v[3]->position.x});
  const float y0 = std::min({v[0]->position.y, v[1]->position.y, v[2]->position.y, v[3]->position.y});
  const float y1 = std::max({v[0]->position.y, v[1]->position.y, v[2]->position.y, v[3]->position.y});
  if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1)) return false;
  // Every corner on the rectangle's corners, all four different, with one colour; texture
  // coordinates following x and y alone.
  float u[2] = {0, 0}, w[2] = {0, 0};
  bool uSet[2] = {false, false}, wSet[2] = {false, false};
  unsigned seenCorners = 0;
  for (int k = 0; k < 4; ++k) {
    // Exact comparison is right here because x0 to y1 were picked from these same coordinates.
    const bool left = v[k]->position.x == x0, right = v[k]->position.x == x1;
    const bool top = v[k]->position.y == y0, bottom = v[k]->position.y == y1;
    if ((!left && !right) || (!top && !bottom) || !SameColor(v[k]->color, v[0]->color)) return false;
    const int cx = left ? 0 : 1, cy = top ? 0 : 1;
    // One bit per corner: bottom left has cx 0 and cy 1, so bit 2. All four give 15; less means
    // two vertices share a corner and another is missing.
    seenCorners |= 1u << (cx + 2 * cy);
    if (!uSet[cx]) u[cx] = v[k]->tex_coord.x;
    else if (std::fabs(u[cx] - v[k]->tex_coord.x) > 1e-6f) return false;
    if (!wSet[cy]) w[cy] = v[k]->tex_coord.y;
    else if (std::fabs(w[cy] - v[k]->tex_coord.y) > 1e-6f) return false;
    uSet[cx] = wSet[cy] = true;
  }
  if ((seenCorners & 15u) != 15u || x1 <= x0 || y1 <= y0) return false;
  // The two triangles must meet along a diagonal, or they would not cover the rectangle.
  int shared[2], ns = 0;
  for (int a = 0; a < 3; ++a)
    for (int b = 3; b < 6; ++b)
      if (idx[a] == idx[b] && ns < 2) shared[ns++] = idx[a];
  if (ns != 2) return false;
  const SDL_Vertex& s0 = list.vertices[static_cast<size_t>(shared[0])];
  const SDL_Vertex& s1 = list.vertices[static_cast<size_t>(shared[1])];
  // If the two shared corners have the same x or y they lie along a side, so the triangles overlap
  // instead of filling the rectangle.
  if (s0.position.x == s1.position.x || s0.position.y == s1.position.y) return false;

  // Edges follow the pixel-centre rule, then the frame. A span from 10.4 to 20.6 covers pixels 10
  // to 20, stored as 10 and 21. Neighbours sharing an edge thus neither overlap nor leave a gap.
  out.x0 = std::max(CentreIndex(x0), 0);
  out.x1 = std::min(CentreIndex(x1), width_);
  out.y0 = std::max(CentreIndex(y0), 0);
  out.y1 = std::min(CentreIndex(y1), height_);
  out.color = v[0]->color;
  out.map = {};
  if (tex) {
    Affine& m = out.map;
    // The map is taken from the uncut edges, so a picture partly off the frame keeps its sampling.
    // With 100 pixels from x = 50 showing u 0 to 0.5 of a 400-wide texture, a is 2 and c is -100,
    // and pixel 50 samples at texel 1.0.
    m.a = (u[1] - u[0]) * tex->width / (x1 - x0);
    m.c = u[0] * tex->width - m.a * x0;
    m.e = (w[1] - w[0]) * tex->height / (y1 - y0);
    m.f = w[0] * tex->height - m.e * y0;
  }
  return true;
}

// Returns true when the quad has been dealt with, even if nothing was painted. On false nothing
// has changed and the caller tries another way.
bool PixmanCanvas::TryRect(const DrawList& list, const int* idx, TextureCopy* tex) {
  RectQuad q;
  if (!RectOf(list, idx, tex, q)) return false;
  // Shapes gathered earlier lie beneath this rectangle and have to be painted first.
  FlushTriangles();
  if (q.x1 <= q.x0 || q.y1 <= q.y0) return true;  // nothing on the screen
  const QuadPlan* plan = nullptr;
  const int index = static_cast<int>(idx - list.indices.data());
  // Plans are taken in the order they were made. A quad that does not match the one at the cursor
  // is simply drawn whole, which costs time but gives the same picture.
  if (planCursor_ < plans_.size() && plans_[planCursor_].command == currentCommand_ &&
      plans_[planCursor_].index == index)
    plan = &plans_[planCursor_++];
  if (plan && plan->hidden) return true;  // opaque pictures drawn later cover it all
  if (plan && plan->region >= 0) {
    // Only the part no later opaque picture covers (the region is already inside the clip).
    pixman_image_set_clip_region32(dst_, &regions_[static_cast<size_t>(plan->region)]);
    Composite(tex, q.color, tex ? &q.map : nullptr, nullptr, q.x0, q.y0, q.x1, q.y1);
    // The region replaced the command's clip, so that clip is put back for the shapes that follow.
    if (currentCmd_) SetClip(*currentCmd_);
    return true;
  }
  Composite(tex, q.color, tex ? &q.map : nullptr, nullptr, q.x0, q.y0, q.x1, q.y1);
  return true;
}

// Chooses the picture to read from and the offset that takes a frame position to a source
// position. Under a transform the offset is zero, because the map already starts from frame
// coordinates. Null means the map does not fit fixed point.
pixman_image_t* PixmanCanvas::Source(TextureCopy* tex, const Affine* map, bool alphaOnly, int x0, int y0, int w, int h,
                                     int& dx, int& dy) {
  dx = dy = 0;
  pixman_image_t* plain = alphaOnly ? tex->alphaPlain : tex->plain;
  if (!map) return plain;
  // A shift (pictures drawn at their own size, glyphs; the scale off 1 by float noise that moves
  // no sample over the box): the unscaled image at a whole offset samples the same texels.
  if (map->b == 0 && map->d == 0 && std::fabs(map->a - 1) * w < 0.02 && std::fabs(map->e - 1) * h < 0.02 &&
      std::fabs(map->c) < kFarthest && std::fabs(map->f) < kFarthest) {
    // For a glyph at x0 = 100 with c = -80, the centre 100.5 lands on 20.5, so texel 20 and dx =
    // -80.
    dx = static_cast<int>(std::floor(map->a * (x0 + 0.5) + map->c)) - x0;
    dy = static_cast<int>(std::floor(map->e * (y0 + 0.5) + map->f)) - y0;
    return plain;
  }
  pixman_transform_t t;
  pixman_fixed_t v[6];
  const double in[6] = {map->a, map->b, map->c, map->d, map->e, map->f};
  for (int k = 0; k < 6; ++k)
    if (!ToFixed(in[k], v[k])) return nullptr;
  pixman_transform_init_identity(&t);
  t.matrix[0][0] = v[0];
  t.matrix[0][1] = v[1];
  t.matrix[0][2] = v[2];
  t.matrix[1][0] = v[3];
  t.matrix[1][1] = v[4];
  t.matrix[1][2] = v[5];
  pixman_image_t* mapped = alphaOnly ? tex->alphaMapped : tex->mapped;
  // The transform stays on the picture until the next call replaces it, so the result must be used
  // before Source is called again for this texture.
  pixman_image_set_transform(mapped, &t);
  return mapped;
}

// Paints a box of the frame with a colour or texture, optionally through a coverage mask, taking
// the cheapest operation that gives the result. The mask may be changed on the way, so its
// contents cannot be reused afterwards.
void PixmanCanvas::Composite(TextureCopy* tex, SDL_Color color, const Affine* map, pixman_image_t* mask, int x0, int y0,
                             int x1, int y1) {
  if (color.a == 0 || x1 <= x0 || y1 <= y0) return;
  const int w = x1 - x0, h = y1 - y0;
  ++composites_;
  if (!tex) {
    pixman_image_composite32(PIXMAN_OP_OVER, Solid(color, false), mask, dst_, 0, 0, x0 - maskX_, y0 - maskY_, x0, y0, w,
                             h);
    return;
  }
  // A fade so deep that the most opaque texel rounds to nothing adds nothing and takes nothing away.
  if (Mul(tex->maxAlpha, color.a) == 0) {
    --composites_;
    return;
  }
  int dx = 0, dy = 0;
  const bool whiteTint = color.r == 255 && color.g == 255 && color.b == 255;
  if (tex->whiteOnly && tex->opaque && !mask) {
    // A plain white picture (a panel of one colour) is the colour itself.
    pixman_image_composite32(color.a == 255 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, Solid(color, false), nullptr, dst_, 0, 0,
                             0, 0, x0, y0, w, h);
    return;
  }
  // The texture's alpha takes pixman's single mask slot here, so this works only without a
  // coverage mask. If the map cannot be expressed, the general path below is tried.
  if (tex->whiteOnly && !mask) {
    // A white picture (glyphs) is only coverage: the colour through its alpha.
    if (pixman_image_t* a = Source(tex, map, true, x0, y0, w, h, dx, dy)) {
      pixman_image_composite32(PIXMAN_OP_OVER, Solid(color, false), a, dst_, 0, 0, x0 + dx, y0 + dy, x0, y0, w, h);
      return;
    }
  }
  if (!EnsurePremultiplied(*tex)) return;
  pixman_image_t* src = Source(tex, map, false, x0, y0, w, h, dx, dy);
  if (!src) return;
  const int sx = x0 + dx, sy = y0 + dy;
  // The coverage mask holds only the box's pixels, from its corner.
  const int mx = x0 - maskX_, my = y0 - maskY_;
  if (tex->opaque && color.a == 255 && !mask) {
    // Opaque at full alpha: what is under it does not matter, so it is copied, not blended; a
    // tint multiplies on the way (the texture's alpha stays whole).
    pixman_image_composite32(PIXMAN_OP_SRC, src, whiteTint ? nullptr : Solid(color, true), dst_, sx, sy, x0, y0, x0, y0,
                             w, h);
    return;
  }
  if (whiteTint) {
    // The fade has to share the mask slot with the coverage. With a mask, its values are
    // multiplied in place, so full coverage at alpha 128 becomes 128; FlushTriangles clears the
    // area before each use, so the change does no harm. Without one, the solid alpha serves as the
    // mask.
    if (color.a != 255) {
      pixman_image_t* alpha = Solid({255, 255, 255, color.a}, false);
      if (mask)
        pixman_image_composite32(PIXMAN_OP_IN, alpha, nullptr, mask, 0, 0, 0, 0, mx, my, w, h);
      else
        mask = alpha;
    }
    pixman_image_composite32(PIXMAN_OP_OVER, src, mask, dst_, sx, sy, mx, my, x0, y0, w, h);
    return;
  }
  // Tinted: the texture times the colour per channel into scratch (the box from its corner), then
  // over the frame.
  if (!Scratch(tinted_, PIXMAN_a8r8g8b8, w, h)) return;
  // Two steps are needed because the tint also uses the mask slot. The tint picture already
  // includes the alpha, so the second step applies only the coverage.
  pixman_image_composite32(PIXMAN_OP_SRC, src, Solid(color, true), tinted_, sx, sy, 0, 0, 0, 0, w, h);
  pixman_image_composite32(PIXMAN_OP_OVER, tinted_, mask, dst_, 0, 0, mx, my, x0, y0, w, h);
}

// Makes sure a scratch picture holds at least w x h pixels. Growing discards the old contents, so
// callers write the whole box before reading it. A failed allocation leaves the pointer null and
// is tried again next time.
bool PixmanCanvas::Scratch(pixman_image_t*& img, pixman_format_code_t format, int w, int h) {
  if (img && pixman_image_get_width(img) >= w && pixman_image_get_height(img) >= h) return true;
  // Grown in steps to the largest box asked for, never to the whole screen unless a box is.
  const int nw = std::min((std::max({w, img ? pixman_image_get_width(img) : 0, 64}) + 63) & ~63, std::max(width_, w));
  const int nh = std::min((std::max({h, img ? pixman_image_get_height(img) : 0, 64}) + 63) & ~63, std::max(height_, h));
  if (img) pixman_image_unref(img);
  img = pixman_image_create_bits(format, nw, nh, nullptr, 0);
  if (!img) Debug::LogError("render: no memory for the software back-end's scratch picture");
  return img != nullptr;
}

// Adds one flat-coloured triangle to the pending batch as up to two trapezoids. Triangles with
// unusable coordinates, wholly outside the frame, or too thin for a texture map are dropped.
void PixmanCanvas::AddTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
  const SDL_Vertex* p[3] = {&a, &b, &c};
  for (const SDL_Vertex* q : p)
    if (!std::isfinite(q->position.x) || !std::isfinite(q->position.y) || std::fabs(q->position.x) > kFarthest ||
        std::fabs(q->position.y) > kFarthest)
      return;
  const float minX = std::min({a.position.x, b.position.x, c.position.x});
  const float maxX = std::max({a.position.x, b.position.x, c.position.x});
  const float minY = std::min({a.position.y, b.position.y, c.position.y});
  const float maxY = std::max({a.position.y, b.position.y, c.position.y});
  if (maxX <= 0 || maxY <= 0 || minX >= static_cast<float>(width_) || minY >= static_cast<float>(height_)) return;
  const SDL_Color color = Average(a, b, c);
  Affine m{};
  if (pendingTex_ && !MapOf(a, b, c, m)) return;
  // This has to come before any trapezoid is added: it may flush the batch, and this triangle
  // would then be painted with the previous colour and map.
  Pend(color, m, minX, minY, maxX, maxY);

  // Split at the middle corner into a flat-bottomed and a flat-topped trapezoid, each cut to the
  // frame's rows (the rasteriser is handed nothing above or below the picture).
  std::sort(std::begin(p), std::end(p), [](const SDL_Vertex* l, const SDL_Vertex* r) { return l->position.y < r->position.y; });
  const float ty = p[0]->position.y, my = p[1]->position.y, by = p[2]->position.y;
  if (by <= ty) return;
  // The long edge runs from the top corner to the bottom one and bounds both halves; edgeX gives
  // the shorter edge opposite it.
  auto longX = [&](float y) { return p[0]->position.x + (y - ty) / (by - ty) * (p[2]->position.x - p[0]->position.x); };
  auto edgeX = [](const SDL_Vertex* s, const SDL_Vertex* e, float y) {
    const float dy = e->position.y - s->position.y;
    return dy <= 0 ? s->position.x : s->position.x + (y - s->position.y) / dy * (e->position.x - s->position.x);
  };
  const float H = static_cast<float>(height_);
  auto push = [&](float y0, float y1, const SDL_Vertex* s, const SDL_Vertex* e) {
    y0 = std::max(y0, 0.f);
    y1 = std::min(y1, H);
    if (y1 <= y0) return;
    float la = longX(y0), lb = longX(y1), ea = edgeX(s, e, y0), eb = edgeX(s, e, y1);
    pixman_trap_t t;
    t.top.y = pixman_double_to_fixed(y0);
    t.bot.y = pixman_double_to_fixed(y1);
    // The sum of both ends decides the side, because at the tip the two edges meet and one end
    // alone would tie. For corners (0,0), (10,5), (0,10) the upper half compares 0 with 10, so the
    // long edge is on the left.
    const bool longLeft = (la + lb) < (ea + eb);
    t.top.l = pixman_double_to_fixed(longLeft ? la : ea);
    t.top.r = pixman_double_to_fixed(longLeft ? ea : la);
    t.bot.l = pixman_double_to_fixed(longLeft ? lb : eb);
    t.bot.r = pixman_double_to_fixed(longLeft ? eb : lb);
    traps_.push_back(t);
  };
  // A triangle with a flat top or bottom gives one half of zero height, which push leaves out.
  push(ty, my, p[0], p[1]);
  push(my, by, p[1], p[2]);
}

// Solves for the affine map that takes frame positions to texels at all three corners. A
// determinant near zero means the corners lie on a line and no map exists. With legs of 10 pixels
// along x and y spanning a whole 20 x 20 texture, a and e are 2 and b and d are 0. It needs
// pendingTex_ set.
bool PixmanCanvas::MapOf(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, Affine& m) const {
  const double x0 = a.position.x, y0 = a.position.y;
  const double dx1 = b.position.x - x0, dy1 = b.position.y - y0, dx2 = c.position.x - x0, dy2 = c.position.y - y0;
  const double det = dx1 * dy2 - dx2 * dy1;
  if (std::fabs(det) < 1e-9) return false;
  const double W = pendingTex_->width, H = pendingTex_->height;
  const double du1 = (b.tex_coord.x - a.tex_coord.x) * W, du2 = (c.tex_coord.x - a.tex_coord.x) * W;
  const double dv1 = (b.tex_coord.y - a.tex_coord.y) * H, dv2 = (c.tex_coord.y - a.tex_coord.y) * H;
  m.a = (du1 * dy2 - du2 * dy1) / det;
  m.b = (du2 * dx1 - du1 * dx2) / det;
  m.d = (dv1 * dy2 - dv2 * dy1) / det;
  m.e = (dv2 * dx1 - dv1 * dx2) / det;
  m.c = a.tex_coord.x * W - m.a * x0 - m.b * y0;
  m.f = a.tex_coord.y * H - m.d * x0 - m.e * y0;
  return true;
}

// Prepares the batch for a shape about to be added: it flushes if the colour or map differs,
// starts a new batch if none is open, and widens the box. Keeping both halves of a quad in one
// batch matters, as their partial coverages then add up along the shared edge instead of being
// blended twice and showing a seam.
void PixmanCanvas::Pend(SDL_Color color, const Affine& m, float minX, float minY, float maxX, float maxY) {
  if (!traps_.empty() || !quads_.empty()) {
    // The tolerance is relative above 1 and absolute below, so maps computed from different
    // corners of one picture still count as equal despite rounding.
    auto near = [](double x, double y) { return std::fabs(x - y) <= 1e-4 * std::max(1.0, std::fabs(x)); };
    const bool same = SameColor(color, pendingColor_) &&
                      (!pendingTex_ || (near(m.a, pendingMap_.a) && near(m.b, pendingMap_.b) && near(m.c, pendingMap_.c) &&
                                        near(m.d, pendingMap_.d) && near(m.e, pendingMap_.e) && near(m.f, pendingMap_.f)));
    if (!same) FlushTriangles();
  }
  if (traps_.empty() && quads_.empty()) {
    pendingColor_ = color;
    pendingMap_ = m;
    // The box starts inside out, so the first shape's extents replace it through the min and max
    // below.
    boxX0_ = width_;
    boxY0_ = height_;
    boxX1_ = boxY1_ = 0;
  }
  boxX0_ = std::min(boxX0_, std::max(0, static_cast<int>(std::floor(minX))));
  boxY0_ = std::min(boxY0_, std::max(0, static_cast<int>(std::floor(minY))));
  // Right and bottom get a pixel to spare: an extent from 10.4 to 20.2 gives the box 10 to 22, cut
  // to the frame.
  boxX1_ = std::max(boxX1_, std::min(width_, static_cast<int>(std::ceil(maxX)) + 1));
  boxY1_ = std::max(boxY1_, std::min(height_, static_cast<int>(std::ceil(maxY)) + 1));
}

// Takes a turned particle as one convex quad, sparing its split into two triangles and their
// trapezoids. It returns false with nothing pending when the shape does not qualify, and true once
// the quad is queued or found to be off the frame.
bool PixmanCanvas::TryQuad(const DrawList& list, const int* idx) {
  const int nv = static_cast<int>(list.vertices.size());
  for (int k = 0; k < 6; ++k)
    if (idx[k] < 0 || idx[k] >= nv) return false;
  // The corner of each triangle off the shared diagonal, and the diagonal's two ends.
  int shared[2], ns = 0, lone[2] = {-1, -1};
  for (int a = 0; a < 3; ++a) {
    bool inSecond = false;
    for (int b = 3; b < 6; ++b) inSecond = inSecond || idx[a] == idx[b];
    if (inSecond) {
      if (ns == 2) return false;
      shared[ns++] = idx[a];
    } else {
      lone[0] = idx[a];
    }
  }
  for (int b = 3; b < 6; ++b)
    if (idx[b] != shared[0] && (ns < 2 || idx[b] != shared[1])) lone[1] = idx[b];
  if (ns != 2 || lone[0] < 0 || lone[1] < 0 || shared[0] == shared[1] || idx[0] == idx[1] || idx[1] == idx[2] ||
      idx[0] == idx[2] || idx[3] == idx[4] || idx[4] == idx[5] || idx[3] == idx[5])
    return false;
  // The lone and shared corners alternate, which walks round the outline. Indices 0,1,2 and 0,2,3
  // share 0 and 2, so the order is 1, 0, 3, 2.
  const SDL_Vertex* v[4] = {&list.vertices[static_cast<size_t>(lone[0])], &list.vertices[static_cast<size_t>(shared[0])],
                            &list.vertices[static_cast<size_t>(lone[1])], &list.vertices[static_cast<size_t>(shared[1])]};
  float minX = v[0]->position.x, maxX = minX, minY = v[0]->position.y, maxY = minY;
  for (const SDL_Vertex* p : v) {
    if (!SameColor(p->color, v[0]->color) || !std::isfinite(p->position.x) || !std::isfinite(p->position.y) ||
        std::fabs(p->position.x) > kFarthest || std::fabs(p->position.y) > kFarthest)
      return false;
    minX = std::min(minX, p->position.x);
    maxX = std::max(maxX, p->position.x);
    minY = std::min(minY, p->position.y);
    maxY = std::max(maxY, p->position.y);
  }
  // Convex, with every corner turning the same way: then each row crosses it once.
  int sign = 0;
  for (int k = 0; k < 4; ++k) {
    const SDL_FPoint& p0 = v[k]->position;
    const SDL_FPoint& p1 = v[(k + 1) % 4]->position;
    const SDL_FPoint& p2 = v[(k + 2) % 4]->position;
    const double cross = static_cast<double>(p1.x - p0.x) * (p2.y - p1.y) - static_cast<double>(p1.y - p0.y) * (p2.x - p1.x);
    const int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
    // A zero cross product means three corners in a line, which is left to the triangle path as
    // well.
    if (s == 0 || (sign != 0 && s != sign)) return false;
    sign = s;
  }
  Affine m{};
  if (pendingTex_) {
    // Both triangles must map the texture alike, or they are two pictures.
    Affine m2{};
    const SDL_Vertex* t1[3] = {&list.vertices[static_cast<size_t>(idx[0])], &list.vertices[static_cast<size_t>(idx[1])],
                               &list.vertices[static_cast<size_t>(idx[2])]};
    const SDL_Vertex* t2[3] = {&list.vertices[static_cast<size_t>(idx[3])], &list.vertices[static_cast<size_t>(idx[4])],
                               &list.vertices[static_cast<size_t>(idx[5])]};
    if (!MapOf(*t1[0], *t1[1], *t1[2], m) || !MapOf(*t2[0], *t2[1], *t2[2], m2)) return false;
    auto near = [](double x, double y) { return std::fabs(x - y) <= 1e-4 * std::max(1.0, std::fabs(x)); };
    if (!near(m2.a, m.a) || !near(m2.b, m.b) || !near(m2.c, m.c) || !near(m2.d, m.d) || !near(m2.e, m.e) ||
        !near(m2.f, m.f))
      return false;
  }
  if (maxX <= 0 || maxY <= 0 || minX >= static_cast<float>(width_) || minY >= static_cast<float>(height_)) return true;
  Pend(v[0]->color, m, minX, minY, maxX, maxY);
  Quad q;
  for (int k = 0; k < 4; ++k) {
    // Truncated like pixman's own conversion, so both land on the same sample rows.
    q.x[k] = pixman_double_to_fixed(v[k]->position.x);
    q.y[k] = pixman_double_to_fixed(v[k]->position.y);
  }
  quads_.push_back(q);
  return true;
}

// Paints the pending batch through one coverage mask and empties it. The texture, colour, map and
// clip in force must still be those the shapes were added under.
void PixmanCanvas::FlushTriangles() {
  if (traps_.empty() && quads_.empty()) {
    quads_.clear();
    return;
  }
  if (boxX1_ > boxX0_ && boxY1_ > boxY0_) {
    const int w = boxX1_ - boxX0_, h = boxY1_ - boxY0_;
    // If no scratch picture can be had the batch is dropped, not kept, so it cannot mix with later
    // shapes.
    if (Scratch(coverage_, PIXMAN_a8, w, h)) {
      // The mask is reused between batches and both rasterisers add to it, so the box must start
      // at zero.
      FillBox(coverage_, 0, 0, w, h, 0);
      if (!traps_.empty())
        pixman_add_traps(coverage_, -boxX0_, -boxY0_, static_cast<int>(traps_.size()), traps_.data());
      for (const Quad& q : quads_) RasterizeQuad(q);
      // The mask's corner stands for this frame pixel; Composite subtracts it to find where in the
      // mask to read.
      maskX_ = boxX0_;
      maskY_ = boxY0_;
      Composite(pendingTex_, pendingColor_, pendingTex_ ? &pendingMap_ : nullptr, coverage_, boxX0_, boxY0_, boxX1_,
                boxY1_);
      maskX_ = maskY_ = 0;
    }
  }
  traps_.clear();
  quads_.clear();
}

// Scales one surface into the rectangle vp of another and blackens the rest. It returns false if
// either format is unsupported, the rectangle is empty, the target cannot be locked, or a picture
// cannot be made.
bool PixmanCanvas::PresentScaled(SDL_Surface* from, SDL_Surface* to, const SDL_Rect& vp) {
  const pixman_format_code_t ff = FormatOf(from), tf = FormatOf(to);
  if (!ff || !tf || vp.w <= 0 || vp.h <= 0) return false;
  if (SDL_MUSTLOCK(to) && SDL_LockSurface(to) != 0) return false;
  pixman_image_t* src = pixman_image_create_bits(ff, from->w, from->h, static_cast<uint32_t*>(from->pixels), from->pitch);
  pixman_image_t* dst = pixman_image_create_bits(tf, to->w, to->h, static_cast<uint32_t*>(to->pixels), to->pitch);
  const bool ok = src && dst;
  if (ok) {
    const uint32_t black = Pack(tf, {0, 0, 0, 255});
    // Four bars surround the viewport, and those without area are skipped by FillBox. For a
    // viewport 800 wide at x = 100 in a window 1000 wide and equally high, only columns 0 to 100
    // and 900 to 1000 are filled.
    FillBox(dst, 0, 0, to->w, vp.y, black);
    FillBox(dst, 0, vp.y + vp.h, to->w, to->h, black);
    FillBox(dst, 0, vp.y, vp.x, vp.y + vp.h, black);
    FillBox(dst, vp.x + vp.w, vp.y, to->w, vp.y + vp.h, black);
    pixman_f_transform_t ft;
    // pixman maps target positions back to the source, so the scale is source over target: 640
    // columns shown on 1280 give 0.5.
    pixman_f_transform_init_scale(&ft, static_cast<double>(from->w) / vp.w, static_cast<double>(from->h) / vp.h);
    pixman_transform_t t;
    pixman_transform_from_pixman_f_transform(&t, &ft);
    pixman_image_set_transform(src, &t);
    pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    // Bilinear samples at the border reach past the picture; repeating the edge pixels keeps them
    // from blending with transparent black.
    pixman_image_set_repeat(src, PIXMAN_REPEAT_PAD);
    pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, vp.x, vp.y, vp.w, vp.h);
  }
  // Dropping the pictures leaves the surfaces' pixels alone, and it is done before the target is
  // unlocked because one picture points into it.
  if (src) pixman_image_unref(src);
  if (dst) pixman_image_unref(dst);
  if (SDL_MUSTLOCK(to)) SDL_UnlockSurface(to);
  return ok;
}

}  // namespace engine
