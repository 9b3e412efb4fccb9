#!/usr/bin/env bash
# Installs what is missing, checks the layout of every C++ file (scripts/style.sh), builds
# from scratch and runs every test.
# TESSELATOR_BUILD_DIR picks the build folder; extra arguments go to CMake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/style.sh
build="${TESSELATOR_BUILD_DIR:-build}"
cmake -S . -B "$build" -G Ninja -DTESSELATOR_WERROR=ON "$@"
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
