#!/usr/bin/env bash
# Builds the libFuzzer harnesses (clang, ASan + UBSan) into build-fuzz/ (or $FUZZ_BUILD_DIR), runs
# each over its seed and regression inputs, then fuzzes each for FUZZ_SECONDS (default 60).
#   scripts/fuzz.sh                      every harness
#   FUZZ_SECONDS=3600 scripts/fuzz.sh template level   two harnesses, an hour each
# New inputs go to build-fuzz/corpus/<reader>/; a crashing input lands in build-fuzz/artifacts/
# and makes the script fail: add it to fuzz/<reader>/regressions/ with the fix.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build_dir="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${FUZZ_SECONDS:-60}"
cxx="${FUZZ_CXX:-clang++-14}"
cc="${FUZZ_CC:-clang-14}"
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_C_COMPILER="$cc" -DTILEMATCH_FUZZ=ON -DTILEMATCH_TESTS=OFF -DTILEMATCH_BENCH=OFF >/dev/null
cmake --build "$build_dir" --target tm_fuzzers -j "$(nproc)"

readers=("$@")
if [ ${#readers[@]} -eq 0 ]; then
  for d in "$root"/fuzz/*/; do readers+=("$(basename "$d")"); done
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
failed=()
for r in "${readers[@]}"; do
  exe="$build_dir/fuzz_$r"
  src="$root/fuzz/$r"
  work="$build_dir/corpus/$r"
  artifacts="$build_dir/artifacts/$r/"
  mkdir -p "$work" "$artifacts" "$src/corpus" "$src/regressions"
  echo "fuzz: $r: seeds and regressions"
  if ! "$exe" -runs=0 -artifact_prefix="$artifacts" "$src/regressions" "$src/corpus" >"$build_dir/$r.log" 2>&1; then
    tail -n 30 "$build_dir/$r.log"
    failed+=("$r")
    continue
  fi
  echo "fuzz: $r: ${seconds} s"
  # New finds go to the first folder, the work corpus; the committed ones are only read.
  if ! "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=262144 -print_final_stats=1 \
      -artifact_prefix="$artifacts" "$work" "$src/corpus" "$src/regressions" >>"$build_dir/$r.log" 2>&1; then
    tail -n 30 "$build_dir/$r.log"
    failed+=("$r")
    continue
  fi
  grep -E "^stat::number_of_executed_units|^stat::new_units_added" "$build_dir/$r.log" | tr '\n' ' ' | sed "s/^/fuzz: $r: /"
  echo
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: failed: ${failed[*]} (inputs in $build_dir/artifacts/)"
  exit 1
fi
echo "fuzz: every harness passed"
