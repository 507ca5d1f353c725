// Cost of building a 200-object template and of copying the live result.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/RectTransform.h"
#include "engine/templates/Template.h"

using namespace engine;

namespace {

// Component attached to each cell. Its fields are an integer, a colour, a vector and an object
// reference, so both benchmarks pay for value conversion and for finding the linked row as well as
// for creating objects.
class Cell : public MonoBehaviour {
 public:
  int index = 0;
  Color tint;
  Vector2 size;
  Handle<GameObject> link;
};

// A screen of 10 rows of 19 cells under one root (1 + 10 + 190 = 201 objects), each cell linked
// to its row.
std::string ScreenJson() {
  // The explicit object() gives an empty JSON object, where bare braces would give null.
  nlohmann::json root = {{"name", "Screen"}, {"rect", nlohmann::json::object()}};
  for (int r = 0; r < 10; ++r) {
    // Rows are spaced 40 apart: row 3 gets anchoredPosition [0, 120].
    nlohmann::json row = {{"name", "Row" + std::to_string(r)}, {"rect", {{"anchoredPosition", {0, r * 40}}}}};
    for (int c = 0; c < 19; ++c)
      row["children"].push_back(
          {{"name", "Cell" + std::to_string(c)},
           {"rect", {{"sizeDelta", {30, 30}}}},
           {"components",
            {{{"type", "BenchCell"}, {"index", c}, {"tint", "#FF8800"}, {"size", {30, 30}},
              {"link", "Row" + std::to_string(r)}}}}});
    // The row is copied into the root here, so its cells have to be added first.
    root["children"].push_back(row);
  }
  return root.dump();
}

// Runs before Template::Parse in both benchmarks. The type name and the field names registered
// here must match the keys ScreenJson writes for each component.
void Setup() {
  Logger::Get().SetEcho(false);
  Engine::Get().Reset();
  TypeRegistry::Get()
      .Register<Cell>("BenchCell")
      .Field("index", &Cell::index)
      .Field("tint", &Cell::tint)
      .Field("size", &Cell::size)
      .Field("link", &Cell::link);
}

void InstantiateTemplate(benchmark::State& state) {
  Setup();
  auto t = Template::Parse(ScreenJson(), "bench_screen.json");
  for (auto _ : state) {
    GameObject* g = Instantiate(*t);
    // Destroying the built screen is left out of the timing but has to happen each round, or live
    // objects would pile up and later iterations would run in a fuller scene.
    state.PauseTiming();
    Engine::Get().DestroyImmediate(g);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(t->objectCount()));
  Engine::Get().Reset();
}
BENCHMARK(InstantiateTemplate)->Unit(benchmark::kMicrosecond);

// The original stays alive through the loop as the source of each copy. It was built from the
// template, so the template's object count also serves for the items processed.
void CopyLiveObject(benchmark::State& state) {
  Setup();
  auto t = Template::Parse(ScreenJson(), "bench_screen.json");
  GameObject* original = Instantiate(*t);
  for (auto _ : state) {
    GameObject* g = Instantiate(*original);
    state.PauseTiming();
    Engine::Get().DestroyImmediate(g);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(t->objectCount()));
  Engine::Get().Reset();
}
BENCHMARK(CopyLiveObject)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
