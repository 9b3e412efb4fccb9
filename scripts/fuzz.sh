#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, then runs every target at once for SECONDS seconds (default 600).
# Usage: scripts/fuzz.sh [SECONDS]. TESSELATOR_FUZZ_DIR picks the build folder (build-fuzz).
# Each target keeps its corpus in <folder>/corpus/<target>, started from the inputs in
# tests/fuzz/seeds/<target> where there are any; a failing input is written to
# <folder>/artifacts/ and fails the script. A target's log is <folder>/logs/<target>.log.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-600}"
bash scripts/install-deps.sh
build="${TESSELATOR_FUZZ_DIR:-build-fuzz}"
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DTESSELATOR_FUZZ=ON \
  -DTESSELATOR_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build"

mapfile -t targets < "$build/fuzz_targets.txt"
# The module target plays a sequence of actions: its inputs need room from the first run on,
# not only once libFuzzer has grown its length limit.
declare -A options=([fuzz_module]="-len_control=0 -max_len=1024")
mkdir -p "$build/artifacts" "$build/logs"
pids=()
for target in "${targets[@]}"; do
  mkdir -p "$build/corpus/$target"
  # Inputs that once found a fault start the corpus; new ones go to the build folder only.
  seeds=()
  if [ -d "tests/fuzz/seeds/$target" ]; then seeds=("tests/fuzz/seeds/$target"); fi
  # A slow input fails like a crash: -timeout bounds one input's run.
  # shellcheck disable=SC2086 # the options are separate words
  QT_QPA_PLATFORM=offscreen "$build/tests/fuzz/$target" -max_total_time="$seconds" \
    -timeout=10 -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
    ${options[$target]:-} "$build/corpus/$target" "${seeds[@]}" > "$build/logs/$target.log" 2>&1 &
  pids+=("$!")
done

status=0
for i in "${!targets[@]}"; do
  target="${targets[$i]}"
  log="$build/logs/$target.log"
  if wait "${pids[$i]}"; then result=clean; else result=FAILED; status=1; tail -n 40 "$log"; fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "$target: $result, ${runs:-0} executions in $seconds s"
done
exit "$status"
