// 1,000 preference sets, each written through to the database.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/Debug.h"
#include "engine/prefs/PreferenceStore.h"

// Times batches of 1,000 sets on a store in an emptied temporary folder, strings at even indices
// and integers at odd ones. The keys repeat in each iteration, so later batches overwrite existing
// entries.
static void BM_ThousandPreferenceSets(benchmark::State& state) {
  engine::Logger::Get().SetEcho(false);
  auto dir = std::filesystem::temp_directory_path() / "tm-bench-prefs";
  std::filesystem::remove_all(dir);
  engine::PreferenceStore prefs(dir.string());
  int round = 0;
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      if (i % 2) prefs.SetInt("int" + std::to_string(i), i + round);
      else prefs.SetString("str" + std::to_string(i), "value" + std::to_string(i + round));
    }
    // Changes the values between batches: int1 gets 1, then 2.
    ++round;
  }
  state.SetItemsProcessed(state.iterations() * 1000);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ThousandPreferenceSets)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
