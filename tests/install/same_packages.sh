#!/bin/sh
# same_packages.sh FOLDER_A FOLDER_B: every binary package in FOLDER_A must be byte for byte
# the one of the same name in FOLDER_B; diffoscope shows how two of them differ.
set -eu
status=0
found=0
for first in "$1"/*.deb; do
  [ -e "$first" ] || break
  found=1
  second=$2/$(basename "$first")
  if [ ! -e "$second" ]; then
    echo "$(basename "$first"): not built the second time"
    status=1
  elif cmp -s "$first" "$second"; then
    echo "$(basename "$first"): the same ($(sha256sum <"$first" | cut -c1-16))"
  else
    echo "$(basename "$first"): differs"
    diffoscope --text - "$first" "$second" | head -n 300 || true
    status=1
  fi
done
[ $found -eq 1 ] || { echo "no packages in $1"; exit 1; }
exit $status
