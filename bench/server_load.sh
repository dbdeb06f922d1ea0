#!/usr/bin/env bash
# The school server under a school's load, on loopback only: server_load (bench/server_load.cpp)
# against a scratch server on the embedded SQLite store and on a PostgreSQL 15 cluster of its
# own (fsync on, as a school's would be), and prints each run's figures.
#   bench/server_load.sh [sqlite|postgresql|both] [server_load's options: --devices N
#                        --lines N --rate SENDS_PER_S --idle N]
# JOBS=N sets the build's parallel jobs (default 4).
set -euo pipefail
source "$(dirname "$0")/../scripts/setup.sh"
install_packages "${build_packages[@]}" "${test_packages[@]}"
which_stores=${1:-both}
[ $# -gt 0 ] && shift

build_dir=$project_dir/build-bench
cmake -S "$project_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" --parallel "${JOBS:-4}" --target drilltutors-server server_load >/dev/null
work=$(mktemp -d)
postgres_bin=/usr/lib/postgresql/15/bin
as_postgres=()
cleanup() {
  [ -f "$work/data/postmaster.pid" ] && "${as_postgres[@]}" "$postgres_bin/pg_ctl" -D "$work/data" -m fast -w stop >/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# One run: a scratch school on the store, the load, then the school stopped.
run_load() {
  local name=$1 store=$2
  shift 2
  echo "== $name"
  SCRATCH_SCHOOL_STORE=$store "$project_dir/server/tests/scratch_school.sh" "$build_dir/server/drilltutors-server" \
    >"$work/school.out" 2>&1 &
  local school=$!
  for _ in $(seq 200); do grep -q '^pid=' "$work/school.out" && break; sleep 0.05; done
  value() { sed -n "s/^$1=//p" "$work/school.out"; }
  "$build_dir/bench/server_load" "$(value url)" "$(value class_code)" "$(value password_file)" "$(value pid)" "$@"
  kill "$school"
  wait "$school" || true
}

if [ "$which_stores" != postgresql ]; then
  run_load "SQLite (WAL, synchronous=FULL)" "" "$@"
fi
if [ "$which_stores" != sqlite ]; then
  mkdir -p "$work/pg"
  # PostgreSQL will not run as root: then as nobody, in a folder of its own.
  if [ "$(id -u)" -eq 0 ]; then
    chmod 755 "$work"
    chown nobody "$work/pg"
    as_postgres=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
  fi
  "${as_postgres[@]}" "$postgres_bin/initdb" -D "$work/pg/data" -U postgres -A trust -E UTF8 --locale=C >/dev/null
  "${as_postgres[@]}" "$postgres_bin/pg_ctl" -D "$work/pg/data" -l "$work/pg/log" -w \
    -o "-c listen_addresses='' -k $work/pg -c max_connections=200" start >/dev/null
  ln -s "$work/pg/data" "$work/data"
  run_load "PostgreSQL 15 (fsync on)" "postgresql:host=$work/pg dbname=postgres user=postgres" "$@"
fi
