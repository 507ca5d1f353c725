// The deterministic maths beside plain float: multiply, divide, square root and sine per call,
// and an obstacle query over 10,000 boxes through the quadtree beside a scan of every box.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <unordered_set>
#include <vector>

#include "engine/Debug.h"
#include "fixedmath/FixedPhysSceneBlock.h"

using GameLogic::FixedNumber;

namespace {

// Calls made in one benchmark iteration. PerCall multiplies by it, so a loop over another number
// of calls would report a wrong time.
constexpr int kBatch = 1024;

template <class T>
std::vector<T> Inputs(float lo, float hi) {
  // The fixed seed gives every run the same values. They are drawn as float and then converted, so
  // the fixed and the float benchmark of an operation work on the same numbers.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> d(lo, hi);
  std::vector<T> v;
  for (int i = 0; i < kBatch; ++i) v.push_back(T(d(rng)));
  return v;
}

// Time per call, shown as the inverse rate of calls.
void PerCall(benchmark::State& state) {
  // The inverted rate is seconds divided by calls: 1000 iterations make 1,024,000 calls, and if
  // they take 1.024 ms the counter shows 1 ns.
  state.counters["per_call"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kBatch, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The inputs are made before the timed loop. DoNotOptimize forces each result to be produced, or
// the compiler could drop the whole loop.
template <class T, class Op>
void RunBinary(benchmark::State& state, Op op) {
  const auto a = Inputs<T>(0.5f, 100), b = Inputs<T>(0.5f, 100);
  for (auto _ : state)
    for (int i = 0; i < kBatch; ++i) benchmark::DoNotOptimize(op(a[i], b[i]));
  PerCall(state);
}
template <class T, class Op>
void RunUnary(benchmark::State& state, Op op) {
  const auto a = Inputs<T>(0.5f, 100);
  for (auto _ : state)
    for (int i = 0; i < kBatch; ++i) benchmark::DoNotOptimize(op(a[i]));
  PerCall(state);
}

void BM_FixedMultiply(benchmark::State& s) { RunBinary<FixedNumber>(s, [](FixedNumber a, FixedNumber b) { return a * b; }); }
void BM_FloatMultiply(benchmark::State& s) { RunBinary<float>(s, [](float a, float b) { return a * b; }); }
void BM_FixedDivide(benchmark::State& s) { RunBinary<FixedNumber>(s, [](FixedNumber a, FixedNumber b) { return a / b; }); }
void BM_FloatDivide(benchmark::State& s) { RunBinary<float>(s, [](float a, float b) { return a / b; }); }
void BM_FixedSqrt(benchmark::State& s) { RunUnary<FixedNumber>(s, [](FixedNumber a) { return FixedNumber::Sqrt(a); }); }
void BM_FloatSqrt(benchmark::State& s) { RunUnary<float>(s, [](float a) { return std::sqrt(a); }); }
void BM_FixedSin(benchmark::State& s) { RunUnary<FixedNumber>(s, [](FixedNumber a) { return FixedNumber::Sin(a); }); }
void BM_FloatSin(benchmark::State& s) { RunUnary<float>(s, [](float a) { return std::sin(a); }); }

// The boxes and rectangles both query benchmarks use. `blocks` stays beside the scene built from
// it, so the plain scan goes over the same obstacles as the tree.
struct Scene {
  std::vector<GameLogic::FixedSceneBlock> blocks;
  GameLogic::FixedPhysSceneBlock scene;
  std::vector<GameLogic::FixedRect> queries;

  Scene() {
    engine::Logger::Get().SetEcho(false);
    std::mt19937 rng(25);
    auto raw = [&](int lo, int hi) {
      // Draws the raw bits between the two bounds shifted left by 16, so values between whole
      // numbers occur too: raw(1, 20) draws from 65536 to 1310720.
      return FixedNumber::FromBits(std::uniform_int_distribution<int64_t>(int64_t(lo) << 16, int64_t(hi) << 16)(rng));
    };
    for (uint32_t id = 0; id < 10000; ++id)
      blocks.emplace_back(id, GameLogic::FixedObb(GameLogic::FixedVector(raw(-1000, 1000), raw(-1000, 1000)), raw(-4, 4),
                                                  raw(1, 20), raw(1, 20)));
    scene.Init(blocks);
    for (int q = 0; q < 64; ++q)
      queries.emplace_back(GameLogic::FixedVector(raw(-1000, 1000), raw(-1000, 1000)), raw(10, 100), raw(10, 100));
  }
  // A hit needs both tests to pass, each box against the other.
  static bool Exact(const GameLogic::FixedObb& obb, const GameLogic::FixedRect& r) {
    return obb.TestOtherObb(r.obb_internal) && r.obb_internal.TestOtherObb(obb);
  }
};

// Built on the first call and then shared. Both benchmarks call it before their loop, so the
// building is not timed.
Scene& SharedScene() {
  static Scene s;
  return s;
}

// Every obstacle overlapping the rectangle: tree candidates, then the exact test.
void BM_QuadtreeQuery(benchmark::State& state) {
  Scene& s = SharedScene();
  size_t q = 0;
  for (auto _ : state) {
    const auto& r = s.queries[q++ % s.queries.size()];
    // Made anew for each query, so the cost of filling and freeing the set is part of the measured
    // time.
    std::unordered_set<uint32_t> candidates;
    s.scene.Root().QueryBlock(r, candidates);
    int hits = 0;
    // Candidates are ids, so the time also includes looking each one up in the scene.
    for (uint32_t id : candidates) hits += Scene::Exact(s.scene.Blocks().at(id).GetObb(), r);
    benchmark::DoNotOptimize(hits);
  }
}
// Runs the exact test on all 10,000 boxes, stepping through the same 64 rectangles in the same
// order as the tree benchmark.
void BM_BruteForceQuery(benchmark::State& state) {
  Scene& s = SharedScene();
  size_t q = 0;
  for (auto _ : state) {
    const auto& r = s.queries[q++ % s.queries.size()];
    int hits = 0;
    for (const auto& b : s.blocks) hits += Scene::Exact(b.GetObb(), r);
    benchmark::DoNotOptimize(hits);
  }
}

}  // namespace

BENCHMARK(BM_FixedMultiply);
BENCHMARK(BM_FloatMultiply);
BENCHMARK(BM_FixedDivide);
BENCHMARK(BM_FloatDivide);
BENCHMARK(BM_FixedSqrt);
BENCHMARK(BM_FloatSqrt);
BENCHMARK(BM_FixedSin);
BENCHMARK(BM_FloatSin);
BENCHMARK(BM_QuadtreeQuery)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BruteForceQuery)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
