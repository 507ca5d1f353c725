// Frame cost of the value-animation runner with many animations running at once.
#include <benchmark/benchmark.h>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

void RunningAnimations(benchmark::State& state) {
  Logger::Get().SetEcho(false);
  Engine& e = Engine::Get();
  e.Reset();
  Tweens::KillAll();
  const int n = static_cast<int>(state.range(0));
  std::vector<float> values(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    // Half move transforms, half drive free values; all endless so none ends during the run.
    if (i % 2 == 0) {
      Transform* t = GameObject::Create("o")->transform();
      Tweens::MoveLocal(t, {100, 50, 0}, 1.0f + (i % 7) * 0.1f)->SetLoops(-1, LoopType::Yoyo);
    } else {
      float* v = &values[static_cast<size_t>(i)];
      Tweens::Float(0, 1, 0.5f, [v](float x) { *v = x; })->SetLoops(-1).SetEase(Ease::OutBack);
    }
  }
  e.RunFrame(1.0 / 60);
  for (auto _ : state) e.RunFrame(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * n);
  Tweens::KillAll();
  e.Reset();
}
BENCHMARK(RunningAnimations)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
