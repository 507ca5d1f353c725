#pragma once
// What the benchmarks hold the project's drawing against: the frame's own draw list handed
// straight to pixman (every quad one scaled composite, nothing checked: the limit) and straight to
// SDL2's RenderGeometry (for reference), and a count of allocations.
#include <pixman.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <new>
#include <vector>

#include "engine/render/DrawList.h"

// Every allocation of the benchmark program, for allocations per frame.
inline std::atomic<long long> gAllocations{0};
void* operator new(std::size_t n) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace benchdraw {

using engine::DrawCommand;
using engine::DrawList;

// Each run of six indices as one axis-aligned quad: its screen box, its texture box, its colour.
class StraightPixman {
 public:
  // `target` is ARGB8888, as the headless picture is.
  StraightPixman(const DrawList& list, SDL_Surface* target) {
    dst_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, target->w, target->h, static_cast<uint32_t*>(target->pixels),
                                    target->pitch);
    for (const DrawCommand& cmd : list.commands) {
      if (cmd.kind != DrawCommand::Kind::Triangles) continue;
      pixman_image_t* tex = Texture(cmd.texture.get());
      for (int i = cmd.firstIndex; i + 5 < cmd.firstIndex + cmd.indexCount; i += 6) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f, u0 = 1e9f, v0 = 1e9f, u1 = -1e9f, v1 = -1e9f;
        SDL_Color c{};
        for (int k = 0; k < 6; ++k) {
          const SDL_Vertex& v = list.vertices[static_cast<size_t>(list.indices[static_cast<size_t>(i + k)])];
          x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
          y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
          u0 = std::min(u0, v.tex_coord.x), u1 = std::max(u1, v.tex_coord.x);
          v0 = std::min(v0, v.tex_coord.y), v1 = std::max(v1, v.tex_coord.y);
          c = v.color;
        }
        Quad q;
        q.src = tex ? tex : Solid(c);
        q.mask = tex && c.a != 255 ? Solid({255, 255, 255, c.a}) : nullptr;
        q.x = static_cast<int>(x0 + 0.5f), q.y = static_cast<int>(y0 + 0.5f);
        q.w = static_cast<int>(x1 + 0.5f) - q.x, q.h = static_cast<int>(y1 + 0.5f) - q.y;
        if (q.w <= 0 || q.h <= 0) continue;
        pixman_f_transform_t f;
        pixman_f_transform_init_identity(&f);
        if (tex) {
          const double tw = pixman_image_get_width(tex), th = pixman_image_get_height(tex);
          f.m[0][0] = (u1 - u0) * tw / (x1 - x0);
          f.m[0][2] = u0 * tw - f.m[0][0] * x0;
          f.m[1][1] = (v1 - v0) * th / (y1 - y0);
          f.m[1][2] = v0 * th - f.m[1][1] * y0;
        }
        pixman_transform_from_pixman_f_transform(&q.transform, &f);
        quads_.push_back(q);
      }
    }
  }
  ~StraightPixman() {
    for (auto& [t, img] : textures_) pixman_image_unref(img);
    for (auto& [c, img] : solids_) pixman_image_unref(img);
    pixman_image_unref(dst_);
  }
  StraightPixman(const StraightPixman&) = delete;
  StraightPixman& operator=(const StraightPixman&) = delete;

  void Draw() {
    pixman_fill(pixman_image_get_data(dst_), pixman_image_get_stride(dst_) / 4, 32, 0, 0,
                pixman_image_get_width(dst_), pixman_image_get_height(dst_), 0xff000000u);
    for (Quad& q : quads_) {
      pixman_image_set_transform(q.src, &q.transform);
      pixman_image_composite32(PIXMAN_OP_OVER, q.src, q.mask, dst_, q.x, q.y, 0, 0, q.x, q.y, q.w, q.h);
    }
  }
  size_t quads() const { return quads_.size(); }

 private:
  struct Quad {
    pixman_image_t* src;
    pixman_image_t* mask;
    pixman_transform_t transform;
    int x, y, w, h;
  };
  pixman_image_t* Texture(const engine::Texture2D* t) {
    if (!t) return nullptr;
    pixman_image_t*& img = textures_[t];
    if (img) return img;
    auto& bits = bits_.emplace_back(static_cast<size_t>(t->width()) * static_cast<size_t>(t->height()));
    const uint8_t* p = t->pixels().data();
    for (size_t i = 0; i < bits.size(); ++i, p += 4) {
      auto mul = [a = p[3]](uint8_t v) { return static_cast<uint32_t>(v * a / 255); };
      bits[i] = static_cast<uint32_t>(p[3]) << 24 | mul(p[0]) << 16 | mul(p[1]) << 8 | mul(p[2]);
    }
    img = pixman_image_create_bits(PIXMAN_a8r8g8b8, t->width(), t->height(), bits.data(), t->width() * 4);
    pixman_image_set_filter(img, PIXMAN_FILTER_NEAREST, nullptr, 0);
    return img;
  }
  pixman_image_t* Solid(SDL_Color c) {
    const uint32_t key = static_cast<uint32_t>(c.r) | static_cast<uint32_t>(c.g) << 8 | static_cast<uint32_t>(c.b) << 16 |
                         static_cast<uint32_t>(c.a) << 24;
    pixman_image_t*& img = solids_[key];
    if (!img) {
      auto pre = [a = c.a](uint8_t v) { return static_cast<uint16_t>(v * a / 255 * 257); };
      pixman_color_t pc{pre(c.r), pre(c.g), pre(c.b), static_cast<uint16_t>(c.a * 257)};
      img = pixman_image_create_solid_fill(&pc);
    }
    return img;
  }
  pixman_image_t* dst_ = nullptr;
  std::vector<Quad> quads_;
  std::map<const engine::Texture2D*, pixman_image_t*> textures_;
  std::vector<std::vector<uint32_t>> bits_;
  std::map<uint32_t, pixman_image_t*> solids_;
};

