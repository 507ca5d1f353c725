#!/usr/bin/env bash
# Builds the thread tests with ThreadSanitizer in build-tsan/ (or $TSAN_BUILD_DIR) and runs them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build_dir="${TSAN_BUILD_DIR:-$root/build-tsan}"
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTILEMATCH_SANITIZE=OFF \
  -DTILEMATCH_TSAN=ON -DTILEMATCH_BENCH=OFF >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target test_threads
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" "$build_dir/test_threads"
