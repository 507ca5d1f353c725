#!/usr/bin/env bash
# The layering check passes on the tree as it is and fails on a scratch copy with one include that
# climbs (the engine reaching the game) or a file outside every library.
set -euo pipefail
root="$1"
check="$root/tools/layering/check_layers.sh"
known="$root/tools/layering/known-climbs.txt"
"$check" "$root/src" "$known" >/dev/null || { "$check" "$root/src" "$known"; echo "the tree itself fails"; exit 1; }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cp -r "$root/src" "$tmp/src"
printf '#include "game/PlayCtrl.h"\n' >> "$tmp/src/engine/Time.cpp"
if out=$("$check" "$tmp/src" "$known"); then echo "a climbing include passed"; exit 1; fi
grep -q "engine/Time.cpp includes game/PlayCtrl.h" <<<"$out" || { echo "unexpected message: $out"; exit 1; }
cp -r "$root/src" "$tmp/src2"
mkdir "$tmp/src2/stray" && printf 'int x;\n' > "$tmp/src2/stray/X.cpp"
if "$check" "$tmp/src2" "$known" >/dev/null; then echo "a file outside every library passed"; exit 1; fi
echo "layering check holds"
