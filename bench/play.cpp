// The play screen with the largest shipped level: building the board, and one frame of the screen
// (update and software drawing at 750 x 1334) beside the same draw list handed straight to pixman
// (the limit, the same picture) and to SDL2, and the frame without drawing. The board is measured
// as a returning player sees it (the how-to-play pages closed, the level's banner gone), and once
// more with the pages open over it, as a first start shows it.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include "StraightDraw.h"

#include <SDL.h>

#include <algorithm>
#include <ctime>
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

double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The median CPU time of `body` over a few calls, for a ratio taken in the same minute.
template <class F>
double MedianMs(int calls, F&& body) {
  std::vector<double> ms;
  for (int i = 0; i < calls; ++i) {
    const double t0 = CpuMs();
    body();
    ms.push_back(CpuMs() - t0);
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

enum class Scene {
  AsPlayed,   // the pages seen before, the banner gone: the board as it is played
  PagesOpen,  // a first start: the how-to-play pages over the board, the banner fading
};

// The game's per-frame ticks as the start component runs them, and the play screen on a level.
class PlayWorld {
 public:
  explicit PlayWorld(Scene scene = Scene::AsPlayed, int level = 0) {
    Logger::Get().SetEcho(false);
    bench::ResetEngineAtReferenceSize();
    Engine& e = Engine::Get();
    // A fresh folder each time: preferences left by an earlier run would change the scene.
    dir_ = std::filesystem::temp_directory_path() / "tm_bench_play";
    std::filesystem::remove_all(dir_);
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
    if (level > 0) level_ = level;
    PlayerDataManger::Instance().set_GameLevel(level_);
    if (scene == Scene::AsPlayed) {
      Preferences::SetInt("yinDao1", 1);
      Preferences::SetInt("FirstGuide", 1);
    }
    CUIManager::Instance()->OpenForm(UIFormName::Canvas_Play, false, true, false);
    for (int i = 0; i < 90; ++i) e.RunFrame();  // the layers have flown in
    if (scene == Scene::AsPlayed)
      for (int i = 0; i < 600 && CUIManager::Instance()->GetForm(UIFormName::Canvas_TargetBanner); ++i) e.RunFrame();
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

// The drawn frame: update, the canvases, and the software back-end at 750 x 1334; beside it, in
// the same minute, the straight pixman draw of the same list (the limit) and how far its picture
// is from the frame's.
void DrawnFrame(benchmark::State& state, Scene scene, int level, double goalRatio) {
  HeadlessTarget target(750, 1334);
  HeadlessTarget straightTarget(750, 1334);
  PlayWorld world(scene, level);
  UiRenderer::Get().SetTarget(target.renderer());
  UiRenderer::Get().Install();
  Engine& e = Engine::Get();
  for (int i = 0; i < 10; ++i) e.RunFrame();
  for (auto _ : state) e.RunFrame();
  state.counters["level"] = world.level();
  state.counters["draw_calls"] = UiRenderer::Get().lastDrawCalls();
  state.counters["triangles"] = UiRenderer::Get().lastTriangles();
  state.counters["composites"] = target.renderer()->lastComposites();
  state.counters["allocs_per_frame"] = benchdraw::AllocationsPerCall(100, [&] { e.RunFrame(); });
  const double frameMs = MedianMs(31, [&] { e.RunFrame(); });
  benchdraw::StraightPixman straight(UiRenderer::Get().lastDrawList(), straightTarget.surface());
  const double limitMs = MedianMs(31, [&] { straight.Draw(); });
  const benchdraw::PictureDifference diff = benchdraw::Compare(target.surface(), straightTarget.surface());
  state.counters["frame_ms"] = frameMs;
  state.counters["limit_ms"] = limitMs;
  state.counters["ratio"] = frameMs / limitMs;
  state.counters["goal_ratio"] = goalRatio;
  state.counters["mean_diff"] = diff.mean;
  state.counters["max_diff"] = diff.max;
  UiRenderer::Get().SetTarget(nullptr);
}

// The largest level's board as it is played; goal: within 1.0x the limit.
void PlayFrame(benchmark::State& state) { DrawnFrame(state, Scene::AsPlayed, 0, 1.0); }
BENCHMARK(PlayFrame)->Unit(benchmark::kMicrosecond);

// The same board on a first start, with the how-to-play pages over it.
void PlayFramePagesOpen(benchmark::State& state) { DrawnFrame(state, Scene::PagesOpen, 0, 1.0); }
BENCHMARK(PlayFramePagesOpen)->Unit(benchmark::kMicrosecond);

// Level 1 as played: a small board over the full-screen background; goal: within 1.1x the limit.
void PlayFrameLevel1(benchmark::State& state) { DrawnFrame(state, Scene::AsPlayed, 1, 1.1); }
BENCHMARK(PlayFrameLevel1)->Unit(benchmark::kMicrosecond);

// The same frame without drawing: what the game and the UI layer cost before the pixels.
void PlayFrameNoDraw(benchmark::State& state) {
  PlayWorld world;
  UiRenderer::Get().SetTarget(nullptr);
  Engine& e = Engine::Get();
  for (int i = 0; i < 10; ++i) e.RunFrame();
  for (auto _ : state) e.RunFrame();
  state.counters["allocs_per_frame"] = benchdraw::AllocationsPerCall(100, [&] { e.RunFrame(); });
}
BENCHMARK(PlayFrameNoDraw)->Unit(benchmark::kMicrosecond);

// The draw list of the frame PlayFrame measures, as the renderer built it.
DrawList PlayDrawList(HeadlessTarget& target) {
  UiRenderer::Get().SetTarget(target.renderer());
  UiRenderer::Get().Install();
  for (int i = 0; i < 11; ++i) Engine::Get().RunFrame();
  UiRenderer::Get().SetTarget(nullptr);
  return UiRenderer::Get().lastDrawList();
}

// The limit: the same draw list straight into pixman, one plain composite per picture.
void PlayStraightPixman(benchmark::State& state) {
  HeadlessTarget target(750, 1334);
  PlayWorld world;
  DrawList list = PlayDrawList(target);
  benchdraw::StraightPixman straight(list, target.surface());
  for (auto _ : state) straight.Draw();
  state.counters["composites"] = static_cast<double>(straight.composites());
}
BENCHMARK(PlayStraightPixman)->Unit(benchmark::kMicrosecond);

// For reference: the same triangles through SDL2's software RenderGeometry, one call per texture run.
void PlayStraightDraw(benchmark::State& state) {
  HeadlessTarget target(750, 1334);
  PlayWorld world;
  DrawList list = PlayDrawList(target);
  benchdraw::StraightSdl straight(list, target.surface());
  for (auto _ : state) straight.Draw();
  state.counters["draw_calls"] = static_cast<double>(straight.runs());
  state.counters["triangles"] = straight.triangles();
}
BENCHMARK(PlayStraightDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
