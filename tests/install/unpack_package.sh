#!/bin/sh
# unpack_package.sh BUILD_DIR FOLDER: makes the Debian package into FOLDER/package and unpacks
# it into FOLDER/root, as dpkg would lay it out.
set -eu
rm -rf "$2"
mkdir -p "$2/package"
cpack -G DEB --config "$1/CPackConfig.cmake" -B "$2/package" >/dev/null
dpkg-deb -x "$2"/package/*.deb "$2/root"
