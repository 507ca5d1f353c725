/*
 * Compiles a draw list into a flat list of operations and replays it on a pixman image wrapped
 * around the target's own pixels. A fill becomes an operation directly. In triangle commands, a
 * pair forming an upright rectangle becomes one composite, a triangle of mixed colours is kept for
 * per-pixel shading, and others gather as trapezoids until Flush makes a mask and a composite of
 * them. Gathered triangles must be flushed before another operation is added, or the paint order
 * changes. The target, and textures of shaded triangles, must outlive the object. Compare measures
 * how far two surfaces differ.
 */
#pragma once
// The limit the software back-end is held against: the frame's draw list handed straight to
// pixman, every picture one plain composite over the frame. All the work that does not depend on
// the frame (tinted copies of textures, the coverage of turned quads, clip regions) is done once
// when it is built, so Draw() is nothing but pixman calls. It reaches the same pixels as the
// game's own drawing by the same sampling and rounding rules: pixel centres for the edges of
// quads, nearest texels with the edges padded, a 1:1 picture drawn at its whole-pixel offset,
// triangles with one mapping and colour sharing one coverage mask, corners of different colours
// shaded per pixel.
#include <pixman.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/render/DrawList.h"

namespace benchdraw {

using engine::DrawCommand;
using engine::DrawList;

class StraightPixman {
 public:
  // `target` is ARGB8888, as the headless picture is.
  StraightPixman(const DrawList& list, SDL_Surface* target) : target_(target) {
    W_ = target->w;
    H_ = target->h;
    dst_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, W_, H_, static_cast<uint32_t*>(target->pixels), target->pitch);
    for (const DrawCommand& cmd : list.commands) {
      if (cmd.kind == DrawCommand::Kind::Fill) {
        Op op;
        op.kind = Op::Kind::Fill;
        // The box is cut to the target here because pixman_fill does no clipping of its own. A
        // clip at x = -10 with width 50 becomes x = 0 with width 40.
        op.x = std::max(cmd.clip.x, 0), op.y = std::max(cmd.clip.y, 0);
        op.w = std::min(cmd.clip.x + cmd.clip.w, W_) - op.x, op.h = std::min(cmd.clip.y + cmd.clip.h, H_) - op.y;
        // The alpha is forced to 255, so a fill replaces what lies under it.
        op.fill = 0xff000000u | static_cast<uint32_t>(cmd.color.r) << 16 | static_cast<uint32_t>(cmd.color.g) << 8 |
                  cmd.color.b;
        if (op.w > 0 && op.h > 0) ops_.push_back(op);
        continue;
      }
      clip_ = cmd.clipped ? Clip(cmd.clip) : -1;
      AddTriangles(list, cmd);
    }
  }
  ~StraightPixman() {
    // The images read pixels held in bits_, which is a member and so is freed only after this body
    // has run. dst_ merely wraps the target's pixels and leaves them alone.
    for (auto& [k, img] : images_) pixman_image_unref(img);
    for (auto& [k, img] : solids_) pixman_image_unref(img);
    for (pixman_image_t* m : masks_) pixman_image_unref(m);
    for (auto& r : clips_) pixman_region32_fini(&r);
    pixman_image_unref(dst_);
  }
  StraightPixman(const StraightPixman&) = delete;
  StraightPixman& operator=(const StraightPixman&) = delete;

  void Draw() {
    pixman_image_set_clip_region32(dst_, nullptr);
    // pixman reports the stride in bytes while pixman_fill counts 32-bit words, hence the division
    // by 4.
    pixman_fill(pixman_image_get_data(dst_), pixman_image_get_stride(dst_) / 4, 32, 0, 0, W_, H_, 0xff000000u);
    int clip = -1;
    for (Op& op : ops_) {
      if (op.kind == Op::Kind::Fill) {
        pixman_fill(pixman_image_get_data(dst_), pixman_image_get_stride(dst_) / 4, 32, op.x, op.y, op.w, op.h, op.fill);
        continue;
      }
      if (op.kind == Op::Kind::Shade) {
        // For a shaded triangle the op's x is no coordinate but an index into shades_.
        ShadeTriangle(shades_[static_cast<size_t>(op.x)]);
        continue;
      }
      // Neighbouring ops often share a clip, so the region is set only on a change. Fills and
      // shaded triangles leave dst_'s region as it is, so `clip` still describes it after them.
      if (op.clip != clip) {
        clip = op.clip;
        pixman_image_set_clip_region32(dst_, clip < 0 ? nullptr : &clips_[static_cast<size_t>(clip)]);
      }
      // Ops with the same texture and tint share one image, so each must put its own mapping on it
      // just before compositing.
      if (op.mapped) pixman_image_set_transform(op.src, &op.transform);
      pixman_image_composite32(PIXMAN_OP_OVER, op.src, op.mask, dst_, op.sx, op.sy, op.mx, op.my, op.x, op.y, op.w, op.h);
    }
    pixman_image_set_clip_region32(dst_, nullptr);
  }
  // Each shaded triangle has exactly one op, so the rest are the composites and the fills.
  size_t composites() const { return ops_.size() - shades_.size(); }
  size_t shadedTriangles() const { return shades_.size(); }

