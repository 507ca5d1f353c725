#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, only those missing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git
  libtsan2
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libpng-dev libsdl2-mixer-dev libpixman-1-dev
  nlohmann-json3-dev libprotobuf-dev protobuf-compiler libssl-dev libsqlite3-dev
  libicu-dev libfribidi-dev libharfbuzz-dev libfreetype-dev zlib1g-dev liblz4-dev libcurl4-openssl-dev liblua5.4-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
  xvfb x11-apps imagemagick xdotool
  fonts-noto-core fonts-noto-cjk fonts-noto-color-emoji fonts-liberation2 fonts-dejavu-core
)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "setup: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
