// 2,000 live particles in a screen: the simulation alone, the UI mesh of the particles, the software
// draw of one frame's list, and a whole frame (simulation, mesh, canvas update and software draw
// at 750 x 1334) beside the same screen without the effect.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <memory>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/media/ParticleSystem.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "uiframework/UIParticleSystem.h"

using namespace engine;

namespace {

constexpr int kParticles = 2000;

struct Scene {
  ParticleSystem* system = nullptr;
  UIParticleSystem* graphic = nullptr;
};

// A screen background and one effect whose 2,000 particles live for good and keep moving.
Scene Build(bool withEffect) {
  bench::ResetEngineAtReferenceSize();
  GameObject* cg = bench::ReferenceCanvas();
  GameObject* bg = GameObject::Create("Back", true);
  bg->transform()->SetParent(cg->transform(), false);
  dynamic_cast<RectTransform*>(bg->transform())->set_sizeDelta({750, 1334});
  bg->AddComponent<Image>()->set_color({0.1f, 0.1f, 0.2f, 1});
  Scene s;
  if (!withEffect) return s;
  GameObject* fx = GameObject::Create("Fx", true);
  fx->transform()->SetParent(cg->transform(), false);
  s.system = fx->AddComponent<ParticleSystem>();
  s.system->maxParticles = kParticles;
  s.system->rateOverTime = 0;
  s.system->startLifetime = 1e6f;
  s.system->startSpeed = 60;
  s.system->startSpeedSpread = 0.8f;
  s.system->coneAngle = 180;
  s.system->startSize = 12;
  s.system->startRotationRange = 90;
  s.system->angularVelocity = 45;
  s.system->gravityModifier = 0.5f;
  s.system->sizeOverLifetimeEnabled = true;
  s.system->colorOverLifetimeEnabled = true;
  s.system->Emit(kParticles);
  s.graphic = fx->AddComponent<UIParticleSystem>();
  return s;
}

void ParticleSimulation(benchmark::State& state) {
  Logger::Get().SetEcho(false);
  Scene s = Build(true);
  for (auto _ : state) s.system->Simulate(1.0f / 60);
  state.counters["live"] = s.system->particleCount();
  Engine::Get().Reset();
}
BENCHMARK(ParticleSimulation)->Unit(benchmark::kMicrosecond);

void ParticleMesh(benchmark::State& state) {
  Logger::Get().SetEcho(false);
  Scene s = Build(true);
  Engine::Get().RunFrame();
  for (auto _ : state) {
    s.graphic->SetVerticesDirty();
    benchmark::DoNotOptimize(s.graphic->mesh().currentVertCount());
  }
  state.counters["quads"] = s.graphic->mesh().currentVertCount() / 4;
  Engine::Get().Reset();
}
BENCHMARK(ParticleMesh)->Unit(benchmark::kMicrosecond);

// The software draw alone, of one frame's draw list taken a second into the effect: the same
// picture every iteration, where the whole frame's particles drift apart as it runs.
void ParticleDraw(benchmark::State& state) {
  Logger::Get().SetEcho(false);
  HeadlessTarget target(750, 1334);
  Build(true);
  UiRenderer::Get().SetTarget(target.renderer());
  UiRenderer::Get().Install();
  for (int i = 0; i < 60; ++i) Engine::Get().RunFrame();
  const DrawList list = UiRenderer::Get().lastDrawList();
  for (auto _ : state) target.renderer()->Draw(list);
  state.counters["triangles"] = static_cast<double>(list.indices.size() / 3);
  UiRenderer::Get().SetTarget(nullptr);
  Engine::Get().Reset();
}
BENCHMARK(ParticleDraw)->Unit(benchmark::kMicrosecond);

void Frame(benchmark::State& state, bool withEffect) {
  Logger::Get().SetEcho(false);
  HeadlessTarget target(750, 1334);
  Scene s = Build(withEffect);
  UiRenderer::Get().SetTarget(target.renderer());
  UiRenderer::Get().Install();
  for (int i = 0; i < 10; ++i) Engine::Get().RunFrame();
  for (auto _ : state) Engine::Get().RunFrame();
  state.counters["triangles"] = UiRenderer::Get().lastTriangles();
  if (s.system) state.counters["live"] = s.system->particleCount();
  if (s.system) state.counters["goal_ms"] = 3;  // 2,000 live particles drawn
  UiRenderer::Get().SetTarget(nullptr);
  Engine::Get().Reset();
}
void FrameWithParticles(benchmark::State& state) { Frame(state, true); }
void FrameWithoutParticles(benchmark::State& state) { Frame(state, false); }
// The effect spreads out as it runs, so each run draws the same stretch of it (frames 11 to 178),
// however fast the code is.
BENCHMARK(FrameWithParticles)->Unit(benchmark::kMicrosecond)->Iterations(168);
BENCHMARK(FrameWithoutParticles)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