 private:
  // One step of Draw(). sx, sy is the origin in the source, mx, my in the mask, and x, y, w, h the
  // box on the target. The pointers are borrowed: images_, solids_ and masks_ hold the references
  // that the destructor releases.
  struct Op {
    enum class Kind { Fill, Composite, Shade };
    Kind kind = Kind::Composite;
    pixman_image_t* src = nullptr;
    pixman_image_t* mask = nullptr;
    bool mapped = false;
    pixman_transform_t transform{};
    int sx = 0, sy = 0, mx = 0, my = 0, x = 0, y = 0, w = 0, h = 0;
    uint32_t fill = 0;
    int clip = -1;
  };
  // Maps a target position to texels: u = a * x + b * y + c and v = d * x + e * y + f.
  struct Affine {
    double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
  };
  // A triangle with corners of different colours, shaded pixel by pixel (pixman takes one colour
  // per composite).
  struct Shade {
    SDL_Vertex v[3];
    const engine::Texture2D* tex;
    int clip;
  };

  // a * b / 255 rounded to nearest, without a division. For 128 and 255, t is 32640 + 128 = 32768,
  // then 32768 + 128 = 32896, and the shift gives 128, so multiplying by 255 changes nothing.
  static uint8_t Mul(unsigned a, unsigned b) {
    const unsigned t = a * b + 128;
    return static_cast<uint8_t>((t + (t >> 8)) >> 8);
  }
  static bool Same(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
  // The first pixel whose centre lies at or after v: 10.5 gives 10, and 10.6 gives 11. Used for
  // both the start and the one-past-the-end of a box, it lets two quads sharing an edge meet
  // without a gap or a doubled column.
  static int Centre(float v) { return static_cast<int>(std::ceil(v - 0.5f)); }
  static uint32_t Key(SDL_Color c) {
    return static_cast<uint32_t>(c.a) << 24 | static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b;
  }

  // Equal rectangles get the same index, which is what lets Draw() compare clips by number. A
  // negative size counts as zero and gives an empty region, so nothing is drawn through it.
  int Clip(const SDL_Rect& r) {
    for (size_t i = 0; i < clipRects_.size(); ++i)
      if (clipRects_[i].x == r.x && clipRects_[i].y == r.y && clipRects_[i].w == r.w && clipRects_[i].h == r.h)
        return static_cast<int>(i);
    clipRects_.push_back(r);
    clips_.emplace_back();
    // A region of one rectangle keeps it inside the struct with no heap data, so the vector may
    // move it when it grows.
    pixman_region32_init_rect(&clips_.back(), r.x, r.y, static_cast<unsigned>(std::max(r.w, 0)),
                              static_cast<unsigned>(std::max(r.h, 0)));
    return static_cast<int>(clips_.size() - 1);
  }

  // The texture premultiplied and multiplied by the tint, channel by channel; `mapped` gives the
  // image that takes a transform (pixman reallocates a transform that flips to identity).
  pixman_image_t* Tinted(const engine::Texture2D* t, SDL_Color tint, bool mapped) {
    pixman_image_t*& img = images_[{t, Key(tint), mapped}];
    if (img) return img;
    // pixman reads these pixels in place. When bits_ grows, the inner vectors are moved and their
    // buffers stay at the same address, so images made earlier remain valid.
    auto& bits = bits_.emplace_back(static_cast<size_t>(t->width()) * static_cast<size_t>(t->height()));
    const uint8_t* p = t->pixels().data();
    // PIXMAN_OP_OVER expects premultiplied colour, so the tint is premultiplied as the texel is
    // below. With texel red 255 and alpha 128 under a white tint of alpha 128, the red is Mul(128,
    // 128) = 64, the same as the resulting alpha.
    const unsigned tr = Mul(tint.r, tint.a), tg = Mul(tint.g, tint.a), tb = Mul(tint.b, tint.a);
    for (size_t i = 0; i < bits.size(); ++i, p += 4) {
      const unsigned a = p[3];
      bits[i] = static_cast<uint32_t>(Mul(a, tint.a)) << 24 | static_cast<uint32_t>(Mul(Mul(p[0], a), tr)) << 16 |
                static_cast<uint32_t>(Mul(Mul(p[1], a), tg)) << 8 | Mul(Mul(p[2], a), tb);
    }
    img = pixman_image_create_bits(PIXMAN_a8r8g8b8, t->width(), t->height(), bits.data(), t->width() * 4);
    // Without padding, a sample just outside the texture would be transparent and fray the
    // picture's edge.
    pixman_image_set_repeat(img, PIXMAN_REPEAT_PAD);
    pixman_image_set_filter(img, PIXMAN_FILTER_NEAREST, nullptr, 0);
    return img;
  }
  pixman_image_t* Solid(SDL_Color c) {
    pixman_image_t*& img = solids_[Key(c)];
    if (!img) {
      // Widens 8 bits to pixman's 16 so that both ends are exact: 255 * 257 = 65535.
      auto wide = [](unsigned v) { return static_cast<uint16_t>(v * 257); };
      pixman_color_t pc{wide(Mul(c.r, c.a)), wide(Mul(c.g, c.a)), wide(Mul(c.b, c.a)), wide(c.a)};
      img = pixman_image_create_solid_fill(&pc);
    }
    return img;
  }

  // One picture over the box x0..x1, y0..y1 through `mask` (or none); `tint` already applies
  // the alpha when `maskHasAlpha`.
  void Picture(const engine::Texture2D* t, SDL_Color tint, const Affine* m, pixman_image_t* mask, int x0, int y0, int x1,
               int y1) {
    // An invisible or empty picture adds no op. `m` may be ignored only when there is no texture;
    // with one it must point to a mapping.
    if (tint.a == 0 || x1 <= x0 || y1 <= y0) return;
    Op op;
    op.clip = clip_;
    op.x = x0, op.y = y0, op.w = x1 - x0, op.h = y1 - y0;
    op.mask = mask;
    // The mask is made for exactly this box, so its pixel 0, 0 lies at x0, y0.
    op.mx = 0, op.my = 0;
    if (!t) {
      op.src = Solid(tint);
      op.sx = x0, op.sy = y0;
      ops_.push_back(op);
      return;
    }
    // The test below bounds the drift over the whole box, not the scale alone. At width 100 a
    // scale of 1.0001 drifts 0.01 texel and counts as 1:1, while 1.001 drifts 0.1 and takes the
    // transform.
    const int w = x1 - x0, h = y1 - y0;
    // A picture at its own size samples the unscaled texture at a whole offset.
    if (m->b == 0 && m->d == 0 && std::fabs(m->a - 1) * w < 0.02 && std::fabs(m->e - 1) * h < 0.02 &&
        std::fabs(m->c) < 30000 && std::fabs(m->f) < 30000) {
      op.src = Tinted(t, tint, false);
      // The texel under the centre of the first pixel: with x0 = 10 and c = -10.3, 10.5 - 10.3 =
      // 0.2 gives texel 0.
      op.sx = static_cast<int>(std::floor(m->a * (x0 + 0.5) + m->c));
      op.sy = static_cast<int>(std::floor(m->e * (y0 + 0.5) + m->f));
      ops_.push_back(op);
      return;
    }
    const double in[6] = {m->a, m->b, m->c, m->d, m->e, m->f};
    pixman_fixed_t v[6];
    for (int k = 0; k < 6; ++k) {
      // pixman's 16.16 fixed point ends just below 32768, so a mapping with a larger entry can't
      // be expressed and its picture is left out.
      if (!std::isfinite(in[k]) || std::fabs(in[k]) > 30000) return;
      v[k] = pixman_double_to_fixed(in[k]);
    }
    // The identity's last row, 0 0 1, is kept, so the transform stays affine.
    pixman_transform_init_identity(&op.transform);
    op.transform.matrix[0][0] = v[0], op.transform.matrix[0][1] = v[1], op.transform.matrix[0][2] = v[2];
    op.transform.matrix[1][0] = v[3], op.transform.matrix[1][1] = v[4], op.transform.matrix[1][2] = v[5];
    op.mapped = true;
    op.src = Tinted(t, tint, true);
    // pixman applies the transform to source coordinates. Starting them at the target position
    // makes the matrix take target pixels straight to texels.
    op.sx = x0, op.sy = y0;
    ops_.push_back(op);
  }

  void AddTriangles(const DrawList& list, const DrawCommand& cmd) {
    const engine::Texture2D* t = cmd.texture && cmd.texture->width() > 0 && cmd.texture->height() > 0 &&
                                         cmd.texture->pixels().size() >= static_cast<size_t>(cmd.texture->width()) *
                                                                              static_cast<size_t>(cmd.texture->height()) * 4
                                     ? cmd.texture.get()
                                     : nullptr;
    // A texture that is empty or holds fewer than 4 bytes per texel drops the whole command,
    // rather than drawing it untextured.
    if (cmd.texture && !t) return;
    tex_ = t;
    // A command that claims more indices than the list holds is cut at the list's end.
    const int end = std::min(cmd.firstIndex + cmd.indexCount, static_cast<int>(list.indices.size()));
    const int nv = static_cast<int>(list.vertices.size());
    for (int i = cmd.firstIndex; i + 2 < end;) {
      const int* idx = &list.indices[static_cast<size_t>(i)];
      // Six indices are first tried as a rectangle. If that fails, only one triangle is consumed,
      // so the next try starts three indices on.
      if (i + 5 < end && Rect(list, idx)) {
        i += 6;
        continue;
      }
      if (idx[0] >= 0 && idx[1] >= 0 && idx[2] >= 0 && idx[0] < nv && idx[1] < nv && idx[2] < nv) {
        const SDL_Vertex& a = list.vertices[static_cast<size_t>(idx[0])];
        const SDL_Vertex& b = list.vertices[static_cast<size_t>(idx[1])];
        const SDL_Vertex& c = list.vertices[static_cast<size_t>(idx[2])];
        if (!Same(a.color, b.color) || !Same(a.color, c.color)) {
          // The triangles gathered so far come earlier in the list and must be painted before this
          // one.
          Flush();
          Op op;
          op.kind = Op::Kind::Shade;
          op.x = static_cast<int>(shades_.size());
          ops_.push_back(op);
          shades_.push_back({{a, b, c}, t, clip_});
        } else {
          Triangle(a, b, c);
        }
      }
      i += 3;
    }
    // tex_ and clip_ change with the next command, so nothing gathered may wait beyond this one.
    Flush();
  }

  // Tries to take two triangles as one upright rectangle of a single colour. True means the six
  // indices are dealt with, even when the box turns out to cover no pixel. False leaves gathered
  // triangles untouched, because Flush is called only after the last test has passed.
  bool Rect(const DrawList& list, const int* idx) {
    const int nv = static_cast<int>(list.vertices.size());
    int corner[4], n = 0;
    for (int k = 0; k < 6; ++k) {
      if (idx[k] < 0 || idx[k] >= nv) return false;
      // Gathers the distinct indices; a rectangle has exactly four, with two of them used twice.
      if (std::find(corner, corner + n, idx[k]) == corner + n) {
        if (n == 4) return false;
        corner[n++] = idx[k];
      }
    }
    if (n != 4) return false;
    const SDL_Vertex* v[4];
    for (int k = 0; k < 4; ++k) v[k] = &list.vertices[static_cast<size_t>(corner[k])];
    float x0 = v[0]->position.x, x1 = x0, y0 = v[0]->position.y, y1 = y0;
    for (const SDL_Vertex* q : v) {
      x0 = std::min(x0, q->position.x), x1 = std::max(x1, q->position.x);
      y0 = std::min(y0, q->position.y), y1 = std::max(y1, q->position.y);
    }
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1) || x1 <= x0 || y1 <= y0)
      return false;
    float u[2]{}, w[2]{};
    bool us[2]{}, ws[2]{};
    unsigned seen = 0;
    for (const SDL_Vertex* q : v) {
      const bool l = q->position.x == x0, r = q->position.x == x1, tp = q->position.y == y0, bt = q->position.y == y1;
      if ((!l && !r) || (!tp && !bt) || !Same(q->color, v[0]->color)) return false;
      const int cx = l ? 0 : 1, cy = tp ? 0 : 1;
      // One bit per corner: top left 1, top right 2, bottom left 4, bottom right 8. All four
      // present give 15.
      seen |= 1u << (cx + 2 * cy);
      // u may depend only on the side in x, and v only on the side in y. A quad whose texture is
      // turned by 90 degrees fails here and is drawn as triangles.
      if (us[cx] && std::fabs(u[cx] - q->tex_coord.x) > 1e-6f) return false;
      if (ws[cy] && std::fabs(w[cy] - q->tex_coord.y) > 1e-6f) return false;
      if (!us[cx]) u[cx] = q->tex_coord.x;
      if (!ws[cy]) w[cy] = q->tex_coord.y;
      us[cx] = ws[cy] = true;
    }
    if (seen != 15u) return false;
    int shared[2], ns = 0;
    for (int a = 0; a < 3; ++a)
      for (int b = 3; b < 6; ++b)
        if (idx[a] == idx[b] && ns < 2) shared[ns++] = idx[a];
    if (ns != 2) return false;
    const SDL_FPoint s0 = list.vertices[static_cast<size_t>(shared[0])].position;
    const SDL_FPoint s1 = list.vertices[static_cast<size_t>(shared[1])].position;
    // The two shared corners must be a diagonal. Triangles sharing a side of the box instead would
    // overlap and leave part of it bare.
    if (s0.x == s1.x || s0.y == s1.y) return false;
    Flush();
    const int X0 = std::max(Centre(x0), 0), X1 = std::min(Centre(x1), W_);
    const int Y0 = std::max(Centre(y0), 0), Y1 = std::min(Centre(y1), H_);
    if (X1 <= X0 || Y1 <= Y0) return true;
    Affine m;
    if (tex_) {
      // With u from 0 to 1 on a texture 64 wide, over x from 10 to 42, a is 64 / 32 = 2 and c is
      // -20, so x = 26 reads texel position 32. A mirrored picture gives a negative a.
      m.a = (u[1] - u[0]) * tex_->width() / (x1 - x0);
      m.c = u[0] * tex_->width() - m.a * x0;
      m.e = (w[1] - w[0]) * tex_->height() / (y1 - y0);
      m.f = w[0] * tex_->height() - m.e * y0;
    }
    Picture(tex_, v[0]->color, &m, nullptr, X0, Y0, X1, Y1);
    return true;
  }

  // Adds one triangle of a single colour to the gathered group, as up to two trapezoids. It paints
  // nothing itself; Flush does that.
  void Triangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    const SDL_Vertex* p[3] = {&a, &b, &c};
    // Coordinates later become 16.16 fixed point, so anything not finite or beyond 30000 is
    // rejected first.
    for (const SDL_Vertex* q : p)
      if (!std::isfinite(q->position.x) || !std::isfinite(q->position.y) || std::fabs(q->position.x) > 30000 ||
          std::fabs(q->position.y) > 30000)
        return;
    const float minX = std::min({a.position.x, b.position.x, c.position.x});
    const float maxX = std::max({a.position.x, b.position.x, c.position.x});
    const float minY = std::min({a.position.y, b.position.y, c.position.y});
    const float maxY = std::max({a.position.y, b.position.y, c.position.y});
    if (maxX <= 0 || maxY <= 0 || minX >= static_cast<float>(W_) || minY >= static_cast<float>(H_)) return;
    Affine m;
    if (tex_) {
      const double x0 = a.position.x, y0 = a.position.y;
      const double dx1 = b.position.x - x0, dy1 = b.position.y - y0, dx2 = c.position.x - x0, dy2 = c.position.y - y0;
      const double det = dx1 * dy2 - dx2 * dy1;
      // det is twice the signed area. A triangle this thin has no usable mapping from position to
      // texels.
      if (std::fabs(det) < 1e-9) return;
      const double TW = tex_->width(), TH = tex_->height();
      const double du1 = (b.tex_coord.x - a.tex_coord.x) * TW, du2 = (c.tex_coord.x - a.tex_coord.x) * TW;
      const double dv1 = (b.tex_coord.y - a.tex_coord.y) * TH, dv2 = (c.tex_coord.y - a.tex_coord.y) * TH;
      // Solves for the mapping that takes all three corners to their texels; c and f then follow
      // from corner a.
      m.a = (du1 * dy2 - du2 * dy1) / det;
      m.b = (du2 * dx1 - du1 * dx2) / det;
      m.d = (dv1 * dy2 - dv2 * dy1) / det;
      m.e = (dv2 * dx1 - dv1 * dx2) / det;
      m.c = a.tex_coord.x * TW - m.a * x0 - m.b * y0;
      m.f = a.tex_coord.y * TH - m.d * x0 - m.e * y0;
    }
    // Triangles of one picture share a mask so that their coverage adds up along common edges. Two
    // halves of a pixel make it full in one mask, but composited one after the other they would
    // reach only 0.5 + 0.5 * 0.5 = 0.75. The mapping is compared with a tolerance because each
    // triangle computes it with its own rounding.
    if (!traps_.empty()) {
      auto near = [](double x, double y) { return std::fabs(x - y) <= 1e-4 * std::max(1.0, std::fabs(x)); };
      const bool same = Same(a.color, color_) && (!tex_ || (near(m.a, map_.a) && near(m.b, map_.b) && near(m.c, map_.c) &&
                                                            near(m.d, map_.d) && near(m.e, map_.e) && near(m.f, map_.f)));
      if (!same) Flush();
    }
    if (traps_.empty()) {
      color_ = a.color;
      map_ = m;
      // The box starts inside out, so the first triangle's bounds replace it.
      bx0_ = W_, by0_ = H_, bx1_ = by1_ = 0;
    }
    bx0_ = std::min(bx0_, std::max(0, static_cast<int>(std::floor(minX))));
    by0_ = std::min(by0_, std::max(0, static_cast<int>(std::floor(minY))));
    bx1_ = std::max(bx1_, std::min(W_, static_cast<int>(std::ceil(maxX)) + 1));
    by1_ = std::max(by1_, std::min(H_, static_cast<int>(std::ceil(maxY)) + 1));
    // Sorts the pointers by y; a, b and c keep their order. The long edge then runs from p[0] to
    // p[2], and p[1] is where the short side bends.
    std::sort(std::begin(p), std::end(p), [](const SDL_Vertex* l, const SDL_Vertex* r) { return l->position.y < r->position.y; });
    const float ty = p[0]->position.y, my = p[1]->position.y, by = p[2]->position.y;
    if (by <= ty) return;
    auto longX = [&](float y) { return p[0]->position.x + (y - ty) / (by - ty) * (p[2]->position.x - p[0]->position.x); };
    auto edgeX = [](const SDL_Vertex* s, const SDL_Vertex* e, float y) {
      const float dy = e->position.y - s->position.y;
      return dy <= 0 ? s->position.x : s->position.x + (y - s->position.y) / dy * (e->position.x - s->position.x);
    };
    // Adds the slice between the long edge and the short edge s to e. Corners at y = 0, 10 and 30
    // give slices 0..10 and 10..30. A flat top or bottom makes one slice empty, and it is skipped.
    auto push = [&](float y0, float y1, const SDL_Vertex* s, const SDL_Vertex* e) {
      y0 = std::max(y0, 0.f);
      y1 = std::min(y1, static_cast<float>(H_));
      if (y1 <= y0) return;
      const float la = longX(y0), lb = longX(y1), ea = edgeX(s, e, y0), eb = edgeX(s, e, y1);
      // Compares the sums of both ends, because at a tip the two edges have the same x and one end
      // can't tell left from right.
      const bool longLeft = (la + lb) < (ea + eb);
      pixman_trap_t t;
      t.top.y = pixman_double_to_fixed(y0);
      t.bot.y = pixman_double_to_fixed(y1);
      t.top.l = pixman_double_to_fixed(longLeft ? la : ea);
      t.top.r = pixman_double_to_fixed(longLeft ? ea : la);
      t.bot.l = pixman_double_to_fixed(longLeft ? lb : eb);
      t.bot.r = pixman_double_to_fixed(longLeft ? eb : lb);
      traps_.push_back(t);
    };
    push(ty, my, p[0], p[1]);
    push(my, by, p[1], p[2]);
  }

  // The triangles gathered so far as one coverage mask of their box, the tint's alpha in it when
  // the tint is white (that is where the frame applies it).
  void Flush() {
    if (traps_.empty()) return;
    if (bx1_ > bx0_ && by1_ > by0_ && color_.a != 0) {
      // With no buffer given, pixman allocates the mask and clears it, so coverage starts from
      // zero.
      pixman_image_t* mask = pixman_image_create_bits(PIXMAN_a8, bx1_ - bx0_, by1_ - by0_, nullptr, 0);
      // The offsets move target coordinates into the mask, whose origin is the box's corner.
      pixman_add_traps(mask, -bx0_, -by0_, static_cast<int>(traps_.size()), traps_.data());
      SDL_Color tint = color_;
      if (tex_ && tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a != 255) {
        // IN multiplies the coverage by the tint's alpha: full coverage at alpha 128 becomes 128.
        // The tint can then be opaque, so white pictures of different alpha share one copy of the
        // texture.
        pixman_image_composite32(PIXMAN_OP_IN, Solid({255, 255, 255, tint.a}), nullptr, mask, 0, 0, 0, 0, 0, 0,
                                 bx1_ - bx0_, by1_ - by0_);
        tint.a = 255;
      }
      masks_.push_back(mask);
      Picture(tex_, tint, &map_, mask, bx0_, by0_, bx1_, by1_);
    }
    traps_.clear();
  }

  // Weighs the three corners at each pixel centre and blends straight into the target's memory,
  // without pixman.
  void ShadeTriangle(const Shade& s) {
    const SDL_Vertex &a = s.v[0], &b = s.v[1], &c = s.v[2];
    // Twice the signed area. Dividing by it makes the weights positive inside the triangle for
    // either winding.
    const float area = (b.position.x - a.position.x) * (c.position.y - a.position.y) -
                       (c.position.x - a.position.x) * (b.position.y - a.position.y);
    if (!std::isfinite(area) || area == 0) return;
    // Clamped while still a float, since converting a value too large for int is undefined.
    auto px = [](float v, int limit) { return static_cast<int>(std::clamp(v, -1.0f, static_cast<float>(limit) + 1)); };
    int x0 = std::max(px(std::floor(std::min({a.position.x, b.position.x, c.position.x})), W_), 0);
    int x1 = std::min(px(std::ceil(std::max({a.position.x, b.position.x, c.position.x})), W_), W_);
    int y0 = std::max(px(std::floor(std::min({a.position.y, b.position.y, c.position.y})), H_), 0);
    int y1 = std::min(px(std::ceil(std::max({a.position.y, b.position.y, c.position.y})), H_), H_);
    // Writing to the pixels directly bypasses pixman's clip region, so the rectangle is applied by
    // hand.
    if (s.clip >= 0) {
      const SDL_Rect& r = clipRects_[static_cast<size_t>(s.clip)];
      x0 = std::max(x0, r.x), y0 = std::max(y0, r.y), x1 = std::min(x1, r.x + r.w), y1 = std::min(y1, r.y + r.h);
    }
    const float inv = 1.0f / area;
    for (int y = y0; y < y1; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target_->pixels) + static_cast<ptrdiff_t>(y) * target_->pitch);
      const float py = static_cast<float>(y) + 0.5f;
      for (int x = x0; x < x1; ++x) {
        const float pxc = static_cast<float>(x) + 0.5f;
        const float wa = ((b.position.x - pxc) * (c.position.y - py) - (c.position.x - pxc) * (b.position.y - py)) * inv;
        const float wb = ((c.position.x - pxc) * (a.position.y - py) - (a.position.x - pxc) * (c.position.y - py)) * inv;
        const float wc = 1 - wa - wb;
        if (wa < 0 || wb < 0 || wc < 0) continue;
        float r = (wa * a.color.r + wb * b.color.r + wc * c.color.r) / 255.0f;
        float g = (wa * a.color.g + wb * b.color.g + wc * c.color.g) / 255.0f;
        float bl = (wa * a.color.b + wb * b.color.b + wc * c.color.b) / 255.0f;
        float al = (wa * a.color.a + wb * b.color.a + wc * c.color.a) / 255.0f;
        if (s.tex) {
          const float u = wa * a.tex_coord.x + wb * b.tex_coord.x + wc * c.tex_coord.x;
          const float v = wa * a.tex_coord.y + wb * b.tex_coord.y + wc * c.tex_coord.y;
          // Scaled by width - 1 and truncated, so u = 1 stays on the last texel: at width 4, 0.5
          // gives texel 1 and 1 gives texel 3.
          const int tx = static_cast<int>(std::clamp(u, 0.0f, 1.0f) * static_cast<float>(s.tex->width() - 1));
          const int ty = static_cast<int>(std::clamp(v, 0.0f, 1.0f) * static_cast<float>(s.tex->height() - 1));
          const uint8_t* t = s.tex->pixels().data() + (static_cast<size_t>(ty) * static_cast<size_t>(s.tex->width()) + static_cast<size_t>(tx)) * 4;
          const unsigned ta8 = t[3];
          const float ta = static_cast<float>(ta8) / 255.0f;
          if (ta > 0) {
            // Premultiplying in 8 bits and dividing again reproduces the rounding of a
            // premultiplied texture. A channel of 100 at alpha 10 becomes 4, and so 4 / 10 = 0.4
            // instead of 0.392.
            r *= static_cast<float>(Mul(t[0], ta8)) / 255.0f / ta;
            g *= static_cast<float>(Mul(t[1], ta8)) / 255.0f / ta;
            bl *= static_cast<float>(Mul(t[2], ta8)) / 255.0f / ta;
          }
          al *= ta;
        }
        if (al <= 0) continue;
        const uint32_t d = row[x];
        // Here the colour is not premultiplied, so it is weighted by its alpha: full red at 0.5
        // over black gives 127.5, rounded to 128.
        auto blend = [al](float src, uint32_t dst) {
          const float out = src * al + static_cast<float>(dst) / 255.0f * (1 - al);
          return static_cast<uint32_t>(std::lround(std::clamp(out, 0.0f, 1.0f) * 255.0f));
        };
        const uint32_t da = d >> 24;
        const uint32_t oa = static_cast<uint32_t>(std::lround(std::min(1.0f, al + static_cast<float>(da) / 255.0f * (1 - al)) * 255.0f));
        row[x] = (oa << 24) | (blend(r, (d >> 16) & 0xff) << 16) | (blend(g, (d >> 8) & 0xff) << 8) | blend(bl, d & 0xff);
      }
    }
  }

  SDL_Surface* target_;
  int W_ = 0, H_ = 0;
  pixman_image_t* dst_ = nullptr;
  std::vector<Op> ops_;
  std::vector<Shade> shades_;
  std::map<std::tuple<const engine::Texture2D*, uint32_t, bool>, pixman_image_t*> images_;
  // The pixels behind images_, which must live as long as those images do.
  std::vector<std::vector<uint32_t>> bits_;
  std::map<uint32_t, pixman_image_t*> solids_;
  std::vector<pixman_image_t*> masks_;
  std::vector<SDL_Rect> clipRects_;
  std::vector<pixman_region32_t> clips_;
  int clip_ = -1;
  const engine::Texture2D* tex_ = nullptr;
  // Non-empty while a group is being gathered; color_, map_ and the box below describe that group
  // and mean nothing otherwise.
  std::vector<pixman_trap_t> traps_;
  SDL_Color color_{};
  Affine map_;
  int bx0_ = 0, by0_ = 0, bx1_ = 0, by1_ = 0;
};

}  // namespace benchdraw

