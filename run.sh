#!/usr/bin/env bash
# Installs what is missing, builds, and starts the launcher in a window; with --web, builds the
# browser version and serves it on this machine only, at http://127.0.0.1:8000/.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
if [ "${1:-}" = --web ]; then
  install_packages "${build_packages[@]}" "${web_packages[@]}"
  build_web
  echo "The tutors in a browser: http://127.0.0.1:8000/ (Ctrl+C stops the server)"
  exec python3 -m http.server 8000 --bind 127.0.0.1 --directory "$project_dir/build-web/site"
fi
install_packages "${build_packages[@]}"
# The programs only: no tests, so no test packages. For the prefix /usr, as ./test.sh builds,
# so that both read the lab's settings from /etc/drilltutors/drilltutors.conf.
build_project "$project_dir/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DBUILD_TESTING=OFF
exec "$project_dir/build/bin/menu" "$@"
