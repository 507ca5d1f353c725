// The play screen with the largest shipped level: building the board, and one frame of the screen
// (update and software drawing at 750 x 1334) beside the same triangles handed straight to SDL2.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/audio/AudioBackend.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/UiRenderer.h"
#include "engine/resources/ResourceStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "framework/CTimerManager.h"
#include "game/PlayCtrl.h"
#include "game/PlayManage.h"
#include "game/PlayerDataManger.h"
#include "game/UIFormName.h"
#include "game/rules/LevelConfig.h"
#include "host/SimulatedHost.h"
#include "uiframework/CUIManager.h"

using namespace engine;

namespace {

int LargestShippedLevel(int* positions) {
  int best = 1, most = 0;
  for (int n = 1;; ++n) {
    auto text = ResourceStore::Get().LoadText(rules::LevelFilePath(n));
    if (!text) break;
    auto parsed = rules::ParseLevelConfig(text->text, n);
    if (parsed && parsed.config->PositionCount() > most) {
      most = parsed.config->PositionCount();
      best = n;
    }
  }
  *positions = most;
  return best;
}

// The game's per-frame ticks as the start component runs them, and the play screen on a level.
class PlayWorld {
 public:
  PlayWorld() {
    Logger::Get().SetEcho(false);
    Screen::width = 750;
    Screen::height = 1334;
    Engine& e = Engine::Get();
    e.Reset();
    e.SetClock(std::make_unique<FixedStepClock>(1.0 / 60.0));
    dir_ = std::filesystem::temp_directory_path() / "tm_bench_play";
    std::filesystem::create_directories(dir_);
    Preferences::UseFolder(dir_.string());
    Audio::UseSilent();
    host::SimulatedHost::Get().Install("", host::AdPolicy::Now(host::AdPolicy::Answer::Reward));
    CTimerManager::CreateInstance();
    CUIManager::CreateInstance();
    hooks_.push_back(e.AddHook(FramePhase::Update, [] {
      CUIManager::Instance()->Update();
      CTimerManager::Instance()->Update();
    }));
    hooks_.push_back(e.AddHook(FramePhase::LateUpdate, [] { CUIManager::Instance()->LateUpdate(); }));
    PlayerDataManger::Instance().isDebug = false;
    level_ = LargestShippedLevel(&positions_);
    PlayerDataManger::Instance().set_GameLevel(level_);
    CUIManager::Instance()->OpenForm(UIFormName::Canvas_Play, false, true, false);
    for (int i = 0; i < 90; ++i) e.RunFrame();  // the layers have flown in
  }
  ~PlayWorld() {
    for (int h : hooks_) Engine::Get().RemoveHook(h);
    Engine::Get().Reset();
    CUIManager::DestroyInstance();
    CTimerManager::DestroyInstance();
    host::SimulatedHost::Get().Uninstall();
    Preferences::Close();
    std::filesystem::remove_all(dir_);
  }
  PlayCtrl* play() const { return CUIManager::Instance()->GetForm<PlayCtrl>(UIFormName::Canvas_Play); }
  int level() const { return level_; }
  int positions() const { return positions_; }

 private:
  std::filesystem::path dir_;
  std::vector<int> hooks_;
  int level_ = 1;
  int positions_ = 0;
};

void BuildLargestLevel(benchmark::State& state) {
  PlayWorld world;
  Engine& e = Engine::Get();
  for (auto _ : state) {
    PlayManage::Instance().SpwanLeve();
    state.PauseTiming();
    e.RunFrame();  // the old board goes at the end of the frame
    state.ResumeTiming();
  }
  state.counters["level"] = world.level();
  state.counters["tiles"] = world.positions();
}
BENCHMARK(BuildLargestLevel)->Unit(benchmark::kMicrosecond);

void PlayFrame(benchmark::State& state) {
  HeadlessTarget target(750, 1334);
  PlayWorld world;
  UiRenderer::Get().SetTarget(target.renderer());
  UiRenderer::Get().Install();
  Engine& e = Engine::Get();
  e.RunFrame();
  for (auto _ : state) e.RunFrame();
  state.counters["draw_calls"] = UiRenderer::Get().lastDrawCalls();
  state.counters["triangles"] = UiRenderer::Get().lastTriangles();
  UiRenderer::Get().SetTarget(nullptr);
}
BENCHMARK(PlayFrame)->Unit(benchmark::kMicrosecond);

// The same frame without drawing: what the game and the UI layer cost before the pixels.
void PlayFrameNoDraw(benchmark::State& state) {
  PlayWorld world;
  UiRenderer::Get().SetTarget(nullptr);
  Engine& e = Engine::Get();
  for (auto _ : state) e.RunFrame();
}
BENCHMARK(PlayFrameNoDraw)->Unit(benchmark::kMicrosecond);

// The same screen's triangles, already in screen pixels, one SDL_RenderGeometry per texture run.
void PlayStraightDraw(benchmark::State& state) {
  HeadlessTarget target(750, 1334);
  PlayWorld world;
  Canvas::ForceUpdateCanvases();
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target.surface());
  Camera* cam = world.play()->gameObject()->GetComponent<Canvas>()->eventCamera();
  struct Run {
    SDL_Texture* tex = nullptr;
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
  };
  std::vector<Run> runs;
  std::map<uint64_t, SDL_Texture*> texs;
  int triangles = 0;
  for (Graphic* g : world.play()->gameObject()->GetComponentsInChildren<Graphic>()) {
    if (!g->isActiveAndEnabled()) continue;
    const VertexHelper& mesh = g->mesh();
    if (mesh.indices().empty()) continue;
    SDL_Texture* st = nullptr;
    if (auto t = g->mainTexture()) {
      SDL_Texture*& slot = texs[t->id()];
      if (!slot) {
        slot = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t->width(), t->height());
        SDL_SetTextureBlendMode(slot, SDL_BLENDMODE_BLEND);
        SDL_UpdateTexture(slot, nullptr, t->pixels().data(), t->width() * 4);
      }
      st = slot;
    }
    if (runs.empty() || runs.back().tex != st) runs.push_back({st, {}, {}});
    Run& run = runs.back();
    Matrix4x4 m = g->transform()->localToWorldMatrix();
    int base = static_cast<int>(run.v.size());
    for (const UIVertex& v : mesh.vertices()) {
      Vector2 p = RectTransformUtility::WorldToScreenPoint(cam, m.MultiplyPoint(v.position));
      auto byte = [](float c) { return static_cast<Uint8>(std::clamp(c, 0.f, 1.f) * 255.f); };
      run.v.push_back({{p.x, 1334 - p.y}, {byte(v.color.r), byte(v.color.g), byte(v.color.b), byte(v.color.a)},
                       {v.uv0.x, 1 - v.uv0.y}});
    }
    for (int i : mesh.indices()) run.idx.push_back(base + i);
    triangles += static_cast<int>(mesh.indices().size()) / 3;
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (Run& run : runs)
      SDL_RenderGeometry(r, run.tex, run.v.data(), static_cast<int>(run.v.size()), run.idx.data(),
                         static_cast<int>(run.idx.size()));
    SDL_RenderFlush(r);
  }
  state.counters["draw_calls"] = static_cast<double>(runs.size());
  state.counters["triangles"] = triangles;
  for (auto& [id, t] : texs) SDL_DestroyTexture(t);
}
BENCHMARK(PlayStraightDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
