#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing.
# usage: deps.sh [fuzz]   (fuzz: also clang and libFuzzer, for the fuzz preset)
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config lld
  libsdl2-dev libsdl2-mixer-dev libjpeg62-turbo-dev zlib1g-dev libfreetype-dev
  libfltk1.3-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wqy-microhei
)
if [ "${1:-}" = fuzz ]; then
  packages+=(clang libclang-rt-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
