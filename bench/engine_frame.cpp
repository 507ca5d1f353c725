// Frame cost of the engine core: many updating components, and many pending delayed calls.
#include <benchmark/benchmark.h>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

using namespace engine;

namespace {

class Spinner : public MonoBehaviour {
 public:
  float angle = 0;
  void OnUpdate() override { angle += Time::deltaTime(); }
};

class Waiter : public MonoBehaviour {
 public:
  int calls = 0;
  Waiter() { RegisterMethod("Ring", [this] { ++calls; }); }
};

void UpdatingObjects(benchmark::State& state) {
  Logger::Get().SetEcho(false);
  Engine& e = Engine::Get();
  e.Reset();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) GameObject::Create("o")->AddComponent<Spinner>();
  e.RunFrame(1.0 / 60);  // starts them
  for (auto _ : state) e.RunFrame(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * n);
  e.Reset();
}
BENCHMARK(UpdatingObjects)->Arg(10000)->Unit(benchmark::kMicrosecond);

void PendingDelayedCalls(benchmark::State& state) {
  Logger::Get().SetEcho(false);
  Engine& e = Engine::Get();
  e.Reset();
  const int n = static_cast<int>(state.range(0));
  auto* go = GameObject::Create("w");
  std::vector<Waiter*> ws;
  for (int i = 0; i < 100; ++i) ws.push_back(go->AddComponent<Waiter>());
  // Due far in the future: the frame pays only for looking at the queue.
  for (int i = 0; i < n; ++i) ws[static_cast<size_t>(i % 100)]->Invoke("Ring", 1e6f + static_cast<float>(i));
  e.RunFrame(1.0 / 60);
  for (auto _ : state) e.RunFrame(1.0 / 60);
  state.counters["pending"] = static_cast<double>(e.pendingInvokeCount());
  e.Reset();
}
BENCHMARK(PendingDelayedCalls)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
