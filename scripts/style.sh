#!/usr/bin/env bash
# The style gate. Always: every tracked C++ file must be laid out as .clang-format says
# (clang-format --dry-run --Werror). With a build folder: clang-tidy's checks (.clang-tidy)
# must run clean over every source file that build compiles (it needs its
# compile_commands.json).
# Usage: scripts/style.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h')
clang-format --dry-run --Werror "${files[@]}"
[ $# -eq 0 ] && exit 0

build="$1"
# Only the sources of that build: the fuzz targets and the 32-bit layout check are compiled
# by other compilers.
mapfile -t sources < <(git ls-files '*.cpp' | while read -r f; do
  if grep -qF "\"file\": \"$PWD/$f\"" "$build/compile_commands.json"; then echo "$PWD/$f"; fi
done)
if ! run-clang-tidy -quiet -p "$build" -j "$(nproc)" "${sources[@]}" > "$build/clang-tidy.log" 2>&1; then
  grep -E "(warning|error):" "$build/clang-tidy.log" | sort -u
  echo "clang-tidy found the above (whole log: $build/clang-tidy.log)" >&2
  exit 1
fi
