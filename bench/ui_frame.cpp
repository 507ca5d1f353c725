// One UI frame (pointer events, layout, vertex building, software drawing) of a screen with 300
// images and 50 texts, beside the same triangles handed straight to SDL2 in the same run.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

struct Screen350 {
  std::vector<Graphic*> graphics;
};

Screen350 BuildScreen() {
  Screen::width = 750;
  Screen::height = 1334;
  Engine& e = Engine::Get();
  e.Reset();
  e.SetClock(std::make_unique<FixedStepClock>(1.0 / 60.0));
  PointerInput::Reset();
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  GameObject* cg = GameObject::Create("Canvas", true);
  cg->AddComponent<Canvas>();
  auto* sc = cg->AddComponent<CanvasScaler>();
  sc->set_uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  sc->set_referenceResolution({750, 1334});
  sc->set_matchWidthOrHeight(1);
  cg->AddComponent<GraphicRaycaster>();
  auto tex = std::make_shared<Texture2D>(64, 64, "tile");
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) tex->SetPixel(x, y, Color::FromBytes(static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4), 160));
  auto sprite = Sprite::Create(tex, {0, 0, 64, 64});
  auto font = std::make_shared<Font>();
  font->name = "Arial";
  Screen350 s;
  for (int i = 0; i < 300; ++i) {
    GameObject* g = GameObject::Create("Tile" + std::to_string(i), true);
    g->transform()->SetParent(cg->transform(), false);
    auto* rt = dynamic_cast<RectTransform*>(g->transform());
    rt->set_sizeDelta({44, 44});
    rt->set_anchoredPosition({-350.f + 25 + 50.f * static_cast<float>(i % 14), 620.f - 50.f * static_cast<float>(i / 14)});
    auto* img = g->AddComponent<Image>();
    img->set_sprite(sprite);
    s.graphics.push_back(img);
  }
  for (int i = 0; i < 50; ++i) {
    GameObject* g = GameObject::Create("Label" + std::to_string(i), true);
    g->transform()->SetParent(cg->transform(), false);
    auto* rt = dynamic_cast<RectTransform*>(g->transform());
    rt->set_sizeDelta({140, 30});
    rt->set_anchoredPosition({-290.f + 145 * static_cast<float>(i % 5), -480.f - 30.f * static_cast<float>(i / 5)});
    auto* t = g->AddComponent<Text>();
    t->set_font(font);
    t->set_fontSize(22);
    t->set_color(Color::white());
    t->set_text("Level " + std::to_string(100 + i));
    s.graphics.push_back(t);
  }
  return s;
}

void UiFrame(benchmark::State& state) {
  Logger::Get().SetEcho(false);
  HeadlessTarget target(750, 1334);
  Screen350 s = BuildScreen();
  UiRenderer::Get().SetTarget(target.renderer());
  UiRenderer::Get().Install();
  Engine& e = Engine::Get();
  e.RunFrame();
  int frame = 0;
  for (auto _ : state) {
    // A finger moving over the tiles, and every graphic rebuilding its vertices.
    InputInjector::Move({100.f + static_cast<float>(frame % 400), 700}, -1);
    for (Graphic* g : s.graphics) g->SetVerticesDirty();
    e.RunFrame();
    ++frame;
  }
  state.counters["draw_calls"] = UiRenderer::Get().lastDrawCalls();
  UiRenderer::Get().SetTarget(nullptr);
  e.Reset();
}
BENCHMARK(UiFrame)->Unit(benchmark::kMicrosecond);

// The same triangles, already in screen pixels, drawn with one SDL_RenderGeometry per texture run.
void StraightDraw(benchmark::State& state) {
  Logger::Get().SetEcho(false);
  HeadlessTarget target(750, 1334);
  Screen350 s = BuildScreen();
  Canvas::ForceUpdateCanvases();
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target.surface());
  struct Run {
    SDL_Texture* tex = nullptr;
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
  };
  std::vector<Run> runs;
  std::map<uint64_t, SDL_Texture*> texs;
  for (Graphic* g : s.graphics) {
    auto t = g->mainTexture();
    SDL_Texture*& st = texs[t->id()];
    if (!st) {
      st = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t->width(), t->height());
      SDL_SetTextureBlendMode(st, SDL_BLENDMODE_BLEND);
      SDL_UpdateTexture(st, nullptr, t->pixels().data(), t->width() * 4);
    }
    if (runs.empty() || runs.back().tex != st) runs.push_back({st, {}, {}});
    Run& run = runs.back();
    Matrix4x4 m = g->transform()->localToWorldMatrix();
    int base = static_cast<int>(run.v.size());
    for (const UIVertex& v : g->mesh().vertices()) {
      Vector3 p = m.MultiplyPoint(v.position);
      SDL_Vertex sv{{p.x, 1334 - p.y}, {255, 255, 255, 255}, {v.uv0.x, 1 - v.uv0.y}};
      run.v.push_back(sv);
    }
    for (int i : g->mesh().indices()) run.idx.push_back(base + i);
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (Run& run : runs)
      SDL_RenderGeometry(r, run.tex, run.v.data(), static_cast<int>(run.v.size()), run.idx.data(), static_cast<int>(run.idx.size()));
    SDL_RenderFlush(r);
  }
  for (auto& [id, t] : texs) SDL_DestroyTexture(t);
  Engine::Get().Reset();
}
BENCHMARK(StraightDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
