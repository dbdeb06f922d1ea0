#!/usr/bin/env bash
# Installs what is missing, builds, and starts the launcher in a window.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
install_packages "${build_packages[@]}"
# The programs only: no tests, so no test packages.
build_project "$project_dir/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
exec "$project_dir/build/bin/menu" "$@"
