#!/usr/bin/env bash
# Builds the timing programs (with the programs, as ./run.sh builds them, into build-bench/) and
# prints a table of the figures they measure, with the goal of each:
#   window  the launcher started in a window on a virtual X display, with either renderer, as
#           a student (not root): memory (VmHWM, PSS), threads and libraries once it waits,
#           exec to its first frame (the first grab of the window that is not one colour), key
#           press to frame;
#   page    the browser build's first visit over an emulated network (Chromium's own): the
#           bytes the server sent and the time to the first frame (builds build-web/);
#   build   a newcomer's ./run.sh build from a clean clone of this commit on 2 cores, and its
#           slowest compile unit;
#   other   CPU of a window waiting, a headless start, record_result in a large class file.
#   bench/run.sh [PART...]     the parts named (default: all of them)
#   JOBS=N      the bench build's parallel jobs (default 4)
#   RUNS=N      window starts per renderer, interleaved (default 9)
#   BUILD_CPUS  the two processors of the build part (default 0,1)
# The window figures run with the sound on; SDL's disk audio driver writing to /dev/null stands
# in for a sound card where the figures need one.
set -euo pipefail
source "$(dirname "$0")/../scripts/setup.sh"

parts=("$@")
[ ${#parts[@]} -eq 0 ] && parts=(window page build other)
wants() {
  local part
  for part in "${parts[@]}"; do [ "$part" = "$1" ] && return 0; done
  return 1
}
for part in "${parts[@]}"; do
  case $part in window | page | build | other) ;; *) echo "bench/run.sh: no part $part" >&2; exit 2 ;; esac
done
install_packages "${build_packages[@]}" "${test_packages[@]}"

build_dir=$project_dir/build-bench
bench=$build_dir/bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs=${RUNS:-9}

row() { printf '| %-66s | %-40s | %-12s |\n' "$1" "$2" "$3"; }
rows=()
add_row() { rows+=("$(row "$@")"); }

# Median, minimum and maximum of the numbers on stdin, as "median (min to max)".
spread() {
  sort -n | awk '{ v[NR] = $1 } END {
    printf "%.4g (%.4g to %.4g)", (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2), v[1], v[NR] }'
}

if wants window || wants other; then
  echo "Building the timing programs into $build_dir..." >&2
  if ! { cmake -S "$project_dir" -B "$build_dir" "${desktop_build_options[@]}" -DBUILD_TESTING=ON &&
    cmake --build "$build_dir" --parallel "${JOBS:-4}" --target idle_cpu headless_start \
      key_to_frame student_file_bench window_start menu timesign; } > "$work/build.log" 2>&1; then
    cat "$work/build.log" >&2
    exit 1
  fi
fi