// SDL 2.26's software RenderGeometry samples far outside the texture on large textured triangles
// (noise, or a crash); cut into quarters until every triangle is small, so the reference picture
// is clean. The mapping is affine, so the picture is the same.
class StraightSdl {
 public:
  StraightSdl(const DrawList& list, SDL_Surface* target) : renderer_(SDL_CreateSoftwareRenderer(target)) {
    for (const DrawCommand& cmd : list.commands) {
      if (cmd.kind != DrawCommand::Kind::Triangles) continue;
      Run run;
      if (const engine::Texture2D* t = cmd.texture.get()) {
        SDL_Texture*& st = textures_[t];
        if (!st) {
          st = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t->width(), t->height());
          SDL_SetTextureBlendMode(st, SDL_BLENDMODE_BLEND);
          SDL_UpdateTexture(st, nullptr, t->pixels().data(), t->width() * 4);
        }
        run.texture = st;
      }
      for (int i = cmd.firstIndex; i + 2 < cmd.firstIndex + cmd.indexCount; i += 3) {
        int tri[3];
        for (int k = 0; k < 3; ++k) {
          tri[k] = static_cast<int>(run.vertices.size());
          run.vertices.push_back(list.vertices[static_cast<size_t>(list.indices[static_cast<size_t>(i + k)])]);
        }
        if (run.texture)
          Split(run, tri[0], tri[1], tri[2], 6);
        else
          run.indices.insert(run.indices.end(), {tri[0], tri[1], tri[2]});
      }
      triangles_ += static_cast<int>(run.indices.size() / 3);
      runs_.push_back(std::move(run));
    }
  }
  ~StraightSdl() {
    for (auto& [t, st] : textures_) SDL_DestroyTexture(st);
    if (renderer_) SDL_DestroyRenderer(renderer_);
  }
  StraightSdl(const StraightSdl&) = delete;
  StraightSdl& operator=(const StraightSdl&) = delete;

  void Draw() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (Run& r : runs_)
      SDL_RenderGeometry(renderer_, r.texture, r.vertices.data(), static_cast<int>(r.vertices.size()), r.indices.data(),
                         static_cast<int>(r.indices.size()));
    SDL_RenderFlush(renderer_);
  }
  size_t runs() const { return runs_.size(); }
  int triangles() const { return triangles_; }

 private:
  struct Run {
    SDL_Texture* texture = nullptr;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
  };
  static SDL_Vertex Mid(const SDL_Vertex& a, const SDL_Vertex& b) {
    auto avg = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((static_cast<int>(x) + y + 1) / 2); };
    return {{(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f},
            {avg(a.color.r, b.color.r), avg(a.color.g, b.color.g), avg(a.color.b, b.color.b), avg(a.color.a, b.color.a)},
            {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f}};
  }
  static void Split(Run& r, int a, int b, int c, int depth) {
    auto& v = r.vertices;
    const SDL_FPoint pa = v[static_cast<size_t>(a)].position, pb = v[static_cast<size_t>(b)].position,
                     pc = v[static_cast<size_t>(c)].position;
    const float w = std::max({pa.x, pb.x, pc.x}) - std::min({pa.x, pb.x, pc.x});
    const float h = std::max({pa.y, pb.y, pc.y}) - std::min({pa.y, pb.y, pc.y});
    if (depth == 0 || (w <= 256 && h <= 256)) {
      r.indices.insert(r.indices.end(), {a, b, c});
      return;
    }
    const int ab = static_cast<int>(v.size());
    v.push_back(Mid(v[static_cast<size_t>(a)], v[static_cast<size_t>(b)]));
    v.push_back(Mid(v[static_cast<size_t>(b)], v[static_cast<size_t>(c)]));
    v.push_back(Mid(v[static_cast<size_t>(c)], v[static_cast<size_t>(a)]));
    const int bc = ab + 1, ca = ab + 2;
    Split(r, a, ab, ca, depth - 1);
    Split(r, ab, b, bc, depth - 1);
    Split(r, ca, bc, c, depth - 1);
    Split(r, ab, bc, ca, depth - 1);
  }
  SDL_Renderer* renderer_;
  std::map<const engine::Texture2D*, SDL_Texture*> textures_;
  std::vector<Run> runs_;
  int triangles_ = 0;
};

// Allocations per iteration of a benchmark loop body.
template <class F>
double AllocationsPerCall(int calls, F&& body) {
  const long long before = gAllocations.load();
  for (int i = 0; i < calls; ++i) body();
  return static_cast<double>(gAllocations.load() - before) / calls;
}

}  // namespace benchdraw
