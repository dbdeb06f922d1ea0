#!/bin/sh
# install_into.sh BUILD_DIR ROOT: installs the build into ROOT as a staging DESTDIR, afresh.
set -eu
rm -rf "$2"
DESTDIR="$2" cmake --install "$1" >/dev/null
