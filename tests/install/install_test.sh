#!/usr/bin/env bash
# Installs the built game into a temporary prefix, then plays it headless from another folder:
# the installed program must find its resources beside itself, not in the build or source tree.
set -euo pipefail
cmake_cmd="$1" build_dir="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"
"$cmake_cmd" --install "$build_dir" --prefix "$prefix" >/dev/null

for f in bin/tilematch share/applications/tilematch.desktop share/icons/hicolor/128x128/apps/tilematch.png \
         share/tilematch/resources/Config/settings.json share/tilematch/generated/Data/reward2.bytes; do
  [ -e "$prefix/$f" ] || { echo "missing after install: $f"; exit 1; }
done

mkdir -p "$tmp/elsewhere"
cd "$tmp/elsewhere"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
"$prefix/bin/tilematch" --headless --frames 300 --seed 3 --data-dir "$tmp/data" --screenshot "$tmp/shot.png" \
  >"$tmp/out.log" 2>&1 || { cat "$tmp/out.log"; echo "the installed program failed"; exit 1; }
grep -q "resources: $prefix/share/tilematch/resources (installed)" "$tmp/out.log" \
  || { cat "$tmp/out.log"; echo "the installed program did not use its installed resources"; exit 1; }
if grep -E "resource not found|resource folder not found" "$tmp/out.log"; then
  echo "the installed program misses resources"; exit 1
fi
[ -s "$tmp/shot.png" ] || { echo "no screenshot"; exit 1; }
[ -e "$tmp/data/prefs.sqlite" ] || { ls -la "$tmp/data"; echo "no saved state in the data folder"; exit 1; }
echo "installed program ran from $tmp/elsewhere"
