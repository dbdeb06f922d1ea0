#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
install_packages "${build_packages[@]}" "${test_packages[@]}"
# For the prefix /usr, as the Debian package is, so that the package's own tests run too.
build_project "$project_dir/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
  -DBUILD_TESTING=ON
ctest --test-dir "$project_dir/build" --output-on-failure --parallel "$(nproc)"
