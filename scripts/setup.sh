#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need. Idempotent: when every
# package is present it only runs dpkg-query and returns within a second.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  libsdl2-dev libsdl2-mixer-dev libglm-dev libbullet-dev librecast-dev
  libstb-dev libfreetype-dev fonts-dejavu-core fonts-noto-color-emoji
  nlohmann-json3-dev libcurl4-openssl-dev libcli11-dev libspdlog-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libgles-dev libegl-dev libgl1-mesa-dri xvfb xauth
  clang-14 libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
