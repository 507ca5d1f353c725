/*
 * Counts heap allocations by replacing the global operator new, and turns a draw list's triangle
 * commands into SDL geometry that can be replayed many times. The constructor does the costly part
 * once: it uploads each distinct texture, copies the vertices into one run per command and cuts
 * textured triangles smaller. Draw() then clears the target and submits the runs in list order, so
 * later commands paint over earlier ones. The runs keep their own vertices, so the draw list may
 * go after construction, but the target surface must outlive the object.
 */
#pragma once
// What the benchmarks hold the project's drawing against: the frame's own draw list handed
// straight to pixman (StraightPixman.h: the limit) and straight to SDL2's RenderGeometry (for
// reference), and a count of allocations.
#include <pixman.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <new>
#include <vector>

#include "engine/render/DrawList.h"

#include "StraightPixman.h"

// Every allocation of the benchmark program, for allocations per frame.
inline std::atomic<long long> gAllocations{0};
// malloc(0) may return null, which would look like a failure, so an empty request asks for one
// byte. The default array and nothrow forms end up here and are counted too. A replacement
// operator new may not be inline, so only one source file of a program can include this header.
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
        // Six levels halve a triangle's box at most six times. A box 1000 wide needs two, 1000 to
        // 500 to 250, which makes 16 triangles.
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
    // SDL_DestroyRenderer also frees the renderer's textures, so they have to be destroyed before
    // it, not after.
    for (auto& [t, st] : textures_) SDL_DestroyTexture(st);
    if (renderer_) SDL_DestroyRenderer(renderer_);
  }
  StraightSdl(const StraightSdl&) = delete;
  StraightSdl& operator=(const StraightSdl&) = delete;

  void Draw() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // Untextured geometry blends by this renderer setting; textured runs use the mode set on their
    // texture.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (Run& r : runs_)
      SDL_RenderGeometry(renderer_, r.texture, r.vertices.data(), static_cast<int>(r.vertices.size()), r.indices.data(),
                         static_cast<int>(r.indices.size()));
    // SDL may queue the geometry; the flush makes it reach the surface before Draw() returns.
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
    // New vertices are named by index, since push_back may move the array. The three midpoints
    // land at ab, ab + 1 and ab + 2.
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
  // The counter is shared by the whole program, so allocations made meanwhile by other threads
  // count too. 30 allocations over 10 calls give 3; `calls` is the divisor and must be above zero.
  const long long before = gAllocations.load();
  for (int i = 0; i < calls; ++i) body();
  return static_cast<double>(gAllocations.load() - before) / calls;
}

}  // namespace benchdraw
