#!/usr/bin/env bash
# Builds the fuzz targets into build-fuzz/ (clang-14, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS (default 60), at most JOBS at a time
# (default: all at once). Fails when any target finds an input that breaks its property; the
# input is kept in build-fuzz/findings/.
#   fuzz/run.sh [SECONDS] [JOBS]
set -euo pipefail
project_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir="$project_dir/build-fuzz"
seconds=${1:-60}
targets=(handover key_notation student_file tune utf8_cp437 answer_history server_requests)
jobs=${2:-${#targets[@]}}

cmake -S "$project_dir" -B "$build_dir" -DCMAKE_CXX_COMPILER=clang++-14 -DDRILL_FUZZ=ON -DBUILD_TESTING=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" --target fuzz_targets --parallel "$(nproc)"

# Every recorded result syncs the student file: on a memory file system that costs nothing.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
mkdir -p "$build_dir/findings"
export build_dir project_dir seconds
# New inputs gather in build-fuzz/corpus/<target>; the committed seeds are only read.
run_target() {
  local target=$1 log="$build_dir/findings/$1.log"
  mkdir -p "$build_dir/corpus/$target"
  if "$build_dir/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build_dir/findings/$target-" \
    "$build_dir/corpus/$target" "$project_dir/fuzz/corpus/$target" >"$log" 2>&1; then
    echo "fuzz_$target: no finding in $seconds s ($(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs)"
  else
    echo "fuzz_$target: FOUND a fault, see $log" >&2
    tail -n 30 "$log" >&2
    return 1
  fi
}
export -f run_target
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_target {}'
