# Shared by ./run.sh and ./test.sh: installs the Debian packages that are missing, then
# configures and builds the project into the folder given (default build/).
set -euo pipefail

# scdoc makes the manual pages, which are built with the programs; libcurl4-openssl-dev is the
# devices' client of the school server; libpq-dev the server's client of PostgreSQL;
# libssl-dev's libcrypto hashes a class's PINs; libacl1-dev sets a class folder's default ACL.
build_packages=(cmake g++ make pkg-config libsdl2-dev libstb-dev zlib1g-dev libcli11-dev
  nlohmann-json3-dev console-setup-linux scdoc libpq-dev libssl-dev libacl1-dev
  libcurl4-openssl-dev)
# The school server: Boost.Beast and Asio (libboost-dev), TLS (libssl-dev), its embedded store
# (libsqlite3-dev), tokens and password hashes (libsodium-dev).
build_packages+=(libboost-dev libsqlite3-dev libsodium-dev)
# Read-aloud: speech-dispatcher's client header (its library is loaded only when a text is said).
# ICU gives, at build time only, the nearest code page 437 letter of each letter it lacks.
build_packages+=(libspeechd-dev libicu-dev)
# The tests and the benchmarks. The window test runs a real window on a virtual X display, types
# into it and reads its properties and its pixels (Xlib with MIT-SHM; the first-frame benchmark
# grabs only once DAMAGE reports a drawing), full screen under a
# small window manager. The install tests build the Debian packages twice (debhelper) and
# compare them (diffoscope shows a difference), lint them, serve them from a signed apt
# repository (apt-utils, gnupg) and check the desktop entry, the metadata and the manual pages.
# The school server's tests start a PostgreSQL server of their own, and make certificates for
# HTTPS (openssl).
test_packages=(libgtest-dev googletest libbenchmark-dev xvfb xauth xdotool x11-utils dpkg-dev
  debhelper lintian diffoscope apt-utils gnupg desktop-file-utils appstream man-db groff-base
  postgresql-15 libx11-dev libxext-dev libxdamage-dev evilwm openssl)
# The read-aloud tests start a speech-dispatcher of their own.
test_packages+=(speech-dispatcher)
# The browser build (build-web/, `./run.sh --web`): emscripten, which brings its own node and
# python; its tests drive Chromium through puppeteer-core, pinned in package-lock.json.
web_packages=(emscripten chromium)
# The fuzz targets (fuzz/run.sh, run by .ci/run only): clang with libFuzzer and its runtime.
fuzz_packages=(clang-14 libfuzzer-14-dev libclang-rt-14-dev)

missing_packages() {
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      printf '%s\n' "$package"
  done
}

install_packages() {
  local missing
  mapfile -t missing < <(missing_packages "$@")
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing the missing Debian packages: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo=(sudo)
    else
      echo "These Debian packages are missing. Please run, as root:" >&2
      echo "  apt-get update && apt-get install -y ${missing[*]}" >&2
      exit 1
    fi
  fi
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

# How ./run.sh and ./test.sh configure build/, one build for both: optimised as a release,
# without debug information, each target's units compiled in batches (cmake/unity_build.cmake),
# for the prefix /usr so that the programs read the lab's settings from
# /etc/drilltutors/drilltutors.conf as the Debian package's do.
desktop_build_options=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON -DCMAKE_INSTALL_PREFIX=/usr)

# Configures the build folder with the CMake options given and builds the targets named in
# build_targets (every target when it is empty).
build_targets=()
build_project() {
  local build_dir=$1
  shift
  cmake -S "$project_dir" -B "$build_dir" "$@"
  cmake --build "$build_dir" --parallel "$jobs" ${build_targets[@]+--target "${build_targets[@]}"}
}

# The browser build into build-web/: site/ for any web server, node/ to run its programs. Its
# units compile in batches too (emscripten's compiler has no precompiled standard headers here,
# so that a batch parses them once for eight units).
build_web() {
  # emscripten's JavaScript optimiser needs Debian's acorn, which lies outside node's own path.
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
  emcmake cmake -S "$project_dir" -B "$project_dir/build-web" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_UNITY_BUILD=ON
  cmake --build "$project_dir/build-web" --parallel "$jobs"
}

# The pinned browser-test packages, from the lock file, when they are not there yet.
install_web_test_packages() {
  if ! command -v npm >/dev/null 2>&1; then install_packages npm; fi
  [ -d "$project_dir/node_modules/puppeteer-core" ] ||
    (cd "$project_dir" && npm ci --no-audit --no-fund)
}

project_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# How many compilers and tests run at once: every core, unless DRILL_JOBS says fewer (several
# builds on one machine).
jobs=${DRILL_JOBS:-$(nproc)}