if wants window; then
  echo "Measuring the launcher in a window ($runs starts with each renderer)..." >&2
  # The launcher starts as on a student's PC: as a user other than root (nobody, when root runs
  # this), in a home of its own, new for this run. Its first start there finds no caches (the
  # window's Compose table, Mesa's shaders) and writes them, and is counted apart. libX11
  # keeps no Compose cache for root, so starts by root are measured too. Where nobody cannot
  # reach the programs (a folder above them closed to others), root starts them all.
  student_home=$(mktemp -d)
  trap 'rm -rf "$work" "$student_home"' EXIT
  run_as=()
  if [ "$(id -u)" -eq 0 ]; then
    if setpriv --reuid=nobody --regid=nogroup --clear-groups test -x "$build_dir/bin/menu"; then
      run_as=(--user nobody)
      chown nobody:nogroup "$student_home"
    else
      echo "bench/run.sh: nobody cannot run $build_dir/bin/menu: the launcher runs as root" >&2
    fi
  fi
  also_as_root=$([ ${#run_as[@]} -gt 0 ] && echo yes || echo no)
  cat > "$work/window_starts.sh" <<SCRIPT
# The X server's key, where the student can read it.
cp "\$XAUTHORITY" "$student_home/.Xauthority"
chown --reference="$student_home" "$student_home/.Xauthority"
student() {
  (cd "$student_home" &&
    env -u XDG_CACHE_HOME -u XDG_CONFIG_HOME -u XDG_STATE_HOME -u XCOMPOSECACHE \\
      HOME="$student_home" XAUTHORITY="$student_home/.Xauthority" \\
      "$bench/window_start" ${run_as[*]} "$build_dir/bin/menu" "\$@")
}
for renderer in software gpu; do
  printf 'first %s ' \$renderer
  student --renderer \$renderer
done
for i in \$(seq $runs); do
  for renderer in software gpu; do
    printf '%s ' \$renderer
    student --renderer \$renderer
  done
  if [ $also_as_root = yes ]; then
    printf 'root '
    "$bench/window_start" "$build_dir/bin/menu" --renderer software
  fi
done
for renderer in software gpu; do
  printf 'keys %s ' \$renderer
  "$bench/key_to_frame" 300 \$renderer
done
SCRIPT
  (cd "$work" && xvfb-run -a -s '-screen 0 1024x768x24' sh window_starts.sh) > "$work/window.out" 2> /dev/null
  # window_start: "first frame F ms; VmHWM M MiB; PSS P MiB; T threads; L libraries"
  figure() { sed -n "s/^$1 first frame \([0-9.]*\) ms; VmHWM \([0-9.]*\) MiB; PSS \([0-9.]*\) MiB; \([0-9]*\) threads; \([0-9]*\) libraries/\\$2/p" "$work/window.out"; }
  for renderer in software gpu; do
    if [ $renderer = software ]; then goals=("<= 16 MiB" "reported" "<= 2" "reported" "<= 50 ms" "<= 2 ms"); else goals=(reported reported reported reported reported "<= 2 ms"); fi
    add_row "launcher, $renderer renderer: resident memory (VmHWM), MiB" "$(figure $renderer 2 | spread)" "${goals[0]}"
    add_row "launcher, $renderer renderer: PSS, MiB" "$(figure $renderer 3 | spread)" "${goals[1]}"
    add_row "launcher, $renderer renderer: threads once it waits" "$(figure $renderer 4 | spread)" "${goals[2]}"
    add_row "launcher, $renderer renderer: libraries loaded" "$(figure $renderer 5 | spread)" "${goals[3]}"
    add_row "launcher, $renderer renderer: exec -> first frame, ms" "$(figure $renderer 1 | spread)" "${goals[4]}"
    add_row "  the first start in a new home (no caches yet), ms" "$(figure "first $renderer" 1)" reported
    add_row "$renderer renderer: key press -> frame presented" \
      "$(sed -n "s/^keys $renderer .*median \([0-9.]*\) ms, 90th percentile \([0-9.]*\) ms.*/median \1 ms, 90 % within \2 ms/p" "$work/window.out")" "${goals[5]}"
  done
  if grep -q '^root ' "$work/window.out"; then
    add_row "launcher, software renderer, as root: exec -> first frame, ms" "$(figure root 1 | spread)" reported
  fi
fi

if wants page; then
  echo "Building the browser version and measuring its first visits..." >&2
  install_packages "${web_packages[@]}"
  build_web > "$work/web_build.log" 2>&1 || { cat "$work/web_build.log" >&2; exit 1; }
  # npm's own lines go with the other progress lines, not into the table.
  install_web_test_packages >&2
  (cd "$project_dir" && node bench/web_page.mjs) > "$work/page.out"
  site=$(sed -n 's/^site: \(.*\)/\1/p' "$work/page.out")
  add_row "the site's files (what a browser taking brotli is sent)" "$site" "reported"
  while read -r line; do
    network=$(sed -n 's/^first visit over \(.*\): .*/\1/p' <<< "$line")
    add_row "first visit over $network: bytes over the wire" "$(sed -n 's/.*: \([0-9]* KB\) over the wire.*/\1/p' <<< "$line")" "<= 550 KB"
    goal=reported
    case $network in "10 Mbit/s"*) goal="<= 1000 ms" ;; esac
    add_row "first visit over $network: first frame" "$(sed -n 's/.*first frame after \(.*\)/\1/p' <<< "$line")" "$goal"
  done < <(grep '^first visit over' "$work/page.out")
fi

if wants build; then
  cpus=${BUILD_CPUS:-0,1}
  echo "Building a clean clone with ./run.sh on processors $cpus..." >&2
  git clone --quiet "$project_dir" "$work/clone"
  times=$work/compile_times
  # ./run.sh builds and then starts the launcher: with --version that prints one line and ends.
  if ! (cd "$work/clone" && DRILL_JOBS=2 DRILL_COMPILE_TIMES=$times \
    CMAKE_CXX_COMPILER_LAUNCHER=$project_dir/bench/compile_timer.sh \
    /usr/bin/time -f '%e %U %S' -o "$work/build_time" taskset -c "$cpus" ./run.sh --version) \
    > "$work/clone_build.log" 2>&1; then
    cat "$work/clone_build.log" >&2
    exit 1
  fi
  read -r wall user system < "$work/build_time"
  # The launcher also times CMake's own probes of the compiler (its cmTC_ folders): not units.
  grep -v '/cmTC_' "$work/compile_times" > "$work/unit_times" || true
  times=$work/unit_times
  echo "The ten slowest compile units (seconds):" >&2
  sort -rn "$times" | head -n 10 >&2
  add_row "./run.sh build of a clean clone on 2 cores: wall" "$wall s ($(awk -v u="$user" -v s="$system" 'BEGIN { printf "%.0f", u + s }') CPU-s)" "<= 60 s"
  slowest=$(sort -rn "$times" | awk 'NR == 1')
  add_row "  its slowest compile unit" "${slowest%% *} s $(basename "${slowest#* }" .o)" "<= 5 s"
  add_row "  compile units above 5 s" "$(awk '$1 > 5' "$times" | wc -l) of $(wc -l < "$times")" "0"
fi

if wants other; then
  echo "Measuring a window waiting, a headless start and record_result (about a minute)..." >&2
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
  pause=$(window_wait 0.5 pause 10 | percent_of_core)
  key_wait_output=$(window_wait 20 key --tune)
  key_wait="$(percent_before_key <<< "$key_wait_output") ($(percent_of_core <<< "$key_wait_output") with the key)"
  record_output=$("$bench/student_file_bench")
  # "WHAT: min A ms, median B ms, max C ms (...)" as "B ms (A to C)", of the line that begins with WHAT.
  record_figure() {
    sed -n "s/^$1.*min \([0-9.]*\) ms, median \([0-9.]*\) ms, max \([0-9.]*\) ms.*/\2 ms (\1 to \3)/p" <<< "$record_output"
  }
  record=$(record_figure record_result)
  record_sync=$(record_figure "the record written in place and fdatasync")
  start=$("$bench/headless_start" "$build_dir/bin/timesign" 100 |
    sed -n 's/.*CPU \([0-9.]*\) ms, wall \([0-9.]*\) ms.*/\1 ms CPU (\2 ms wall)/p')
  add_row "CPU during a 10 s pause with a key typed ahead, window" "$pause" "<= 0.5 %"
  add_row "CPU waiting 20 s for a key after a tune, window, sound on" "$key_wait" "<= 0.05 %"
  add_row "record_result, 100,000 students in the file" "$record" "<= 1 ms"
  add_row "of which no search can shorten: the record rewritten, fdatasync" "$record_sync" "reported"
  add_row "headless start to the first key wait (timesign)" "$start" "<= 5 ms"
fi

row "figure (medians, with the lowest and highest of the runs)" "measured" "goal"
printf '%s\n' "${rows[@]}"
