#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the demo need; only what is missing.
set -euo pipefail
packages=(cmake ninja-build g++ g++-multilib pkg-config qt6-base-dev libopencv-core-dev
          libopencv-imgproc-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core locales
          zlib1g-dev clang libclang-rt-14-dev clang-format clang-tidy)
# Optional: a real X server for the screenshot script (scripts/screenshots.sh --screenshots).
if [ "${1:-}" = "--screenshots" ]; then packages+=(xvfb); fi
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
