#!/usr/bin/env bash
# Installs the built game into a temporary prefix, then plays it headless from another folder:
# the installed program must find its resources beside itself, not in the build or source tree.
set -euo pipefail
cmake_cmd="$1" build_dir="$2" picture_check="$3"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"

# The install script writes its manifest into the build folder; the test's own copy of the script
# writes it into the temporary folder instead, so the test leaves nothing behind.
script="$tmp/cmake_install.cmake"
sed "s|file(WRITE \"[^\"]*/\${CMAKE_INSTALL_MANIFEST}\"|file(WRITE \"$tmp/\${CMAKE_INSTALL_MANIFEST}\"|" \
  "$build_dir/cmake_install.cmake" >"$script"
if [ "$(grep -c 'file(WRITE ' "$script")" != 1 ] || ! grep -q "file(WRITE \"$tmp/" "$script"; then
  echo "cannot send the install manifest out of the build folder: $build_dir/cmake_install.cmake changed its form"
  exit 1
fi
(cd "$build_dir" && "$cmake_cmd" -DCMAKE_INSTALL_PREFIX="$prefix" -P "$script") >/dev/null
[ -s "$tmp/install_manifest.txt" ] || { echo "the install wrote no manifest"; exit 1; }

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
# The first start's board under its how-to-play pages, drawn from the installed pictures and texts.
"$picture_check" "$tmp/shot.png" e2e_installed-first-start.png || { echo "the installed program draws another screen"; exit 1; }
[ -e "$tmp/data/prefs.sqlite" ] || { ls -la "$tmp/data"; echo "no saved state in the data folder"; exit 1; }
echo "installed program ran from $tmp/elsewhere"
