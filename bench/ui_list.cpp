// One frame of a finger scrolling a virtualised list of 10,000 rows (pointer events, scroll view,
// parking and reusing rows, layout and vertices), without drawing. Goal: under 0.5 ms a frame.
#include <benchmark/benchmark.h>

#include "BenchSupport.h"

#include <memory>

#include "../tests/uiframework/ListScene.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Time.h"

using namespace engine;

namespace {

void ListScrollFrame(benchmark::State& state) {
  Logger::Get().SetEcho(false);
  bench::ResetEngineAtReferenceSize();
  Engine& e = Engine::Get();
  PointerInput::Reset();
  GameObject* es = GameObject::Create("EventSystem");
  es->AddComponent<EventSystem>();
  es->AddComponent<StandaloneInputModule>();
  listscene::Options o;
  o.count = 10000;
  listscene::Scene s = listscene::Build(o);
  e.RunFrame();
  Vector2 centre;
  InputInjector::ScreenCentreOf(s.scroll->gameObject(), centre);
  // Strokes of eight frames from the view's bottom to its top; at the end of the list the
  // strokes turn round.
  const float from = centre.y - 450, to = centre.y + 450;
  float direction = 1;
  int step = 0;
  const float scrollable = s.content->sizeDelta().y - 1000;
  for (auto _ : state) {
    const float a = direction > 0 ? from : to, b = direction > 0 ? to : from;
    if (step == 0) InputInjector::Down({centre.x, a});
    else if (step <= 8) InputInjector::Move({centre.x, a + (b - a) * static_cast<float>(step) / 8});
    else InputInjector::Up({centre.x, b});
    e.RunFrame();
    step = (step + 1) % 10;
    const float y = s.content->anchoredPosition().y;
    if (step == 0 && ((direction > 0 && y >= scrollable) || (direction < 0 && y <= 0))) direction = -direction;
  }
  state.counters["rows_alive"] = static_cast<double>(s.content->childCount());
  e.Reset();
}
BENCHMARK(ListScrollFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
