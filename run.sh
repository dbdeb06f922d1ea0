#!/usr/bin/env bash
# Installs what is missing, builds, and starts the launcher in a window; with --web, builds the
# browser version and serves it with the school server on its embedded store, on this machine
# only (http://127.0.0.1:8000/), or for a classroom with
# `./run.sh --web --listen 0.0.0.0:8443 --cert FILE --key FILE`.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
if [ "${1:-}" = --web ]; then
  shift
  install_packages "${build_packages[@]}" "${web_packages[@]}"
  build_web
  # The server from the desktop build, configured as below so that both share build/.
  cmake -S "$project_dir" -B "$project_dir/build" "${desktop_build_options[@]}" -DBUILD_TESTING=OFF
  cmake --build "$project_dir/build" --parallel "$jobs" --target drilltutors-server
  server_options=(--store "sqlite:$project_dir/build-web/school.db" --site "$project_dir/build-web/site")
  [[ " $* " == *" --listen "* ]] || server_options+=(--listen 127.0.0.1:8000)
  echo "The school server: the tutors at / and the teacher's pages at /teacher/ (Ctrl+C stops it)."
  echo "Add a teacher: build/server/drilltutors-server --store sqlite:build-web/school.db --add-teacher NAME"
  exec "$project_dir/build/server/drilltutors-server" "${server_options[@]}" "$@"
fi
install_packages "${build_packages[@]}"
# The launcher and the tutors it starts only: no tests, so no test packages, and none of the
# teacher's program `students`, the tools, the school server or the manual pages, which the
# launcher does not need (./test.sh builds everything), configured as ./test.sh configures it.
build_targets=(lesson_programs)
build_project "$project_dir/build" "${desktop_build_options[@]}" -DBUILD_TESTING=OFF
exec "$project_dir/build/bin/menu" "$@"
