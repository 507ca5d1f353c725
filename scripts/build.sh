#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR). TILEMATCH_SANITIZE=1 builds with ASan and UBSan.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
build_dir="${BUILD_DIR:-$root/build}"
build_type="${BUILD_TYPE:-Release}"
sanitize=OFF
if [ "${TILEMATCH_SANITIZE:-0}" = "1" ]; then sanitize=ON; build_type="${BUILD_TYPE:-Debug}"; fi
cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" -DTILEMATCH_SANITIZE="$sanitize" >/dev/null
cmake --build "$build_dir" -j "$(nproc)"