namespace benchdraw {

// How far two pictures of the same size differ: the mean and the largest difference of one
// colour channel, over every pixel's red, green and blue.
struct PictureDifference {
  double mean = 0;
  int max = 0;
  long long pixelsDiffering = 0;
};

// Expects surfaces with 32 bits per pixel. Missing or mismatched surfaces report a mean and max of
// 255 but leave pixelsDiffering at 0, so that count alone doesn't prove two pictures equal.
inline PictureDifference Compare(const SDL_Surface* a, const SDL_Surface* b) {
  PictureDifference d;
  if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format) {
    d.mean = d.max = 255;
    return d;
  }
  long long sum = 0;
  for (int y = 0; y < a->h; ++y) {
    const auto* ra = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(a->pixels) + static_cast<ptrdiff_t>(y) * a->pitch);
    const auto* rb = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b->pixels) + static_cast<ptrdiff_t>(y) * b->pitch);
    for (int x = 0; x < a->w; ++x) {
      // The whole word is compared, so a pixel differing only in its top byte is counted, yet adds
      // nothing to the mean or max.
      if (ra[x] == rb[x]) continue;
      ++d.pixelsDiffering;
      for (int shift = 0; shift < 24; shift += 8) {
        const int diff = std::abs(static_cast<int>((ra[x] >> shift) & 0xff) - static_cast<int>((rb[x] >> shift) & 0xff));
        sum += diff;
        d.max = std::max(d.max, diff);
      }
    }
  }
  // Equal pixels count in the mean as well: one channel off by 30 in a picture of 10 pixels gives
  // 30 / 30 = 1.
  d.mean = static_cast<double>(sum) / (3.0 * a->w * a->h);
  return d;
}

}  // namespace benchdraw
