// Particles go through the canvas's own quad rasteriser instead of pixman's trapezoids. The two
// must draw the same picture to within one step per channel: each case draws one particle frame
// both ways and compares every pixel.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>

#include "engine/render/PixmanCanvas.h"

namespace engine {
namespace {

struct Surface {
  SDL_Surface* s;
  Surface(int w, int h) : s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {}
  ~Surface() { SDL_FreeSurface(s); }
};

struct Case {
  const char* name;
  int count;
  float minSize, maxSize;
  bool textured;
  bool oneColour;  // one batch, as an effect whose particles share their age
  float spread;    // how far past the screen's edges the particles may lie
  float turn = -1;  // one turn for every particle, in degrees (-1: each its own)
  float cloud = 0;  // all in a square this wide round the centre (0: the whole screen)
  float grid = 0;   // centres on this fraction of a pixel (0: anywhere)
  bool clipped = false;  // the command drawn inside a clip rectangle
  SDL_Color colour{255, 200, 80, 180};  // of one batch
};

std::shared_ptr<Texture2D> Soft() {
  // A round soft dot with a colour ramp: every texel mapping shows in the picture.
  auto t = std::make_shared<Texture2D>(16, 16, "dot");
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const float dx = (static_cast<float>(x) - 7.5f) / 8, dy = (static_cast<float>(y) - 7.5f) / 8;
      const float a = std::clamp(1.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f);
      t->SetPixel(x, y, {0.5f + 0.5f * dx, 0.7f, 0.5f - 0.4f * dy, a});
    }
  return t;
}

// A backdrop, then the particles as one command of turned quads, the way the UI renderer hands
// an effect over.
DrawList Frame(const Case& c, bool particles, std::shared_ptr<Texture2D> tex, int w, int h) {
  DrawList list;
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> unit(0, 1);
  auto quad = [&](float cx, float cy, float size, float turn, SDL_Color col) {
    const int base = static_cast<int>(list.vertices.size());
    const float cs = std::cos(turn) * size / 2, sn = std::sin(turn) * size / 2;
    const float px[4] = {-1, -1, 1, 1}, py[4] = {-1, 1, 1, -1}, u[4] = {0, 0, 1, 1}, v[4] = {0, 1, 1, 0};
    for (int k = 0; k < 4; ++k)
      list.vertices.push_back({{cx + px[k] * cs - py[k] * sn, cy + px[k] * sn + py[k] * cs}, col, {u[k], v[k]}});
    for (int k : {0, 1, 2, 2, 3, 0}) list.indices.push_back(base + k);
  };
  quad(w / 2.f, h / 2.f, static_cast<float>(w + h), 0, {30, 40, 90, 255});
  list.commands.push_back({DrawCommand::Kind::Triangles, nullptr, false, {}, {}, 0, 6, false});
  const int first = static_cast<int>(list.indices.size());
  for (int i = 0; i < c.count; ++i) {
    float cx = -c.spread + unit(rng) * (w + 2 * c.spread), cy = -c.spread + unit(rng) * (h + 2 * c.spread);
    if (c.cloud > 0) {
      cx = w / 2.f + (unit(rng) - 0.5f) * c.cloud;
      cy = h / 2.f + (unit(rng) - 0.5f) * c.cloud;
    }
    if (c.grid > 0) {
      cx = std::round(cx / c.grid) * c.grid;
      cy = std::round(cy / c.grid) * c.grid;
    }
    const float size = c.minSize + unit(rng) * (c.maxSize - c.minSize);
    const float turn = c.turn >= 0 ? c.turn * 3.14159265f / 180 : unit(rng) * 6.2832f;
    const SDL_Color col = c.oneColour ? c.colour
                                      : SDL_Color{static_cast<Uint8>(rng() % 256), static_cast<Uint8>(rng() % 256),
                                                  static_cast<Uint8>(rng() % 256), static_cast<Uint8>(rng() % 256)};
    quad(cx, cy, size, turn, col);
  }
  DrawCommand cmd;
  cmd.texture = c.textured ? std::move(tex) : nullptr;
  cmd.firstIndex = first;
  cmd.indexCount = static_cast<int>(list.indices.size()) - first;
  cmd.particles = particles;
  cmd.clipped = c.clipped;
  cmd.clip = {w / 5 + 1, h / 4 - 1, w / 2 + 3, h / 2 - 5};
  list.commands.push_back(cmd);
  return list;
}

TEST(ParticleQuadTest, OwnRasteriserDrawsWithinOneStepOfPixman) {
  const Case cases[] = {
      {"one batch, overlapping", 2000, 8, 18, false, true, 0},
      {"textured, each its own mapping", 1500, 6, 24, true, false, 0},
      {"many colours and fades", 1500, 2, 30, false, false, 0},
      {"across the edges", 600, 10, 60, true, false, 40},
      {"smaller than a pixel", 800, 0.2f, 1.5f, false, false, 5},
      {"large", 40, 80, 300, true, false, 100},
      // A dense burst: most rows are covered many times over, and later particles add nothing.
      {"dense burst", 2000, 6, 14, false, true, 0, -1, 40},
      {"dense burst, faded", 1500, 4, 12, false, true, 0, -1, 30, 0, false, {255, 255, 255, 60}},
      {"sizes 1 to 64", 400, 1, 64, false, false, 30},
      {"barely turned: long flat edges", 300, 4, 64, false, false, 20, 0.7f},
      {"an eighth turn on quarter pixels", 400, 1, 40, true, false, 10, 45, 0, 0.25f},
      {"almost a quarter turn", 300, 2, 50, false, false, 20, 89.6f},
      {"on whole and half pixels", 600, 1, 20, false, true, 5, 30, 0, 0.5f},
      {"unturned on sub-pixel positions", 300, 1, 30, true, false, 10, 0, 0, 0.125f},
      {"inside a clip", 800, 2, 40, true, false, 30, -1, 0, 0, true},
      {"one tint at half alpha, textured", 1000, 3, 30, true, true, 10, -1, 0, 0, false, {90, 255, 160, 128}},
  };
  constexpr int W = 320, H = 240;
  auto tex = Soft();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Surface own(W, H), traps(W, H);
    ASSERT_TRUE(own.s && traps.s);
    PixmanCanvas a(own.s), b(traps.s);
    ASSERT_TRUE(a.ok() && b.ok());
    a.Draw(Frame(c, true, tex, W, H));
    b.Draw(Frame(c, false, tex, W, H));
    // The picture must show particles at all: a frame of the backdrop alone would pass too.
    Surface bare(W, H);
    PixmanCanvas back(bare.s);
    Case none = c;
    none.count = 0;
    back.Draw(Frame(none, true, tex, W, H));
    int worst = 0;
    long long differing = 0, unlike = 0;
    for (int y = 0; y < H; ++y) {
      const auto* pa = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(own.s->pixels) + y * own.s->pitch);
      const auto* pb = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(traps.s->pixels) + y * traps.s->pitch);
      for (int x = 0; x < W; ++x) {
        int m = 0;
        for (int shift = 0; shift < 32; shift += 8)
          m = std::max(m, std::abs(static_cast<int>((pa[x] >> shift) & 255) - static_cast<int>((pb[x] >> shift) & 255)));
        worst = std::max(worst, m);
        differing += m > 0;
        unlike += pa[x] != reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(bare.s->pixels) + y * bare.s->pitch)[x];
      }
    }
    EXPECT_LE(worst, 1) << differing << " pixels differ";
    EXPECT_GT(unlike, W * H / 50);
  }
}

}  // namespace
}  // namespace engine
