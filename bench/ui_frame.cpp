// One UI frame (pointer events, layout, vertex building, software drawing) of a screen with 300
// images and 50 texts, beside the same quads handed straight to pixman (the limit) and to SDL2 in
// the same run, and the frame without drawing.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include "StraightDraw.h"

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

// The screen's graphics in creation order, images before texts. BuildScreen fills the list and
// Step walks it to mark each graphic for rebuilding. The pointers are borrowed from the engine's
// objects, so stepping has to end before the engine is reset.
struct Screen350 {
  std::vector<Graphic*> graphics;
};

Screen350 BuildScreen() {
  bench::ResetEngineAtReferenceSize();
  PointerInput::Reset();
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  GameObject* cg = bench::ReferenceCanvas();
  cg->AddComponent<GraphicRaycaster>();
  auto tex = std::make_shared<Texture2D>(64, 64, "tile");
  // Red rises with x and green with y. The largest index gives 63 * 4 = 252, so the casts to a
  // byte lose nothing.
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
    // Fourteen columns at a pitch of 50, filled row by row downwards. Tile 15 is in column 1 of
    // row 1, at x = -350 + 25 + 50 = -275 and y = 620 - 50 = 570. With a size of 44, neighbours
    // stay 6 apart.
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
    // Five columns, 145 apart, with rows 30 apart: label 7 is in column 2 of row 1, at x = -290 +
    // 290 = 0 and y = -480 - 30 = -510.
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

// A finger moving over the tiles, and every graphic rebuilding its vertices.
void Step(Screen350& s, int frame) {
  // The x position sweeps from 100 to 499 and then jumps back to 100. The move and the dirty marks
  // come before RunFrame so that this same frame handles them.
  InputInjector::Move({100.f + static_cast<float>(frame % 400), 700}, -1);
  for (Graphic* g : s.graphics) g->SetVerticesDirty();
  Engine::Get().RunFrame();
}

// Warm-up, timed loop and allocation count share one frame counter, so the pointer's path carries
// on from one to the next.
void UiFrame(benchmark::State& state) {
  Logger::Get().SetEcho(false);
  HeadlessTarget target(750, 1334);
  Screen350 s = BuildScreen();
  UiRenderer::Get().SetTarget(target.renderer());
  UiRenderer::Get().Install();
  int frame = 0;
  for (int i = 0; i < 10; ++i) Step(s, frame++);
  for (auto _ : state) Step(s, frame++);
  state.counters["draw_calls"] = UiRenderer::Get().lastDrawCalls();
  // Counted after the timed loop, so it adds nothing to the measured time. It steps further
  // frames, which is why draw_calls is read first.
  state.counters["allocs_per_frame"] = benchdraw::AllocationsPerCall(100, [&] { Step(s, frame++); });
  // The renderer belongs to the local target, so it is detached before the target goes out of
  // scope.
  UiRenderer::Get().SetTarget(nullptr);
  Engine::Get().Reset();
}
BENCHMARK(UiFrame)->Unit(benchmark::kMicrosecond);

void UiFrameNoDraw(benchmark::State& state) {
  Logger::Get().SetEcho(false);
  Screen350 s = BuildScreen();
  // No target is set, so the steps cover events, layout and vertex building without drawing.
  UiRenderer::Get().SetTarget(nullptr);
  int frame = 0;
  for (int i = 0; i < 10; ++i) Step(s, frame++);
  for (auto _ : state) Step(s, frame++);
  state.counters["allocs_per_frame"] = benchdraw::AllocationsPerCall(100, [&] { Step(s, frame++); });
  Engine::Get().Reset();
}
BENCHMARK(UiFrameNoDraw)->Unit(benchmark::kMicrosecond);

// The draw list of a frame UiFrame measures, as the renderer built it.
DrawList ScreenDrawList(HeadlessTarget& target, Screen350& s) {
  UiRenderer::Get().SetTarget(target.renderer());
  UiRenderer::Get().Install();
  // Steps 0 to 9 match UiFrame's warm-up and step 10 its first timed frame, with the pointer at x
  // = 110.
  for (int i = 0; i < 11; ++i) Step(s, i);
  UiRenderer::Get().SetTarget(nullptr);
  // Returned by value, so the caller's list does not depend on later frames.
  return UiRenderer::Get().lastDrawList();
}

// The limit: the same quads, each one scaled composite straight into pixman.
void StraightPixman(benchmark::State& state) {
  Logger::Get().SetEcho(false);
  HeadlessTarget target(750, 1334);
  Screen350 s = BuildScreen();
  DrawList list = ScreenDrawList(target, s);
  // The benchdraw qualifier is needed, since the plain name here means this function. The list is
  // captured beforehand, so the loop times only drawing and no engine work.
  benchdraw::StraightPixman straight(list, target.surface());
  for (auto _ : state) straight.Draw();
  state.counters["composites"] = static_cast<double>(straight.composites());
  Engine::Get().Reset();
}
BENCHMARK(StraightPixman)->Unit(benchmark::kMicrosecond);

// For reference: the same triangles through SDL2's software RenderGeometry.
void StraightDraw(benchmark::State& state) {
  Logger::Get().SetEcho(false);
  HeadlessTarget target(750, 1334);
  Screen350 s = BuildScreen();
  DrawList list = ScreenDrawList(target, s);
  // Draws into the same target surface that the captured frame was rendered to. The reported
  // draw_calls are this drawer's own runs, not the UI renderer's count.
  benchdraw::StraightSdl straight(list, target.surface());
  for (auto _ : state) straight.Draw();
  state.counters["draw_calls"] = static_cast<double>(straight.runs());
  Engine::Get().Reset();
}
BENCHMARK(StraightDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
