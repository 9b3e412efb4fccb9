#!/usr/bin/env bash
# Screenshots of the stand-in host with the tool window open, one per mode, under a real X
# server (Xvfb). Installs what is missing (xvfb included), builds, prints the PNG paths.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh --screenshots >&2
build="${TESSELATOR_BUILD_DIR:-build}"
cmake -S . -B "$build" -G Ninja -DTESSELATOR_WERROR=ON >&2
cmake --build "$build" --target host_screenshots >&2
out="$build/screenshots"
mkdir -p "$out"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x860x24" \
  "$build/tests/host/host_screenshots" "$(realpath "$out")"
