#!/usr/bin/env bash
# Fails when a source file includes a header of a library above its own. The libraries, lowest
# first; each may include only its own headers and those of the libraries before it:
layers=(engine host framework fixedmath assetsystem uiframework rewards game legacy app)
# Usage: check_layers.sh SRC_DIR [KNOWN_FILE]
# KNOWN_FILE lists the "file -> header" lines allowed where two libraries are one unit.
set -euo pipefail
src="${1:?source folder}"
known="${2:-}"
declare -A rank
for i in "${!layers[@]}"; do rank[${layers[$i]}]=$i; done
status=0
while IFS= read -r -d '' file; do
  rel="${file#"$src"/}"
  own="${rel%%/*}"
  [ -n "${rank[$own]+x}" ] || { echo "layering: $rel is in no library (${layers[*]})"; status=1; continue; }
  while IFS= read -r header; do
    lib="${header%%/*}"
    [ -n "${rank[$lib]+x}" ] || continue
    if (( rank[$lib] > rank[$own] )); then
      if [ -n "$known" ] && grep -qxF "$rel -> $header" "$known"; then continue; fi
      echo "layering: $rel includes $header, but $own may not reach $lib (order: ${layers[*]})"
      status=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
exit $status
