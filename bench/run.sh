#!/usr/bin/env bash
# Builds the timing programs (as the programs are built, into build-bench/) and prints a table of the
# figures they measure. The window figures run on a virtual X display with the sound on,
# through SDL's disk audio driver writing to /dev/null (a machine without a sound card
# has no other device to open).
#   bench/run.sh            JOBS=N sets the build's parallel jobs (default 4)
set -euo pipefail
source "$(dirname "$0")/../scripts/setup.sh"
install_packages "${build_packages[@]}" "${test_packages[@]}"

build_dir=$project_dir/build-bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! { cmake -S "$project_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
  cmake --build "$build_dir" --parallel "${JOBS:-4}" \
    --target idle_cpu headless_start key_to_frame student_file_bench timesign; } > "$work/build.log" 2>&1; then
  cat "$work/build.log" >&2
  exit 1
fi
bench=$build_dir/bench

# Runs idle_cpu in a window: waits for its window, then types one key after the delay.
# Prints idle_cpu's own line, and before it the CPU time (nanoseconds, all threads, from
# the scheduler's counts) that the process used during the delay, before the key came. The
# delay starts a second after the window shows, once a tune played first has ended and its
# audio thread is gone (a thread that has ended leaves the sum).
window_wait() {
  local delay_s=$1
  shift
  cat > "$work/window.sh" <<SCRIPT
cpu_ns() { cat /proc/\$1/task/*/schedstat | awk '{ sum += \$1 } END { print sum }'; }
"$bench/idle_cpu" $* &
pid=\$!
window=\$(timeout 20 xdotool search --sync --onlyvisible --name '^idle_cpu\$' | head -n 1)
xdotool windowfocus --sync "\$window"
sleep 1
before=\$(cpu_ns \$pid)
sleep $delay_s
echo "before the key: \$(( \$(cpu_ns \$pid) - before )) ns in $delay_s s"
xdotool type x
wait \$pid
SCRIPT
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null xvfb-run -a sh "$work/window.sh" 2> /dev/null
}

percent_of_core() { sed -n 's/.*, \([0-9.]*\) % of a core/\1 %/p'; }
percent_before_key() {
  sed -n 's/^before the key: \([0-9]*\) ns in \([0-9.]*\) s/\1 \2/p' |
    awk '{ printf "%.4f %%", 100 * $1 / ($2 * 1e9) }'
}

echo "Measuring (about a minute)..." >&2
pause=$(window_wait 0.5 pause 10 | percent_of_core)
key_wait_output=$(window_wait 20 key --tune)
key_wait="$(percent_before_key <<< "$key_wait_output") ($(percent_of_core <<< "$key_wait_output") with the key)"
record=$("$bench/student_file_bench" --benchmark_format=csv 2> /dev/null |
  awk -F, '/RecordResult/ { printf "%.2f ms (CPU %.2f ms)", $3, $4 }')
start=$("$bench/headless_start" "$build_dir/bin/timesign" 100 |
  sed -n 's/.*CPU \([0-9.]*\) ms, wall \([0-9.]*\) ms.*/\1 ms CPU (\2 ms wall)/p')
frame=$(xvfb-run -a "$bench/key_to_frame" 300 2> /dev/null |
  sed -n 's/.*median \([0-9.]*\) ms, 90th percentile \([0-9.]*\) ms.*/median \1 ms, 90 % within \2 ms/p')

row() { printf '| %-58s | %-36s | %-9s |\n' "$1" "$2" "$3"; }
row "figure" "measured" "goal"
row "CPU during a 10 s pause with a key typed ahead, window" "$pause" "<= 0.5 %"
row "CPU waiting 20 s for a key after a tune, window, sound on" "$key_wait" "<= 0.05 %"
row "record_result, 100,000 students in the file" "$record" "<= 2 ms"
row "headless start to the first key wait (timesign)" "$start" "<= 5 ms"
row "key press -> frame presented, window" "$frame" "reported"
