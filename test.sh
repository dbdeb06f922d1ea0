#!/usr/bin/env bash
# Installs what is missing, builds the desktop and the browser versions, and runs every test:
# the desktop's, the whole suite and the replay corpus again on the browser build under node,
# and the browser tests in a headless Chromium.
set -euo pipefail
source "$(dirname "$0")/scripts/setup.sh"
install_packages "${build_packages[@]}" "${test_packages[@]}" "${web_packages[@]}"
build_web
# For the prefix /usr, as the Debian package is (desktop_build_options), so that the package's
# own tests run too.
build_project "$project_dir/build" "${desktop_build_options[@]}" -DBUILD_TESTING=ON \
  -DDRILL_WEB_PROGRAMS="$project_dir/build-web/node" -DDRILL_PACKAGE_TESTS=ON
ctest --test-dir "$project_dir/build" --output-on-failure --parallel "$jobs"
install_web_test_packages
# Each test file starts a Chromium of its own: two at a time.
(cd "$project_dir" && node --test --test-concurrency=2 web/tests/*.test.mjs)
